// Duru Zaruvod played headless: four computers drive the two minutes, the
// same twice; a person's buggy driven by the pad, and a pad that chases the
// balls against an idle one; and, with buggies and balls placed by hand, the
// scoring of hits and of the edge, the golden balls, the steering's rules,
// the bump between buggies, the computer driver's choices, the chase camera,
// the fall and the dirt's ring.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "MG23/Ball.h"
#include "MG23/Dude.h"
#include "MG23/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG23;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG23Test : public testsupport::MinigamePlayTest {
 protected:
  // Pads let go, for whatever runs next.
  void TearDown() override {
    for (int p = 0; p < 4; ++p) Hold(p, PadState(0));
    MinigamePlayTest::TearDown();
  }
  MINIGAME* Game() { return MINIGAME::Live(); }
  // The seats given are people's, their pads idle. Null when the game did
  // not load.
  MINIGAME* BeginSeats(unsigned humans) {
    // No pad still holds what an earlier game's script left held.
    for (int p = 0; p < 4; ++p) Hold(p, PadState(0));
    Begin(MINIGAME23, humans);
    MINIGAME* mg = Game();
    return mg && mg->pDude[3] && mg->pBalls[kBalls - 1] && mg->pTheFloor ? mg : nullptr;
  }
  // A ball in play at a place, at rest, untouched by the floor this frame
  // when high enough.
  static BALL* Put(MINIGAME* mg, int k, JUX::VECTOR3 at) {
    BALL* b = mg->pBalls[k];
    if (!b->bActive) {
      b->Spawn();
      ++mg->iNumActiveBalls;
    }
    b->vPosition = b->vOldPos = at;
    b->vVelocity = JUX::VECTOR3(0, 0, 0);
    return b;
  }
  // A buggy at a place and heading with a velocity.
  static void Place(DUDE* d, JUX::VECTOR3 at, float heading, JUX::VECTOR3 v = JUX::VECTOR3(0, 0, 0)) {
    d->vPosition = at;
    d->vRotation.z = heading;
    d->Transform = MGB_FrameOnSurface(JUX::VECTOR3(0, 0, 1), heading, at);
    d->vForward = JUX::VECTOR3(std::sin(heading), std::cos(heading), 0);
    d->vVelocity = v;
    for (JUX::VECTOR3& p : d->vOldTirePos) p = at;
  }
  static JUX::VECTOR3 Ahead(float heading) { return JUX::VECTOR3(std::sin(heading), std::cos(heading), 0); }
};

