// Ziva Zuvedize played headless: four computers to the clock with the same
// scores twice, the landing's outcomes by target and distance, the shark,
// a catch's sinking and return, a person's sweep and throw, the scene's
// nodes and decorations, and a pool run dry, a missing hand, a short throw
// track and a ring without targets.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG13/Bowl.h"
#include "MG13/Dude.h"
#include "MG13/Fish.h"
#include "MG13/MiniMain.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG13;
using testsupport::PadState;

class MG13Test : public testsupport::MinigamePlayTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  // The first target of the ring, with the rings posed as they stand.
  static BOWL* FirstOn(MINIGAME* mg, int ring) {
    mg->PoseRings();
    for (int i = 0; i < mg->iMaxBowls; ++i)
      if (mg->pBowls[i]->iRing == ring) return mg->pBowls[i];
    return nullptr;
  }
  // A fish of player 0 about to land at the point: its next Move lands it.
  static FISH* Landing(MINIGAME* mg, JUX::VECTOR3 at) {
    FISH* f = mg->FreeFish();
    f->SetupFish(0);
    f->ThrowFish(at);
    f->vPosition = at;
    f->fTimer = f->fThrowTime;
    return f;
  }
  // The point d from the target's centre, straight out from the pool's centre.
  static JUX::VECTOR3 Beside(BOWL* b, float d) {
    JUX::VECTOR3 p = b->WorldPosition();
    JUX::VECTOR3 out(p.x, p.y, 0);
    out.Normalize();
    return JUX::VECTOR3(p.x + out.x * d, p.y + out.y * d, DUDE::kCursorHeight);
  }
  static float Flat(JUX::VECTOR3 v) { return std::hypot(v.x, v.y); }
};

// Whole games: every player scores, the shark is hit, the computer never
// lets go at the centre while the shark is under water, and a replay gives
// the same scores.
TEST_F(MG13Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int sharkHits[2] = {}, atSharkWhileUnder = 0, throws = 0;
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME13);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int wasUp = 0;
    int flying[kNumFish] = {}, homing[4] = {};
    float rot1 = 0.0f;
    runs[r] = PlayToDone(70, [&](int f) {
      if (wasUp && !mg->SharkIsUp()) ++sharkHits[r];
      wasUp = mg->SharkIsUp();
      for (int i = 0; i < kNumFish; ++i) {
        FISH* fish = mg->pFishes[i];
        const int now = fish->eState == FS_FLYING;
        throws += now && !flying[i];
        flying[i] = now;
      }
      // A release (the aim is kept from it until the landing).
      for (int p = 0; p < 4; ++p) {
        DUDE* d = mg->pDude[p];
        if (d->bHomingFish && !homing[p] && !mg->SharkIsUp() && Flat(d->vCursorPos) < 5.0f) ++atSharkWhileUnder;
        homing[p] = d->bHomingFish;
      }
      if (f == 60) rot1 = mg->fRingRots[1];
    });
    // Ring 1 turns the other way: -15 degrees a second.
    if (r == 0) {
      EXPECT_NEAR(rot1, MGB_TWOPI - 15.0f * MGB_PI / 180.0f * 61.0f / 60.0f, 0.01f);
    }
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 60 * 60) << "it ends by its clock";
  std::printf("mg13: %d throws, %d shark hits, scores %d %d %d %d\n", throws / 2, sharkHits[0], a.scores[0],
              a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GE(sharkHits[0], 1);
  EXPECT_EQ(atSharkWhileUnder, 0);
  EXPECT_EQ(a.scores, runs[1].scores);
  EXPECT_EQ(sharkHits[0], sharkHits[1]);
}

// The centre factor: full points within 2.4 of the centre, falling to half
// at 12, truncated.
TEST_F(MG13Test, PointsFallFromTheTargetsCentreToHalfAndAreTruncated) {
  struct Case {
    int ring;
    float d;
    int points;
  } cases[] = {{0, 0.0f, 50}, {0, 2.4f, 50}, {0, 7.9f, 35}, {0, 12.0f, 25}, {0, 30.0f, 25},
               {1, 0.0f, 30}, {1, 8.9f, 19}, {2, 0.0f, 10}, {2, 9.9f, 6},   {2, 12.0f, 5}};
  for (const Case& c : cases) EXPECT_EQ(FISH::BowlPoints(c.ring, c.d), c.points) << c.ring << " at " << c.d;
}

