// The particle system: pools, spawning, the standard step, emitters, drawing.
#include <cmath>
#include <cstring>
#include <memory>

#include "CommonLib/CL_GameInfo.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/particles/ParticleTestSupport.h"

namespace {

using JUX::VECTOR3;
using ptest::Active;
using ptest::Finite;
using ptest::ParticleTest;

// Steps the manager in equal slices of dt until the seconds are covered. The slack of 1e-6 stops a
// rounded sum that falls a hair short from adding one more step: 0.5 s at 0.125 takes four steps,
// from t = 0 to t = 0.375.
void RunFor(CLP_MANAGER& m, float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0; t < seconds - 1e-6f; t += dt) m.Move(dt);
}

// ---- pools ----

TEST_F(ParticleTest, FullPoolRefusesAndKeepsItsListsWhole) {
  CLP_MANAGER m(3);
  CLP_TYPE kind;
  // Five are asked of a pool of three: Spawn makes as many as fit and returns the last one made.
  // It returns null when it could make none.
  CLP_PARTICLE* last = m.Spawn(kind, VECTOR3(), 5);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(m.pMyPool->iNumActive, 3);
  EXPECT_EQ(last, &m.pMyPool->pParticles[2]);  // the third one taken, newest at the head
  EXPECT_EQ(m.pHeadActive, last);
  EXPECT_EQ(m.Spawn(kind, VECTOR3(), 1), nullptr);
  EXPECT_EQ(m.Spawn(kind, VECTOR3(), 0), nullptr);

  // Killing in the middle, twice, and refilling keeps every particle on exactly one list.
  CLP_PARTICLE* mid = Active(m)[1];
  mid->Kill();
  // The second Kill must change nothing. A repeated unlink would take iNumActive down to 1 or put
  // the particle on the free list twice, and the counts below would show it.
  mid->Kill();
  EXPECT_EQ(m.pMyPool->iNumActive, 2);
  EXPECT_EQ(ptest::FreeCount(*m.pMyPool), 1);
  EXPECT_EQ(Active(m).size(), 2u);
  // Four are asked for with one slot free, so just the killed particle's slot is used again.
  m.Spawn(kind, VECTOR3(), 4);
  EXPECT_EQ(Active(m).size(), 3u);
  EXPECT_EQ(ptest::FreeCount(*m.pMyPool), 0);
  m.KillAll();
  EXPECT_EQ(ptest::FreeCount(*m.pMyPool), 3);
  EXPECT_EQ(m.pMyPool->iNumActive, 0);
  EXPECT_EQ(m.pMyPool->iMaxNumActive, 3);  // the high-water mark stays
}

TEST_F(ParticleTest, ManagerWithoutPoolSpawnsNothingAndSharedPoolsSurviveTheirUsers) {
  CLP_MANAGER none(0);
  CLP_TYPE kind;
  EXPECT_EQ(none.Spawn(kind, VECTOR3(), 3), nullptr);

  // The pool is declared outside the block so that it outlives both managers. They take 4 + 4 + 2
  // = 10 particles from it, and leaving the block must hand all ten back, or the pool would stay
  // full for its next user.
  CLP_POOL pool(10);
  {
    CLP_MANAGER a(&pool), b(&pool);
    a.Spawn(kind, VECTOR3(), 4);
    b.Spawn(kind, VECTOR3(), 4);
    EXPECT_EQ(pool.iNumActive, 8);
    EXPECT_EQ(a.Spawn(kind, VECTOR3(), 4) != nullptr, true);  // two of four fit
    EXPECT_EQ(pool.iNumActive, 10);
  }
  EXPECT_EQ(pool.iNumActive, 0);
  EXPECT_EQ(ptest::FreeCount(pool), 10);
}

TEST_F(ParticleTest, KillAllOfTypeMatchesTheTag) {
  CLP_MANAGER m(20);
  CLP_TYPE kind;
  for (int tag : {1, 3, 3, 2, 3}) {
    // The tag goes to the particles at the moment of the spawn, so one kind can be changed and
    // used again. Five spawns of two make ten particles, six of them tagged 3, which leaves four.
    kind.iFlags[0] = tag;
    m.Spawn(kind, VECTOR3(), 2);
  }
  m.KillAllOfType(3);
  auto left = Active(m);
  EXPECT_EQ(left.size(), 4u);
  for (CLP_PARTICLE* p : left) EXPECT_NE(p->iFlags[0], 3);
}

// ---- spawning ----

TEST_F(ParticleTest, EvenSpreadBirthsAndWaitingParticlesNeitherStepNorAge) {
  CLP_MANAGER m(10);
  CLP_TYPE kind;
  kind.SpawnBehaviour = CLP_EVENSPREAD;
  // Four births spread evenly over 2 s lie 0.5 s apart. A birth still to come is kept as a
  // negative fMyTime, hence the sign change when the births are collected below.
  kind.fSpawnDelayMax = 2.0f;
  kind.vStartBaseVel = VECTOR3(1, 0, 0);
  m.Spawn(kind, VECTOR3(), 4);
  std::vector<float> births;
  for (CLP_PARTICLE* p : Active(m)) births.push_back(-p->fMyTime);
  EXPECT_EQ(births, (std::vector<float>{1.5f, 1.0f, 0.5f, 0.0f}));  // newest first
  // A quarter of a second is short of the second birth at 0.5 s, so just the particle born at once
  // moves, by 1 unit a second times 0.25 s.
  m.Move(0.25f);
  for (CLP_PARTICLE* p : Active(m)) EXPECT_EQ(p->vPosition.x, p->fMyTime < 0 ? 0.0f : 0.25f);
}