TEST_F(MG23Test, FourComputersDriveTheTwoMinutesAndScoreTheSameTwice) {
  Begin(MINIGAME23);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int most = 0, extra = 0;
  std::vector<int> supply;
  const testsupport::MinigameOutcome a = PlayToDone(125, [&](int f) {
    if (f < 6) supply.push_back(mg->iNumActiveBalls);
    most = std::max(most, mg->iNumActiveBalls);
    for (int k = kBallsInPlay; k < kBalls; ++k) extra += mg->pBalls[k]->bActive;
  });
  ASSERT_TRUE(a.done);
  // The clock's two minutes, then the framework's close.
  EXPECT_GE(a.playFrames, 120 * 60);
  EXPECT_LT(a.playFrames, 125 * 60);
  // One ball a frame until four are in play; only the first four slots
  // ever come into play.
  EXPECT_EQ(supply, (std::vector<int>{0, 1, 2, 3, 4, 4}));
  EXPECT_EQ(most, kBallsInPlay);
  EXPECT_EQ(extra, 0);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LT(a.scores[p], 3000) << p;
    std::printf("mg23: player %d score %d\n", p, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME23, 125);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// The README's controls: A accelerates, X or B reverses (and the stick then
// turns the other way), the stick steers, R holds the handbrake, which turns
// faster; A and B together still go forward, more slowly.
TEST_F(MG23Test, APersonsPadAcceleratesReversesSteersAndBrakes) {
  struct CASE {
    const char* what;
    u16 buttons;
    int stick;
    float along;  // the sign of the speed along the nose after a second
    float turn;   // the sign of the turn
  } cases[] = {
      {"A", PAD_BUTTON_A, 0, 1, 0},
      {"B", PAD_BUTTON_B, 0, -1, 0},
      {"X", PAD_BUTTON_X, 0, -1, 0},
      {"A and B", PAD_BUTTON_A | PAD_BUTTON_B, 0, 1, 0},
      {"A, stick right", PAD_BUTTON_A, 127, 1, 1},
      {"B, stick right", PAD_BUTTON_B, 127, -1, -1},
  };
  float alone = 0.0f;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    const float yaw = d->vRotation.z;
    const JUX::VECTOR3 nose = Ahead(yaw);
    PlayToDone(1.0f, [&](int) { Hold(0, PadState(c.buttons, c.stick, 0)); });
    const float along = d->vVelocity * nose;
    EXPECT_GT(along * c.along, 100.0f);
    const float turned = SignedAngleDiff(yaw, d->vRotation.z);
    if (c.turn == 0) {
      EXPECT_NEAR(turned, 0.0f, 0.01f);
    } else {
      EXPECT_GT(turned * c.turn, 0.3f);
    }
    if (c.buttons == PAD_BUTTON_A && c.stick == 0) alone = along;
    if (c.buttons == (PAD_BUTTON_A | PAD_BUTTON_B)) {
      EXPECT_LT(along, 0.5f * alone);
    }
    gi->ShutdownMinigame();
  }
  // The handbrake: held with the turn, the buggy turns further in a
  // second than without it.
  float turned[2] = {};
  for (int brake = 0; brake < 2; ++brake) {
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    float yaw = d->vRotation.z;
    PlayToDone(1.5f, [&](int f) {
      const u16 r = brake && f >= 45 ? PAD_TRIGGER_R : 0;
      Hold(0, PadState(PAD_BUTTON_A | r, f >= 45 ? 127 : 0, 0));
      turned[brake] += SignedAngleDiff(yaw, d->vRotation.z);
      yaw = d->vRotation.z;
    });
    EXPECT_EQ(d->bHandbrake != 0, brake == 1);
    gi->ShutdownMinigame();
  }
  EXPECT_GT(turned[1], 1.3f * turned[0]);
}

// A pad that steers at the nearest ball at full throttle scores more than an
// idle pad in the same seat.
TEST_F(MG23Test, APadChasingTheBallsOutscoresAnIdlePad) {
  int score[2] = {};
  for (int chase = 0; chase < 2; ++chase) {
    MINIGAME* mg = BeginSeats(0x1);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    const testsupport::MinigameOutcome o = PlayToDone(60.0f, [&](int) {
      if (!chase) return;
      const BALL* best = nullptr;
      float nearest = 1e12f;
      for (const BALL* b : mg->pBalls) {
        if (!b->bActive || b->fTimer < 0.0f || b->vPosition.z > 400.0f) continue;
        const float d2 = (b->vPosition - d->vPosition).Length2();
        if (d2 < nearest) nearest = d2, best = b;
      }
      if (!best) {
        Hold(0, PadState(0));
        return;
      }
      const JUX::VECTOR3 to = best->vPosition - d->vPosition;
      const float e = SignedAngleDiff(d->vRotation.z, GetZAngle(to.x, to.y));
      const int stick = static_cast<int>(MGB_Clamp(e * 200.0f, -127.0f, 127.0f));
      Hold(0, PadState(PAD_BUTTON_A, stick, 0));
    });
    score[chase] = o.scores[0];
    gi->ShutdownMinigame();
  }
  std::printf("mg23: idle pad %d, chasing pad %d\n", score[0], score[1]);
  EXPECT_GT(score[1], score[0]);
  EXPECT_GT(score[1], 50);
}

