// Dediriz Areduvoz played headless: four computers boat the ninety seconds,
// the same twice, the lights always one each and one dark; a person's boat
// on the pad script; and, with boats, buoys, wave fronts and hazards placed
// by hand, the tag's worth and the light's move, the boat's thrust, turning,
// wake, throw out of the whirlpool and bumps, the computer's steering, the
// buoys' swing and rings, the white water, the faucet, the whirlpool and the
// wave fronts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/Chop.h"
#include "MG28/Dude.h"
#include "MG28/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG28;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDeg = 0.017453292f;
// Open water: clear of the buoys, the starts, the shore and the whirlpool's
// reach.
const JUX::VECTOR3 kOpen(0.0f, 30.0f, 0.0f);

class MG28Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's unless told otherwise, the pads idle and play not
  // begun: only what a test moves moves. Null when the minigame did not load
  // whole.
  MINIGAME* BeginQuiet(unsigned humans = 0xF) {
    Begin(MINIGAME28, humans);
    MINIGAME* mg = Game();
    if (!mg || !mg->pCollision || !mg->pFaucetWater || !mg->pTopHook) return nullptr;
    for (DUDE* d : mg->pDude)
      if (!d || !d->pCenter) return nullptr;
    for (JUX::OBJECT* b : mg->pBuoys)
      if (!b) return nullptr;
    for (CHOP* c : mg->pChops)
      if (!c) return nullptr;
    mg->MoveBuoys(0.0f);  // the buoys posed where they float
    return mg;
  }
  // The boat at rest at a place and heading, posed.
  static void Put(DUDE* d, JUX::VECTOR3 at, float heading) {
    d->vPosition = d->vLastPos = at;
    d->vRotation = JUX::VECTOR3(0, 0, heading);
    d->vVelocity = d->vRotVel = JUX::VECTOR3(0, 0, 0);
    d->fBob = 0.0f;
    d->PokeRotation();
    d->Transform.SetTranslation(at);
    {
      MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
      d->Pose();
    }
    d->vOldPos = d->CentrePosition();
  }
  // The boat put so that its centre lies at the point.
  static void PutCentre(DUDE* d, JUX::VECTOR3 centre, float heading = 0.0f) {
    Put(d, centre, heading);
    Put(d, centre - (d->CentrePosition() - d->vPosition), heading);
  }
  void HoldPad(int pad, u16 buttons, int x = 0, int y = 0) {
    Hold(pad, testsupport::PadState(buttons, x, y));
    Frame();
  }
  static int Count(const CLP_MANAGER* m, const JUX::OBJECT* model = nullptr) {
    int n = 0;
    for (const CLP_PARTICLE* p = m ? m->pHeadActive : nullptr; p; p = p->pNextParticle)
      n += !model || p->Type.pModel == model;
    return n;
  }
  static void ResetLights(MINIGAME* mg) {
    for (int i = 0; i < kBuoys; ++i) mg->iGateBelongsTo[i] = i < kPlayers ? i : -1;
    for (int p = 0; p < kPlayers; ++p) mg->pDude[p]->iTargetGate = p;
  }
  static JUX::VECTOR3 BuoyAt(MINIGAME* mg, int i) { return MGB_WorldPosition(mg->pBuoys[i]); }
};

TEST_F(MG28Test, FourComputersBoatTheWholeGameAndScoreTheSameTwice) {
  Begin(MINIGAME28);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int broken = 0, frames = 0, pours = 0, whirls = 0, sunk = 0;
  int wasPouring = 0, wasWhirling = 0;
  const testsupport::MinigameOutcome a = PlayToDone(100, [&](int) {
    // The lights: each player's on one buoy, its boat's target; one dark.
    int seen[kPlayers] = {}, dark = 0;
    for (int i = 0; i < kBuoys; ++i) {
      const int o = mg->iGateBelongsTo[i];
      if (o < 0) ++dark;
      else if (o < kPlayers && mg->pDude[o]->iTargetGate == i) ++seen[o];
    }
    broken += dark != 1 || seen[0] != 1 || seen[1] != 1 || seen[2] != 1 || seen[3] != 1;
    pours += mg->bFaucetOn && !wasPouring;
    whirls += mg->bWhirlpoolOn && !wasWhirling;
    wasPouring = mg->bFaucetOn;
    wasWhirling = mg->bWhirlpoolOn;
    for (const DUDE* d : mg->pDude) sunk += d->vPosition.z < -30.0f;
    ++frames;
  });
  ASSERT_TRUE(a.done);
  EXPECT_EQ(broken, 0);
  EXPECT_GE(pours, 5);
  EXPECT_GE(whirls, 4);
  std::printf("mg28: %d pours, %d whirlpools, %d boat-frames deep under\n", pours, whirls, sunk);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LT(a.scores[p], 90 * 50) << p;
    std::printf("mg28: player %d score %d\n", p, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME28, 100);
  EXPECT_EQ(a.scores, b.scores);
}

