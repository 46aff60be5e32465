// Micro game 5, the rolling cannonball: the computer's rod decisions, a
// person who never opens the rods (the ball rests and the game waits), one
// who opens them wide (the ball drops into cannon 1: 30 in three attempts),
// one who steers the gap to the bell (99 an attempt), the computer's game,
// and a landing the launch solver cannot reach, which drops the ball straight
// into its cannon instead of flinging it with the solver's failure value.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "tests/micro/MicroFixture.h"

namespace {

using namespace microtest;
using G = CL_MICRO_05;

class Micro05 : public MicroTest {
 protected:
  G* g = CL_Micro_05;
  void OpenAsPerson() {
    SetHuman(1);
    g->Start(0);
    RunFrames(70);
    ASSERT_EQ(g->Mode, G::MODE_WAITINGTOBEGIN);
    Tap(PAD_BUTTON_A);
    ASSERT_EQ(g->Mode, G::MODE_RUNNING);
    RunFrames(40);  // the turn-in
  }
};

TEST_F(Micro05, TheComputerOpensBelowAGapOf5Point5ClosesAboveAndHoldsAtIt) {
  g->Start(0);
  for (int f = 0; f < 200 && !(g->Mode == G::MODE_RUNNING && g->fMainRot >= 2.5f * 3.14159265f); f++) Hold(Pad{});
  ASSERT_EQ(g->Mode, G::MODE_RUNNING);
  const struct {
    float gap;
    int state;
  } cases[] = {{0.0f, G::STICK_OPENING}, {5.48f, G::STICK_OPENING}, {5.5f, G::STICK_STILL},
               {5.52f, G::STICK_CLOSING}, {7.9f, G::STICK_CLOSING}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    g->vBallPos.x = -80.0f;
    g->vBallVel.x = 0.0f;
    g->stickAngle = std::atan(c.gap / (2.0f * 25.0f));
    g->fDecisionTime = 0.0f;
    Hold(Pad{});
    EXPECT_EQ(g->stickState, c.state);
    EXPECT_GE(g->fDecisionTime, 0.05f - 1.0f / 60);
  }
}

TEST_F(Micro05, RodsLeftClosedKeepTheBallAtRestAndTheGameWaiting) {
  OpenAsPerson();
  RunFrames(600);
  EXPECT_EQ(g->Mode, G::MODE_RUNNING);
  EXPECT_FLOAT_EQ(g->vBallPos.x, -80.0f);
  EXPECT_FLOAT_EQ(g->vBallVel.x, 0.0f);
}

TEST_F(Micro05, RodsHeldWideOpenDropTheBallIntoTheFirstCannonEveryTime) {
  OpenAsPerson();
  RunToDone(g, 60, [] { return Pad{0, -127}; });
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_LE(g->stickAngle, 3.14159265f / 32 + 0.005f) << "a person's rods open at most to pi/32";
  EXPECT_EQ(g->GetResult(), 30);
}

TEST_F(Micro05, SteeringTheGapToTheBellPaysMost) {
  OpenAsPerson();
  int bells = 0, rung = 0;
  RunToDone(g, 90, [&] {
    if (g->bHitBell && !rung) bells++;
    rung = g->bHitBell;
    return Pad{0, g->gapSize < 5.5f ? -127 : 60};
  });
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(bells, 3);
  EXPECT_EQ(g->GetResult(), 3 * 99);
}

TEST_F(Micro05, TheComputerPlaysThreeAttemptsWithinRange) {
  for (int seed = 1; seed <= 3; seed++) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    g->Start(0);
    RunToDone(g, 90);
    ASSERT_TRUE(g->GetIsDone());
    EXPECT_EQ(g->Attempts, 3);
    EXPECT_GE(g->GetResult(), 30);
    EXPECT_LE(g->GetResult(), 297);
    g->Stop();
  }
}

TEST_F(Micro05, ALandingTheSolverCannotReachDropsStraightIntoTheCannon) {
  const JUX::VECTOR3 blob(16, -22, 30);
  // Straight above the point and on the 45-degree line: no launch exists.
  for (JUX::VECTOR3 from : {JUX::VECTOR3(16, -22, 30), JUX::VECTOR3(6, -22, 20)}) {
    EXPECT_EQ(CalculateLaunchVec(from, blob, 3.14159265f / 4, 0.175f).x, -9999.0f);
    const JUX::VECTOR3 v = G::LaunchOrDrop(from, blob, 0.175f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
  }
  const JUX::VECTOR3 ok = G::LaunchOrDrop(JUX::VECTOR3(0, -22, 30), blob, 0.175f);
  EXPECT_GT(ok.x, 0.0f);

  g->Start(0);
  for (int f = 0; f < 200 && g->Mode != G::MODE_RUNNING; f++) Hold(Pad{});
  RunFrames(40);
  // The ball falls exactly onto the point above cannon 4.
  g->vBallPos = JUX::VECTOR3(16, -22, 31);
  g->vBallVel = JUX::VECTOR3(0, 0, 0);
  g->fAccel = -0.5833333f;
  g->Mode = G::MODE_FALLING;
  for (int f = 0; f < 120 && g->Mode != G::MODE_ROTATE; f++) {
    Hold(Pad{});
    ASSERT_LT(std::fabs(g->vBallVel.x) + std::fabs(g->vBallVel.z), 100.0f);
  }
  EXPECT_EQ(g->Mode, G::MODE_ROTATE);
  EXPECT_EQ(g->iMoveCannon, 3);
  EXPECT_NEAR(g->vBallPos.x, 16.0f, 0.01f);
  EXPECT_NEAR(g->vBallPos.y, -22.0f, 0.01f);
}

}  // namespace