TEST_F(ParticleTest, DelayedAndRandomBirths) {
  // Large enough for the 31 particles made here, so the results of Spawn can be used without a
  // null check.
  CLP_MANAGER m(50);
  CLP_TYPE kind;
  kind.SpawnBehaviour = CLP_DELAYED;
  // The delayed birth takes the minimum as its exact delay, while the random one below draws
  // between minimum and maximum, giving an fMyTime from -2 to -1.
  kind.fSpawnDelayMin = 0.25f;
  EXPECT_EQ(m.Spawn(kind, VECTOR3(), 1)->fMyTime, -0.25f);
  kind.SpawnBehaviour = CLP_RANDOMTIME;
  kind.fSpawnDelayMin = 1.0f;
  kind.fSpawnDelayMax = 2.0f;
  for (int i = 0; i < 30; ++i) {
    float t = m.Spawn(kind, VECTOR3(), 1)->fMyTime;
    EXPECT_LE(t, -1.0f);
    EXPECT_GE(t, -2.0f);
  }
}

// Positions and velocities stay inside the shapes they are drawn from.
TEST_F(ParticleTest, DistributionsStayInTheirShapes) {
  // The meaning of limit depends on the shape: for the box it is the largest offset on each axis,
  // for the ring its non-zero axis is the one the ring stands across, and for the hemisphere the
  // sign on that axis picks the half. The radii do not matter to the box.
  struct CASE {
    const char* name;
    CLPB_3DDISTRIBUTION dist;
    VECTOR3 limit;
    float rmin, rmax;
  };
  const CASE cases[] = {
      {"box", CLP_BOX, VECTOR3(3, 2, 0), 0, 0},
      {"sphere", CLP_SPHERE, VECTOR3(), 5, 7},
      {"ring across z", CLP_RING, VECTOR3(0, 0, 1), 60, 80},
      {"ring across x", CLP_RING, VECTOR3(1, 0, 0), 2, 3},
      {"upper hemisphere", CLP_HEMISPHERE, VECTOR3(0, 0, 1), 4, 6},
      {"lower half of x", CLP_HEMISPHERE, VECTOR3(-1, 0, 0), 4, 6},
  };
  const VECTOR3 at(10, 20, 30);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Each shape is tried twice, first as a start position and then as a start velocity. The
    // choices below pick the matching field of the kind to write to, so both passes share one set
    // of checks.
    for (int asVelocity = 0; asVelocity < 2; ++asVelocity) {
      CLP_MANAGER m(200);
      CLP_TYPE kind;
      (asVelocity ? kind.InitVelDistribution : kind.InitPosDistribution) = c.dist;
      (asVelocity ? kind.vInitVelRandomLimit : kind.vInitPosRandomLimit) = c.limit;
      (asVelocity ? kind.fMinVelRandom : kind.fMinPosRandom) = c.rmin;
      (asVelocity ? kind.fMaxVelRandom : kind.fMaxPosRandom) = c.rmax;
      m.Spawn(kind, at, 200);
      for (CLP_PARTICLE* p : Active(m)) {
        // Positions are measured from the spawn point, velocities from zero.
        const VECTOR3 v = asVelocity ? p->vVelocity : p->vPosition - at;
        const float r = v.Length();
        if (c.dist == CLP_BOX) {
          for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(v[i]), c.limit[i]);
          continue;
        }
        EXPECT_GE(r, c.rmin - 1e-3f);
        EXPECT_LE(r, c.rmax + 1e-3f);
        if (c.dist == CLP_RING) {
          for (int i = 0; i < 3; ++i) {
            if (c.limit[i] != 0) {
              EXPECT_EQ(v[i], 0.0f);
            }
          }
        }
        if (c.dist == CLP_HEMISPHERE) {
          for (int i = 0; i < 3; ++i) {
            if (c.limit[i] != 0) {
              // The product of the two signs covers both halves: with a limit of -1 on x, v.x must
              // be zero or negative for the product to be zero or more.
              EXPECT_GE(v[i] * c.limit[i], 0.0f);
            }
          }
        }
      }
    }
  }
}

