// Zureruzu Rude played headless: four computers shoot asteroids to the end
// of the clock with the same scores twice; a person flies, aims, fires and
// launches a missile by the pad script; and, laid out by hand, the points of
// a broken asteroid, the hits a shot needs, a missile crossing from its
// launcher's scene into the leader's, the power-ups' spawn point and a ship
// whose model lacks its named nodes.
#include <cmath>
#include <cstdio>

#include "MG10/Asteroid.h"
#include "MG10/Dude.h"
#include "MG10/Laser.h"
#include "MG10/MiniMain.h"
#include "MG10/Missile.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG10;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG10Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME10, 0xF);
    MINIGAME* mg = Game();
    return mg && mg->pDude[0] && mg->pDude[3] ? mg : nullptr;
  }
  // Every asteroid of the player far out of the way.
  static void ClearAsteroids(MINIGAME* mg, int p) {
    for (ASTEROID* a : mg->pAsteroid[p]) a->vPosition = JUX::VECTOR3(5000, 5000, 5000);
  }
  static int ChildOf(JUX::NODE* parent, JUX::NODE* node) {
    for (JUX::NODE* c = parent->Child(); c; c = c->Sibling())
      if (c == node) return 1;
    return 0;
  }
};

TEST_F(MG10Test, FourComputersShootTheClockOutWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME10, 70);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
  EXPECT_NEAR(a.playFrames, 62 * 60, 3);
  std::printf("mg10: scores %d %d %d %d\n", a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME10, 70);
  EXPECT_EQ(a.scores, b.scores);
}

TEST_F(MG10Test, ABrokenAsteroidIsWorthMoreTheNearerItIs) {
  struct Case {
    float y;
    int points;
  } cases[] = {{801, 9}, {800, 10}, {400, 17}, {0, 25}, {-146, 27}};
  for (const Case& c : cases) EXPECT_EQ(ASTEROID::Points(c.y), c.points) << c.y;
}

// A normal shot needs two hits (the first only flashes the asteroid); a
// double-power shot breaks it at once; a shot stops at the first asteroid
// it touches.
TEST_F(MG10Test, TwoNormalHitsOrOneDoublePowerShotBreakAnAsteroid) {
  struct Case {
    const char* name;
    int doublePower, hitsBefore;
    int broken;
  } cases[] = {{"first normal hit", 0, 0, 0}, {"second normal hit", 0, 1, 1}, {"double power", 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    ClearAsteroids(mg, 0);
    ASTEROID* rock = mg->pAsteroid[0][3];
    rock->vPosition = JUX::VECTOR3(0, 200, 0);
    rock->fScale = 0.5f;
    rock->iHitCount = c.hitsBefore;
    LASER* shot = mg->pLaser[0][0];
    shot->Fire(JUX::VECTOR3(0, 140, 0), JUX::VECTOR3(0, 1, 0), JUX::VECTOR3(), c.doublePower);
    for (int f = 0; f < 10 && shot->eState == LA_SHOT; ++f) shot->Move(kDt);
    EXPECT_EQ(shot->eState, LA_NULL) << "the shot is spent on the hit";
    if (c.broken) {
      EXPECT_EQ(mg->GetScore(0), ASTEROID::Points(200));
      EXPECT_EQ(rock->iHitCount, 0) << "started over";
      EXPECT_GT(rock->vPosition.y, 700.0f);
    } else {
      EXPECT_EQ(mg->GetScore(0), 0);
      EXPECT_EQ(rock->iHitCount, 1);
    }
    gi->ShutdownMinigame();
  }
}

// A missile launched by player 1 flies out of its scene and, 2,200 ahead,
// moves into the leader's scene 2,200 ahead of the leader's ship, comes at
// it and jams its lasers for three seconds. The leader's own missile comes
// back at the leader.
TEST_F(MG10Test, AMissileCrossesIntoTheLeadersSceneAndJamsItsLasers) {
  struct Case {
    int launcher, leader;
  } cases[] = {{1, 2}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "launcher " << c.launcher << ", leader " << c.leader);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    mg->AddScore(c.leader, 50);
    for (int p = 0; p < 4; ++p) ClearAsteroids(mg, p);
    MISSILE* m = mg->pMissile[0];
    DUDE* target = mg->pDude[c.leader];
    target->vPosition = JUX::VECTOR3(40, 0, -20);
    int crossedAt = -1, hitAt = -1;
    PlayToDone(15.0f, [&](int f) {
      for (int p = 0; p < 4; ++p) ClearAsteroids(mg, p);
      if (f == 0) {
        m->Spawn(JUX::VECTOR3(0, 0, 0), c.launcher);
        m->Fire(JUX::VECTOR3(0, 0, 0));
      }
      if (crossedAt < 0 && m->eState == MS_IN) {
        crossedAt = f;
        EXPECT_EQ(m->iViewport, c.leader);
        EXPECT_TRUE(ChildOf(mg->pRoots[c.leader], m));
        if (c.launcher != c.leader) {
          EXPECT_FALSE(ChildOf(mg->pRoots[c.launcher], m));
        }
        EXPECT_LE(std::fabs(m->vPosition.x - 40), 50.0f);
        EXPECT_LE(std::fabs(m->vPosition.z + 20), 50.0f);
        EXPECT_GT(m->vPosition.y, 2000.0f);
      }
      if (hitAt < 0 && target->fLaserCooldownTimer > 0.0f) hitAt = f;
      if (hitAt >= 0 && f == hitAt + 10) pMinigame->eState = MGB_STATE_DONE;
      target->vPosition = JUX::VECTOR3(40, 0, -20);
      target->vVelocity = JUX::VECTOR3();
    });
    ASSERT_GE(crossedAt, 0);
    ASSERT_GT(hitAt, crossedAt);
    EXPECT_EQ(m->eState, MS_NULL);
    EXPECT_EQ(target->fLaserHeat, 1.0f) << "jammed";
    EXPECT_EQ(target->bMissileHoming, 0) << "the warning is over";
    gi->ShutdownMinigame();
  }
}