// At the start buoys 0 to 3 carry their players' lights, on the buoy and in
// its reflection, and the fifth is dark.
TEST_F(MG28Test, TheFifthBuoyStartsDarkAndEachOtherCarriesItsPlayersLight) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (int i = 0; i < kBuoys; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mg->iGateBelongsTo[i], i < kPlayers ? i : -1);
    ASSERT_NE(mg->pDeadSirens[i], nullptr);
    EXPECT_EQ(mg->pDeadSirens[i]->GetRender(), i == 4);
    for (int p = 0; p < kPlayers; ++p)
      for (int k = 0; k < 2; ++k) {
        ASSERT_NE(mg->pBuoySirens[i][p][k], nullptr);
        EXPECT_EQ(mg->pBuoySirens[i][p][k]->GetRender(), p == i) << p << " " << k;
      }
  }
  for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(mg->pDude[p]->iTargetGate, p);
}

// A touch of one's own buoy scores 50 up to 2.5 s after the light moved,
// falling to 10 at 9 s; the light moves to the dark buoy (a column of
// rings marks it) and the touched one goes dark.
TEST_F(MG28Test, TaggingOnesOwnBuoyScoresByTheTimeTakenAndMovesTheLight) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 B = BuoyAt(mg, 0);
  struct Case {
    float since;
    int points;
  } cases[] = {{1.0f, 50}, {2.5f, 50}, {4.125f, 40}, {5.75f, 30}, {8.9f, 10}, {9.0f, 10}, {30.0f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    ResetLights(mg);
    mg->pBuoyParticles[4]->KillAll();
    PutCentre(d, B + JUX::VECTOR3(10, 0, 0));
    d->fSinceScored = c.since;
    const int before = mg->GetScore(0);
    EXPECT_EQ(d->DoBuoyCollides(), 1);
    EXPECT_EQ(mg->GetScore(0) - before, c.points);
    EXPECT_EQ(mg->iGateBelongsTo[0], -1);
    EXPECT_EQ(mg->iGateBelongsTo[4], 0);
    EXPECT_EQ(d->iTargetGate, 4);
    EXPECT_EQ(d->fSinceScored, 0.0f);
    EXPECT_EQ(Count(mg->pBuoyParticles[4]), 8);
    PutCentre(d, d->CentrePosition() + (d->vPosition - d->vLastPos));
    EXPECT_NEAR((d->CentrePosition() - B).Length(), kBuoyReach, 0.05f) << "put back to touching";
  }
  mg->MoveBuoys(kDt);
  EXPECT_TRUE(mg->pDeadSirens[0]->GetRender());
  EXPECT_TRUE(mg->pBuoySirens[4][0][0]->GetRender());
  EXPECT_FALSE(mg->pDeadSirens[4]->GetRender());
}

// Another's buoy or the dark one: no points, the light stays, but the boat
// bounces (its approach down to 40 percent, a push of 5 away) and the touch
// counts.
TEST_F(MG28Test, OtherBuoysOnlyBounceTheBoatAndCountAsTouches) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  for (int i : {1, 4}) {
    SCOPED_TRACE(i);
    ResetLights(mg);
    PutCentre(d, BuoyAt(mg, i) + JUX::VECTOR3(10, 0, 0));
    d->vVelocity = JUX::VECTOR3(-30, 0, 0);
    const int before = mg->GetScore(0);
    EXPECT_EQ(d->DoBuoyCollides(), 1);
    EXPECT_EQ(mg->GetScore(0), before);
    EXPECT_EQ(mg->iGateBelongsTo[i], i == 4 ? -1 : i);
    EXPECT_EQ(d->iTargetGate, 0);
    EXPECT_NEAR(d->vVelocity.x, -30 * 0.4f + 5, 0.3f);
  }
  // Through Move: each frame with a touch adds one to the stuck count,
  // which falls by a second a second.
  ResetLights(mg);
  PutCentre(d, BuoyAt(mg, 1) + JUX::VECTOR3(10, 0, 0));
  d->fAIBuoyFrequency = 0.0f;
  d->Move(kDt);
  EXPECT_NEAR(d->fAIBuoyFrequency, 1.0f - kDt, 1e-5f);
}