TEST_F(ParticleTest, RadialVelocitiesPointAlongTheOffset) {
  // sign is +1 for velocities that lead away from the spawn point and -1 for those that lead back
  // to it; flat marks the kind that works in the xy plane and leaves z at zero.
  struct CASE {
    CLPB_3DDISTRIBUTION dist;
    float sign;
    bool flat;
  };
  for (CASE c : {CASE{CLP_SPHERERADIAL, 1, false}, CASE{CLP_SPHERECONVERGE, -1, false}, CASE{CLP_RADIAL, 1, true}}) {
    CLP_MANAGER m(50);
    CLP_TYPE kind;
    kind.InitPosDistribution = CLP_SPHERE;
    // A fixed radius of 10 keeps the offsets long, so that their direction is well defined for the
    // check of the velocities.
    kind.fMinPosRandom = kind.fMaxPosRandom = 10;
    kind.InitVelDistribution = c.dist;
    kind.fMinVelRandom = 7;
    kind.fMaxVelRandom = 12;
    m.Spawn(kind, VECTOR3(1, 1, 1), 50);
    for (CLP_PARTICLE* p : Active(m)) {
      VECTOR3 off = p->vPosition - VECTOR3(1, 1, 1);
      if (c.flat) {
        off.z = 0;
        EXPECT_EQ(p->vVelocity.z, 0.0f);
      }
      const VECTOR3 v = p->vVelocity;
      // The dot product of two vectors reaches plus or minus the product of their lengths just
      // when they are parallel. At offset 10 and speed 12 that is 120 or -120, and any real angle
      // between them would miss it by more than the tolerance.
      EXPECT_NEAR(v * off, c.sign * v.Length() * off.Length(), 1e-2f);  // parallel
      // The flat kind is held to the upper speed alone; the lower bound of 7 applies to the two
      // spherical ones.
      EXPECT_GE(v.Length(), c.flat ? 0.0f : 7.0f - 1e-3f);
      EXPECT_LE(v.Length(), 12.0f + 1e-3f);
    }
  }
}

// A particle born on the spawn point has no offset to fly along; it must not
// get a NaN velocity, only the base velocity and the jitter.
TEST_F(ParticleTest, RadialVelocityFromZeroOffsetIsFinite) {
  for (CLPB_3DDISTRIBUTION d : {CLP_RADIAL, CLP_SPHERERADIAL, CLP_SPHERECONVERGE}) {
    CLP_MANAGER m(5);
    CLP_TYPE kind;
    kind.InitVelDistribution = d;
    kind.fMinVelRandom = kind.fMaxVelRandom = 20;
    kind.vStartBaseVel = VECTOR3(0, 0, 5);
    kind.vInitVelRandomLimit = VECTOR3(1, 1, 1);
    CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(3, 3, 3), 1);
    ASSERT_TRUE(Finite(p->vVelocity));
    // Jitter of up to 1 on each axis puts the velocity at most the square root of 3, about 1.73,
    // from the base velocity. A radial push of 20 in some made-up direction would land far outside
    // that.
    EXPECT_LE((p->vVelocity - VECTOR3(0, 0, 5)).Length(), std::sqrt(3.0f) + 1e-4f);
    m.Move(1.0f / 60);
    EXPECT_TRUE(Finite(p->vPosition));
  }
}

// ---- the standard step ----