// The leader and a player carrying a missile get no missile power-up; the
// others do, while the pool lasts.
TEST_F(MG10Test, MissilePowerUpsGoOnlyToPlayersNotLeadingAndNotCarryingOne) {
  struct Case {
    const char* name;
    int leads, carries, poolFree;
    int handed;
  } cases[] = {{"behind", 0, 0, 1, 1}, {"leading", 1, 0, 1, 0}, {"carrying", 0, 1, 1, 0}, {"pool used up", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    ClearAsteroids(mg, 1);
    mg->AddScore(c.leads ? 1 : 0, 10);
    mg->pDude[1]->bHasMissile = c.carries;
    if (!c.poolFree)
      for (MISSILE* m : mg->pMissile) m->eState = MS_MOUNTED;
    mg->fPowerupTimers[1][1] = 0.001f;
    mg->fPowerupTimers[1][0] = 100.0f;
    int handed = 0;
    PlayToDone(0.1f, [&](int) {
      ClearAsteroids(mg, 1);
      for (MISSILE* m : mg->pMissile) handed |= m->eState == MS_POWERUP && m->iViewport == 1;
    });
    for (MISSILE* m : mg->pMissile) handed |= m->eState == MS_POWERUP && m->iViewport == 1;
    EXPECT_EQ(handed, c.handed);
    EXPECT_GE(mg->fPowerupTimers[1][1], 6.5f) << "re-armed in every case";
    gi->ShutdownMinigame();
  }
}

// The spawn point keeps 30 from every asteroid; with an asteroid on each
// point the search would draw, it gives up after its draws instead of
// drawing for ever, and the power-up is skipped.
TEST_F(MG10Test, APowerUpsSpawnPointKeepsClearOfAsteroidsAndTheSearchEnds) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ClearAsteroids(mg, 0);
  const JUX::VECTOR3 ship = mg->pDude[0]->vPosition;
  JUX::VECTOR3 p;
  ASSERT_EQ(mg->PowerupSpawnPoint(0, &p), 1);
  EXPECT_EQ(p.y, ship.y + 1000.0f);
  // Twenty asteroids in a line across the middle of the draw.
  for (int k = 0; k < kAsteroids; ++k) mg->pAsteroid[0][k]->vPosition = ship + JUX::VECTOR3(-250 + 26.3f * k, 1000, 0);
  for (int n = 0; n < 50; ++n) {
    if (!mg->PowerupSpawnPoint(0, &p)) continue;
    for (const ASTEROID* a : mg->pAsteroid[0]) EXPECT_GE((p - a->vPosition).Length2(), 900.0f);
  }
  // An asteroid on each of the points the next search will draw.
  static_assert(MINIGAME::kSpawnDraws <= kAsteroids, "one asteroid per draw");
  JUX::RandomInit(99);
  for (int k = 0; k < MINIGAME::kSpawnDraws; ++k) {
    const float x = JUX::RandomFS(250.0f), z = JUX::RandomFS(150.0f);
    mg->pAsteroid[0][k]->vPosition = ship + JUX::VECTOR3(x, 1000, z);
  }
  JUX::RandomInit(99);
  EXPECT_EQ(mg->PowerupSpawnPoint(0, &p), 0);
}

