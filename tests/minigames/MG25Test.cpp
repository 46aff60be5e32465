// Vadod Ovorevi played headless: four computers swim the ninety seconds, the
// same twice, with eight tentacles standing all the while; a person's diver
// on the pad script; and, with divers and tentacles placed by hand, the worth
// of a hoop, the passes through it, the stem's and rim's pushes, the diver's
// strokes, sinking, limits and collisions, the computer's choice and aim, the
// junk and the unload.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG25/Dude.h"
#include "MG25/MiniMain.h"
#include "MG25/Ring.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG25;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDeg = 0.017453292f;
// Open water: away from the wall, the pillar, the floor and the ceiling.
const JUX::VECTOR3 kOpen(250.0f, 0.0f, 300.0f);

class MG25Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's unless told otherwise, the pads idle and play not
  // begun: only what a test moves moves. The divers wait apart under the
  // ceiling, clear of every hoop; the tentacles are down, posed as if
  // risen. Null when the minigame did not load whole.
  MINIGAME* BeginQuiet(unsigned humans = 0xF) {
    Begin(MINIGAME25, humans);
    MINIGAME* mg = Game();
    if (!mg || !mg->pCollision) return nullptr;
    for (DUDE* d : mg->pDude)
      if (!d || !d->pHead) return nullptr;
    for (RING* r : mg->pRings)
      if (!r || !r->pCenterDummy || !r->pArmDummy) return nullptr;
    for (int p = 0; p < kPlayers; ++p) Put(mg->pDude[p], JUX::VECTOR3(-150.0f + 100.0f * p, -150.0f, 390.0f), 0.0f);
    Raise(mg);
    return mg;
  }
  // As the shell enters play: the pages go, the HUD shows, play starts.
  void StartPlay() {
    CL_InstructionsManager->ShowInstructions(INSTRUCTIONS_NULL);
    if (CL_HudManager) CL_HudManager->Show(1);
    gi->StartMinigame(gi->mgiCurMinigame);
  }
  // The diver at rest at a place, heading and pitch, posed (its nose marker
  // where it points).
  static void Put(DUDE* d, JUX::VECTOR3 at, float heading, float pitch = kRestPitch) {
    d->vPosition = d->vOldPos = at;
    d->vRotation = JUX::VECTOR3(pitch, 0, heading);
    d->vVelocity = d->vRotVel = JUX::VECTOR3(0, 0, 0);
    d->fLastSilt = 0.0f;
    d->pXRot->Transform.SetIdentity();
    d->pXRot->Transform.RotateX(pitch);
    d->Transform.SetIdentity();
    d->Transform.SetRotation(0, 0, heading);
    d->Transform.SetTranslation(at);
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    d->Pose();
  }
  // The pad held from the next frame on; one frame run so that the
  // controllers read it.
  void HoldPad(int pad, u16 buttons, int x = 0, int y = 0) {
    Hold(pad, testsupport::PadState(buttons, x, y));
    Frame();
  }
  static int Count(const CLP_MANAGER* m) {
    int n = 0;
    for (const CLP_PARTICLE* p = m ? m->pHeadActive : nullptr; p; p = p->pNextParticle) ++n;
    return n;
  }
  static void SetRings(MINIGAME* mg, RING_STATE s) {
    for (RING* r : mg->pRings) r->eState = s;
  }
  // Every tentacle posed at the end of its rise (its hoop where a standing
  // one's is), left down.
  static void Raise(MINIGAME* mg) {
    for (RING* r : mg->pRings) {
      r->pAnim->SwitchToTrack(0, 0.0f);
      r->pAnim->fTime = r->pAnim->fEndTimes[0];
      r->eState = RS_RISING;
      r->Move(0.0f);
      r->eState = RS_NULL;
    }
  }
  // The unit normal of a hoop's plane (the side a diver crosses it to).
  static JUX::VECTOR3 Across(const HOOP& h) {
    JUX::VECTOR3 n(0, 1, 0);
    n.RotateZ(h.fHeading);
    return n;
  }
  static JUX::VECTOR3 Along(const HOOP& h) {
    JUX::VECTOR3 a(1, 0, 0);
    a.RotateZ(h.fHeading);
    return a;
  }
};