TEST_F(MG23Test, AHitScoresByItsSpeedAndAGoldenBallDoubles) {
  struct CASE {
    float s;
    int golden, points, rumble;
  } cases[] = {
      {20.5f, 0, 1, 95}, {21.0f, 1, 2, 98}, {410.0f, 0, 5, 108}, {500.0f, 1, 12, 125},
      {800.0f, 0, 10, 125}, {800.0f, 1, 20, 125}, {5000.0f, 0, 10, 125},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.s);
    const int points = HitPoints(c.s, c.golden);
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(HitRumble(points), c.rumble);
  }
  EXPECT_EQ(EdgePoints(0), 75);
  EXPECT_EQ(EdgePoints(1), 150);
  // The seventh ball brought into play is golden, then every sixth.
  int counter = 0;
  std::vector<int> golden;
  for (int n = 1; n <= 20; ++n)
    if (NextBallIsGolden(&counter)) golden.push_back(n);
  EXPECT_EQ(golden, (std::vector<int>{7, 13, 19}));
}

// A buggy touching a ball, placed high over the platform so the floor plays
// no part: above 20 towards the ball it scores, rumbles and throws the ball
// at twice its speed; at 20 or less, or moving away, it only pushes the ball
// out and becomes its last toucher. Two in one frame: the later one's.
TEST_F(MG23Test, ABuggyHittingABallScoresAboveTwentyAndTouchesItAlways) {
  struct CASE {
    const char* what;
    float towards;  // the buggy's speed towards the ball (negative: away)
    int golden;
    int points;
  } cases[] = {
      {"fast", 300.0f, 0, HitPoints(300.0f, 0)},
      {"fast, golden", 300.0f, 1, HitPoints(300.0f, 1)},
      {"slow", 20.0f, 0, 0},
      {"away", -200.0f, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MINIGAME* mg = BeginSeats(0xF);
    ASSERT_NE(mg, nullptr);
    BALL* b = Put(mg, 0, JUX::VECTOR3(0, 0, 1000));
    b->bIsGolden = c.golden;
    b->iLastDudeHit = 3;
    Place(mg->pDude[1], JUX::VECTOR3(0, -110, 1000), 0.0f, JUX::VECTOR3(0, c.towards, 0));
    const u64 sound = mg->iSoundTimers[BMG23A_AUDIO_CARHITBALL];
    b->Move(kDt);
    EXPECT_EQ(b->iLastDudeHit, 1);
    EXPECT_EQ(mg->GetScore(1), c.points);
    EXPECT_NEAR(b->vPosition.y - mg->pDude[1]->vPosition.y, 121.5f, 1.0f);
    EXPECT_EQ(mg->iSoundTimers[BMG23A_AUDIO_CARHITBALL] != sound, c.points > 0);
    EXPECT_NEAR(b->vVelocity.y, c.towards > 0 ? 2.0f * c.towards : 0.0f, 0.5f);
    if (c.points > 0) {
      EXPECT_EQ(CL_ControllerManager->iLargeMotor[1], HitRumble(c.points));
    }
    gi->ShutdownMinigame();
  }
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  BALL* b = Put(mg, 0, JUX::VECTOR3(0, 0, 1000));
  Place(mg->pDude[0], JUX::VECTOR3(0, -110, 1000), 0.0f);
  Place(mg->pDude[2], JUX::VECTOR3(0, 110, 1000), kPi);
  b->Move(kDt);
  EXPECT_EQ(b->iLastDudeHit, 2);
}

// Over the edge a ball scores once, for its last toucher, however long it
// stays out; it leaves play only below -10000, and a fresh ball comes in
// the next frame.
TEST_F(MG23Test, ABallOverTheEdgeScoresOnceForItsLastToucherAndIsReplaced) {
  for (int golden = 0; golden < 2; ++golden) {
    SCOPED_TRACE(golden);
    MINIGAME* mg = BeginSeats(0xF);
    ASSERT_NE(mg, nullptr);
    for (int k = 0; k < kBallsInPlay; ++k) Put(mg, k, JUX::VECTOR3(-300.0f + 200.0f * k, 0, 60));
    BALL* b = Put(mg, 0, JUX::VECTOR3(3200, 0, -100));
    b->bIsGolden = golden;
    b->iLastDudeHit = 2;
    int short3 = 0, left = -1;
    PlayToDone(20.0f, [&](int f) {
      if (mg->iNumActiveBalls == 3) ++short3;
      if (left < 0 && b->fTimer >= 0.0f && f > 0) left = f;
    });
    EXPECT_EQ(mg->GetScore(2), EdgePoints(golden));
    EXPECT_EQ(mg->GetScore(0) + mg->GetScore(1) + mg->GetScore(3), 0);
    // Out of play for one frame between two, after a long fall.
    EXPECT_EQ(short3, 1);
    EXPECT_GT(left, 10 * 60);
    EXPECT_TRUE(b->bActive);
    EXPECT_GE(b->fTimer, 0.0f);
    gi->ShutdownMinigame();
  }
}

TEST_F(MG23Test, TheTurnGrowsWithSpeedAndTheYawRateIsDampedOnTheGround) {
  const float turn[][2] = {{0, 0},           {80, 0},          {173.2f, 7.41765f}, {266.4f, 14.8353f},
                           {533.2f, 13.0900f}, {800, 11.3446f}, {1200, 11.3446f}};
  for (const auto& t : turn) EXPECT_NEAR(TurnAcceleration(t[0]), t[1], 0.001f) << t[0];
  struct CASE {
    float rate, ground;
    int brake;
    float after;
  } cases[] = {
      {kMaxYawRate, 1.0f, 0, kMaxYawRate * 0.75f},  // fastest: k 0.25
      {-kMaxYawRate, 1.0f, 0, -kMaxYawRate * 0.85f},  // negative: always 0.15
      {kMaxYawRate, 1.0f, 1, kMaxYawRate * 0.875f},  // the handbrake halves k
      {kMaxYawRate, 0.5f, 0, kMaxYawRate * 0.875f},  // scaled by the ground's hold
      {kMaxYawRate, 0.0f, 0, kMaxYawRate},           // in the air: kept
      {20.0f, 0.0f, 0, kMaxYawRate},                 // limited to 300 degrees a second
      {-20.0f, 0.0f, 0, -kMaxYawRate},
  };
  for (const CASE& c : cases) EXPECT_NEAR(DampYawRate(c.rate, c.ground, c.brake, kDt), c.after, 1e-4f) << c.rate;
}

// A buggy ramming a standing one: the rammer keeps a tenth of its speed
// along the line, the other leaves at two and a half times it; the crash
// sounds and rumbles both pads only above an impact of 80.
TEST_F(MG23Test, ABumpThrowsTheStandingBuggyAndSoundsOnlyAboveEighty) {
  for (float s : {60.0f, 100.0f, 400.0f}) {
    SCOPED_TRACE(s);
    MINIGAME* mg = BeginSeats(0xF);
    ASSERT_NE(mg, nullptr);
    DUDE* a = mg->pDude[0];
    DUDE* b = mg->pDude[1];
    Place(a, JUX::VECTOR3(0, -500, 1500), 0.0f, JUX::VECTOR3(0, s, 0));
    Place(b, JUX::VECTOR3(0, -500 + 120.0f + s * kDt, 1500), 0.0f);
    CL_ControllerManager->iLargeMotor[0] = CL_ControllerManager->iLargeMotor[1] = 0;
    const u64 sound = mg->iSoundTimers[BMG23A_AUDIO_CARHITCAR];
    a->Move(kDt);
    EXPECT_NEAR(b->vVelocity.y, 2.5f * s, 0.01f * s);
    EXPECT_NEAR(a->vVelocity.y, 0.1f * s, 0.01f * s);
    EXPECT_NEAR(b->vPosition.y - a->vPosition.y, 140.7f, 0.1f);
    const bool loud = s > 80.0f;
    EXPECT_EQ(mg->iSoundTimers[BMG23A_AUDIO_CARHITCAR] != sound, loud);
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[0], loud ? 125 : 0);
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[1], loud ? 125 : 0);
    gi->ShutdownMinigame();
  }
}