// The dark buoy touched in the same frame as one's own, with a higher index:
// it is the new target at once, and scores 50.
TEST_F(MG28Test, TheDarkBuoyTouchedInTheSameFrameScoresAtOnce) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 B = BuoyAt(mg, 0);
  mg->pBuoys[4]->Transform.SetTranslation(B + JUX::VECTOR3(20, 0, 0));
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    mg->pBuoys[4]->Pose();
  }
  ResetLights(mg);
  PutCentre(d, B + JUX::VECTOR3(10, 0, 0));
  d->fSinceScored = 5.75f;
  EXPECT_EQ(d->DoBuoyCollides(), 1);
  EXPECT_EQ(mg->GetScore(0), 30 + 50);
  EXPECT_EQ(mg->iGateBelongsTo[0], 0);
  EXPECT_EQ(mg->iGateBelongsTo[4], -1);
  EXPECT_EQ(d->iTargetGate, 0);
}

// Thrust along the hull: 90 ahead with A, 70 astern with B (or X), 20 with
// both; drag takes its share in the same frame.
TEST_F(MG28Test, TheThrottlesPushAlongTheHull) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    const char* name;
    u16 buttons;
    float thrust;
  } cases[] = {{"A", PAD_BUTTON_A, 90},
               {"B", PAD_BUTTON_B, -70},
               {"X", PAD_BUTTON_X, -70},
               {"A and B", PAD_BUTTON_A | PAD_BUTTON_B, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldPad(0, c.buttons);
    Put(d, kOpen, 0.5f);
    d->Move(kDt);
    JUX::VECTOR3 v = d->vVelocity;
    v.RotateZ(-0.5f);
    const float s = std::fabs(c.thrust * kDt);
    const float k = 0.015f * (0.6f + 0.4f * s / kMaxSpeed) * 60.0f * kDt;
    EXPECT_NEAR(v.y, c.thrust * kDt * (1 - k), 1e-4f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  }
}

// The turn factor: 60 degrees a second squared at rest, 500 at 46.62, 350
// at full speed; a quarter more with a throttle held.
TEST_F(MG28Test, TheStickTurnsABoatHardestAtAMiddlingSpeed) {
  struct Case {
    float speed;
    int throttle;
    float factor;
  } cases[] = {{0, 0, 1.0472f},        {0, 1, 1.309f},      {23.31f, 0, 4.887125f},
               {46.62f, 0, 8.72665f},  {46.62f, 1, 10.9083f}, {93.31f, 0, 7.41765f},
               {140, 0, 6.10866f},     {140, 1, 7.63583f}};
  for (const Case& c : cases) EXPECT_NEAR(TurnFactor(c.speed, c.throttle), c.factor, 1e-3f) << c.speed;
  float best = 0.0f, at = 0.0f;
  for (float s = 0; s <= 140; s += 0.01f)
    if (TurnFactor(s, 0) > best) best = TurnFactor(s, 0), at = s;
  EXPECT_NEAR(at, 46.62f, 0.02f);

  // Held with both throttles from rest, the stick turns it by the boosted
  // factor.
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  HoldPad(0, PAD_BUTTON_A | PAD_BUTTON_B, 110, 0);
  Put(d, kOpen, 0.0f);
  d->Move(kDt);
  const float w = d->vJoy.x * TurnFactor(d->speed, 1) * kDt;
  const float k = 0.04f + 0.06f * w / kMaxTurnRate;
  EXPECT_GT(d->vJoy.x, 0.5f);
  EXPECT_NEAR(d->vRotVel.z, w * (1 - k * 60 * kDt), 1e-5f);
}

// The computer steers for its own buoy, harder the further off (0.3 to
// 0.55, the sign test strict), always at full throttle; after more than 9
// recent touches it backs out, turning right, for 1.25 s.
TEST_F(MG28Test, TheComputerSteersForItsBuoyAndBacksOutWhenItKeepsBumping) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  const JUX::VECTOR3 B = mg->pBuoys[1]->Transform.GetTranslation();
  struct Case {
    float off;  // degrees from the heading to the buoy, clockwise
    float x;
  } cases[] = {{0, -0.3f}, {45, 0.425f}, {-45, -0.425f}, {-90, -0.55f}, {150, 0.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    const JUX::VECTOR3 to = B - kOpen;
    Put(d, kOpen, MGB_WrapTwoPi(GetZAngle(to.x, to.y) - c.off * kDeg));
    d->fAIBuoyFrequency = d->fAIGetClearTimer = 0.0f;
    d->FillAIController(kDt);
    EXPECT_NEAR(d->vJoy.x, c.x, 1e-4f);
    EXPECT_EQ(d->bAction1, 1);
    EXPECT_EQ(d->bAction2, 0);
  }
  d->fAIBuoyFrequency = 9.0f;
  d->FillAIController(kDt);
  EXPECT_EQ(d->fAIGetClearTimer, 0.0f) << "9 is not more than 9";
  d->fAIBuoyFrequency = 9.5f;
  int backing = 0;
  for (int f = 0; f < 120; ++f) {
    d->FillAIController(kDt);
    if (d->bAction2) {
      ++backing;
      EXPECT_EQ(d->vJoy.x, 1.0f);
      EXPECT_EQ(d->bAction1, 0);
    }
  }
  EXPECT_EQ(d->fAIBuoyFrequency, 0.0f);
  EXPECT_NEAR(backing, 75, 1);
  EXPECT_EQ(d->bAction1, 1) << "back to its buoy";
}

// A seasick computer loses its steering on about half of the frames but
// keeps its throttle.
TEST_F(MG28Test, ASeasickComputerLosesItsSteeringOnAboutHalfOfTheFrames) {
  MINIGAME* mg = BeginQuiet(0xD);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  for (int sick : {0, 1}) {
    SCOPED_TRACE(sick);
    gi->SetDudeSeasick(1, sick);
    int lost = 0, throttle = 0;
    for (int f = 0; f < 400; ++f) {
      Put(d, kOpen, 0.0f);
      d->Move(kDt);
      lost += d->vJoy.x == 0.0f;
      throttle += d->bAction1;
    }
    EXPECT_EQ(throttle, 400);
    if (sick) {
      EXPECT_GT(lost, 140);
      EXPECT_LT(lost, 260);
    } else {
      EXPECT_EQ(lost, 0);
    }
  }
  gi->SetDudeSeasick(1, 0);
}

// The wake: a boat sliding exactly sideways puts it 4 ahead along its
// travel with start scale 0.8, one running straight 12 ahead with 0.3.
TEST_F(MG28Test, TheWakeLiesNearerAndBiggerTheMoreTheBoatSlides) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    const char* name;
    JUX::VECTOR3 v;
    float ahead, scale;
  } cases[] = {{"sideways", {30, 0, 0}, 4, 0.8f}, {"straight ahead", {0, 30, 0}, 12, 0.3f},
               {"straight astern", {0, -30, 0}, 12, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(d, kOpen, 0.0f);
    d->vVelocity = c.v;
    d->fBoatWakeParticleTimer = 0.0f;
    const JUX::VECTOR3 from = d->CentrePosition();
    mg->pParticles[0]->KillAll();
    d->Move(kDt);
    ASSERT_EQ(Count(mg->pParticles[0]), 1);
    const CLP_PARTICLE* w = mg->pParticles[0]->pHeadActive;
    JUX::VECTOR3 want = from + c.v * (c.ahead / c.v.Length());
    want.z = 0.0f;
    EXPECT_NEAR((w->vPosition - want).Length(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ParTypes[BOAT_WAKE].fScaleStart, c.scale);
  }
}

// At the whirlpool's bottom a boat is thrown out along its way at 300
// (which the speed limit then holds to 140), or not at all when it has no
// horizontal way; the whirlpool leaves it be until it rises above 2.
TEST_F(MG28Test, AtTheBottomABoatIsThrownOutAlongItsWay) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Put(d, JUX::VECTOR3(kOpen.x, kOpen.y, -61), 0.0f);
  d->vVelocity = JUX::VECTOR3(3, 4, -50);
  d->Move(kDt);
  EXPECT_EQ(d->bVulnerableToWhirlpool, 0);
  EXPECT_NEAR(d->vVelocity.x / d->vVelocity.y, 0.75f, 1e-4f);
  EXPECT_NEAR(d->vVelocity.Length(), kMaxSpeed, 1e-3f);

  Put(d, JUX::VECTOR3(kOpen.x, kOpen.y, -61), 0.0f);
  d->vVelocity = JUX::VECTOR3(0, 0, -50);
  d->Move(kDt);
  EXPECT_EQ(d->bVulnerableToWhirlpool, 0);
  EXPECT_EQ(d->vVelocity.x, 0.0f);
  EXPECT_EQ(d->vVelocity.y, 0.0f);

  Put(d, JUX::VECTOR3(kOpen.x, kOpen.y, 3), 0.0f);
  d->Move(kDt);
  EXPECT_EQ(d->bVulnerableToWhirlpool, 1);
}