TEST_F(MG25Test, FourComputersSwimTheWholeGameAndScoreTheSameTwice) {
  Begin(MINIGAME25);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int frames = 0, miscounted = 0, fewest = kRings;
  const testsupport::MinigameOutcome a = PlayToDone(100, [&](int) {
    if (!mg->bPlayedSound) return;
    // Between frames: every tentacle not down is counted, and a sunk one is
    // replaced at the start of the next frame.
    int active = 0;
    for (const RING* r : mg->pRings) active += r->eState != RS_NULL;
    miscounted += active != mg->iNumActiveRings;
    fewest = std::min(fewest, active);
    ++frames;
  });
  ASSERT_TRUE(a.done);
  EXPECT_GT(frames, 60 * 85);
  EXPECT_EQ(miscounted, 0);
  EXPECT_GE(fewest, kRaisedRings - 2);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LT(a.scores[p], 90 * 50) << p;
    std::printf("mg25: player %d score %d\n", p, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME25, 100);
  EXPECT_EQ(a.scores, b.scores);
}

// The first frame of play raises eight tentacles, each with a puff of 15
// silt 50 under its foot.
TEST_F(MG25Test, TheFirstFrameOfPlayRaisesEightTentaclesEachWithAPuffOfSilt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  StartPlay();
  for (int f = 0; f < 600 && !mg->bPlayedSound; ++f) Frame();
  ASSERT_TRUE(mg->bPlayedSound);
  EXPECT_EQ(mg->iNumActiveRings, kRaisedRings);
  int puffs[kRings] = {}, rising = 0, strays = 0;
  for (const RING* r : mg->pRings) rising += r->eState == RS_RISING;
  EXPECT_EQ(rising, kRaisedRings);
  for (const CLP_PARTICLE* p = mg->pParticles[0]->pHeadActive; p; p = p->pNextParticle) {
    int at = -1;
    for (int i = 0; i < kRings; ++i) {
      const JUX::VECTOR3 foot = mg->pRings[i]->vPosition - JUX::VECTOR3(0, 0, 50);
      if (mg->pRings[i]->eState == RS_RISING && (p->vPosition - foot).Length() < 25.0f) at = i;
    }
    if (at < 0) ++strays;
    else ++puffs[at];
  }
  EXPECT_EQ(strays, 0);
  for (int i = 0; i < kRings; ++i) EXPECT_EQ(puffs[i], mg->pRings[i]->eState == RS_RISING ? 15 : 0) << i;
}

// What the next hoop is worth: 50 held for a second after a pass, then 2
// fewer a second down to 20; the first hoop of the game has no hold.
TEST_F(MG25Test, TheNextHoopIsWorthFiftyHeldASecondAfterAPassThenFallsToTwenty) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  EXPECT_EQ(d->fCurPoints, 50.0f);
  EXPECT_EQ(d->fPointsDelay, 0.0f) << "no hold before the first hoop";
  struct Case {
    const char* name;
    float hold, seconds;
    int points;
  } cases[] = {
      {"0.5 s after a pass", 1.0f, 0.5f, 50}, {"2.25 s after a pass", 1.0f, 2.25f, 47},
      {"20 s after a pass", 1.0f, 20.0f, 20}, {"the first hoop, 4.2 s into play", 0.0f, 4.2f, 41},
      {"the first hoop, 16 s into play", 0.0f, 16.0f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(d, kOpen, 0.0f);
    d->fCurPoints = 50.0f;
    d->fPointsDelay = c.hold;
    for (int f = 0; f < static_cast<int>(c.seconds * 60.0f + 0.5f); ++f) d->Move(kDt);
    EXPECT_EQ(static_cast<int>(d->fCurPoints), c.points);
  }
}