// Where a fish lands decides: in a target by its kind and how near its
// centre, off its rim, or into the water; a sunk target is passed through.
TEST_F(MG13Test, ALandingScoresByTheTargetsKindAndNearnessOrBouncesOrSplashes) {
  Begin(MINIGAME13);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  ASSERT_EQ(mg->iMaxBowls, 30);
  struct Case {
    int ring;
    float d;
    int points;     // -1: no score
    int state;      // the fish's state after the landing
  } cases[] = {
      {0, 0.0f, 50, FS_NONE},      {0, 1.0f, 50, FS_NONE},      {0, 7.9f, 35, FS_NONE},
      {0, 8.05f, -1, FS_BOUNCING}, {0, 11.9f, -1, FS_BOUNCING}, {0, 12.5f, -1, FS_SWIMMING},
      {1, 0.0f, 30, FS_NONE},      {1, 8.9f, 19, FS_NONE},      {1, 9.05f, -1, FS_BOUNCING},
      {2, 0.0f, 10, FS_NONE},      {2, 9.9f, 6, FS_NONE},       {2, 10.05f, -1, FS_BOUNCING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ring " << c.ring << " at " << c.d);
    BOWL* b = FirstOn(mg, c.ring);
    ASSERT_NE(b, nullptr);
    // Every target afloat and at rest.
    for (int i = 0; i < mg->iMaxBowls; ++i) {
      BOWL* o = mg->pBowls[i];
      o->eState = BS_IDLE;
      o->vTargetPos.z = o->vPosition.z = 0.0f;
    }
    const JUX::VECTOR3 at = Beside(b, c.d);
    FISH* f = Landing(mg, at);
    const int before = mg->GetScore(0);
    f->Move(kDt);
    EXPECT_EQ(f->eState, c.state);
    EXPECT_EQ(mg->GetScore(0) - before, c.points < 0 ? 0 : c.points);
    EXPECT_EQ(b->IsAfloat(), c.points < 0) << "a catch sinks the target";
    if (c.state == FS_BOUNCING) {
      const JUX::VECTOR3 p = b->WorldPosition();
      EXPECT_GT(Flat(f->vPosition - p), c.d) << "put out off the rim";
      EXPECT_NEAR(f->vPosition.z, 15.0f + f->vVelocity.z * kDt, 1e-3f);
      EXPECT_NEAR(f->vVelocity.Length(), 300.0f, 0.01f);
      EXPECT_GT(f->vVelocity.z, 0.0f);
    }
    if (f->eState != FS_NONE) f->KillFish();
    EXPECT_NE(mg->pDude[0]->HeldFish(), nullptr) << "the next fish is in the hand";
  }
  // The pail holding a fish is passed through: the fish falls into the water.
  BOWL* pail = FirstOn(mg, 0);
  pail->SetupFishInBowl();
  FISH* f = Landing(mg, Beside(pail, 0.0f));
  const int before = mg->GetScore(0);
  f->Move(kDt);
  EXPECT_EQ(f->eState, FS_SWIMMING);
  EXPECT_EQ(mg->GetScore(0), before);
}

// The shark: up, a landing within 13 of it scores 75 and sends it under
// for 12 s; under water the same landing splashes.
TEST_F(MG13Test, TheSharkScoresOnlyWhileItIsUp) {
  Begin(MINIGAME13);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  EXPECT_FALSE(mg->SharkIsUp());
  EXPECT_FLOAT_EQ(mg->fSharkTimer, 12.0f);
  FISH* f = Landing(mg, JUX::VECTOR3(4, 3, DUDE::kCursorHeight));
  f->Move(kDt);
  EXPECT_EQ(f->eState, FS_SWIMMING);
  EXPECT_EQ(mg->GetScore(0), 0);
  mg->RaiseShark();
  mg->vSharkPos = JUX::VECTOR3(0, 0, 0);
  f = Landing(mg, JUX::VECTOR3(8, 9, DUDE::kCursorHeight));  // 12.04 from it
  f->Move(kDt);
  EXPECT_EQ(f->eState, FS_NONE);
  EXPECT_EQ(mg->GetScore(0), 75);
  EXPECT_FALSE(mg->SharkIsUp());
  EXPECT_FLOAT_EQ(mg->fSharkTimer, 12.0f);
}

// A target keeps its fish by its ring (4, 7, 11 s), lets it fade over about
// a second and is hittable from then on; it sinks most of the way in a
// second. The toilets stand turned by 70 degrees.
TEST_F(MG13Test, ACaughtTargetSinksAndComesBackAfterItsRingsTime) {
  Begin(MINIGAME13);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  const float keeps[3] = {4, 7, 11};
  for (int ring = 0; ring < 3; ++ring) {
    SCOPED_TRACE(ring);
    BOWL* b = FirstOn(mg, ring);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->vRotation.z, ring == 1 ? 1.2217305f : 0.0f, 1e-4f);
    b->SetupFishInBowl();
    ASSERT_NE(b->pFishInBowl, nullptr);
    EXPECT_TRUE(b->pFishInBowl->GetRender());
    int frames = 0;
    for (; !b->IsAfloat() && frames < 20 * 60; ++frames) {
      b->Move(kDt);
      if (frames == 59) {
        EXPECT_LT(b->vPosition.z, -28.0f);
      }
    }
    EXPECT_NEAR(frames / 60.0f, keeps[ring] + 1.0f, 0.05f);
    EXPECT_FALSE(b->pFishInBowl->GetRender());
    EXPECT_EQ(b->eState, BS_IDLE);
  }
}