// Two things at one point have no line between them: they part along +x
// (a buggy from a buggy, a ball from a ball or a buggy). Each mover is
// given the upward speed its frame's gravity takes away, so that it stays
// exactly where it was put.
TEST_F(MG23Test, ThingsAtOnePointPartAlongX) {
  const JUX::VECTOR3 at(0, 0, 1500), hover(0, 0, 700.0f * kDt);
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  Place(mg->pDude[0], at, 0.0f, hover);
  Place(mg->pDude[1], at, 0.0f);
  mg->pDude[0]->Move(kDt);
  EXPECT_NEAR(mg->pDude[0]->vPosition.x - mg->pDude[1]->vPosition.x, 140.7f, 0.01f);
  EXPECT_NEAR(mg->pDude[0]->vPosition.y, at.y, 0.01f);
  // A ball on a buggy.
  BALL* a = Put(mg, 0, mg->pDude[1]->vPosition);
  a->vVelocity = hover;
  a->Move(kDt);
  EXPECT_NEAR(a->vPosition.x - mg->pDude[1]->vPosition.x, 121.5f, 0.01f);
  EXPECT_NEAR(a->vPosition.y, at.y, 0.01f);
  // A ball on a ball, away from the buggies.
  const JUX::VECTOR3 high(0, 0, 2500);
  a = Put(mg, 0, high);
  BALL* b = Put(mg, 1, high);
  a->vVelocity = hover;
  a->Move(kDt);
  EXPECT_NEAR(a->vPosition.x - b->vPosition.x, 102.0f, 0.01f);
  EXPECT_NEAR(a->vPosition.y, b->vPosition.y, 0.01f);
}