// Through the hoop: across its plane within 35 of its middle, or with the
// nose and the body on two sides of it. A pass scores what the hoop is
// worth, sinks the tentacle and renews the diver's hoop value.
TEST_F(MG25Test, APassThroughTheHoopScoresItsWorthAndSinksTheTentacle) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    const char* name;
    float from, to;   // along the hoop's normal, before and after
    float aside;      // along the hoop's plane, from its middle
    int facing;       // 1 along the normal, 0 along the plane
    int passes;
  } cases[] = {
      {"through the middle", -5, 5, 0, 1, 1},
      {"from on the plane to its negative side", 0, -5, 0, 0, 1},
      {"the nose across, the body not", -5, -5, 0, 1, 1},
      {"across the plane outside the hoop", -5, 5, 70, 0, 0},
      {"up to the plane and back", -10, -5, 0, 0, 0},
  };
  int ring = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RING* r = mg->pRings[ring++];
    r->eState = RS_UP;
    const HOOP h = r->Hoop();
    const JUX::VECTOR3 n = Across(h), along = Along(h);
    const JUX::VECTOR3 at = h.vCentre + along * c.aside;
    Put(d, at + n * c.to, c.facing ? GetZAngle(n.x, n.y) : GetZAngle(along.x, along.y));
    d->vOldPos = at + n * c.from;
    d->fCurPoints = 43.7f;
    d->fPointsDelay = 0.0f;
    const int before = mg->GetScore(0);
    r->Move(kDt);
    EXPECT_EQ(mg->GetScore(0) - before, c.passes ? 43 : 0);
    EXPECT_EQ(r->eState, c.passes ? RS_FALLING : RS_UP);
    EXPECT_EQ(d->fCurPoints, c.passes ? 50.0f : 43.7f);
    EXPECT_EQ(d->fPointsDelay, c.passes ? 1.0f : 0.0f);
  }
}

// Two divers through one hoop in one frame: the lower player scores, the
// tentacle sinks once and is counted down once when it is down.
TEST_F(MG25Test, TwoDiversThroughOneHoopInOneFrameOnlyTheLowerPlayerScores) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  RING* r = mg->pRings[5];
  r->eState = RS_UP;
  mg->iNumActiveRings = 8;
  const HOOP h = r->Hoop();
  const JUX::VECTOR3 n = Across(h), along = Along(h);
  for (int p : {2, 1}) {
    DUDE* d = mg->pDude[p];
    Put(d, h.vCentre + along * (p == 1 ? 4.0f : -4.0f) + n * 4.0f, GetZAngle(n.x, n.y));
    d->vOldPos = d->vPosition - n * 8.0f;
    d->fCurPoints = 30.0f;
  }
  r->Move(kDt);
  EXPECT_EQ(mg->GetScore(1), 30);
  EXPECT_EQ(mg->GetScore(2), 0);
  EXPECT_EQ(mg->pDude[2]->fCurPoints, 30.0f) << "the later diver keeps its hoop's worth";
  EXPECT_EQ(r->eState, RS_FALLING);
  int frames = 0;
  while (r->eState == RS_FALLING && frames < 600) {
    r->Move(kDt);
    ++frames;
  }
  EXPECT_EQ(r->eState, RS_NULL);
  EXPECT_NEAR(frames * kDt, 1.5f, 0.1f) << "the rise played backwards";
  EXPECT_EQ(mg->iNumActiveRings, 7);
  EXPECT_EQ(mg->GetScore(2), 0);
}

// The stem keeps divers 22 off horizontally, at their own height, but only
// within 70 above or below the arm; what heads into it is taken out of the
// velocity and the rest loses 4 percent.
TEST_F(MG25Test, TheStemPushesDiversWithin70OfItsArmAndNoFurther) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  RING* r = mg->pRings[2];
  const JUX::VECTOR3 a = MGB_WorldPosition(r->pArmDummy);
  struct Case {
    float dz;
    int pushed;
  } cases[] = {{30, 1}, {-60, 1}, {-69, 1}, {-71, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dz);
    const JUX::VECTOR3 at = a + JUX::VECTOR3(10, 0, c.dz);
    Put(d, at, 0.0f);
    d->vVelocity = JUX::VECTOR3(-50, 20, 5);
    EXPECT_EQ(r->TouchDiver(d), 0);
    if (c.pushed) {
      EXPECT_NEAR(d->vPosition.x, a.x + 22.0f, 1e-3f);
      EXPECT_NEAR(d->vPosition.y, a.y, 1e-3f);
      EXPECT_NEAR(d->vPosition.z, at.z, 1e-4f);
      EXPECT_NEAR(d->vVelocity.x, 0.0f, 1e-4f);
      EXPECT_NEAR(d->vVelocity.y, 19.2f, 1e-4f);
      EXPECT_NEAR(d->vVelocity.z, 4.8f, 1e-4f);
    } else {
      EXPECT_EQ(d->vPosition.x, at.x);
      EXPECT_EQ(d->vVelocity.x, -50.0f);
    }
  }
}