TEST_F(ParticleTest, LifetimeAndAlphaFade) {
  // A negative ttl sets no time limit, so the second case can die by its fade alone: at -0.5 a
  // second the alpha is used up after two seconds. The third has the same fade but is not killed
  // by it and lasts its full three seconds.
  struct CASE {
    const char* name;
    float ttl, alphaSpeed;
    int killOnBadAlpha;
    float diesAfter;  // seconds; < 0: still alive after 5 s
  };
  const CASE cases[] = {
      {"time to live", 1.0f, 0, 1, 1.0f},
      {"fade kills", -1.0f, -0.5f, 1, 2.0f},
      {"fade without kill lives to its time", 3.0f, -0.5f, 0, 3.0f},
      {"lives for ever", -1.0f, 0, 0, -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CLP_MANAGER m(1);
    CLP_TYPE kind;
    kind.fTimeToLive = c.ttl;
    kind.fAlphaSpeed = c.alphaSpeed;
    kind.bKillOnBadAlpha = c.killOnBadAlpha;
    CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
    float age = 0;
    const float dt = 1.0f / 60;
    // The particle lives in the pool's array, so bKilled can still be read after its death. The
    // limit of 5 s ends the loop for the case that does not die.
    while (!p->bKilled && age < 5.0f) {
      m.Move(dt);
      age += dt;
    }
    if (c.diesAfter < 0) {
      EXPECT_FALSE(p->bKilled);
    } else {
      EXPECT_TRUE(p->bKilled);
      // Two and a half steps of room, about 0.04 s, since death falls on a step and the summed
      // time is rounded.
      EXPECT_NEAR(age, c.diesAfter, 2.5f * dt);
      EXPECT_EQ(m.pMyPool->iNumActive, 0);
    }
  }
}

TEST_F(ParticleTest, ScaleUpStopsOrKillsAtTheMaximum) {
  for (int kill = 0; kill < 2; ++kill) {
    CLP_MANAGER m(1);
    CLP_TYPE kind;
    kind.ScaleBehaviour = CLP_UP;
    kind.fScaleSpeed = 2.0f;
    kind.fScaleMax = 3.0f;
    kind.bKillOnBadScale = kill;
    CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
    // 1.1 s at 2 a second offers 2.2 of growth, enough to take a size of 1 past the maximum of 3.
    RunFor(m, 1.1f);
    EXPECT_EQ(p->bKilled, kill);
    if (!kill) {
      EXPECT_EQ(p->vScale, VECTOR3(3, 3, 3));
      // Reaching the maximum without a kill sets the size to exactly 3 and changes the particle's
      // own Type to plain speed with a speed of 0, so later steps leave the size alone.
      EXPECT_EQ(p->Type.fScaleSpeed, 0.0f);
      EXPECT_EQ(p->Type.ScaleBehaviour, CLP_SPEEDONLY);
    }
  }
}

TEST_F(ParticleTest, PulsingAlphaTurnsAtItsLimits) {
  CLP_MANAGER m(1);
  CLP_TYPE kind;
  kind.fAlphaStart = 0.5f;
  kind.AlphaBehaviour = CLP_UPDOWNR;
  kind.fAlphaSpeed = 1.0f;
  kind.fAlphaMin = 0.2f;
  kind.fAlphaMax = 0.8f;
  CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
  // Both start outside the range of 0.2 to 0.8, so the first samples replace them.
  float lo = 1, hi = 0;
  // Ten seconds of game: one way across the range of 0.6 takes 0.6 s, so the alpha turns many
  // times at both ends.
  for (int i = 0; i < 600; ++i) {
    m.Move(1.0f / 60);
    lo = std::min(lo, p->fAlpha);
    hi = std::max(hi, p->fAlpha);
  }
  EXPECT_FALSE(p->bKilled);
  // One step moves the alpha by about 0.017, far more than this tolerance, so the turn must set it
  // to the limit itself and not let it overshoot. Touching a limit must not count as a bad alpha
  // either, or the particle would have been killed.
  EXPECT_NEAR(lo, 0.2f, 1e-4f);
  EXPECT_NEAR(hi, 0.8f, 1e-4f);
}

TEST_F(ParticleTest, DragIsCountedInSixtiethsOfASecond) {
  CLP_MANAGER m(1);
  CLP_TYPE kind;
  kind.fDragMultiplier = 0.5f;
  kind.vStartBaseVel = VECTOR3(8, 0, 0);
  CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
  // One sixtieth halves the speed once, 8 to 4. The two sixtieths that follow halve it twice, 4 to
  // 2 to 1.
  m.Move(1.0f / 60);
  EXPECT_FLOAT_EQ(p->vVelocity.x, 4.0f);
  m.Move(2.0f / 60);
  EXPECT_FLOAT_EQ(p->vVelocity.x, 1.0f);
  m.Move(1.0f / 120);  // a short frame still gets one whole multiplication
  EXPECT_FLOAT_EQ(p->vVelocity.x, 0.5f);
}

TEST_F(ParticleTest, ColourListFadesAndHolds) {
  CLP_MANAGER m(1);
  CLP_TYPE kind;
  kind.bColorShift = 1;
  kind.vColors[0] = VECTOR3(0, 0, 0);
  kind.vColors[1] = VECTOR3(1, 0, 0);
  kind.vColors[2] = VECTOR3(1, 1, 0);
  kind.fTimeBetweenColors = 1.0f;
  CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
  // Steps of 0.125 have no rounding in binary. Half a second in, the colour is halfway from the
  // first to the second; at 1.5 s it is halfway from the second to the third, with x already full.
  RunFor(m, 0.5f, 0.125f);
  EXPECT_NEAR(p->vColor.x, 0.5f, 1e-5f);
  RunFor(m, 1.0f, 0.125f);
  EXPECT_NEAR(p->vColor.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p->vColor.y, 0.5f, 1e-5f);
  RunFor(m, 3.0f, 0.125f);
  // A next colour of -1 marks the end of the list, after which the colour is held. The wide
  // tolerance below leaves room for a last fade that ends up to one step of 0.125 short.
  EXPECT_EQ(p->iNextColor, -1);
  EXPECT_NEAR(p->vColor.y, 1.0f, 0.15f);
  const VECTOR3 held = p->vColor;
  RunFor(m, 1.0f, 0.125f);
  EXPECT_EQ(p->vColor, held);

  // A list of one never changes.
  kind.vColors[1] = VECTOR3(-1, -1, -1);
  // The third entry still holds a colour, but the negative second one ends the list before it, so
  // this particle has nothing to fade to.
  CLP_MANAGER m2(1);
  CLP_PARTICLE* q = m2.Spawn(kind, VECTOR3(), 1);
  RunFor(m2, 3.0f, 0.125f);
  EXPECT_EQ(q->vColor, VECTOR3(0, 0, 0));
}

// A full list of ten colours, going round, from every start colour: the cycle
// never names an entry past the tenth.
TEST_F(ParticleTest, ColourCycleOfTenStaysInsideTheList) {
  CLP_TYPE kind;
  kind.bColorShift = 1;
  kind.bColorCircle = 1;
  kind.bStartOnRandomColor = 1;
  kind.fTimeBetweenColors = 0.1f;
  for (int i = 0; i < CLP_NUMCOLORS; ++i) kind.vColors[i] = VECTOR3(i / 10.0f, 0, 0);
  CLP_MANAGER m(40);
  m.Spawn(kind, VECTOR3(), 40);
  // At 0.1 s a colour, the ten colours go round in about a second. These ten seconds therefore
  // take the particles through the wrap from last to first again and again.
  for (int f = 0; f < 600; ++f) {
    m.Move(1.0f / 60);
    for (CLP_PARTICLE* p : Active(m)) {
      ASSERT_GE(p->iCurColor, 0);
      ASSERT_LT(p->iCurColor, CLP_NUMCOLORS);
      ASSERT_LT(p->iNextColor, CLP_NUMCOLORS);
      ASSERT_GE(p->vColor.x, 0.0f);
      // The entries run from 0 to 0.9, and a fade between two of them stays within that range; a
      // value outside it would mean a colour taken from elsewhere.
      ASSERT_LE(p->vColor.x, 0.9f + 1e-5f);
    }
  }
}

TEST_F(ParticleTest, SplinesStartAtZeroOffsetAndStayFinite) {
  // The curve runs from the second point to the third as its first argument goes from 0 to 1,
  // whatever the tension. The outer two points bend it but are not reached. The start is met
  // exactly, the end within rounding.
  VECTOR3 p4[4] = {VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 1, 0), VECTOR3(3, 1, 0)};
  for (float tension : {-0.5f, 0.0f, 0.5f}) {
    EXPECT_EQ(CalculateCSPosParticle(0, tension, p4), p4[1]);
    const VECTOR3 end = CalculateCSPosParticle(1, tension, p4);
    EXPECT_NEAR((end - p4[2]).Length(), 0.0f, 1e-5f);
  }
  CLP_MANAGER m(5);
  CLP_TYPE kind;
  kind.bUseSplines = 1;
  kind.vSplineRandomLimit = VECTOR3(10, 10, 10);
  kind.fTimeBetweenSplinePoints = 0.3f;
  m.Spawn(kind, VECTOR3(), 5);
  // Three seconds at 0.3 s a point pass about ten spline points, so the change from one stretch of
  // the curve to the next is tried as well.
  RunFor(m, 3.0f);
  for (CLP_PARTICLE* p : Active(m)) {
    EXPECT_TRUE(Finite(p->vPosition));
    EXPECT_EQ(p->vPosition, p->vLastSplinePos);  // no velocity: the spline is all of it
  }
}