// Boats meeting: head-on at s each, each leaves at s backwards; into one at
// rest, both go on at s / 2; the pads rumble and the centres end 20.2 apart;
// the other boat ahead of the beam turns the boat.
TEST_F(MG28Test, BoatsBumpingTradeTheirApproachAndTurnWhenHitAheadOfTheBeam) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  struct Case {
    const char* name;
    float sa, sb, heading;  // speeds along +x, a's heading in degrees
    float va, vb, spin;
  } cases[] = {{"head-on", 40, -40, -10, -40, 40, 0},
               {"into one at rest", 40, 0, -10, -20, 20, 0},
               {"the other ahead of the beam", 40, 0, 45, -20, 20, -1.6366f * 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // b is hit behind its beam, and so is a in the first two.
    PutCentre(a, kOpen + JUX::VECTOR3(-9.5f, 0, 0), MGB_WrapTwoPi(c.heading * kDeg));
    PutCentre(b, kOpen + JUX::VECTOR3(9.5f, 0, 0), 10 * kDeg);
    a->vLastPos = a->vPosition - JUX::VECTOR3(10, 0, 0);
    a->vVelocity = JUX::VECTOR3(c.sa, 0, 0);
    b->vVelocity = JUX::VECTOR3(c.sb, 0, 0);
    CL_ControllerManager->iLargeMotor[0] = CL_ControllerManager->iLargeMotor[1] = 0;
    const JUX::VECTOR3 ca = a->CentrePosition(), cb = b->CentrePosition();
    const JUX::VECTOR3 pa = a->vPosition, pb = b->vPosition;
    EXPECT_EQ(a->DoDudeCollides(0), 0);
    EXPECT_NEAR(a->vVelocity.x, c.va, 1e-3f);
    EXPECT_NEAR(b->vVelocity.x, c.vb, 1e-3f);
    EXPECT_NEAR(a->vRotVel.z, c.spin, 1e-3f);
    EXPECT_NEAR(b->vRotVel.z, 0.0f, 1e-5f) << "hit behind the beam";
    const JUX::VECTOR3 apart = (ca + (a->vPosition - pa)) - (cb + (b->vPosition - pb));
    EXPECT_NEAR(apart.Length(), kBoatSpacing, 1e-3f);
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[0], 115);
    EXPECT_EQ(CL_ControllerManager->iLargeMotor[1], 115);
  }
  // Two centres on one point have no line between them: they part along x
  // (the other, read where it was last posed, is pushed at every sub-step).
  PutCentre(a, kOpen);
  PutCentre(b, kOpen);
  const JUX::VECTOR3 pa = a->vPosition, pb = b->vPosition;
  a->DoDudeCollides(0);
  EXPECT_NEAR((a->vPosition - pa).x, kBoatSpacing / 2, 1e-3f);
  EXPECT_NEAR((b->vPosition - pb).x, -2 * kBoatSpacing, 1e-3f);
  EXPECT_EQ(a->vPosition.y, pa.y);
  EXPECT_EQ(b->vPosition.y, pb.y);
  EXPECT_TRUE(std::isfinite(a->vVelocity.Length()) && std::isfinite(b->vVelocity.Length()));
}