// A ship whose model has none of the named nodes flies, fires, takes hits
// and wears the double laser without reading them.
TEST_F(MG10Test, AShipWithoutItsNamedNodesStillPlays) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* bare = new DUDE(0, nullptr);
  *mg->pRoots[0] += bare;
  mg->pDude[0]->SetRender(0);
  mg->pDude[0] = bare;
  mg->bPlayerIsHuman[0] = 0;
  bare->StartDoubleLaser();
  bare->AsteroidHit(JUX::VECTOR3(10, 10, 0));
  bare->MissileHit(JUX::VECTOR3(-10, 10, 0));
  mg->pMissile[0]->Spawn(JUX::VECTOR3(0, 100, 0), 0);
  const testsupport::MinigameOutcome o = PlayToDone(4.0f);
  EXPECT_FALSE(o.done);
  EXPECT_LE(bare->fLaserCooldownTimer, 0.0f) << "the jam ran out";
}

// A person at pad 0 flies into a missile power-up, which swings onto the
// ship's mount, then steers the aim onto the locked reticle holding A, and
// launches the missile with B.
TEST_F(MG10Test, APersonFliesAimsFiresAndLaunchesAMissile) {
  Begin(MINIGAME10, 0x1);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* ship = mg->pDude[0];
  MISSILE* m = mg->pMissile[29];
  int mountedAt = -1, launchedAt = -1, movedX = 0;
  const testsupport::MinigameOutcome o = PlayToDone(20.0f, [&](int f) {
    if (f == 0) m->Spawn(JUX::VECTOR3(0, 300, 0), 0);
    if (mountedAt < 0 && ship->bHasMissile) mountedAt = f;
    if (launchedAt < 0 && m->eState == MS_TAKEOFF) launchedAt = f;
    // First into the missile's way, then the aim onto the locked reticle.
    const JUX::VECTOR3 aim = ship->pCursor->Transform.GetTranslation();
    const JUX::VECTOR3 d = mountedAt < 0 ? m->vPosition - MGB_WorldPosition(ship->pCenter)
                                         : ship->pTargetCursors[ship->iAITarget]->Transform.GetTranslation() - aim;
    const int x = d.x > 2 ? 80 : (d.x < -2 ? -80 : 0);
    const int y = d.z > 2 ? -80 : (d.z < -2 ? 80 : 0);  // the stick's up dives
    movedX |= std::fabs(ship->vVelocity.x) > 10.0f;
    const u16 b = ship->bHasMissile && f % 8 == 0 ? PAD_BUTTON_B : 0;
    Hold(0, PadState(static_cast<u16>(PAD_BUTTON_A | b), x, y));
  });
  ASSERT_GE(mountedAt, 0);
  EXPECT_GT(launchedAt, mountedAt);
  EXPECT_TRUE(movedX) << "the stick flies the ship";
  EXPECT_GT(o.scores[0], 0) << "the shots broke asteroids";
  std::printf("mg10 person: scores %d %d %d %d\n", o.scores[0], o.scores[1], o.scores[2], o.scores[3]);
}

}  // namespace