// A person holds A: the cursor sweeps from the player's end to the centre and
// back (104 x 2 / 150 s a round); letting go throws the fish at it, holding A
// while it flies moves nothing, and at the landing the aim is reset and the
// next fish is in the hand.
TEST_F(MG13Test, APersonSweepsTheCursorWithAAndThrowsOnLettingGo) {
  Begin(MINIGAME13, 1);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  float minLen = 1000, maxLenAfterMin = 0;
  int backAt = -1, releaseAt = 130, thrownAt = -1, landedAt = -1;
  JUX::VECTOR3 aimed, target;
  FISH* thrown = nullptr;
  float cursorWhileFlying = -1;
  PlayToDone(6, [&](int f) {
    if (f == 10) Hold(0, PadState(PAD_BUTTON_A));
    if (f == releaseAt) Hold(0, PadState(0));
    if (f > 10 && f < releaseAt) {
      minLen = std::fmin(minLen, d->fCursorLength);
      if (minLen == 0.0f) maxLenAfterMin = std::fmax(maxLenAfterMin, d->fCursorLength);
      if (backAt < 0 && minLen == 0.0f && d->fCursorLength == kCursorReach) backAt = f;
    }
    if (f == releaseAt) aimed = d->vCursorPos;
    if (thrownAt < 0)
      for (FISH* fish : mg->pFishes)
        if (fish->eState == FS_FLYING && fish->iIndex == 0) thrown = fish, thrownAt = f, target = fish->vTargetPos;
    if (thrownAt >= 0 && f == thrownAt + 2) Hold(0, PadState(PAD_BUTTON_A));
    if (thrownAt >= 0 && f == thrownAt + 10) cursorWhileFlying = d->fCursorLength;
    if (thrown && landedAt < 0 && thrown->eState != FS_FLYING) {
      landedAt = f;
      Hold(0, PadState(0));
    }
  });
  EXPECT_EQ(minLen, 0.0f) << "reached the centre";
  EXPECT_EQ(maxLenAfterMin, kCursorReach) << "and came back to the player's end";
  EXPECT_NEAR(backAt - 11, 104.0f * 2 / 150.0f * 60.0f, 2.0f) << "one round";
  ASSERT_GE(thrownAt, 0) << "letting go threw";
  EXPECT_GT(thrownAt, releaseAt) << "the fish leaves the hand during the throw";
  EXPECT_NEAR(target.x, aimed.x, 1e-3f);
  EXPECT_NEAR(target.y, aimed.y, 1e-3f);
  EXPECT_NEAR(cursorWhileFlying, Flat(aimed), 1e-3f) << "A held while the fish flies leaves the cursor";
  ASSERT_GE(landedAt, 0);
  EXPECT_NEAR(landedAt - thrownAt, thrown->fThrowTime * 60.0f, 2.0f);
  EXPECT_NE(d->HeldFish(), nullptr);
  EXPECT_EQ(d->bCursorActive, 0);
  EXPECT_EQ(d->fCursorLength, kCursorReach);
}

// A tap of A throws at the player's own end of the line.
TEST_F(MG13Test, ATapThrowsAtThePlayersEndOfTheLine) {
  Begin(MINIGAME13, 1);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  FISH* held = mg->pDude[0]->HeldFish();
  ASSERT_NE(held, nullptr);
  PlayToDone(2, [&](int f) {
    if (f == 10) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 11) Hold(0, PadState(0));
    if (held->eState == FS_FLYING) pMinigame->eState = MGB_STATE_DONE;
  });
  ASSERT_EQ(held->eState, FS_FLYING);
  EXPECT_NEAR(Flat(held->vTargetPos), kCursorReach, 1e-3f);
}