// Grazing the shore keeps the speed along it less 8 percent, and what went
// into it comes back quartered; a boat that ended far past the shore (too
// far for the probe) goes back to where it met it.
TEST_F(MG28Test, AGrazeOfTheShoreCostsEightPercentAndABoatNeverEndsPastIt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  // The stretch of shore east of its south end (the pond an ellipse of 165
  // by 135 in 48 sides), met at 2 degrees.
  const float a23 = 6.2831853f * 23 / 48;
  const JUX::VECTOR3 south(0, -135, 2.5f), next(165 * std::sin(a23), 135 * std::cos(a23), 2.5f);
  JUX::VECTOR3 along = next - south;
  along.Normalize();
  const JUX::VECTOR3 in(-along.y, along.x, 0);
  JUX::VECTOR3 v = along * 100.0f;
  v.RotateZ(2 * kDeg);  // a little to the right of the shore's line: into it
  ASSERT_LT(v * in, 0.0f);
  PutCentre(d, south + along * 12.0f + in * (kBoatRadius - 0.1f), GetZAngle(v.x, v.y));
  d->vOldPos = d->CentrePosition() - v * kDt;
  d->vVelocity = v;
  EXPECT_EQ(d->DoWorldCollide(), 1);
  EXPECT_NEAR(d->vVelocity * along, 0.92f * (v * along), 0.01f);
  EXPECT_NEAR(d->vVelocity * in, -0.23f * (v * in), 0.01f);
  PutCentre(d, d->CentrePosition() + (d->vPosition - d->vLastPos), d->vRotation.z);
  EXPECT_GT((d->CentrePosition() - south) * in, kBoatRadius - 0.2f) << "out of the shore";

  PutCentre(d, JUX::VECTOR3(5, -185, 2.5f), MGB_PI);
  d->vOldPos = JUX::VECTOR3(5, -110, 2.5f);
  d->vVelocity = JUX::VECTOR3(0, -140, 0);
  EXPECT_EQ(d->DoWorldCollide(), 1);
  PutCentre(d, d->CentrePosition() + (d->vPosition - d->vLastPos), MGB_PI);
  EXPECT_GT(d->CentrePosition().y, -135.0f + kBoatRadius - 0.5f);
}