// A stroke adds 20 along the nose once a frame, whatever the frame's length,
// before the frame's drag; a back stroke (B, or X as well) takes 15.
TEST_F(MG25Test, StrokesAddAlongTheNoseOnceAFrameAndHoldingForwardReachesTheLimit) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const float c10 = std::cos(10 * kDeg), s10 = std::sin(10 * kDeg);
  struct Case {
    const char* name;
    u16 buttons;
    float dt, ahead, up;
  } cases[] = {
      {"A at 60 a second", PAD_BUTTON_A, 1 / 60.0f, 20 * c10, 20 * s10},
      {"A at 30 a second", PAD_BUTTON_A, 1 / 30.0f, 20 * c10, 20 * s10},
      {"A at 15 a second", PAD_BUTTON_A, 1 / 15.0f, 20 * c10, 20 * s10},
      {"B", PAD_BUTTON_B, 1 / 60.0f, -15, 0},
      {"X backs up as B does", PAD_BUTTON_X, 1 / 60.0f, -15, 0},
      {"A and B", PAD_BUTTON_A | PAD_BUTTON_B, 1 / 60.0f, 20 * c10 - 15, 20 * s10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldPad(0, c.buttons);
    Put(d, kOpen, 0.0f);
    d->Move(c.dt);
    // The sinking of the frame, then the drag along the body.
    const JUX::VECTOR3 v(0, c.ahead, c.up - 25.0f * c.dt);
    const float k = 0.004f * (0.6f + 0.4f * v.Length() / kMaxSpeed) * c.dt * 60.0f;
    EXPECT_NEAR(d->vVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(d->vVelocity.y, v.y * (1 - k), 1e-3f);
    EXPECT_NEAR(d->vVelocity.z, v.z * (1 - k), 1e-3f);
  }
  // Held, kept in place: the speed stops at 170 and the stroke plays.
  HoldPad(0, PAD_BUTTON_A);
  Put(d, kOpen, 0.0f);
  for (int f = 0; f < 600; ++f) {
    d->vPosition = d->vOldPos = kOpen;
    d->Move(kDt);
  }
  EXPECT_NEAR(d->vVelocity.Length(), kMaxSpeed, 0.01f);
  EXPECT_EQ(d->pAnim->iCurTrack, 1);
  EXPECT_EQ(d->pAnimLow->iCurTrack, 1) << "the plain model follows";
}

// Idle, the diver sinks at up to 50 a second and its nose comes back to 10
// degrees up; sinking never slows a faster dive.
TEST_F(MG25Test, IdleTheDiverSinksAtUpToFiftyAndItsNoseComesBack) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Put(d, kOpen, 1.0f, 60 * kDeg);
  float fastest = 0.0f;
  for (int f = 0; f < 600; ++f) {
    d->vPosition = d->vOldPos = kOpen;
    d->Move(kDt);
    fastest = std::min(fastest, d->vVelocity.z);
  }
  EXPECT_GE(fastest, -50.0f);
  EXPECT_LT(d->vVelocity.z, -49.0f);
  EXPECT_NEAR(d->vRotation.x, 10 * kDeg, 0.5f * kDeg);
  // A dive at 120 keeps its speed less the drag.
  Put(d, kOpen, 0.0f);
  d->vVelocity = JUX::VECTOR3(0, 0, -120);
  d->Move(kDt);
  EXPECT_LT(d->vVelocity.z, -119.0f);
}