// ---- callbacks and pause ----

int gCalls = 0;
// A plain function that carries no state of its own, so it counts in a global which the test sets
// to zero first. On the third call it kills the particle from inside Move, which must cope with
// the particle leaving the active list while it is being stepped.
void CountingCallback(CLP_PARTICLE* p, float dt) {
  ++gCalls;
  if (gCalls == 3) p->Kill();
}

TEST_F(ParticleTest, CallbackReplacesTheStepAndMayKill) {
  CLP_MANAGER m(2);
  CLP_TYPE kind;
  kind.Callback = CountingCallback;
  kind.vStartBaseVel = VECTOR3(1, 0, 0);
  kind.fAlphaSpeed = -100;  // would kill at once under the standard step
  CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
  gCalls = 0;
  m.Move(0.1f);
  m.Move(0.1f);
  EXPECT_EQ(gCalls, 2);
  EXPECT_EQ(p->vPosition.x, 0.0f);
  EXPECT_FALSE(p->bKilled);
  m.Move(0.1f);
  EXPECT_TRUE(p->bKilled);
  // A dead particle gets no further callback, so the count stays at three.
  m.Move(0.1f);
  EXPECT_EQ(gCalls, 3);
}

TEST_F(ParticleTest, PausedExactlyStopsTheStep) {
  CL_GAMEINFO info{kGameInfoDefaultsOnly};
  CL_GameInfo = &info;
  CLP_MANAGER m(1);
  CLP_TYPE kind;
  kind.vStartBaseVel = VECTOR3(1, 0, 0);
  CLP_PARTICLE* p = m.Spawn(kind, VECTOR3(), 1);
  // The step stops when the flags equal this value exactly. With the memory card flag added below
  // the particle moves again, so a test of the single bit would not do.
  info.PauseFlags = PAUSEMODE_PAUSED;
  m.Move(1);
  EXPECT_EQ(p->vPosition.x, 0.0f);
  info.PauseFlags = PAUSEMODE_PAUSED | PAUSEMODE_MEMCARD;
  m.Move(1);
  EXPECT_EQ(p->vPosition.x, 1.0f);
  // The global points at a local variable and must be cleared before that goes out of scope, or
  // later tests would read a dead object.
  CL_GameInfo = nullptr;
}

// ---- emitters ----

int ActiveCount(CLP_EMITTER& e) { return static_cast<int>(Active(*e.pManager).size()); }

// Time left over after an emission carries on into the next frame. With delay 0.5 and frames of 1
// s, the first frame emits once and keeps 0.5, which is not past the delay; the second starts from
// 1.5, emits twice and keeps 0.5 again, giving 1, 3, 5.
TEST_F(ParticleTest, EmitterRateOverScriptedFrames) {
  struct CASE {
    float delay, dt;
    std::vector<int> countsAfterEachFrame;
  };
  const CASE cases[] = {
      {1.0f, 0.25f, {0, 0, 0, 0, 1, 1, 1, 1, 2}},  // strictly past the delay
      {0.5f, 1.0f, {1, 3, 5}},                      // a long frame makes several
      {0.25f, 0.125f, {0, 0, 1, 1, 2, 2}},
  };
  for (const CASE& c : cases) {
    CLP_EMITTER e;
    e.MakeNewPool(100);
    e.Setup(CLP_TYPE(), VECTOR3(), c.delay);
    std::vector<int> got;
    for (size_t i = 0; i < c.countsAfterEachFrame.size(); ++i) {
      e.Move(c.dt);
      got.push_back(ActiveCount(e));
    }
    EXPECT_EQ(got, c.countsAfterEachFrame) << "delay " << c.delay;
  }
}