// Buoys swing back from a tilt; one tilted the negative way is damped with
// the least factor, 0.0008, one tilted the positive way with up to 0.005.
TEST_F(MG28Test, BuoysTiltedEitherWaySwingBackWithDifferentDamping) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (int i = 0; i < kBuoys; ++i) mg->vBuoyRotVels[i] = JUX::VECTOR3(0, 0, 0);
  mg->vBuoyRots[0].x = 0.5f;
  mg->vBuoyRots[1].x = -0.5f;
  mg->MoveBuoys(kDt);
  const float a = 0.349066f * (1 + 9 * 0.5f / 1.0472f) * kDt;
  const float dPos = 0.0008f + 0.0042f * 0.5f / 1.5708f;
  EXPECT_NEAR(mg->vBuoyRotVels[0].x, -a * (1 - dPos * 60 * kDt), 1e-7f);
  EXPECT_NEAR(mg->vBuoyRotVels[1].x, a * (1 - 0.0008f * 60 * kDt), 1e-7f);
}

// A buoy makes its ring each time its bobbing passes the lowest point, but
// not the first time after the start.
TEST_F(MG28Test, BuoysRingAtTheLowestOfTheirBobbingButNotTheFirstTime) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (float& s : mg->fBuoySins) s = 4.6f;
  mg->pParticles[0]->KillAll();
  int firstPass = -1;
  for (int f = 0; f < 132; ++f) {
    mg->MoveBuoys(kDt);
    if (firstPass < 0 && mg->fBuoySins[0] > 4.71239f) firstPass = Count(mg->pParticles[0]);
  }
  EXPECT_EQ(firstPass, 0);
  // 4.6 to 17.8: past 3/2 pi (skipped), 7/2 pi and 11/2 pi.
  EXPECT_EQ(Count(mg->pParticles[0], ParTypes[BUOY_RING].pModel), 2 * kBuoys);
  EXPECT_EQ(Count(mg->pParticles[0]), 2 * kBuoys);
}

// A long frame owes several white-water patches: one per 0.15 s.
TEST_F(MG28Test, ALongFrameSpawnsTheWhiteWaterItOwes) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  struct Case {
    float dt;
    int patches;
  } cases[] = {{1 / 60.0f, 1}, {1 / 15.0f, 1}, {0.4f, 3}, {0.46f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    mg->fWhitewaterTimer = 0.0f;
    mg->pParticles[0]->KillAll();
    mg->MoveWhitewater(c.dt);
    EXPECT_EQ(Count(mg->pParticles[0]), c.patches);
  }
}

// The faucet's first frame on pours at a quarter of its power with its
// water not yet grown: a boat 30 from the water is pushed away at 65 times
// the power, one 60 away not at all, one right on it nowhere.
TEST_F(MG28Test, TheFaucetPushesBoatsAwayWithinSixtyHardestAtItsWater) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  JUX::VECTOR3 F = MGB_WorldPosition(mg->pFaucetWater);
  F.z = 0.0f;
  PutCentre(mg->pDude[0], F + JUX::VECTOR3(0, -30, 0));
  PutCentre(mg->pDude[1], F + JUX::VECTOR3(-60, 0, 0));
  PutCentre(mg->pDude[2], F);
  mg->fFaucetTimer = mg->fFaucetTimeMax - kDt / 2;
  mg->MoveFaucet(kDt);
  ASSERT_EQ(mg->bFaucetOn, 1);
  EXPECT_EQ(mg->fFaucetTimer, 0.0f);
  EXPECT_FLOAT_EQ(mg->fFaucetTimeMax, 4.0f);
  EXPECT_FLOAT_EQ(mg->fFaucetPower, 0.25f);
  EXPECT_NEAR(mg->pFaucetWater->Transform.m[0].x, 0.0f, 1e-6f) << "the water not yet grown";
  EXPECT_NEAR(mg->pDude[0]->vVelocity.y, -65 * 0.25f * kDt, 1e-5f);
  EXPECT_NEAR(mg->pDude[0]->vVelocity.x, 0.0f, 1e-6f);
  EXPECT_EQ(mg->pDude[1]->vVelocity.Length(), 0.0f);
  EXPECT_EQ(mg->pDude[2]->vVelocity.Length(), 0.0f);

  // The pour: full after half a second, a quarter again at its end, then off
  // for 3 to 12 s, having launched three or four wave fronts.
  struct Sample {
    float t, power;
  } samples[] = {{0.25f, 0.625f}, {0.5f, 1.0f}, {2.0f, 1.0f}, {3.75f, 0.625f}};
  int s = 0;
  while (mg->bFaucetOn) {
    mg->MoveFaucet(kDt);
    if (s < 4 && mg->fFaucetTimer >= samples[s].t - 1e-4f) {
      EXPECT_NEAR(mg->fFaucetPower, samples[s].power, 0.03f) << samples[s].t;
      ++s;
    }
  }
  EXPECT_EQ(s, 4);
  EXPECT_EQ(mg->fFaucetPower, 0.0f);
  EXPECT_GE(mg->fFaucetTimeMax, 3.0f);
  EXPECT_LT(mg->fFaucetTimeMax, 12.0f);
  int launched = 0;
  for (const CHOP* c : mg->pChops) launched += c->bOn;
  EXPECT_GE(launched, 3);
  EXPECT_LE(launched, 4);
}