// The nose stays within -60 and 80 degrees, snapping to the limit it
// crosses; the ceiling at 400 holds the diver.
TEST_F(MG25Test, ThePitchStaysWithinItsLimitsAndTheCeilingHolds) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Put(d, kOpen, 0.0f);
  float lowest = 1.0f, highest = 0.0f;
  for (int y : {110, -110}) {
    HoldPad(0, 0, 0, y);
    for (int f = 0; f < 240; ++f) {
      d->vPosition = d->vOldPos = kOpen;
      d->Move(kDt);
      lowest = std::min(lowest, d->vRotation.x);
      highest = std::max(highest, d->vRotation.x);
    }
  }
  EXPECT_FLOAT_EQ(highest, 1.3962634f);
  EXPECT_FLOAT_EQ(lowest, -1.0471976f);

  HoldPad(0, PAD_BUTTON_A);
  Put(d, JUX::VECTOR3(kOpen.x, kOpen.y, 398.0f), 0.0f, 80 * kDeg);
  d->vVelocity = JUX::VECTOR3(0, 0, 150);
  float top = 0.0f;
  for (int f = 0; f < 30; ++f) {
    d->Move(kDt);
    top = std::max(top, d->vPosition.z);
  }
  EXPECT_FLOAT_EQ(top, kCeiling);
  EXPECT_FLOAT_EQ(d->vPosition.z, kCeiling);
}

// Into the floor the body stops one unit off it and slides on by what the
// velocity has along it, stirring silt when fast; into the wall it stays in
// the arena.
TEST_F(MG25Test, TheArenaKeepsTheDiverOneUnitOffAndLetsItSlide) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Put(d, JUX::VECTOR3(200, 0, kBodyRadius + 1.5f), 0.0f);
  d->vVelocity = JUX::VECTOR3(60, 0, -120);
  const int silt = Count(mg->pParticles[0]);
  d->Move(kDt);
  EXPECT_NEAR(d->vPosition.z, kBodyRadius + 1.0f, 0.02f) << "one unit off the floor";
  EXPECT_GT(d->vPosition.x, 201.0f) << "sliding on";
  EXPECT_LT(d->vVelocity.z, -115.0f) << "the velocity keeps its value, less the drag";
  EXPECT_EQ(Count(mg->pParticles[0]) - silt, static_cast<int>(d->vVelocity.Length() / kMaxSpeed * 10.0f));
  EXPECT_FLOAT_EQ(d->fLastSilt, 0.1f);

  HoldPad(0, PAD_BUTTON_A);
  Put(d, JUX::VECTOR3(300, 0, 150), MGB_HALFPI);
  float farthest = 0.0f;
  for (int f = 0; f < 300; ++f) {
    d->Move(kDt);
    farthest = std::max(farthest, std::hypot(d->vPosition.x, d->vPosition.y));
  }
  EXPECT_GT(farthest, 400.0f);
  EXPECT_LE(farthest, 450.0f - kBodyRadius);
}

// Divers closer than 36 are set 36.002 apart, both pads rumble, and the
// swimmer's speed passes to the one it swam into.
TEST_F(MG25Test, DiversThirtyApartAreSetApartAndBothPadsRumble) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  Put(a, JUX::VECTOR3(0, -250, 300), MGB_HALFPI);
  Put(b, JUX::VECTOR3(30, -250, 300), 0.0f);
  a->vVelocity = JUX::VECTOR3(100, 0, 0);
  CL_ControllerManager->iLargeMotor[0] = CL_ControllerManager->iLargeMotor[1] = 0;
  a->Move(kDt);
  EXPECT_NEAR((a->vPosition - b->vPosition).Length(), 36.002f, 1e-3f);
  for (int p : {0, 1}) {
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[p], 115) << p;
    EXPECT_FLOAT_EQ(CL_ControllerManager->fLargeMotorTime[p], 0.2f) << p;
  }
  EXPECT_GT(b->vVelocity.x, 95.0f);
  EXPECT_NEAR(a->vVelocity.x, 0.0f, 1.0f);
}