TEST_F(ParticleTest, EmitterSpawnsAtItsOffsetAndActivationRestartsTheTimer) {
  CLP_EMITTER e;
  e.MakeNewPool(10);
  e.Setup(CLP_TYPE(), VECTOR3(0, 0, 3), 1.0f);
  // The value the timer takes when the emitter goes from inactive to active. From 0.75 a further
  // 0.5 s reaches 1.25, past the delay of 1, so one particle comes out; from zero there would be
  // none.
  e.fEmitDelayStart = 0.75f;
  e.Move(0.5f);
  e.SetActive(1);  // already active: the timer stays
  EXPECT_EQ(e.fTimer, 0.5f);
  e.SetActive(0);
  e.Move(5.0f);  // inactive: nothing
  EXPECT_EQ(ActiveCount(e), 0);
  e.SetActive(1);
  EXPECT_EQ(e.fTimer, 0.75f);
  e.Move(0.5f);
  ASSERT_EQ(ActiveCount(e), 1);
  EXPECT_EQ(e.pManager->pHeadActive->vPosition, VECTOR3(0, 0, 3));
}

// An emitter whose delay is 0 (the burst presets) or whose random change can
// make an interval non-positive still comes back from Move.
TEST_F(ParticleTest, EmitterWithoutAPositiveIntervalReturns) {
  struct CASE {
    float delay, random;
    bool emits;
  };
  // An interval of zero or less emits nothing. Taking such an interval off the timer again and
  // again would not bring it below the delay, so Move could loop for ever. The third case has a
  // positive delay whose random change can cross zero, and it must still emit within the second.
  for (CASE c : {CASE{0.0f, 0.0f, false}, CASE{-1.0f, 0.0f, false}, CASE{0.1f, 0.5f, true}}) {
    CLP_EMITTER e;
    e.MakeNewPool(1000);
    e.Setup(CLP_TYPE(), VECTOR3(), c.delay);
    e.fEmitDelayRandom = c.random;
    for (int i = 0; i < 60; ++i) e.Move(1.0f / 60);
    EXPECT_EQ(ActiveCount(e) > 0, c.emits) << c.delay;
  }
}

TEST_F(ParticleTest, ChangingAnEmittersPoolReturnsItsParticlesFirst) {
  // Declared before the emitter and so destroyed after it: the emitter's particles can still go
  // back to this pool when the emitter ends.
  CLP_POOL shared(5);
  CLP_EMITTER e;
  e.MakeNewPool(4);
  e.Setup(CLP_TYPE(), VECTOR3(), 0.1f);
  // Three and a half intervals, which gives three particles and keeps well clear of the edges
  // where rounding could decide.
  e.Move(0.35f);
  EXPECT_EQ(ActiveCount(e), 3);
  e.UsePool(&shared);
  EXPECT_EQ(ActiveCount(e), 0);
  e.Move(0.2f);
  // Any particle alive now must come from the new pool. The count itself is left open; what
  // matters is that pool and emitter agree on it.
  EXPECT_EQ(shared.iNumActive, ActiveCount(e));
  e.pManager->KillAll();
  EXPECT_EQ(ptest::FreeCount(shared), 5);
}

// ---- drawing ----

class ParticleDrawTest : public ParticleTest {
 protected:
  // Both stacks are emptied first, so a draw takes over no transform or colour from an earlier one
  // and its records can be compared exactly.
  void Draw(JUX::NODE& n) {
    JUX::gTransformStack->MakeEmpty();
    JUX::gColorStack->MakeEmpty();
    n.Render(0);
  }
};