// The hand left empty when every fish is in use: the throw gives the aim
// back (no fish flies to land), and the next fish set free comes into the
// hand. A figure without a hand, or with a throw track shorter than the
// release time, still throws.
TEST_F(MG13Test, AnEmptyPoolAMissingHandAndAShortThrowNeverLockAPlayerOut) {
  Begin(MINIGAME13, 1);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  FISH* held = d->HeldFish();
  ASSERT_NE(held, nullptr);
  held->KillFish();
  for (FISH* f : mg->pFishes)
    if (f->eState == FS_NONE) f->eState = FS_SWIMMING, f->fLifeCounter = 1000.0f;
  FISH* freed = nullptr;
  int unlockedAt = -1, thrownAt = -1;
  PlayToDone(4, [&](int f) {
    if (f == 10) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 30) Hold(0, PadState(0));
    if (f == 90) {
      EXPECT_EQ(d->bHomingFish, 0) << "no fish flew: the aim is back";
      EXPECT_EQ(d->HeldFish(), nullptr);
      freed = mg->pFishes[7];
      freed->KillFish();
      // The next throw with no hand and a throw track of 0.2 s.
      d->pHandDummy = nullptr;
      if (d->pAnim->fEndTimes) d->pAnim->fEndTimes[ANIM_THROW] = d->pAnim->fStartTimes[ANIM_THROW] + 0.2f;
    }
    if (freed && unlockedAt < 0 && d->HeldFish() == freed) unlockedAt = f;
    if (f == 100) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 120) Hold(0, PadState(0));
    if (freed && thrownAt < 0 && freed->eState == FS_FLYING) thrownAt = f;
  });
  EXPECT_EQ(unlockedAt, 91) << "the freed fish is in the hand in that frame";
  ASSERT_GE(thrownAt, 0) << "and thrown";
  EXPECT_LT(thrownAt, 120 + 20);
  EXPECT_TRUE(std::isfinite(freed->vPosition.x));
}

// A computer aimed at a ring without targets chooses again.
TEST_F(MG13Test, AComputerAimedAtARingWithoutTargetsChoosesAgain) {
  Begin(MINIGAME13);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  mg->iMaxBowls = 5 + 9;  // no tires
  d->iDecision = AI_INSANE;
  d->FillAIController(kDt);
  EXPECT_EQ(d->iDecision, AI_NONE);
  EXPECT_EQ(d->bAction1, 1) << "still aiming";
  d->FillAIController(kDt);
  EXPECT_NE(d->iDecision, AI_NONE);
}

// Every node the game looks up is on the test disc, and the decorations run:
// the pump breathes between 0.75 and 1 of its height and smokes from its top,
// the shark's lights scroll only while it is up.
TEST_F(MG13Test, TheSceneIsFoundAndItsPumpAndSharkLightsRun) {
  Begin(MINIGAME13);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(mg->pWater[i], nullptr) << i;
    EXPECT_NE(mg->pLights[i], nullptr) << i;
    EXPECT_NE(mg->pDude[i]->pHandDummy, nullptr) << i;
  }
  for (int i = 0; i < 3; ++i) EXPECT_NE(mg->pWaterRing[i], nullptr) << i;
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(mg->pSharkLights[i], nullptr) << i;
    ASSERT_NE(mg->pSmokePos[i], nullptr) << i;
  }
  for (int i = 0; i < mg->iMaxBowls; ++i) EXPECT_NE(mg->pBowls[i]->pFishInBowl, nullptr) << i;
  float lo = 10, hi = 0, lightWhileUnder = -1, lightUp = -1;
  PlayToDone(14, [&](int f) {
    lo = std::fmin(lo, mg->fPumpZScale);
    hi = std::fmax(hi, mg->fPumpZScale);
    if (f == 60 * 11) lightWhileUnder = mg->fSharkLightScroll[0];
    if (f == 60 * 13) lightUp = mg->fSharkLightScroll[0];
  });
  EXPECT_GE(lo, 0.75f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.9f) << "it breathes";
  EXPECT_EQ(lightWhileUnder, 0.0f) << "still while the shark is under";
  EXPECT_GT(lightUp, 0.0f) << "scrolling once it is up";
  const JUX::VECTOR3 smoke = mg->pSmokePos[0]->GetWorldTransform()->GetTranslation();
  const JUX::VECTOR3 pump = mg->pPump->Transform.GetTranslation();
  EXPECT_NEAR(smoke.x, pump.x - 4.0f, 0.01f);
  EXPECT_GT(smoke.z, 20.0f) << "at the pump's top";
}

}  // namespace