// The computer's aim: turn to the side the hoop lies on and pitch to 5
// degrees over its middle, swimming only within 20 degrees of its heading
// and 10 of its pitch.
TEST_F(MG25Test, TheComputerTurnsAndPitchesTowardsItsHoopAndSwimsOnlyWhenFacingIt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  SetRings(mg, RS_NULL);
  mg->pRings[0]->eState = RS_UP;
  const JUX::VECTOR3 c = mg->pRings[0]->Hoop().vCentre;
  struct Case {
    const char* name;
    float heading, pitch, above;  // degrees, degrees, the hoop's middle over the diver
    int forward;
    float x, y;
  } cases[] = {
      {"facing it", 0, 5, 0, 1, -0.4f, 0.25f},
      {"it lies 30 degrees clockwise", -30, 5, 0, 0, 0.5f, 0.25f},
      {"it lies 30 degrees anticlockwise", 30, 5, 0, 0, -0.5f, 0.25f},
      {"it lies 25 degrees up", 0, 10, 200 * std::tan(25 * kDeg), 0, -0.4f, -(0.25f + 0.75f / 9)},
      {"within both windows", -15, 14, 0, 1, 0.45f, 0.25f + 0.75f * 9 / 180},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Put(d, c - JUX::VECTOR3(0, 200, k.above), MGB_WrapTwoPi(k.heading * kDeg), k.pitch * kDeg);
    d->iAITarget = 0;
    d->fAISinceTargetted = 0.0f;
    d->FillAIController(kDt);
    EXPECT_EQ(d->iAITarget, 0);
    EXPECT_EQ(d->bAction1, k.forward);
    EXPECT_EQ(d->bAction2, 0);
    EXPECT_NEAR(d->vJoy.x, k.x, 1e-4f);
    EXPECT_NEAR(d->vJoy.y, k.y, 1e-4f);
  }
}

// The computer's choice: the nearest tentacle rising or up, other than the
// current, in a clear straight line; none leaves the stick at (0, -1) and
// the buttons off. A falling target is kept until it is down.
TEST_F(MG25Test, TheComputerPicksTheNearestStandingHoopInAClearLine) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  // Near hoop 3 (under it); hoop 11 stands far off.
  const JUX::VECTOR3 c3 = mg->pRings[3]->Hoop().vCentre;
  struct Case {
    const char* name;
    RING_STATE three, eleven;
    int current;
    int picked;
  } cases[] = {
      {"the nearest up", RS_UP, RS_UP, -1, 3},
      {"the nearest rising", RS_RISING, RS_UP, -1, 3},
      {"the nearest falling", RS_FALLING, RS_UP, -1, 11},
      {"the nearest is the current", RS_UP, RS_UP, 3, 11},
      {"only a falling one", RS_FALLING, RS_NULL, -1, -1},
      {"none", RS_NULL, RS_NULL, -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetRings(mg, RS_NULL);
    mg->pRings[3]->eState = k.three;
    mg->pRings[11]->eState = k.eleven;
    Put(d, c3 - JUX::VECTOR3(0, 0, 40), 0.0f);
    d->iAITarget = k.current;
    d->fAISinceTargetted = 10.0f;
    d->FillAIController(kDt);
    EXPECT_EQ(d->iAITarget, k.picked);
    if (k.picked < 0) {
      EXPECT_EQ(d->vJoy.x, 0.0f);
      EXPECT_EQ(d->vJoy.y, -1.0f);
      EXPECT_EQ(d->bAction1 | d->bAction2, 0);
    }
  }
  // Behind the pillar: the hoop straight across the arena is skipped for a
  // clear one, however much farther.
  int inner = -1;
  for (int i = 0; i < 8; ++i)
    if (inner < 0 || mg->pRings[i]->Hoop().vCentre.z < mg->pRings[inner]->Hoop().vCentre.z) inner = i;
  const JUX::VECTOR3 ci = mg->pRings[inner]->Hoop().vCentre;
  ASSERT_LT(ci.z, 190.0f) << "the lowest inner hoop lies under the pillar's top";
  SetRings(mg, RS_NULL);
  mg->pRings[inner]->eState = RS_UP;
  Put(d, JUX::VECTOR3(-ci.x, -ci.y, ci.z), 0.0f);
  d->iAITarget = -1;
  d->FillAIController(kDt);
  EXPECT_EQ(d->iAITarget, -1);
  const int far = (inner + 6) % 8 + 8;  // an outer spot a quarter turn on from the diver's
  mg->pRings[far]->eState = RS_UP;
  d->FillAIController(kDt);
  EXPECT_EQ(d->iAITarget, far);

  // A target that starts to fall is kept, until it is down.
  SetRings(mg, RS_NULL);
  mg->pRings[3]->eState = RS_FALLING;
  mg->pRings[11]->eState = RS_UP;
  Put(d, c3 - JUX::VECTOR3(0, 0, 40), 0.0f);
  d->iAITarget = 3;
  d->fAISinceTargetted = 0.0f;
  d->FillAIController(kDt);
  EXPECT_EQ(d->iAITarget, 3);
  mg->pRings[3]->eState = RS_NULL;
  d->FillAIController(kDt);
  EXPECT_EQ(d->iAITarget, 11);
}