// With all ten wave fronts out a launch is skipped and tried again about a
// second later, with the first idle one.
TEST_F(MG28Test, WithAllTenWaveFrontsOutALaunchIsSkipped) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (CHOP* c : mg->pChops) c->bOn = 1;
  mg->bFaucetOn = 1;
  mg->fFaucetTimer = 1.0f;
  mg->fFaucetTimeMax = 4.0f;
  mg->fChopSpawnDelay = kDt / 2;
  mg->MoveFaucet(kDt);
  for (const CHOP* c : mg->pChops) EXPECT_EQ(c->vVelocity.Length(), 0.0f) << "none launched";
  EXPECT_GE(mg->fChopSpawnDelay, 1.0f - kDt);
  EXPECT_LE(mg->fChopSpawnDelay, 1.1f);
  mg->pChops[3]->bOn = mg->pChops[7]->bOn = 0;
  mg->fChopSpawnDelay = kDt / 2;
  mg->MoveFaucet(kDt);
  EXPECT_EQ(mg->pChops[3]->bOn, 1);
  EXPECT_EQ(mg->pChops[7]->bOn, 0);
}

// The whirlpool at full strength pulls boats within 55 towards its middle
// and sinks those within 27.5; one it has thrown out is left alone.
TEST_F(MG28Test, TheWhirlpoolPullsWithin55AndSinksWithin27AndAHalf) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    float dist;
    int vulnerable;
    float pull, sink;
  } cases[] = {{27.5f, 1, 400, 0}, {13.75f, 1, 600, 100}, {40, 1, 800 * (1 - 40 / 55.0f), 0},
               {55, 1, 0, 0},      {0, 1, 0, 200},        {13.75f, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dist);
    mg->bWhirlpoolOn = 1;
    mg->fWhirlpoolTimer = 4.0f;
    mg->fWhirlpoolTimeMax = 9.0f;
    mg->fWhirlpoolPower = 1.0f;
    const JUX::VECTOR3 H = MGB_WorldPosition(mg->pTopHook);
    PutCentre(d, JUX::VECTOR3(H.x + c.dist, H.y, 1.0f));
    d->bVulnerableToWhirlpool = c.vulnerable;
    mg->MoveWhirlpool(kDt);
    EXPECT_NEAR(d->vVelocity.x, -c.pull * kDt, 1e-3f);
    EXPECT_NEAR(d->vVelocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(d->vVelocity.z, -c.sink * kDt, 1e-4f);
  }
  // Forming, before 2.25 s: the base shows and grows, but nothing pulls.
  mg->bWhirlpoolOn = 1;
  mg->fWhirlpoolTimer = 1.5f;
  mg->fWhirlpoolPower = 0.0f;
  PutCentre(d, JUX::VECTOR3(13.75f, 0, 1.0f));
  d->bVulnerableToWhirlpool = 1;
  mg->MoveWhirlpool(kDt);
  EXPECT_EQ(mg->fWhirlpoolPower, 0.0f);
  EXPECT_EQ(d->vVelocity.Length(), 0.0f);
  EXPECT_NEAR(mg->pWhirlpoolBase->Transform.m[0].Length(), 1.25f * (1.5f + kDt) / 2.55f, 1e-4f);
}

// A wave front pushes boats within 25 of its middle along its way, 200 at
// the middle falling to 50; at 25 it does not.
TEST_F(MG28Test, AWaveFrontPushesBoatsWithin25AlongItsWay) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CHOP* c = mg->pChops[0];
  for (DUDE* d : mg->pDude) PutCentre(d, kOpen);
  c->Spawn(JUX::VECTOR3(0, -30, 0));
  const JUX::VECTOR3 dir = c->vVelocity / c->fSpeed;
  EXPECT_NEAR((dir - JUX::VECTOR3(0, 1, 0)).Length(), 0.0f, 1e-5f) << "towards where the boats were";
  EXPECT_GE(c->fSpeed, 50.0f);
  EXPECT_LT(c->fSpeed, 60.0f);
  c->fTimer = 1.0f;
  c->fPower = 1.0f;
  const JUX::VECTOR3 side(1, 0, 0);
  const float offs[4] = {0.0f, 12.5f, 24.9f, 25.0f};
  for (int p = 0; p < 4; ++p) PutCentre(mg->pDude[p], c->vPosition + side * offs[p] + JUX::VECTOR3(0, 0, 0));
  c->Move(kDt);
  const float want[4] = {200, 125, 200 - 150 * 24.9f / 25, 0};
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(mg->pDude[p]->vVelocity.y, want[p] * kDt, 1e-3f);
    EXPECT_NEAR(mg->pDude[p]->vVelocity.x, 0.0f, 1e-5f);
  }
  EXPECT_NEAR((c->vVelocity / c->fSpeed - dir).Length(), 0.0f, 1e-6f) << "its way stays";
}