TEST_F(ParticleDrawTest, EachLiveParticleDrawsTheModelWithItsTransformAndColour) {
  // The kind holds a bare pointer to the model, so the model is declared before the manager and
  // outlives it.
  auto probe = std::make_unique<ptest::ProbeModel>();
  CLP_MANAGER m(4);
  m.Transform.SetTranslation(100, 0, 0);
  CLP_TYPE kind;
  kind.pModel = probe.get();
  kind.bColorShift = 1;
  kind.vColors[0] = VECTOR3(0.25f, 0.5f, 0.75f);
  kind.fAlphaStart = 0.5f;
  kind.fScaleStart = 2.0f;
  kind.fZSortBias = 7.0f;
  m.Spawn(kind, VECTOR3(1, 2, 3), 1);
  // The same kind is changed and spawned again. The first particle must keep its scale of 2 and
  // its colour, as the records below check.
  kind.fScaleStart = -1.0f;  // drawn at the smallest scale
  kind.bKillOnBadScale = 0;
  kind.bColorShift = 0;
  m.Spawn(kind, VECTOR3(4, 5, 6), 1);
  kind.SpawnBehaviour = CLP_DELAYED;  // waiting: not drawn
  kind.fSpawnDelayMin = 1.0f;
  m.Spawn(kind, VECTOR3(), 1);

  JUX::gColorStack->MakeEmpty();
  JUX::gColorStack->Push(JUX::VECTOR4(0, 0, 0, 0));  // a fade above the manager is ignored
  JUX::gTransformStack->MakeEmpty();
  m.Render(0);
  ASSERT_EQ(probe->draws.size(), 2u);
  // Newest first: the small white one, then the coloured one.
  EXPECT_EQ(probe->draws[0].m.GetTranslation(), VECTOR3(104, 5, 6));
  // A negative scale would turn the model inside out; the draw uses 0.005 in its place.
  EXPECT_FLOAT_EQ(probe->draws[0].m(0, 0), 0.005f);
  EXPECT_EQ(probe->draws[0].colour, JUX::VECTOR4(1, 1, 1, 0.5f));
  EXPECT_EQ(probe->draws[1].m.GetTranslation(), VECTOR3(101, 2, 3));
  EXPECT_FLOAT_EQ(probe->draws[1].m(0, 0), 2.0f);
  EXPECT_EQ(probe->draws[1].colour, JUX::VECTOR4(0.25f, 0.5f, 0.75f, 0.5f));
  EXPECT_EQ(probe->ZSortBias, 7.0f);
  EXPECT_EQ(m.GetWorldTransform()->GetTranslation(), VECTOR3(100, 0, 0));
  // Rendering must take back whatever it pushed: the transform stack is left with its base entry,
  // the colour stack with its base and the colour pushed above.
  EXPECT_EQ(JUX::gTransformStack->GetCount(), 1);
  EXPECT_EQ(JUX::gColorStack->GetCount(), 2);
}

TEST_F(ParticleDrawTest, CheapBillboardTurnsTheModelToTheCamera) {
  auto probe = std::make_unique<ptest::ProbeModel>();
  probe->SetNodeFlags(JUX::NODEFLAG_BILLBOARD);
  JUX::CAMERA cam;
  cam.Position = VECTOR3(0, 0, 0);
  cam.LookVector = VECTOR3(1, 0, 0);  // looking along +X
  JUX::VIEWPORT vp(-1, 1, 1, -1, 1, 1000, 60, JUX::VIEWPORT_ENABLED, 0.75f);
  vp.Camera = &cam;
  JUX::gCurrentRenderingViewport = &vp;

  CLP_MANAGER m(1);
  CLP_TYPE kind;
  kind.pModel = probe.get();
  m.Spawn(kind, VECTOR3(5, 6, 7), 1);
  Draw(m);
  ASSERT_EQ(probe->draws.size(), 1u);
  const JUX::MATRIX& w = probe->draws[0].m;
  EXPECT_EQ(w.GetTranslation(), VECTOR3(5, 6, 7));
  // The model's +Y runs along the view direction; the flag is off while it draws and back after.
  EXPECT_NEAR(w(1, 0), 1.0f, 1e-5f);
  EXPECT_EQ(probe->draws[0].flags & JUX::NODEFLAG_BILLBOARD, 0u);
  EXPECT_NE(probe->GetNodeFlags() & JUX::NODEFLAG_BILLBOARD, 0u);
  // The viewport is local to this test, so the global must not keep pointing at it.
  JUX::gCurrentRenderingViewport = nullptr;
}