// The computer driver: the nearest ball that at most one other computer
// driver chases (a person's choice never counts); no ball in play keeps the
// old target; a ball behind or well off the nose backs it up for 0.8 s with
// the stick turned the other way, else it drives on for 1.0 s.
TEST_F(MG23Test, TheComputerDriverPicksANearBallFewChaseAndBacksUpWhenItIsBehind) {
  MINIGAME* mg = BeginSeats(0x1);
  ASSERT_NE(mg, nullptr);
  for (int k = 0; k < kBalls; ++k) mg->pBalls[k]->fTimer = -1.0f;
  Put(mg, 0, JUX::VECTOR3(0, 300, 60));
  Put(mg, 1, JUX::VECTOR3(0, 900, 60));
  Put(mg, 2, JUX::VECTOR3(0, 2000, 60));
  DUDE* d = mg->pDude[1];
  Place(d, JUX::VECTOR3(0, 0, 0), 0.0f);
  struct CASE {
    const char* what;
    int others[3];  // the targets of players 0 (a person), 2 and 3
    int chosen;
  } cases[] = {
      {"nobody chases", {-1, -1, -1}, 0},
      {"one other chases", {-1, 0, 1}, 0},
      {"two others chase", {-1, 0, 0}, 1},
      {"a person and one other", {0, 0, 1}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    mg->pDude[0]->iAITarget = c.others[0];
    mg->pDude[2]->iAITarget = c.others[1];
    mg->pDude[3]->iAITarget = c.others[2];
    d->iAITarget = -1;
    d->fAIChangeMindDelay = 0.0f;
    d->FillAIController(kDt);
    EXPECT_EQ(d->iAITarget, c.chosen);
  }
  // No ball in play: the old target stays, its ball still steered at.
  d->iAITarget = 5;
  for (int k = 0; k < kBalls; ++k) mg->pBalls[k]->fTimer = -1000.0f;
  d->FillAIController(kDt);
  EXPECT_EQ(d->iAITarget, 5);
  // Ahead: forward for a second, the stick towards the ball.
  mg->pBalls[0]->fTimer = 0.0f;
  d->iAITarget = 0;
  mg->pBalls[0]->vPosition = JUX::VECTOR3(200, 1500, 60);
  d->fAIChangeMindDelay = 0.0f;
  d->FillAIController(kDt);
  EXPECT_EQ(d->bAction1, 1);
  EXPECT_EQ(d->bAction2, 0);
  EXPECT_NEAR(d->fAIChangeMindDelay, 1.0f, 1e-6f);
  EXPECT_GE(d->vJoy.x, 0.8f);
  // Behind and to the right: it must wait out the forward second first.
  mg->pBalls[0]->vPosition = JUX::VECTOR3(300, -1500, 60);
  d->FillAIController(kDt);
  EXPECT_EQ(d->bAction1, 1);
  d->fAIChangeMindDelay = 0.0f;
  d->FillAIController(kDt);
  EXPECT_EQ(d->bAction1, 0);
  EXPECT_EQ(d->bAction2, 1);
  EXPECT_NEAR(d->fAIChangeMindDelay, 0.8f, 1e-6f);
  EXPECT_LE(d->vJoy.x, -0.8f) << "reversing, the stick turns the other way";
  // Near and more than about 46 degrees off the nose: backs up too.
  mg->pBalls[0]->vPosition = JUX::VECTOR3(700, 500, 60);
  d->fAIChangeMindDelay = 0.0f;
  d->FillAIController(kDt);
  EXPECT_EQ(d->bAction2, 1);
}

// The chase camera: 400 behind and 170 up; reversing at top speed pulls it
// to three times both; players 0 and 1 look 65 over their buggies, 2 and 3
// 55.
TEST_F(MG23Test, TheChaseCameraPullsBackWhenReversingAndLooksOverTheBuggy) {
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  struct CASE {
    int player;
    float along;  // the velocity along the nose
    float factor, lift;
  } cases[] = {{0, 500.0f, 1.0f, 65.0f}, {1, -400.0f, 2.0f, 65.0f}, {2, -800.0f, 3.0f, 55.0f},
               {3, -2000.0f, 3.0f, 55.0f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.player);
    DUDE* d = mg->pDude[c.player];
    const float heading = 1.0f;
    Place(d, JUX::VECTOR3(100, 200, 0), heading, Ahead(heading) * c.along);
    d->PositionCamera(0.0f);
    for (int f = 0; f < 600; ++f) d->PositionCamera(kDt);
    const JUX::VECTOR3 want = d->vPosition - Ahead(heading) * (400.0f * c.factor) +
                              JUX::VECTOR3(0, 0, 170.0f * c.factor);
    EXPECT_NEAR((d->vCamEye - want).Length(), 0.0f, 1.0f);
    EXPECT_NEAR((d->vCamLook - (d->vPosition + JUX::VECTOR3(0, 0, c.lift))).Length(), 0.0f, 0.5f);
    EXPECT_NEAR((mg->pCameras[c.player]->Position - d->vCamEye).Length(), 0.0f, 1e-3f);
  }
}

// Off the edge the camera watches the buggy fall; far below it is put back
// at its start marker, at rest, facing the marker's way, the camera snapped
// behind it, its score kept.
TEST_F(MG23Test, ABuggyOffTheEdgeIsWatchedFallingAndPutBackAtItsStart) {
  MINIGAME* mg = BeginSeats(0xF);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  const JUX::VECTOR3 start = d->vPosition;
  const float heading = d->vRotation.z;
  mg->AddScore(1, 40);
  Place(d, JUX::VECTOR3(3300, 0, 100), kPi / 2, JUX::VECTOR3(300, 0, 0));
  int watched = 0, back = -1;
  PlayToDone(4.0f, [&](int f) {
    if (d->eCamState == CS_WATCHFALL) ++watched;
    if (back < 0 && watched && d->eCamState == CS_NORMAL) back = f;
  });
  EXPECT_GT(watched, 30);
  ASSERT_GT(back, 0);
  EXPECT_LT((d->vPosition - start).Length(), 60.0f);
  EXPECT_NEAR(SignedAngleDiff(heading, d->vRotation.z), 0.0f, 0.05f);
  EXPECT_LT(d->vVelocity.Length(), 150.0f);
  EXPECT_EQ(mg->GetScore(1), 40);
}

// Dirt and dust come only off the sand between 800 and 2825 from the
// middle: not off the stone middle, nor off the rim.
TEST_F(MG23Test, DirtFliesOnlyOffTheSandBand) {
  struct CASE {
    float x, y;
    int dirt;
  } cases[] = {{0, -500, 0}, {0, -1500, 1}, {2980, -300, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.y);
    MINIGAME* mg = BeginSeats(0xF);
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    Place(d, JUX::VECTOR3(c.x, c.y, 0), 0.0f, JUX::VECTOR3(0, 300, 0));
    int seen = 0, far = 0;
    PlayToDone(0.6f, [&](int) {
      Hold(0, PadState(PAD_BUTTON_A));
      for (CLP_PARTICLE* p = mg->pParticles[0]->pHeadActive; p; p = p->pNextParticle) {
        if (p->Type.pModel != ParTypes[DIRT].pModel && p->Type.pModel != ParTypes[DUST].pModel) continue;
        ++seen;
        const float r = std::sqrt(p->vPosition.x * p->vPosition.x + p->vPosition.y * p->vPosition.y);
        if (r < 700.0f || r > 2925.0f) ++far;
      }
    });
    EXPECT_EQ(seen > 0, c.dirt == 1);
    EXPECT_EQ(far, 0);
    gi->ShutdownMinigame();
  }
}

// A seasick computer driver's stick is dropped on about half the frames,
// through the kit's rule; a well one's never.
TEST_F(MG23Test, ASeasickComputerDriverLosesItsStickOnAboutHalfTheFrames) {
  CL_GameInfo->SetDudeSeasick(2, 1);
  MINIGAME* mg = BeginSeats(0);
  ASSERT_NE(mg, nullptr);
  int dropped[4] = {}, frames = 0;
  PlayToDone(10.0f, [&](int f) {
    if (f < 60) return;
    ++frames;
    for (int p = 0; p < 4; ++p) dropped[p] += mg->pDude[p]->vJoy.x == 0.0f;
  });
  CL_GameInfo->SetDudeSeasick(2, 0);
  EXPECT_NEAR(static_cast<float>(dropped[2]) / frames, 0.5f, 0.1f);
  for (int p : {0, 1, 3}) EXPECT_EQ(dropped[p], 0) << p;
}

// The quaternion the tilt eases through converts back to its matrix, in
// every branch of the conversion; the slerp takes the shorter arc.
TEST_F(MG23Test, QuaternionsRoundTripInEveryBranchAndSlerpTakesTheShortArc) {
  const JUX::VECTOR3 turns[] = {{0, 0, 0}, {0, 0, 1.2f}, {0.3f, -0.2f, 2.0f}, {kPi, 0, 0},
                                {0, kPi, 0}, {0, 0, kPi}, {kPi, 0, 0.3f}};
  for (const JUX::VECTOR3& t : turns) {
    JUX::MATRIX m = JUX::MATRIX::Identity();
    m.SetRotation(t.x, t.y, t.z);
    JUX::QUATERNION q;
    CalculateRotation(m, q);
    Normalize(q);
    JUX::MATRIX back = JUX::MATRIX::Identity();
    back.MakeFromQuaternion(q);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(back(r, c), m(r, c), 1e-4f) << t.x << " " << t.y << " " << t.z;
  }
  JUX::QUATERNION a(0, 0, 0, 1), b(0, 0, -std::sin(0.5f), -std::cos(0.5f));
  JUX::QUATERNION h = Slerp(a, b, 0.5f);
  Normalize(h);
  // b is a turn of 1 about z given with w negative: half way is 0.5.
  EXPECT_NEAR(std::fabs(h.z), std::sin(0.25f), 1e-4f);
  EXPECT_NEAR(std::fabs(h.w), std::cos(0.25f), 1e-4f);
}

}  // namespace