// Meeting the shore a wave front breaks in 80 splashes, then fades in 0.1 s,
// pushing nothing, and is idle again; one that never meets the shore fades
// once it has travelled 30 s.
TEST_F(MG28Test, AWaveFrontBreaksOnTheShoreInEightySplashesAndFades) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  CHOP* c = mg->pChops[0];
  for (DUDE* d : mg->pDude) PutCentre(d, JUX::VECTOR3(0, -200, -40));  // it heads their way
  c->Spawn(JUX::VECTOR3(0, -121, 0));
  c->fTimer = 0.5f;
  c->fFXTimer = 1.0f;
  mg->pParticles[0]->KillAll();
  c->Move(kDt);
  EXPECT_EQ(Count(mg->pParticles[0], ParTypes[CHOP_BOOM].pModel), 80);
  EXPECT_EQ(Count(mg->pParticles[0]), 80);
  EXPECT_EQ(c->bFadeOut, 1);
  EXPECT_FLOAT_EQ(c->fTimer, 0.1f);
  for (DUDE* d : mg->pDude) PutCentre(d, c->vPosition);
  int frames = 0;
  while (c->bOn && frames < 60) {
    c->Move(kDt);
    ++frames;
  }
  EXPECT_EQ(c->bOn, 0);
  EXPECT_NEAR(frames, 6, 1);
  EXPECT_FALSE(c->GetRender());
  for (DUDE* d : mg->pDude) EXPECT_EQ(d->vVelocity.Length(), 0.0f) << "a fading front pushes nothing";

  // Launched outside the shore, heading away from it.
  for (DUDE* d : mg->pDude) PutCentre(d, JUX::VECTOR3(0, -400, 0));
  c->Spawn(JUX::VECTOR3(0, -200, 0));
  for (int f = 0; f < 60 * 31 && c->bOn; ++f) c->Move(kDt);
  EXPECT_EQ(c->bOn, 0);
}

// A person's boat on the pad script: A drives it ahead, B backs it up, the
// stick turns it right; steering for its own buoy with A held scores more
// than an idle pad.
TEST_F(MG28Test, APersonTagsItsBuoysWithThePad) {
  Begin(MINIGAME28, 0x3);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  float ahead = 0.0f, astern = 0.0f, turned = 0.0f, heading = 0.0f;
  int started = -1;
  const testsupport::MinigameOutcome o = PlayToDone(100.0f, [&](int f) {
    if (mg->eState != MGB_STATE_PLAYING) return;
    if (started < 0) started = f;
    const int t = f - started;
    JUX::VECTOR3 local = d->vVelocity;
    local.RotateZ(-d->vRotation.z);
    if (t < 30) {
      ahead = local.y;
      Hold(0, testsupport::PadState(PAD_BUTTON_A));
      return;
    }
    if (t < 90) {
      astern = local.y;
      Hold(0, testsupport::PadState(PAD_BUTTON_B));
      return;
    }
    if (t < 120) {
      if (t == 90) heading = d->vRotation.z;
      turned = SignedAngleDiff(heading, d->vRotation.z);
      Hold(0, testsupport::PadState(0, 110, 0));
      return;
    }
    // Full ahead, steering harder the further the buoy lies off the bow.
    const JUX::VECTOR3 to = mg->pBuoys[d->iTargetGate]->Transform.GetTranslation() - d->vPosition;
    const float e = SignedAngleDiff(d->vRotation.z, GetZAngle(to.x, to.y));
    const int x = static_cast<int>((e > 0 ? 1 : -1) * std::min(110.0f, 40.0f + 60.0f * std::fabs(e)));
    Hold(0, testsupport::PadState(PAD_BUTTON_A, x, 0));
  });
  ASSERT_TRUE(o.done);
  EXPECT_GT(ahead, 15.0f) << "A drives it ahead";
  EXPECT_LT(astern, -15.0f) << "B backs it up";
  EXPECT_GT(turned, 0.2f) << "stick right turns it clockwise";
  EXPECT_GT(o.scores[0], o.scores[1]) << "pad 1 stayed idle";
  std::printf("mg28 person: score %d (idle pad: %d)\n", o.scores[0], o.scores[1]);
}

}  // namespace
