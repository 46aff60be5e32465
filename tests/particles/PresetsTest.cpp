// The effect presets: every preset builds and runs, the callbacks, the pick-up burst.
#include <map>
#include <memory>

#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_Helpers.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/particles/ParticleTestSupport.h"

namespace {

using JUX::VECTOR3;
using ptest::Active;
using ptest::Finite;

// The sprites the presets asked for, by identity.
std::map<JUX::OBJECT*, BPART> gSprites;
// Each call makes a new model and files it under its own address, so a preset's pModel can be
// looked up later to see which sprite it was made for. Two requests for one sprite give two
// entries.
JUX::OBJECT* RecordingSprite(BPART b) {
  auto* o = new ptest::ProbeModel;
  gSprites[o] = b;
  return o;
}

// The presets are loaded once for the whole suite, so the tests share EParTypes and the emitter
// pool. A test that wants other values copies the CLP_TYPE and changes the copy, or puts the table
// entry back, and particles taken from the shared pool are given back before the test ends.
class PresetsTest : public ptest::ParticleTest {
 protected:
  static void SetUpTestSuite() {
    rtest::StartPlatform();
    // The source goes in before LoadEmitters, because loading is when the presets ask for their
    // models; set later, gSprites would stay empty.
    SetParticleModelSource(RecordingSprite);
    LoadEmitters();
  }
  static void TearDownTestSuite() {
    UnloadEmitters();
    SetParticleModelSource(nullptr);
  }
};

TEST_F(PresetsTest, ModelsComeFromTheirSprites) {
  struct CASE {
    EMITTER_TYPE type;
    BPART sprite;
  };
  for (CASE c : {CASE{STEAM, BPART_PARTICLES_SMOKEHARD}, CASE{MM_CONFETTI2, BPART_PARTICLES_MOON},
                 CASE{DS_CONFETTI3, BPART_PARTICLES_DIAMOND}, CASE{TYPHOON, BPART_PARTICLES_CONFETTI},
                 CASE{FISHTAIL_SPLASH, BPART_PARTICLES_WATERDROPMULT}, CASE{TIKICORE, BPART_PARTICLES_LIGHTBALL},
                 CASE{COLL_1, BPART_PARTICLES_COLLECTION2}, CASE{COLL_2, BPART_PARTICLES_COLLECTION1}}) {
    // The key is looked for with count first, since operator[] on a missing model would insert a
    // zero entry and compare against that.
    ASSERT_TRUE(gSprites.count(EParTypes[c.type].pModel)) << c.type;
    EXPECT_EQ(gSprites[EParTypes[c.type].pModel], c.sprite) << c.type;
  }
  // Loading leaves the balloons without a model, so the next test has to lend them one.
  EXPECT_EQ(EParTypes[RS_BALLOONS].pModel, nullptr);
  // The light confetti: a diamond and a half-size holder of the light ball.
  JUX::OBJECT* light = EParTypes[EGRS_CONFETTI].pModel;
  ASSERT_EQ(light->GetNumChildren(), 2);
  auto* half = static_cast<JUX::OBJECT*>(light->GetChild(1));
  EXPECT_EQ(half->Transform(0, 0), 0.5f);
  // The half-size holder points at the very model TIKICORE uses, not at a second light ball.
  EXPECT_EQ(half->GetChild(0), EParTypes[TIKICORE].pModel);
}

// Every preset as an emitter for five seconds: nothing becomes NaN, the shared
// pool is never overrun, and the particles are drawn.
TEST_F(PresetsTest, EveryPresetRunsForFiveSecondsWithoutNaN) {
  // The balloon model belongs to this test while EParTypes outlives it, so the entry is set back
  // to null at the end, before the model is destroyed.
  auto balloon = std::make_unique<ptest::ProbeModel>();
  EParTypes[RS_BALLOONS].pModel = balloon.get();
  for (int type = 0; type < NUM_EMITTER_TYPES; ++type) {
    SCOPED_TRACE(type);
    std::unique_ptr<CLP_EMITTER> e(GetEmitter(static_cast<EMITTER_TYPE>(type)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pManager->pMyPool, pEmitterPool);
    // The bursts are spawned directly, never emitted.
    if (fEmitDelays[type] <= 0) e->pManager->Spawn(e->Type, VECTOR3(), 20);
    int most = 0;
    for (int f = 0; f < 300; ++f) {
      e->Move(1.0f / 60);
      // The particles are checked after each step, not just at the end, because one with a bad
      // value could die before the five seconds are over and go unseen.
      for (CLP_PARTICLE* p : Active(*e->pManager)) {
        ASSERT_TRUE(Finite(p->vPosition) && Finite(p->vVelocity) && Finite(p->vScale) && Finite(p->vColor));
        ASSERT_TRUE(std::isfinite(p->fAlpha));
      }
      most = std::max(most, pEmitterPool->iNumActive);
    }
    // The shared pool holds 1000 particles, the number at which the next test finds it full.
    EXPECT_LE(most, 1000);
    EXPECT_GT(pEmitterPool->iMaxNumActive, 0);
    // Rendering is called here outside a normal frame, so both stacks are emptied to keep one
    // preset's drawing from starting on what another left.
    JUX::gTransformStack->MakeEmpty();
    JUX::gColorStack->MakeEmpty();
    e->Render(0);
    // Destroying the emitter must hand its particles back to the shared pool, otherwise each
    // preset would leave less room for the next.
    e.reset();
    EXPECT_EQ(pEmitterPool->iNumActive, 0);
  }
  EParTypes[RS_BALLOONS].pModel = nullptr;
}

// Twelve calls of 100 ask for 1200 particles from a pool of 1000. The first ten calls fill it, the
// last two find nothing free, and Spawn answers with null.
TEST_F(PresetsTest, SharedPoolRunsOutQuietly) {
  CLP_MANAGER m(0);
  UseEmitterPool(&m);
  CLP_PARTICLE* last = nullptr;
  for (int i = 0; i < 12; ++i) last = m.Spawn(EParTypes[TIKICORE], VECTOR3(), 100);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(pEmitterPool->iNumActive, 1000);
  EXPECT_EQ(ptest::FreeCount(*pEmitterPool), 0);
  m.KillAll();
}

TEST_F(PresetsTest, TikiEmbersStartThreeUnitsUpEveryFifthOfASecond) {
  std::unique_ptr<CLP_EMITTER> e(GetEmitter(TIKIEMBERS));
  EXPECT_EQ(e->vOffset, VECTOR3(0, 0, 3));
  EXPECT_EQ(e->fEmitDelay, 0.2f);
  // Thirteen steps of 1/60 make about 0.217 seconds, just past the delay of 0.2, so one ember is
  // out and the second is not due before 0.4.
  for (int f = 0; f < 13; ++f) e->Move(1.0f / 60);
  auto ps = Active(*e->pManager);
  ASSERT_EQ(ps.size(), 1u);
  // On a sphere of radius 4 about the offset, flying outwards.
  const VECTOR3 off = ps[0]->vPosition - ps[0]->vLastSplinePos - VECTOR3(0, 0, 3);
  // Taking away the spline position and the offset leaves the distance from the sphere's centre.
  // The half unit of tolerance covers the way the ember has flown since it was emitted.
  EXPECT_NEAR(off.Length(), 4.0f, 0.5f);
}

TEST_F(PresetsTest, DropBelowTheWaterBecomesARing) {
  CLP_MANAGER m(0);
  UseEmitterPool(&m);
  // The changes go to a copy. A point distribution and immediate spawning put the one drop exactly
  // at the given position, so the ring's place can be checked to the digit.
  CLP_TYPE drop = EParTypes[POSTWHIRLDROPS];
  drop.InitPosDistribution = CLP_POINT;
  drop.SpawnBehaviour = CLP_IMMEDIATE;
  m.Spawn(drop, VECTOR3(5, 6, 0.1f), 1);
  m.Move(1.0f / 60);
  auto ps = Active(m);
  ASSERT_EQ(ps.size(), 1u);
  // The same particle lives on with the ring's type: it keeps its x, while its height goes from
  // just above zero to exactly 1.
  EXPECT_EQ(ps[0]->Type.pModel, EParTypes[POSTWHIRLDROPRINGS].pModel);
  EXPECT_EQ(ps[0]->vPosition.x, 5.0f);
  EXPECT_EQ(ps[0]->vPosition.z, 1.0f);

  // A drop that dies of its fade in the same step makes no ring.
  m.KillAll();
  // At -1000 a second the alpha drops by about 16.7 in one step, so the fade ends in the very step
  // in which the drop would reach the water.
  drop.fAlphaSpeed = -1000;
  m.Spawn(drop, VECTOR3(5, 6, 0.1f), 1);
  m.Move(1.0f / 60);
  EXPECT_TRUE(Active(m).empty());
}

TEST_F(PresetsTest, KillHeightCountsTheManagersWorldHeight) {
  struct CASE {
    EMITTER_TYPE type;
    float managerZ, z;
    bool dies;
  };
  // The limit applies to the manager's height plus the particle's own. With the manager at 200, a
  // particle at 75 stands at 275 and lives, while one at 60 stands at 260 and dies; its own z
  // alone would not tell these apart from the first preset's cases.
  for (CASE c : {CASE{EGRS_CONFETTI, 0, -99, false}, CASE{EGRS_CONFETTI, 0, -101, true},
                 CASE{MM_CONFETTI, 200, 75, false}, CASE{MM_CONFETTI, 200, 60, true}}) {
    CLP_MANAGER m(1);
    JUX::gWorldTransform = JUX::MATRIX::Identity();
    m.GetWorldTransform()->SetTranslation(0, 0, c.managerZ);
    CLP_TYPE t = EParTypes[c.type];
    // Spread, splines and starting acceleration are taken out and the step is only 1/600 second,
    // so the particle is still almost at c.z when its height is judged.
    t.InitPosDistribution = CLP_POINT;
    t.bUseSplines = 0;
    t.vStartBaseAccel = VECTOR3();
    CLP_PARTICLE* p = m.Spawn(t, VECTOR3(0, 0, c.z), 1);
    m.Move(1.0f / 600);
    EXPECT_EQ(p->bKilled != 0, c.dies) << c.type << " at " << c.z;
  }
}

TEST_F(PresetsTest, GroundAndBalloonCallbacks) {
  CLP_MANAGER m(2);
  CLP_TYPE t;
  t.Callback = Callback_StayAboveGround;
  t.fFlags[0] = 1.0f;
  t.vStartBaseVel = VECTOR3(0, 0, -100);
  CLP_PARTICLE* p = m.Spawn(t, VECTOR3(), 1);
  // At -100 for 0.1 seconds the particle would fall to -10; the callback holds it at the height in
  // fFlags[0], which is 1.
  m.Move(0.1f);
  EXPECT_EQ(p->vPosition.z, 1.0f);

  t = CLP_TYPE();
  t.Callback = Callback_Balloons;
  t.fFlags[0] = -150.0f;
  t.vStartBaseVel = VECTOR3(0, 0, -10);
  CLP_PARTICLE* b = m.Spawn(t, VECTOR3(0, 0, -149.9f), 1);
  // The balloon would sink one unit to -150.9, so it is set on its floor of -150 and given an
  // upward acceleration of 30.
  m.Move(0.1f);
  EXPECT_EQ(b->vPosition.z, -150.0f);
  EXPECT_EQ(b->vAccel, VECTOR3(0, 0, 30));
  // The climb from -150 to above 100 is 250 units, a little over four seconds at a steady 30. The
  // cap of ten seconds makes a balloon that never dies fail the test instead of hanging it.
  for (int i = 0; i < 600 && !b->bKilled; ++i) m.Move(1.0f / 60);
  EXPECT_TRUE(b->bKilled);  // turned, rose, and went above 100
}

TEST_F(PresetsTest, BubblesWobbleAroundTheirStartScale) {
  CLP_MANAGER m(1);
  CLP_PARTICLE* p = m.Spawn(EParTypes[PINEAPPLEBUBBLES], VECTOR3(), 1);
  // The bounds start outside the expected range, so the first sample replaces both. Two seconds of
  // samples must take in both ends of the swing, 0.8 and 1.2 times the scale held in fFlags[0].
  float lo = 10, hi = 0;
  for (int i = 0; i < 120; ++i) {
    m.Move(1.0f / 60);
    lo = std::min(lo, p->vScale.x);
    hi = std::max(hi, p->vScale.x);
  }
  const float base = p->fFlags[0];
  EXPECT_GT(base, 0.0f);
  EXPECT_NEAR(lo, 0.8f * base, 1e-4f);
  EXPECT_NEAR(hi, 1.2f * base, 1e-4f);
}

TEST_F(PresetsTest, CollectionBurstColoursAndOwnCopies) {
  CLP_MANAGER m(100);
  CLP_PARTICLE* last = SpawnCollectionEffect(&m, VECTOR3(0, 0, 10), 1.0f, -1, 5.0f, 1.0f);
  ASSERT_NE(last, nullptr);
  auto ps = Active(m);
  // One burst is 19 particles, and Active lists the newest first, which is why the returned
  // particle is ps[0]. Character -1 leaves the colours white.
  ASSERT_EQ(ps.size(), 19u);
  EXPECT_EQ(last, ps[0]);
  for (CLP_PARTICLE* p : ps) {
    EXPECT_EQ(p->vColor, VECTOR3(1, 1, 1));
    EXPECT_EQ(p->Type.fZSortBias, 5.0f);
  }
  // The sparks start on the sphere of radius 22 and head for its centre.
  EXPECT_NEAR((last->vPosition - VECTOR3(0, 0, 10)).Length(), 22.0f, 1e-3f);
  // The line to the centre is 22 long, so a product of 44 * 22 = 968 means a speed of 44 straight
  // along it.
  EXPECT_NEAR(last->vVelocity * (VECTOR3(0, 0, 10) - last->vPosition), 44.0f * 22.0f, 0.5f);

  // A second, larger burst with a character: its own values, the first burst keeps its own.
  SpawnCollectionEffect(&m, VECTOR3(), 2.0f, 1, 0.0f, 1.0f);
  const VECTOR3 want = MakeColorAdditive(GetCharacterColor(1), 0.2f);
  auto all = Active(m);
  // With the newest first, entries 0 to 18 are the second burst and 19 to 37 the first. Size 2
  // doubles the radius to 44 and the ring's largest scale to 4, while the first burst must still
  // show its own colour, bias and scale.
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(all[i]->vColor, want);
    EXPECT_GE(std::min({want.x, want.y, want.z}), 0.0f);
  }
  EXPECT_NEAR(all[0]->vPosition.Length(), 44.0f, 1e-3f);
  EXPECT_EQ(all[19]->vColor, VECTOR3(1, 1, 1));
  EXPECT_EQ(all[19]->Type.fZSortBias, 5.0f);
  EXPECT_EQ(all[18]->Type.fScaleMax, 4.0f);  // a ring of the second burst
  EXPECT_EQ(all[37]->Type.fScaleMax, 2.0f);  // a ring of the first

  for (int i = 0; i < 120; ++i) m.Move(1.0f / 60);
  EXPECT_TRUE(Active(m).empty());  // every burst particle has died within two seconds
}

}  // namespace
