// Rodir Udurod' played headless: four computers boat the ninety seconds, the
// same twice; a person's boat driven by the pad, a pad that runs a row of
// ramps against an idle one, and the double jump through the hoop; and, with
// boats and balloons placed by hand, the turn and wall rules, the throttle on
// land and water, the landings, boats meeting, the hoop, the balloons'
// points and return, the computer player's choices, the chase camera, the
// hidden light and the spray.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "MG24/Dude.h"
#include "MG24/Goody.h"
#include "MG24/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG24;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG24Test : public testsupport::MinigamePlayTest {
 protected:
  // Pads let go, for whatever runs next.
  void TearDown() override {
    for (int p = 0; p < 4; ++p) Hold(p, PadState(0));
    MinigamePlayTest::TearDown();
  }
  MINIGAME* Game() { return MINIGAME::Live(); }
  // The seats given are people's, their pads idle. Null when the game did
  // not load whole.
  MINIGAME* BeginSeats(unsigned humans) {
    // No pad still holds what an earlier game's script left held.
    for (int p = 0; p < 4; ++p) Hold(p, PadState(0));
    Begin(MINIGAME24, humans);
    MINIGAME* mg = Game();
    return mg && mg->pDude[3] && mg->pGoody[kGoodies - 1] && mg->pGround && mg->pWall && mg->pRamp && mg->pHoop
               ? mg
               : nullptr;
  }
  // A boat at a place and heading with a velocity, its nodes placed.
  static void Place(DUDE* d, JUX::VECTOR3 at, float heading, JUX::VECTOR3 v = JUX::VECTOR3(0, 0, 0)) {
    d->vPosition = at;
    d->vRotation.z = d->fTurnAngle = heading;
    d->v3Velocity = v;
    d->v3RotNormal = JUX::VECTOR3(0, 0, 1);
    d->Orient2Incline();
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    d->Pose();
  }
  // One step of a boat with its pad holding the state (play need not run).
  void Step(DUDE* d, u16 buttons, int stick = 0) {
    Hold(d->Index, PadState(buttons, stick, 0));
    Frame();
    d->Move(kDt);
  }
  static JUX::VECTOR3 Ahead(float heading) { return JUX::VECTOR3(std::sin(heading), std::cos(heading), 0); }
  static int NonZero(const JUX::VECTOR3& v) { return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f; }
};