TEST_F(ParticleDrawTest, TurnedParticlesDrawWithTheMatricesOfTheirAnglesFrameAfterFrame) {
  // Still and spinning particles, turned about one, two or three axes, angles
  // of either sign and a negative zero: each frame's matrix is, to the bit,
  // the one the matrix's own turns give for the angles of that frame.
  auto probe = std::make_unique<ptest::ProbeModel>();
  CLP_MANAGER m(8);
  m.Transform.SetTranslation(10, -20, 30);
  const struct {
    VECTOR3 rot, spin;
    int cheap;
  } kinds[] = {
      {{0.3f, -1.2f, 2.5f}, {0, 0, 0}, 0},      {{0, 0.7f, 0}, {0, 3.0f, 0}, 0},
      {{-0.0f, 0, -2.9f}, {1.5f, 0, -0.25f}, 0}, {{4.0f, 5.0f, -6.0f}, {-2, 7, 0}, 0},
      {{0.1f, 0.2f, 0.3f}, {0, 0, 9.0f}, 1},     {{100.0f, 0, 0}, {0, 0, 0}, 1},
  };
  probe->SetNodeFlags(JUX::NODEFLAG_BILLBOARD);  // the cheap ones turn apart from their scale
  for (const auto& k : kinds) {
    CLP_TYPE kind;
    kind.pModel = probe.get();
    kind.vStartBaseRot = k.rot;
    kind.vStartBaseSpin = k.spin;
    kind.fScaleStart = 1.5f;
    kind.fScaleSpeed = 0.5f;
    kind.bUseCheapBillboard = k.cheap;
    kind.vStartBaseVel = VECTOR3(1, 2, 3);
    m.Spawn(kind, VECTOR3(1, 2, 3), 1);
  }
  for (int frame = 0; frame < 4; ++frame) {
    probe->draws.clear();
    Draw(m);
    const std::vector<CLP_PARTICLE*> live = ptest::Active(m);
    // Drawing follows the active list, so draw i belongs to live particle i; the comparison below
    // relies on this.
    ASSERT_EQ(probe->draws.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
      const CLP_PARTICLE& p = *live[i];
      JUX::MATRIX M = JUX::MATRIX::Identity();
      M.Scale(p.vScale);
      JUX::MATRIX R = JUX::MATRIX::Identity();
      // A cheap billboard keeps its turn in a matrix of its own, apart from scale and position,
      // because the billboard's turn comes between the two. The others turn in the same matrix,
      // after the scale and before the move.
      JUX::MATRIX& rot = p.Type.bUseCheapBillboard ? R : M;
      rot.RotateX(p.vRotation.x);
      rot.RotateY(p.vRotation.y);
      rot.RotateZ(p.vRotation.z);
      M.Translate(p.vPosition);
      JUX::gTransformStack->MakeEmpty();
      // The pushes must come in this order and grouping: rounding in float products depends on
      // both, and the results are compared bit by bit.
      JUX::gTransformStack->PushMultiply(m.Transform);
      JUX::gTransformStack->PushMultiply(M);
      if (p.Type.bUseCheapBillboard) {
        JUX::gTransformStack->PushMultiply(JUX::MATRIX::Identity());  // no camera: the billboard's turn is none
        JUX::gTransformStack->PushMultiply(R);
      }
      const JUX::MATRIX& want = *JUX::gTransformStack->Top();
      EXPECT_EQ(std::memcmp(&probe->draws[i].m, &want, sizeof want), 0) << "frame " << frame << ", particle " << i;
    }
    // The step comes after the comparison, so the first frame checks the particles as they were
    // spawned and the later ones their changed angles, sizes and positions.
    m.Move(1.0f / 60.0f);
  }
}

TEST_F(ParticleDrawTest, SlidingTexturesShowTheirTimersAndStillOnesOfTheSameModelNone) {
  // One model shared by kinds that slide along x, along y and through their
  // frames, and by one that does not: each draw sees the identity moved by the
  // timers its kind runs, whatever the particle drawn before it left there.
  auto probe = std::make_unique<ptest::ProbeModel>();
  CLP_MANAGER m(4);
  const struct {
    float sx, sy, avi;
  } kinds[] = {{0, 0, 0}, {0.5f, 0, 0}, {0, -0.75f, 0}, {0.25f, 0.5f, 2.0f}};
  for (const auto& k : kinds) {
    CLP_TYPE kind;
    kind.pModel = probe.get();
    kind.fTextureSlideSpeedX = k.sx;
    kind.fTextureSlideSpeedY = k.sy;
    kind.fAVISpeed = k.avi;
    m.Spawn(kind, VECTOR3(), 1);
  }
  for (int frame = 0; frame < 3; ++frame) {
    m.Move(0.3f);
    // Without this the records of earlier frames would stay in front and the indices would no
    // longer match the live list.
    probe->draws.clear();
    Draw(m);
    const std::vector<CLP_PARTICLE*> live = ptest::Active(m);
    ASSERT_EQ(probe->draws.size(), 4u);
    for (size_t i = 0; i < live.size(); ++i) {
      const CLP_PARTICLE& p = *live[i];
      JUX::MATRIX want = JUX::MATRIX::Identity();
      // The two slides show as the x and y parts of the translation and the frame timer as the z
      // part. A speed of zero demands a zero there, whatever the timer holds.
      want.SetTranslation(p.Type.fTextureSlideSpeedX != 0.0f ? p.fTextureTimeX : 0.0f,
                          p.Type.fTextureSlideSpeedY != 0.0f ? p.fTextureTimeY : 0.0f,
                          p.Type.fAVISpeed != 0.0f ? p.fAVITime : 0.0f);
      EXPECT_EQ(std::memcmp(&probe->draws[i].texture, &want, sizeof want), 0) << "frame " << frame << ", particle " << i;
    }
  }
  // The sliding ones have moved off the identity by now.
  EXPECT_NE(probe->draws[0].texture(3, 0) + probe->draws[0].texture(3, 1), 0.0f);
}

TEST_F(ParticleDrawTest, InactiveEmitterDrawsNothing) {
  auto probe = std::make_unique<ptest::ProbeModel>();
  CLP_EMITTER e;
  e.MakeNewPool(4);
  CLP_TYPE kind;
  kind.pModel = probe.get();
  e.Setup(kind, VECTOR3(), 0.1f);
  e.Transform.SetTranslation(0, 0, 50);
  // Two and a half intervals give two particles, both at the emitter's own origin, so their drawn
  // position is the emitter's translation alone.
  e.Move(0.25f);
  Draw(e);
  ASSERT_EQ(probe->draws.size(), 2u);
  EXPECT_EQ(probe->draws[0].m.GetTranslation(), VECTOR3(0, 0, 50));
  e.SetActive(0);
  Draw(e);
  // The records are not cleared in between, so a count still at two means the second Draw added
  // none.
  EXPECT_EQ(probe->draws.size(), 2u);
}

}  // namespace
