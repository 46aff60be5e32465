// Micro game 3, pearls for the mermaids: the result reads -1 until done, a
// person's stop before any drop wins 0, one good drop and a stop keep that
// cup's value, dropping on and on ends in a shark cup (0) or with every cup
// used; the computer's drops; and a pearl that never settles is taken after a
// time limit rather than holding up the board.
#include <cmath>

#include "tests/micro/MicroFixture.h"

namespace {

using namespace microtest;
using G = CL_MICRO_03;

class Micro03 : public MicroTest {
 protected:
  G* g = CL_Micro_03;
  void OpenAsPerson() {
    SetHuman(1);
    g->Start(0);
    RunFrames(70);
    EXPECT_EQ(g->Mode, G::MODE_WAITINGTOBEGIN) << "a person waits for A";
    Tap(PAD_BUTTON_A);
    EXPECT_EQ(g->Mode, G::MODE_RUNNING);
    RunFrames(65);  // the pearl fades in before it can be dropped
  }
  // Drops and waits until the pearl is scored (or the game ends).
  void Drop() {
    Tap(PAD_BUTTON_A);
    for (int f = 0; f < 900 && g->Mode != G::MODE_RUNNING && g->Mode != G::MODE_ENDPAUSE && !g->GetIsDone(); f++) {
      Hold(Pad{});
      ASSERT_LE(std::fabs(g->vecBallPos.x), 72.0f);
      ASSERT_LE(std::fabs(g->vecBallPos.y), 72.0f);
    }
    EXPECT_LT(g->fFallTime, G::kMaxFallSeconds) << "the tray leads the pearl into a cup";
  }
};

TEST_F(Micro03, AStopBeforeAnyDropWinsNothingAndTheResultIsMinusOneUntilDone) {
  OpenAsPerson();
  EXPECT_EQ(g->GetResult(), -1);
  Tap(PAD_BUTTON_Y);
  EXPECT_EQ(g->Mode, G::MODE_ENDPAUSE);
  EXPECT_EQ(g->GetResult(), -1);
  RunToDone(g, 5);
  ASSERT_TRUE(g->GetIsDone());
  EXPECT_EQ(g->GetResult(), 0);
}

TEST_F(Micro03, OneDropAndAStopKeepTheCupsValue) {
  OpenAsPerson();
  Drop();
  ASSERT_EQ(g->Mode, G::MODE_RUNNING);
  const int cup = g->iLastCupHit;
  EXPECT_EQ(g->iCupScores[cup], -1) << "a scored cup turns into a shark cup";
  EXPECT_GE(g->iCurrentScore, 10);
  EXPECT_LE(g->iCurrentScore, 50);
  for (int i = 0; i < 9; i++)
    if (i != cup) {
      EXPECT_EQ(g->iCupScores[i] % 5, 0);
    }
  const int won = g->iCurrentScore;
  RunFrames(70);
  Tap(PAD_BUTTON_Y);
  RunToDone(g, 10);
  EXPECT_EQ(g->GetResult(), won);
}

TEST_F(Micro03, DroppingOnEndsInASharkCupOrWithEveryCupUsed) {
  OpenAsPerson();
  for (int drops = 0; drops < 9 && g->Mode == G::MODE_RUNNING; drops++) {
    RunFrames(65);
    Drop();
  }
  RunToDone(g, 20);
  ASSERT_TRUE(g->GetIsDone());
  int left = 0;
  for (int v : g->iCupScores) left += v != -1;
  if (left)
    EXPECT_EQ(g->GetResult(), 0) << "only a shark cup ends the game early";
  else
    EXPECT_GE(g->GetResult(), 10 + 15 + 20 + 25 + 30 + 35 + 40 + 45 + 50);
}

TEST_F(Micro03, TheComputerDropsAtMostItsAttemptsPlusOne) {
  for (int seed = 1; seed <= 4; seed++) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    g->Start(0);
    const int attempts = g->iAINumAttempts;
    EXPECT_TRUE((attempts >= 0 && attempts <= 3) || (attempts >= 4 && attempts <= 7));
    RunToDone(g, 120);
    ASSERT_TRUE(g->GetIsDone());
    int used = 0;
    for (int v : g->iCupScores) used += v == -1;
    EXPECT_LE(used, attempts + 1);
    EXPECT_GE(g->GetResult(), 0);
    g->Stop();
  }
}

TEST_F(Micro03, APearlThatNeverSettlesIsTakenByTheNearestCupAfterTheTimeLimit) {
  OpenAsPerson();
  Tap(PAD_BUTTON_A);
  ASSERT_EQ(g->Mode, G::MODE_FALLING);
  // A ledge holds the pearl above the cups.
  int f = 0;
  for (; f < 60 * 10 && g->Mode == G::MODE_FALLING; f++) {
    g->vecBallPos.z = 40.0f;
    g->vecBallVel = JUX::VECTOR3(0, 0, 0);
    Hold(Pad{});
  }
  EXPECT_EQ(g->Mode, G::MODE_REEL_BALL_IN);
  EXPECT_NEAR(f / 60.0f, G::kMaxFallSeconds, 0.1f);
  int n = 0;
  RunToDone(g, 20, [&] { return g->Mode == G::MODE_RUNNING && ++n % 2 ? Pad{PAD_BUTTON_Y} : Pad{}; });
  EXPECT_TRUE(g->GetIsDone());
}

}  // namespace