TEST_F(MG24Test, FourComputersBoatTheNinetySecondsAndScoreTheSameTwice) {
  Begin(MINIGAME24);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  // The first decision comes after nine and a half seconds straight ahead.
  int decisions[4] = {}, second[4] = {-1, -1, -1, -1}, early[4] = {};
  float before[4] = {};
  const testsupport::MinigameOutcome a = PlayToDone(95, [&](int f) {
    for (int p = 0; p < 4; ++p) {
      const DUDE* d = mg->pDude[p];
      if (d->fAIForwardTimer > before[p] + 0.5f && ++decisions[p] == 2) second[p] = f;
      before[p] = d->fAIForwardTimer;
      if (decisions[p] < 2 && (NonZero(d->vJoy) || NonZero(d->v3AITarget))) ++early[p];
    }
  });
  ASSERT_TRUE(a.done);
  EXPECT_GE(a.playFrames, 90 * 60);
  EXPECT_LT(a.playFrames, 95 * 60);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(a.scores[p], 0);
    EXPECT_LT(a.scores[p], 3000);
    EXPECT_GE(second[p], static_cast<int>(9.3f * 60));
    EXPECT_LE(second[p], static_cast<int>(9.7f * 60) + 2);
    EXPECT_EQ(early[p], 0);
    std::printf("mg24: player %d score %d\n", p, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME24, 95);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// The README's controls: A accelerates, B reverses (in the water), the stick
// steers, the other way while reversing; in the air the stick turns slowly
// and reversing does not flip it.
TEST_F(MG24Test, APersonsPadAcceleratesReversesAndSteers) {
  struct CASE {
    const char* what;
    float z;
    u16 buttons;
    int stick;
    float along, turn;  // signs after the time
  } cases[] = {
      {"A", 0, PAD_BUTTON_A, 0, 1, 0},
      {"B", 0, PAD_BUTTON_B, 0, -1, 0},
      {"A, stick right", 0, PAD_BUTTON_A, 127, 1, 1},
      {"B, stick right", 0, PAD_BUTTON_B, 127, -1, -1},
      {"in the air, B, stick right", 400, PAD_BUTTON_B, 127, 0, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    const float heading = kPi / 2;
    Place(d, JUX::VECTOR3(-3000, 700, c.z), heading);
    if (c.z > 0) d->eLastSurface = RAMP;
    float turned = 0.0f, yaw = heading;
    PlayToDone(c.z > 0 ? 0.5f : 1.5f, [&](int) {
      Hold(0, PadState(c.buttons, c.stick, 0));
      turned += SignedAngleDiff(yaw, d->vRotation.z);
      yaw = d->vRotation.z;
    });
    const float along = d->v3Velocity * Ahead(heading);
    if (c.along != 0) {
      EXPECT_GT(along * c.along, 0.5f);
    }
    if (c.turn == 0) {
      EXPECT_NEAR(turned, 0.0f, 0.01f);
    } else {
      EXPECT_GT(turned * c.turn, 0.1f);
    }
    if (c.z > 0) {
      EXPECT_NEAR(turned, 0.2875f * (0.5f - kDt), 0.02f) << "the fixed air turn";
    }
    gi->ShutdownMinigame();
  }
}

// A pad that runs the upper row of ramps from end to end at full throttle
// pops more than an idle pad in the same seat.
TEST_F(MG24Test, APadRunningARowOfRampsOutscoresAnIdlePad) {
  int score[2] = {};
  for (int run = 0; run < 2; ++run) {
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    int east = 1;
    const testsupport::MinigameOutcome o = PlayToDone(40.0f, [&](int) {
      if (!run) return;
      // Steer for a point on the row ahead; turn at the ends.
      if (east ? d->vPosition.x > 3000.0f : d->vPosition.x < -3000.0f) east = !east;
      const JUX::VECTOR3 ahead(d->vPosition.x + (east ? 900.0f : -900.0f), 1500.0f, 0.0f);
      const JUX::VECTOR3 to = ahead - d->vPosition;
      const float e = SignedAngleDiff(d->vRotation.z, GetZAngle(to.x, to.y));
      const int stick = static_cast<int>(MGB_Clamp(e * 600.0f, -127.0f, 127.0f));
      Hold(0, PadState(PAD_BUTTON_A, stick, 0));
    });
    score[run] = o.scores[0];
    gi->ShutdownMinigame();
  }
  std::printf("mg24: idle pad %d, ramp-running pad %d\n", score[0], score[1]);
  EXPECT_GT(score[1], score[0]);
  EXPECT_GT(score[1], 100);
}

// The hint: skipping the first ramp of the middle row, two jumps in a row
// carry a boat through the hoop.
TEST_F(MG24Test, SkippingTheFirstMiddleRampADoubleJumpFliesThroughTheHoop) {
  MINIGAME* mg = BeginSeats(0x1);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Place(d, JUX::VECTOR3(-2300, 0, 0), kPi / 2);
  float top = 0.0f;
  int through = -1;
  PlayToDone(6.0f, [&](int f) {
    Hold(0, PadState(PAD_BUTTON_A));
    top = std::max(top, d->vPosition.z);
    if (through < 0 && mg->iHoopLastScorer == 0) through = f;
  });
  EXPECT_GT(through, 0);
  EXPECT_GE(mg->GetScore(0), 100);
  EXPECT_GT(top, 225.0f) << "high enough for the blue balloons";
}

TEST_F(MG24Test, TurnRatesWallSphereAndSlopeFollowTheBoatsRules) {
  const float turn[][4] = {
      // speed, stick, in the air, rate
      {0, 1, 0, 0.5f},     {4.95f, 1, 0, 1.0f},      {9.9f, 1, 0, 1.5f},       {15.95f, 1, 0, 1.325f},
      {22, 1, 0, 1.15f},   {30, 1, 0, 1.15f},        {9.9f, -0.5f, 0, -0.75f}, {0, 0.3f, 1, 0.2875f},
      {20, -1, 1, -0.2875f}, {20, 0.005f, 1, 0.0f},
  };
  for (const auto& t : turn) EXPECT_NEAR(TurnRate(t[0], t[1], static_cast<int>(t[2])), t[3], 1e-4f) << t[0];
  const float wall[][2] = {{0, 57},          {kPi / 4, 45},       {kPi / 2, 33}, {kPi, 57},
                           {3 * kPi / 2, 33}, {-kPi / 2, 33},      {2 * kPi, 57}};
  for (const auto& w : wall) EXPECT_NEAR(WallRadius(w[0]), w[1], 0.01f) << w[0];
  EXPECT_NEAR(SlopeOf(JUX::VECTOR3(0, 0, 1)), 0.0f, 1e-6f);
  EXPECT_NEAR(SlopeOf(JUX::VECTOR3(0, 0, 0)), 0.0f, 1e-6f);
  EXPECT_NEAR(SlopeOf(JUX::VECTOR3(0, -std::sin(0.4f), std::cos(0.4f))), 0.4f, 1e-4f);
  EXPECT_NEAR(SlopeOf(JUX::VECTOR3(1, 0, 0)), 0.0f, 1e-6f) << "a vertical face counts as flat";
  EXPECT_NEAR(SlopeOf(JUX::VECTOR3(0, std::sin(0.4f), -std::cos(0.4f))), -0.4f, 1e-4f);
}

// Reverse on land works only inside the middle square: outside it the
// throttle coasts to 0 and the no-reverse sound plays at once, then at most
// every two seconds; on the island, on a ramp and in the water it reverses.
// Accelerating from a negative throttle starts from 0.
TEST_F(MG24Test, ReverseOnLandWorksOnlyInTheMiddleSquare) {
  struct CASE {
    const char* what;
    JUX::VECTOR3 at;
    int reverses;
  } cases[] = {
      {"on the bank", JUX::VECTOR3(0, 2560, 28), 0},
      {"on the island", JUX::VECTOR3(0, 60, 25), 1},
      {"on a ramp", JUX::VECTOR3(-2800, 0, 62), 1},
      {"in the water", JUX::VECTOR3(-3000, 700, 0), 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    d->fAcceleration = 3.0f;
    int plays = 0, negative = 0;
    for (int f = 0; f < 150; ++f) {
      // Held in place, so that the bank's slope cannot slide it away.
      Place(d, c.at, kPi / 2);
      const u64 before = mg->iSoundTimers[BMG24A_AUDIO_NOREVERSE];
      Step(d, PAD_BUTTON_B);
      plays += mg->iSoundTimers[BMG24A_AUDIO_NOREVERSE] != before;
      negative += d->fAcceleration < 0.0f;
    }
    EXPECT_EQ(negative > 0, c.reverses == 1);
    EXPECT_EQ(plays, c.reverses ? 0 : 2) << "at once and two seconds later";
    if (!c.reverses) {
      EXPECT_EQ(d->fAcceleration, TUNING::MINACC);
    }
    if (c.reverses) {
      Place(d, c.at, kPi / 2);
      Step(d, PAD_BUTTON_A);
      EXPECT_NEAR(d->fAcceleration, 4.75f * kDt, 1e-5f);
    }
    gi->ShutdownMinigame();
  }
}

// Landings: from water onto land the throttle and the horizontal speed keep
// 0.65; into the water from land or the air 0.75; onto a ramp, or staying in
// the water, nothing is lost.
TEST_F(MG24Test, LandingsOnLandAndInTheWaterCostSpeedAndOnARampNothing) {
  struct CASE {
    const char* what;
    JUX::VECTOR3 at;
    SURFACE_TYPE last;
    float keep;
  } cases[] = {
      {"onto the bank from the water", JUX::VECTOR3(0, 2450, 0), WATER, 0.65f},
      {"into the water from the bank", JUX::VECTOR3(-3000, 700, -0.5f), LAND, 0.75f},
      {"into the water from the air", JUX::VECTOR3(-3000, 700, -0.5f), RAMP, 0.75f},
      {"onto a ramp from the air", JUX::VECTOR3(-2800, 0, 62), RAMP, 1.0f},
      {"on in the water", JUX::VECTOR3(-3000, 700, 0), WATER, 1.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    Place(d, c.at, kPi / 2, JUX::VECTOR3(1, 0, 0));
    d->eLastSurface = c.last;
    d->fAcceleration = 10.0f;
    Step(d, PAD_BUTTON_A);
    EXPECT_NEAR(d->fAcceleration, (10.0f + 4.75f * kDt) * c.keep, 1e-4f);
    if (c.keep < 1.0f) {
      EXPECT_EQ(d->iState, DUDE_LANDED);
    }
    gi->ShutdownMinigame();
  }
}

// Boats closer than 80 pass momentum along the line between them, the most
// head on, none at a right angle or more; the mover is set back 40.4 from
// the midpoint; both pads rumble. Two boats at one point part along +x.
TEST_F(MG24Test, BoatsMeetingPassMomentumByHowStraightTheyMeet) {
  struct CASE {
    const char* what;
    JUX::VECTOR3 v;
    float share;  // of the mover's speed, to the other boat
  } cases[] = {
      {"head on", JUX::VECTOR3(10, 0, 0), 0.8f * 1.05f},
      {"at 45 degrees", JUX::VECTOR3(10, 10, 0) * 0.70710678f, 0.4f * 1.05f},
      {"at a right angle", JUX::VECTOR3(0, 10, 0), 0.0f},
      {"moving away", JUX::VECTOR3(-10, 0, 0), 0.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MINIGAME* mg = BeginSeats(0xF);
    ASSERT_NE(mg, nullptr);
    DUDE* a = mg->pDude[0];
    DUDE* b = mg->pDude[1];
    const JUX::VECTOR3 from(-3000, 700, 0);
    Place(a, from, kPi / 2, c.v);
    Place(b, from + c.v * (60.0f * kDt) + JUX::VECTOR3(60, 0, 0), kPi / 2);
    CL_ControllerManager->iLargeMotor[0] = CL_ControllerManager->iLargeMotor[1] = 0;
    const u64 sound = mg->iSoundTimers[BMG24A_AUDIO_BOATCOLLIDE];
    a->Move(kDt);
    EXPECT_NEAR(b->v3Velocity.x, 10.0f * c.share, 0.01f);
    EXPECT_NEAR(b->v3Velocity.y, 0.0f, 0.01f);
    EXPECT_NEAR(b->vPosition.x - a->vPosition.x, 30.0f + 40.4f, 0.01f) << "set back from the midpoint";
    EXPECT_NE(mg->iSoundTimers[BMG24A_AUDIO_BOATCOLLIDE], sound);
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[0], 125);
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[1], 125);
    gi->ShutdownMinigame();
  }
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  Place(mg->pDude[0], JUX::VECTOR3(-3000, 700, 0), kPi / 2);
  Place(mg->pDude[1], JUX::VECTOR3(-3000, 700, 0), kPi / 2);
  mg->pDude[0]->Move(kDt);
  EXPECT_NEAR(mg->pDude[1]->vPosition.x - mg->pDude[0]->vPosition.x, 40.4f, 0.01f);
  EXPECT_NEAR(mg->pDude[0]->vPosition.y, 700.0f, 0.01f);
}

// The hoop: a boat whose front passes its opening scores 100, another boat
// in the same frame too, but the last scorer is held off for 0.2 s; a boat
// in reach whose front misses the opening bounces off the frame, slower;
// above or below it, or outside the middle square, nothing happens.
TEST_F(MG24Test, TheHoopScoresThroughItsOpeningAndBouncesOffItsFrame) {
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  const JUX::VECTOR3 h = MGB_WorldPosition(mg->pHoop);
  ASSERT_GT(h.z, 100.0f);
  for (int p = 0; p < 4; ++p) Place(mg->pDude[p], JUX::VECTOR3(-3000, -600.0f + 400.0f * p, 0), kPi / 2);
  Place(mg->pDude[0], h, kPi / 2, JUX::VECTOR3(20, 0, 0));
  Place(mg->pDude[1], h - JUX::VECTOR3(10, 0, 0), kPi / 2, JUX::VECTOR3(20, 0, 0));
  mg->DoHoopCollision(kDt);
  EXPECT_EQ(mg->GetScore(0), 100);
  EXPECT_EQ(mg->GetScore(1), 100);
  EXPECT_EQ(mg->iHoopLastScorer, 1);
  // The guard holds only the last scorer: boat 0 alone scores at once, then
  // waits 0.2 s.
  Place(mg->pDude[1], JUX::VECTOR3(-3000, -200, 0), kPi / 2);
  mg->DoHoopCollision(kDt);
  EXPECT_EQ(mg->GetScore(0), 200);
  for (int f = 0; f < 10; ++f) mg->DoHoopCollision(kDt);
  EXPECT_EQ(mg->GetScore(0), 200);
  for (int f = 0; f < 4; ++f) mg->DoHoopCollision(kDt);
  EXPECT_EQ(mg->GetScore(0), 300) << "free again after 0.2 s";
  for (int f = 0; f < 15; ++f) mg->DoHoopCollision(kDt);
  // In reach, the front outside the opening: the frame.
  Place(mg->pDude[0], h + JUX::VECTOR3(0, 60, 0), kPi / 2, JUX::VECTOR3(20, 0, 0));
  Place(mg->pDude[1], h + JUX::VECTOR3(0, 0, 40), kPi / 2, JUX::VECTOR3(20, 0, 0));
  mg->fHoopScoreTimer = -1.0f;
  const int before[2] = {mg->GetScore(0), mg->GetScore(1)};
  const u64 thud = mg->iSoundTimers[BMG24A_AUDIO_RINGTHUD];
  mg->DoHoopCollision(kDt);
  EXPECT_EQ(mg->GetScore(0), before[0]);
  EXPECT_NEAR(mg->pDude[0]->v3Velocity.x, 17.0f, 0.01f);
  EXPECT_NEAR(mg->pDude[0]->v3Velocity.y, 0.25f * 17.0f, 0.01f);
  EXPECT_NE(mg->iSoundTimers[BMG24A_AUDIO_RINGTHUD], thud);
  EXPECT_EQ(mg->GetScore(1), before[1]) << "above the hoop";
  EXPECT_NEAR(mg->pDude[1]->v3Velocity.x, 20.0f, 1e-6f);
  // Moved outside the middle square, the hoop is out of every boat's test.
  mg->pHoopPos->Transform.SetTranslation(JUX::VECTOR3(520, 0, h.z));
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    mg->pCollect->Pose();
  }
  Place(mg->pDude[0], JUX::VECTOR3(520, 0, h.z), kPi / 2, JUX::VECTOR3(20, 0, 0));
  mg->DoHoopCollision(kDt);
  EXPECT_EQ(mg->GetScore(0), before[0]);
  EXPECT_NEAR(mg->pDude[0]->v3Velocity.x, 20.0f, 1e-6f);
}

TEST_F(MG24Test, ABalloonScoresByItsHeightNowAndRumblesByItsPoints) {
  const float points[][2] = {{0, 10}, {174.9f, 10}, {175, 20}, {224.9f, 20}, {225, 50}, {400, 50}};
  for (const auto& p : points) EXPECT_EQ(BalloonPoints(p[0]), static_cast<int>(p[1])) << p[0];
  EXPECT_EQ(BalloonRumble(10), 98);
  EXPECT_EQ(BalloonRumble(20), 101);
  EXPECT_EQ(BalloonRumble(50), 110);
  // The balloons' colours and bobbing follow their places' heights.
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  for (const GOODY* g : mg->pGoody) {
    SCOPED_TRACE(g->Index);
    const float z = g->fInitZPos;
    EXPECT_EQ(g->v3Color.x == 1.0f, z < 175.0f);
    EXPECT_EQ(g->v3Color.z == 1.0f, z >= 225.0f);
    EXPECT_NEAR(g->fMinZPos, z > 225.0f ? z - 20.5f : z - 10.5f, 1e-3f);
    EXPECT_NEAR(g->fMaxZPos, z > 225.0f ? z + 7.5f : z + 10.5f, 1e-3f);
  }
}

// A boat pops a balloon within 125 and 35 up or down of it; two at once: the
// lower player's. A popped balloon waits 8.5 s out of sight 500 up, sinks
// back over 4.5 s when no boat can pop it, and floats again after 13 s.
TEST_F(MG24Test, ABalloonPopsWithinReachOnceAndComesBackAfterThirteenSeconds) {
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  GOODY* g = mg->pGoody[20];
  const JUX::VECTOR3 b = g->vPosition;
  for (int p = 0; p < 4; ++p) Place(mg->pDude[p], JUX::VECTOR3(-3000, -600.0f + 400.0f * p, 0), kPi / 2);
  struct CASE {
    JUX::VECTOR3 off;
    int hit;
  } cases[] = {{{0, 0, 35}, 0},  {{0, 0, -35}, 0}, {{0, 0, 36}, -1},
               {{124, 0, 0}, 0}, {{126, 0, 0}, -1}, {{122, 0, 34}, -1}};
  for (const CASE& c : cases) {
    mg->pDude[0]->vPosition = b + c.off;
    EXPECT_EQ(g->CheckDudeCollide(), c.hit) << c.off.x << " " << c.off.z;
  }
  mg->pDude[0]->vPosition = mg->pDude[2]->vPosition = b;
  EXPECT_EQ(g->CheckDudeCollide(), 0);
  // Popped by player 2 alone.
  mg->pDude[0]->vPosition = JUX::VECTOR3(-3000, 0, 0);
  mg->pDude[2]->v3Velocity = JUX::VECTOR3(5, 0, 0);
  const float y = g->vPosition.y;
  g->Move(kDt);
  EXPECT_EQ(mg->GetScore(2), BalloonPoints(g->fInitZPos));
  EXPECT_EQ(CL_ControllerManager->iLargeMotor[2], BalloonRumble(mg->GetScore(2)));
  EXPECT_FALSE(g->bActive);
  EXPECT_NEAR(g->vPosition.z, g->fInitZPos + 500.0f, 1e-3f);
  EXPECT_NEAR(g->vPosition.y, y, 1.0f);
  // Sinking back, it passes through the boat without a pop.
  int frames = 1, sinking = 0;
  while (!g->bActive && frames < 1000) {
    if (g->fDelayTimer < 0.0f) {
      ++sinking;
      mg->pDude[2]->vPosition = g->vPosition;
    }
    g->Move(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames, 13 * 60, 2);
  EXPECT_NEAR(sinking, 4.5f * 60, 2);
  EXPECT_TRUE(g->bActive);
  EXPECT_NEAR(g->vPosition.z, g->fInitZPos, 1.0f);
  EXPECT_EQ(g->bMovingDown, 1);
  EXPECT_EQ(mg->GetScore(2), BalloonPoints(g->fInitZPos));
}

// The computer player: the farthest ramp whose balloon is up, aimed 1000
// short of it towards the middle (a third of the time the middle row's
// outer ramp on its side, 900 short); with no balloon up among the first
// thirteen the old target stays and it decides again in 2.1 s; the stick by
// the boat's quarter of the lake; pointing at the target, the stick falls
// away.
TEST_F(MG24Test, TheComputerPlayerAimsShortOfTheFarthestRampWithItsBalloonUp) {
  EXPECT_NEAR(AIDecisionDelay(0), 2.1f, 1e-5f);
  EXPECT_NEAR(AIDecisionDelay(2500), 1.0f + 4.25f + 1.1f, 1e-4f);
  for (int k = 0; k < 20; ++k) {
    const float t = AIDecisionDelay(6000);
    EXPECT_GE(t, 9.1f);
    EXPECT_LE(t, 11.1f);
  }
  const float turns[][4] = {{100, 100, 0, 1},  {-100, -100, 0, 1}, {100, -100, 0, -1},
                            {-100, 100, 0, -1}, {100, 100, kPi, 1}, {-100, 100, kPi, -1}};
  for (const auto& t : turns) EXPECT_EQ(AITurn(t[0], t[1], t[2]), t[3]) << t[0] << " " << t[1] << " " << t[2];
  EXPECT_EQ(TowardsMiddle(JUX::VECTOR3(2700, 5, 0), 1000).x, 1700);
  EXPECT_EQ(TowardsMiddle(JUX::VECTOR3(-700, 5, 0), 1000).x, 300);
  EXPECT_EQ(TowardsMiddle(JUX::VECTOR3(0, 5, 0), 900).x, -900);

  MINIGAME* mg = BeginSeats(0);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  // Only ramps 2 and 8 have their balloons up; 8's is the farther.
  for (int i = 0; i < kGoodies; ++i) mg->pGoody[i]->bActive = i == 1 || i == 7 || i >= kRampBeads;
  Place(d, JUX::VECTOR3(-3000, -1500, 0), kPi / 2);
  const JUX::VECTOR3 far = TowardsMiddle(mg->v3RampBead[7], 1000);
  const JUX::VECTOR3 outer = TowardsMiddle(mg->v3RampBead[far.x <= 0 ? 0 : 4], 900);
  int farther = 0, middle = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    JUX::RandomInit(seed);
    d->bAIFirstTime = 0;
    d->fAIForwardTimer = -0.01f;
    d->FillAIController(0.0f);
    EXPECT_EQ(d->bAction1, 1);
    EXPECT_EQ(d->bAction2, 0);
    const float dx = mg->v3RampBead[7].x - d->vPosition.x, dy = mg->v3RampBead[7].y - d->vPosition.y;
    EXPECT_NEAR(d->fAIForwardTimer, AIDecisionDelay(std::sqrt(dx * dx + dy * dy)), 1e-4f);
    farther += (d->v3AITarget - far).Length() < 0.01f;
    middle += (d->v3AITarget - outer).Length() < 0.01f;
  }
  EXPECT_EQ(farther + middle, 60);
  EXPECT_NEAR(middle, 20, 10) << "about a third";
  // None up among the first thirteen: the target kept, 2.1 s.
  for (int i = 0; i < kRampBeads; ++i) mg->pGoody[i]->bActive = 0;
  const JUX::VECTOR3 kept = d->v3AITarget;
  d->fAIForwardTimer = -0.01f;
  d->FillAIController(0.0f);
  EXPECT_EQ((d->v3AITarget - kept).Length(), 0.0f);
  EXPECT_NEAR(d->fAIForwardTimer, 2.1f, 1e-5f);
  EXPECT_EQ(d->vJoy.x, AITurn(d->vPosition.x, d->vPosition.y,
                              AngleDiff(d->vRotation.z, GetZAngle(d->v3AITarget.x, d->v3AITarget.y))));
  // Within 3 degrees of the target the stick falls to a tenth each frame;
  // further off it holds.
  for (float off : {0.02f, 0.2f}) {
    d->v3AITarget = d->vPosition + Ahead(d->vRotation.z + off) * 1000.0f;
    d->vJoy = JUX::VECTOR3(1, 0, 0);
    d->fAIForwardTimer = 5.0f;
    d->FillAIController(0.0f);
    d->FillAIController(0.0f);
    EXPECT_NEAR(d->vJoy.x, off < TUNING::MIN_AI_ANGLE ? 0.01f : 1.0f, 1e-6f) << off;
  }
}

// The chase camera: 140 behind and 69 up, pulled back by up to 450 more at
// full reverse; players 0 and 1 look 40.5 over their boats, 2 and 3 42.
TEST_F(MG24Test, TheChaseCameraPullsBackInReverseAndPlayersTwoAndThreeLookHigher) {
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  struct CASE {
    int player;
    float throttle, distance, lift;
  } cases[] = {{0, 16.5f, 140, 40.5f}, {1, -8.25f, 365, 40.5f}, {2, -16.5f, 590, 42}, {3, 0, 140, 42}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.player);
    DUDE* d = mg->pDude[c.player];
    const float heading = 1.0f;
    Place(d, JUX::VECTOR3(100, 200, 0), heading);
    d->fAcceleration = c.throttle;
    d->PositionCamera(0.0f);
    const JUX::VECTOR3 eye = d->vPosition - Ahead(heading) * c.distance + JUX::VECTOR3(0, 0, 69);
    EXPECT_NEAR((d->vCamEye - eye).Length(), 0.0f, 0.01f);
    EXPECT_NEAR((d->vCamLook - (d->vPosition + JUX::VECTOR3(0, 0, c.lift))).Length(), 0.0f, 0.01f);
    // Moved, the camera follows at its rate.
    d->vPosition += JUX::VECTOR3(100, 0, 0);
    d->Orient2Incline();
    d->PositionCamera(kDt);
    EXPECT_NEAR(d->vCamEye.x - eye.x, 100.0f * 0.047f, 0.01f);
    EXPECT_NEAR(mg->pCameras[c.player]->Position.x, d->vCamEye.x, 1e-3f);
  }
}

// The hidden light: only player 2, in the water, both buttons held in the
// first two seconds, once a game; it flies, splashes down and hides.
TEST_F(MG24Test, OnlyPlayerTwoLaunchesTheHiddenLightInTheFirstTwoSecondsAndOnce) {
  struct CASE {
    int player;
    int from;  // the frame the buttons are first held
    int launched;
  } cases[] = {{2, 0, 1}, {0, 0, 0}, {3, 0, 0}, {2, 150, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.player);
    MINIGAME* mg = BeginSeats(0xF);
    ASSERT_NE(mg, nullptr);
    int shown = 0, launches = 0, was = 0;
    PlayToDone(8.0f, [&](int f) {
      Hold(c.player, PadState(f >= c.from ? PAD_BUTTON_A | PAD_BUTTON_B : 0));
      shown += !(mg->pLight->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
      launches += mg->bLight && !was;
      was = mg->bLight;
    });
    EXPECT_EQ(mg->bLight, c.launched) << c.player << " from " << c.from;
    EXPECT_EQ(launches, c.launched);
    if (c.launched) {
      EXPECT_GT(shown, 30);
      EXPECT_TRUE(mg->pLight->GetNodeFlags() & JUX::NODEFLAG_HIDDEN) << "down in the water";
      EXPECT_EQ(mg->v3LightVel.z, 0.0f);
      EXPECT_LT(mg->v3LightPos.z, 0.0f);
    } else {
      EXPECT_EQ(shown, 0);
    }
    gi->ShutdownMinigame();
  }
}

// A seasick computer player's stick is dropped on about half the frames,
// through the kit's rule; a well one's never. Each frame here is a fresh
// decision, which sets the stick to a full turn.
TEST_F(MG24Test, ASeasickComputerPlayerLosesItsStickOnAboutHalfTheFrames) {
  CL_GameInfo->SetDudeSeasick(1, 1);
  MINIGAME* mg = BeginSeats(0);
  ASSERT_NE(mg, nullptr);
  int dropped[2] = {};
  for (int f = 0; f < 400; ++f)
    for (int k = 0; k < 2; ++k) {
      DUDE* d = mg->pDude[1 + k];
      d->bAIFirstTime = 0;
      d->fAIForwardTimer = -1.0f;
      d->v3AITarget = JUX::VECTOR3(0, 0, 0);
      d->Move(kDt);
      dropped[k] += d->vJoy.x == 0.0f;
    }
  CL_GameInfo->SetDudeSeasick(1, 0);
  EXPECT_NEAR(dropped[0] / 400.0f, 0.5f, 0.08f);
  EXPECT_EQ(dropped[1], 0);
}

// A splash drop that reaches the water becomes a ring there; a drop of the
// other splash just goes.
TEST_F(MG24Test, SplashDropsReachingTheWaterTurnIntoRings) {
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  CLP_MANAGER* m = mg->pParticles[0];
  m->KillAll();
  ParTypes[SPLASH_IMPACT].vStartBaseVel = JUX::VECTOR3(0, 0, -50);
  ParTypes[SPLASH_IMPACT_GROUP].vStartBaseVel = JUX::VECTOR3(0, 0, -50);
  m->Spawn(ParTypes[SPLASH_IMPACT], JUX::VECTOR3(-3000, 700, 0.5f), 6);
  m->Spawn(ParTypes[SPLASH_IMPACT_GROUP], JUX::VECTOR3(-3000, 700, 0.5f), 4);
  auto count = [&](PARTICLETYPE k) {
    int n = 0;
    for (CLP_PARTICLE* p = m->pHeadActive; p; p = p->pNextParticle) n += p->Type.pModel == ParTypes[k].pModel;
    return n;
  };
  for (int f = 0; f < 3; ++f) m->Move(kDt);
  EXPECT_EQ(count(SPLASH_IMPACT), 0);
  EXPECT_EQ(count(SPLASH_IMPACT_GROUP), 0);
  EXPECT_EQ(count(SPLASH_RING), 6);
  for (CLP_PARTICLE* p = m->pHeadActive; p; p = p->pNextParticle) EXPECT_NEAR(p->vPosition.z, 1.0f, 1.0f);
}

// Without its collision meshes, its hoop and its light the game still
// plays to its end: boats on the water alone.
TEST_F(MG24Test, WithoutItsCollisionMeshesHoopAndLightTheGameStillPlaysToTheEnd) {
  MINIGAME* mg = BeginSeats(0);
  ASSERT_NE(mg, nullptr);
  for (JUX::OBJECT** o : {&mg->pGround, &mg->pWall, &mg->pRamp, &mg->pHoopPos, &mg->pLight}) *o = nullptr;
  const testsupport::MinigameOutcome o = PlayToDone(95.0f);
  EXPECT_TRUE(o.done);
  for (int p = 0; p < 4; ++p) EXPECT_LE(mg->pDude[p]->vPosition.z, 0.0f) << p;
}

}  // namespace