// A seasick computer loses its stick on about half of the frames.
TEST_F(MG25Test, ASeasickComputerLosesItsStickOnAboutHalfOfTheFrames) {
  MINIGAME* mg = BeginQuiet(0xD);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  SetRings(mg, RS_NULL);
  for (int sick : {0, 1}) {
    SCOPED_TRACE(sick);
    gi->SetDudeSeasick(1, sick);
    Put(d, kOpen, 0.0f);
    int lost = 0;
    for (int f = 0; f < 400; ++f) {
      d->vPosition = d->vOldPos = kOpen;
      d->Move(kDt);
      lost += d->vJoy.x == 0.0f && d->vJoy.y == 0.0f;
    }
    if (sick) {
      EXPECT_GT(lost, 140);
      EXPECT_LT(lost, 260);
    } else {
      EXPECT_EQ(lost, 0);
    }
  }
  gi->SetDudeSeasick(1, 0);
}

// Junk: each player's in its own view; beyond 300 from its diver it goes and
// is counted; with 400 alive no more is made.
TEST_F(MG25Test, JunkStaysInItsPlayersViewVanishesBeyond300AndStopsAt400) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (int p = 0; p < kPlayers; ++p) {
    SCOPED_TRACE(p);
    ASSERT_NE(mg->pExParticles[p], nullptr);
    for (int q = 0; q < kPlayers; ++q) {
      int under = 0;
      for (JUX::NODE* c = mg->pExRoots[q]->Child(); c; c = c->Sibling()) under += c == mg->pExParticles[p];
      EXPECT_EQ(under, q == p) << "under view root " << q;
    }
    EXPECT_EQ(Count(mg->pExParticles[p]), 20);
    for (const CLP_PARTICLE* j = mg->pExParticles[p]->pHeadActive; j; j = j->pNextParticle) EXPECT_EQ(j->iFlags[0], p);
  }
  EXPECT_EQ(mg->iNumSpawned - mg->iNumKilled, 80);

  DUDE* d = mg->pDude[0];
  Put(d, kOpen, 0.0f);
  CLP_MANAGER* m = mg->pExParticles[0];
  m->KillAll();
  ASSERT_NE(mg->SpawnJunk(0, kOpen + JUX::VECTOR3(0, 600, 0)), nullptr);
  CLP_PARTICLE* near = mg->SpawnJunk(0, kOpen);
  ASSERT_NE(near, nullptr);
  const int killed = mg->iNumKilled;
  m->Move(kDt);
  EXPECT_EQ(mg->iNumKilled, killed + 1);
  EXPECT_EQ(Count(m), 1);
  EXPECT_GE(near->fAlpha, 0.01f);
  EXPECT_LE(near->fAlpha, 0.35f);

  // A fast diver meets junk ahead, but not with 400 alive.
  for (int alive : {399, 400}) {
    SCOPED_TRACE(alive);
    Put(d, kOpen, 0.0f);
    d->vVelocity = JUX::VECTOR3(0, 100, 0);
    d->fJunkTimer = 0.0f;
    mg->iNumSpawned = mg->iNumKilled + alive;
    const int made = mg->iNumSpawned;
    d->Move(kDt);
    EXPECT_EQ(mg->iNumSpawned - made, alive < 400 ? 1 : 0);
  }
}

// Unloading takes every junk manager off its view root.
TEST_F(MG25Test, UnloadLeavesNoJunkManagerOnAnyViewRoot) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  JUX::NODE* roots[kPlayers];
  const void* managers[kPlayers];
  for (int p = 0; p < kPlayers; ++p) {
    roots[p] = mg->pExRoots[p];
    managers[p] = mg->pExParticles[p];
    ASSERT_NE(roots[p], nullptr);
    roots[p]->IncRefCount();  // kept past the unload, to be looked at
  }
  gi->ShutdownMinigame();
  for (int p = 0; p < kPlayers; ++p) {
    for (JUX::NODE* c = roots[p]->Child(); c; c = c->Sibling()) EXPECT_NE(static_cast<const void*>(c), managers[p]) << p;
    roots[p]->DecRefCount();
    roots[p]->Delete();
  }
}

// A person's diver on the pad script: the stick turns it right and pitches
// it, B backs it up, and steering for the nearest standing hoop with A held
// scores more than an idle pad.
TEST_F(MG25Test, APersonSwimsThroughHoopsWithThePad) {
  Begin(MINIGAME25, 0x3);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  float turned = 0.0f, pitched = 0.0f, back = 0.0f;
  int started = -1;
  const testsupport::MinigameOutcome o = PlayToDone(100.0f, [&](int f) {
    if (!mg->bPlayedSound) return;
    if (started < 0) started = f;
    const int t = f - started;
    if (t < 30) {
      if (t == 0) turned = d->vRotation.z;
      if (t == 29) turned = SignedAngleDiff(turned, d->vRotation.z);
      Hold(0, testsupport::PadState(0, 110, 0));
      return;
    }
    if (t < 60) {
      if (t == 30) pitched = d->vRotation.x;
      if (t == 59) pitched = d->vRotation.x - pitched;
      Hold(0, testsupport::PadState(0, 0, 110));
      return;
    }
    if (t < 90) {
      JUX::VECTOR3 v = d->vVelocity;
      v.RotateZ(-d->vRotation.z);
      back = v.y;
      Hold(0, testsupport::PadState(PAD_BUTTON_B));
      return;
    }
    // The nearest hoop standing.
    const RING* best = nullptr;
    float bestD = 1e9f;
    for (const RING* r : mg->pRings) {
      if (r->eState != RS_UP && r->eState != RS_RISING) continue;
      const float dd = (r->Hoop().vCentre - d->vPosition).Length();
      if (dd < bestD) bestD = dd, best = r;
    }
    if (!best) {
      Hold(0, testsupport::PadState(0));
      return;
    }
    const JUX::VECTOR3 to = best->Hoop().vCentre - d->vPosition;
    const float e1 = SignedAngleDiff(d->vRotation.z, GetZAngle(to.x, to.y));
    const float e2 = SignedAngleDiff(d->vRotation.x, std::atan2(to.z, std::hypot(to.x, to.y)));
    const int x = static_cast<int>(std::max(-110.0f, std::min(110.0f, 300.0f * e1)));
    const int y = static_cast<int>(std::max(-110.0f, std::min(110.0f, -300.0f * e2)));
    const bool facing = std::fabs(e1) < 0.4f && std::fabs(e2) < 0.3f;
    Hold(0, testsupport::PadState(facing ? PAD_BUTTON_A : 0, x, y));
  });
  ASSERT_TRUE(o.done);
  EXPECT_GT(turned, 0.1f) << "stick right turns it clockwise";
  EXPECT_LT(pitched, -0.1f) << "stick up puts the nose down";
  EXPECT_LT(back, -20.0f) << "B backs it up";
  EXPECT_GT(o.scores[0], o.scores[1]) << "pad 1 stayed idle";
  EXPECT_EQ(o.scores[1], 0);
  std::printf("mg25 person: score %d (idle pad: %d)\n", o.scores[0], o.scores[1]);
}

}  // namespace
