// Rizir Avir played headless: four computers to the clock with the same
// scores twice; a person's aim, pull, release and refill by the pad script;
// the paint-hit scoring; the computer's choice of target and its line of
// sight past props and walls; buckets coming back.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG09/Dude.h"
#include "MG09/MiniMain.h"
#include "MG09/PowerUp.h"
#include "MG09/Shots.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG09;
using testsupport::PadState;

class MG09Test : public testsupport::MinigamePlayTest {
 protected:
  static void Place(DUDE* d, JUX::VECTOR3 at, float heading) {
    d->vPosition = d->vNewPos = at;
    d->vRotation = JUX::VECTOR3(0, 0, heading);
    d->Transform.SetRotation(d->vRotation);
    d->Transform.SetTranslation(at);
  }
  // Everybody out of the way in the corners, player p at `at` facing +y.
  static void Clear(MINIGAME* mg) {
    const JUX::VECTOR3 corners[4] = {JUX::VECTOR3(-200, 200, 0), JUX::VECTOR3(-200, -200, 0),
                                     JUX::VECTOR3(200, -200, 0), JUX::VECTOR3(200, 200, 0)};
    for (int p = 0; p < 4; ++p) Place(mg->pDude[p], corners[p], 0);
  }
  // A ball of `shooter` launched at `launch`, now at `at` with velocity v.
  static CLP_PARTICLE* Ball(MINIGAME* mg, int shooter, JUX::VECTOR3 launch, JUX::VECTOR3 at, JUX::VECTOR3 v) {
    CLP_TYPE& k = ParTypes[PAINTBALL];
    k.vStartBaseVel = v;
    CLP_PARTICLE* p = mg->pParticles[0]->Spawn(k, at, 1);
    if (!p) return nullptr;
    p->iFlags[0] = shooter;
    p->fFlags[0] = launch.x;
    p->fFlags[1] = launch.y;
    p->vAccel = JUX::VECTOR3(0, 0, 0);  // a straight flight for the test
    return p;
  }
};

TEST_F(MG09Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int shots[2] = {}, refills[2] = {};
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME09);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int ammo[4];
    for (int p = 0; p < 4; ++p) ammo[p] = mg->pDude[p]->iAmmo;
    runs[r] = PlayToDone(130, [&](int) {
      for (int p = 0; p < 4; ++p) {
        const int a = mg->pDude[p]->iAmmo;
        shots[r] += a < ammo[p];
        refills[r] += a > ammo[p];
        ammo[p] = a;
      }
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.front(), MGB_STATE_LOADED);
  EXPECT_EQ(a.states[1], MGB_STATE_PLAYING);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 120 * 60) << "it ends by its clock";
  std::printf("mg09: %d shots, %d refills, scores %d %d %d %d\n", shots[0], refills[0], a.scores[0], a.scores[1],
              a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GT(refills[0], 0);
  EXPECT_EQ(a.scores, runs[1].scores);
  EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(MG09Test, APaintHitScoresByTheLengthOfTheShot) {
  struct Case {
    float distance;
    int points;
  } cases[] = {{0, 25}, {28, 25}, {36, 26}, {102.8f, 35}, {121.5f, 37}, {214, 49}, {215, 50}, {600, 50}};
  for (const Case& c : cases) EXPECT_EQ(PaintHitScore(c.distance), c.points) << c.distance;
}

// A ball near a player's body scores for the shooter whatever its height;
// every player in reach that frame is hit; a ball stopped by a prop scores
// nothing; the shooter is never hit by his own ball.
TEST_F(MG09Test, ABallHitsEveryPlayerWithinReachAndNoneBehindAProp) {
  Begin(MINIGAME09);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  Clear(mg);
  const float dt = 1.0f / 60.0f;
  // Player 1 at 100 from the launch, the ball 12.9 to his side and high up.
  Place(mg->pDude[1], JUX::VECTOR3(120, 100, 0), 0);
  int before = mg->GetScore(0);
  CLP_PARTICLE* b = Ball(mg, 0, JUX::VECTOR3(120, 0, 0), JUX::VECTOR3(132.9f, 100, 40), JUX::VECTOR3(0, 1, 0));
  ASSERT_NE(b, nullptr);
  Callback_SPLAT_CONTROL(b, dt);
  const int points = PaintHitScore(std::sqrt(12.9f * 12.9f + 100.0f * 100.0f + 40.0f * 40.0f));
  EXPECT_EQ(mg->GetScore(0) - before, points);
  EXPECT_TRUE(b->bKilled);
  EXPECT_EQ(mg->pDude[1]->pAnim->iCurTrack, ANIM_DUDE_HIT);
  EXPECT_FLOAT_EQ(mg->fHitScreenTimer[1], 1.0f) << "the victim's overlay shows";
  // 13.1 to the side is a miss; the shooter's own place never counts.
  before = mg->GetScore(2);
  Place(mg->pDude[2], JUX::VECTOR3(120, 60, 0), 0);
  b = Ball(mg, 2, JUX::VECTOR3(120, 0, 0), JUX::VECTOR3(133.1f, 100, 10), JUX::VECTOR3(0, 1, 0));
  Callback_SPLAT_CONTROL(b, dt);
  EXPECT_FALSE(b->bKilled);
  b->Kill();
  // Two players side by side: one ball, two hits.
  Place(mg->pDude[2], JUX::VECTOR3(130, 100, 0), 0);
  before = mg->GetScore(3);
  b = Ball(mg, 3, JUX::VECTOR3(125, 30, 0), JUX::VECTOR3(125, 100, 10), JUX::VECTOR3(0, 1, 0));
  Callback_SPLAT_CONTROL(b, dt);
  EXPECT_EQ(mg->GetScore(3) - before, 2 * PaintHitScore(std::sqrt(70.0f * 70.0f + 100.0f)));
  // Behind box set 1 (at 90, 33): the ball meets the crates first.
  Place(mg->pDude[1], JUX::VECTOR3(90, 49, 0), 0);
  before = mg->GetScore(0);
  b = Ball(mg, 0, JUX::VECTOR3(90, -20, 0), JUX::VECTOR3(90, 2, 10), JUX::VECTOR3(0, 600, 0));
  Callback_SPLAT_CONTROL(b, dt);  // from y 12 towards 22, into the crates' near side at 21
  EXPECT_TRUE(b->bKilled);
  EXPECT_NEAR(b->vPosition.y, 21.0f, 0.01f) << "stopped on the crates' near side";
  EXPECT_EQ(mg->GetScore(0), before) << "a splat, no hit";
}

// Box set 8 is a low pallet: a ball flies over it although a player cannot
// see or walk past it; the warehouse's walls stop both.
TEST_F(MG09Test, PaintAndPlayersMeetTheirOwnModels) {
  Begin(MINIGAME09);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  JUX::COLLIDE hit;
  struct Case {
    JUX::VECTOR3 from, to;
    int paint, prop;
  } cases[] = {
      {{90, -80, 13}, {90, 10, 13}, 1, -1},          // over the pallet
      {{90, -80, 13}, {90, 10, 13}, 0, 7},           // a player's view is blocked
      {{90, -80, 5}, {90, 10, 5}, 1, 7},             // low, the ball hits it
      {{100, 200, 10}, {100, 300, 10}, 1, kWallProp},    // the walls
      {{0, -120, 0}, {0, 120, 0}, 0, -1},            // between the crates across the middle
  };
  for (const Case& c : cases) EXPECT_EQ(mg->RayProps(c.from, c.to, c.paint, &hit), c.prop) << c.from.y << " " << c.paint;
}

// The computer's goal at a decision: the first opponent in index order
// within 250 and in sight while it has balls; without balls the first full
// bucket within 250 in sight.
TEST_F(MG09Test, TheComputerChoosesWhatItCanSeeWithinReach) {
  Begin(MINIGAME09);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  Clear(mg);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 far(-230, 230, 0);  // beyond reach of every place below
  struct Case {
    const char* what;
    JUX::VECTOR3 me, p1, p2;
    int want;
  } cases[] = {
      {"in sight and reach", {0, -120, 0}, {0, 120, 0}, far, 1},
      {"just beyond reach", {0, -130, 0}, {0, 121, 0}, far, -1},
      {"behind crates", {90, -10, 0}, {90, 60, 0}, far, -1},
      {"the next one in sight", {90, -10, 0}, {90, 60, 0}, {120, 60, 0}, 2},
      {"lower index first", {0, -120, 0}, {0, 120, 0}, {0, -60, 0}, 1},
  };
  Place(mg->pDude[3], JUX::VECTOR3(230, -230, 0), 0);
  for (const Case& c : cases) {
    Place(d, c.me, 0);
    Place(mg->pDude[1], c.p1, 0);
    Place(mg->pDude[2], c.p2, 0);
    EXPECT_EQ(d->ChooseTarget(), c.want) << c.what;
  }
  // Out of balls: buckets, not the player in sight; bucket 0 (at 139, 80)
  // first, and once it is used up bucket 1 (at 0, 160).
  Place(d, JUX::VECTOR3(0, 120, 0), 0);
  Place(mg->pDude[1], JUX::VECTOR3(0, 145, 0), 0);
  d->iAmmo = 0;
  EXPECT_EQ(d->ChooseTarget(), 0);
  mg->pPowerUp[0]->bRefill = 1;
  mg->pPowerUp[0]->pModel->SetRender(0);
  EXPECT_EQ(d->ChooseTarget(), 1);
}

// It fires at its goal only when closer than 100, aimed within 5 degrees and
// not already shooting.
TEST_F(MG09Test, TheComputerFiresWhenCloseAndAimed) {
  Begin(MINIGAME09);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  Clear(mg);
  DUDE* d = mg->pDude[0];
  struct Case {
    float distance, off;  // the goal's distance, and how far off the heading (radians)
    int shooting, fires;
  } cases[] = {{80, 0, 0, 1}, {99, 0.08f, 0, 1}, {101, 0, 0, 0}, {80, 0.1f, 0, 0}, {80, 0, 1, 0}};
  for (const Case& c : cases) {
    Place(d, JUX::VECTOR3(0, -100, 0), 0);
    Place(mg->pDude[1], JUX::VECTOR3(c.distance * std::sin(c.off), -100 + c.distance * std::cos(c.off), 0), 0);
    d->bFoundTarget = d->bAIBeadFound = 1;
    d->iTargetIndex = 1;
    d->iAmmo = 5;
    d->bShooting = c.shooting;
    d->fAITimer = 1;
    d->fCheckPointTimer = 1;
    d->bAction1 = 0;
    d->FillAIController();
    EXPECT_EQ(d->bAction1, c.fires) << c.distance << " " << c.off;
  }
}

// A person aims with the C stick, fires with R: the ball leaves at the middle
// of the pull and hits the player ahead; R again while the shot is under way
// does nothing; after ten shots the stock is empty until a bucket.
TEST_F(MG09Test, APersonAimsFiresAndRefillsByThePad) {
  Begin(MINIGAME09, 1);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  DUDE* me = mg->pDude[0];
  Clear(mg);
  Place(me, JUX::VECTOR3(120, -100, 0), MGB_PI / 2);  // facing +x
  const JUX::VECTOR3 target(120, -40, 0);          // ahead once it has turned left a quarter
  int turnedAt = -1, firstShot = -1, hitAt = -1, emptyAt = -1, refillAt = -1;
  int pressedWhileShooting = 0;
  PlayToDone(40, [&](int f) {
    // The others hold still where they were put.
    Place(mg->pDude[1], target, 0);
    Place(mg->pDude[2], JUX::VECTOR3(-200, -200, 0), 0);
    Place(mg->pDude[3], JUX::VECTOR3(200, 200, 0), 0);
    if (turnedAt < 0) {
      Hold(0, PadState(0, 0, 0, -127, 0));
      if (AngleDiff(me->vRotation.z, 0) < 0.02f) turnedAt = f, Hold(0, PadState(0));
      return;
    }
    if (emptyAt < 0) {
      // R pressed every 40 frames (a shot takes about half a second), and
      // once more two frames after the first press.
      const int k = f - turnedAt;
      const bool down = k % 40 == 1 || k == 4;
      Hold(0, PadState(down ? PAD_TRIGGER_R : 0));
      if (k == 3) firstShot = me->iAmmo;
      if (k == 6 && me->bShooting) pressedWhileShooting = 1;
      if (hitAt < 0 && mg->GetScore(0) > 0) hitAt = f;
      if (me->iAmmo == 0 && !me->bShooting) emptyAt = f;
      if (me->iAmmo == 0 && k % 40 == 20) {
        EXPECT_FALSE(mg->pPaintBallScreen[0][0]->GetRender());
      }
      return;
    }
    // Then walk to the nearest bucket.
    if (refillAt < 0) {
      POWERUP* near = mg->pPowerUp[0];
      for (POWERUP* b : mg->pPowerUp)
        if ((b->vPosition - me->vPosition).Length() < (near->vPosition - me->vPosition).Length()) near = b;
      Place(me, me->vPosition, GetZAngle(near->vPosition.x - me->vPosition.x, near->vPosition.y - me->vPosition.y));
      Hold(0, PadState(0, 0, 127));
      if (me->iAmmo == kMaxAmmo) refillAt = f, pMinigame->eState = MGB_STATE_DONE;
    }
  });
  ASSERT_GE(turnedAt, 0) << "the C stick turned the player";
  EXPECT_LT(turnedAt, 60) << "a full turn rate of 2.4 rad/s";
  EXPECT_EQ(firstShot, 9) << "R fired one ball";
  EXPECT_EQ(pressedWhileShooting, 1);
  ASSERT_GE(hitAt, 0) << "the ball hit the player ahead";
  ASSERT_GE(emptyAt, 0) << "ten shots emptied the stock";
  // The ball reaches him about 33 units from the pouch: 25 or 26 a hit.
  EXPECT_EQ(mg->GetScore(0) % 10, 0) << "ten shots, ten alike hits: the press while shooting fired none";
  EXPECT_GE(mg->GetScore(0), 250);
  EXPECT_LE(mg->GetScore(0), 260);
  ASSERT_GE(refillAt, 0) << "a bucket refilled it";
  for (int j = 0; j < kMaxAmmo; ++j) EXPECT_TRUE(mg->pPaintBallScreen[0][j]->GetRender()) << j;
}

// Two people: one walks at a wall at an angle and slides along it; then into
// the other, who is pushed back with their probes 28.28 apart; the belt
// carries a player on it along +x at 60 units a second, and not one beside it.
TEST_F(MG09Test, WallsPlayersAndTheBeltPushThePlayers) {
  Begin(MINIGAME09, 3);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  Clear(mg);
  Place(a, JUX::VECTOR3(40, 200, 0), MGB_PI / 4);  // north-east, at the north wall
  float maxY = 0;
  PlayToDone(3, [&](int f) {
    Hold(0, PadState(0, 0, 127));
    if (f > 0) maxY = std::fmax(maxY, a->vPosition.y);
    EXPECT_EQ(a->vPosition.z, 0.0f);
  });
  EXPECT_LT(maxY, 221.0f) << "the probe, 6 ahead, stays 16 off the wall at 240";
  EXPECT_GT(a->vPosition.x, 110.0f) << "slid along it";

  Begin(MINIGAME09, 3);
  mg = MINIGAME::Live();
  a = mg->pDude[0];
  b = mg->pDude[1];
  Clear(mg);
  Place(a, JUX::VECTOR3(0, -150, 0), 0);
  Place(b, JUX::VECTOR3(0, -100, 0), MGB_PI);
  PlayToDone(1, [&](int) {
    Hold(0, PadState(0, 0, 127));
    Hold(1, PadState(0));
  });
  a->PoseAll();
  b->PoseAll();
  EXPECT_NEAR((MGB_WorldPosition(a->pHand) - MGB_WorldPosition(b->pHand)).Length(), 28.28f, 0.05f);
  EXPECT_GT(b->vPosition.y, -90.0f) << "pushed back along the way";
  EXPECT_NEAR(b->vPosition.x, 0.0f, 0.01f);

  Begin(MINIGAME09, 3);
  mg = MINIGAME::Live();
  a = mg->pDude[0];
  b = mg->pDude[1];
  Clear(mg);
  Place(a, JUX::VECTOR3(40, 0, 0), 0);
  Place(b, JUX::VECTOR3(40, -60, 0), 0);
  PlayToDone(1, [&](int) {
    Hold(0, PadState(0));
    Hold(1, PadState(0));
  });
  EXPECT_NEAR(a->vPosition.x, 100.0f, 1.5f) << "60 units in a second";
  EXPECT_NEAR(b->vPosition.x, 40.0f, 0.01f);
}

// A taken bucket comes back ten seconds later, fading in, but not while a
// player stands within 60 units of it.
TEST_F(MG09Test, ABucketComesBackWhenNobodyIsNear) {
  Begin(MINIGAME09);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  Clear(mg);
  POWERUP* b = mg->pPowerUp[0];
  DUDE* d = mg->pDude[0];
  d->iAmmo = 10;  // a full stock takes the bucket all the same
  Place(d, b->vPosition + JUX::VECTOR3(15, 0, -b->vPosition.z), 0);
  const float dt = 1.0f / 60.0f;
  b->Move(dt);
  EXPECT_TRUE(b->bRefill);
  EXPECT_FALSE(b->IsFull());
  Place(d, b->vPosition + JUX::VECTOR3(50, 0, -b->vPosition.z), 0);
  for (int f = 0; f < 15 * 60; ++f) b->Move(dt);
  EXPECT_TRUE(b->bRefill) << "held back while a player is within 60";
  Place(d, b->vPosition + JUX::VECTOR3(70, 0, -b->vPosition.z), 0);
  int back = 0;
  while (b->bRefill && back < 600) b->Move(dt), ++back;
  EXPECT_NEAR(back, 60, 2) << "one second after the last player left";
  EXPECT_TRUE(b->IsFull());
  EXPECT_LT(b->pModel->GetColorScaleAlpha(), 0.1f) << "it fades in";
}

// On an archive that holds none of the warehouse's members, dummies or
// collision nodes, the game still builds, plays its clock out and draws.
TEST_F(MG09Test, AWarehouseWithoutItsNodesStillPlays) {
  struct BAREMG09 : MINIGAME {
    void GetMinigameSpecificInfo() override {
      MINIGAME::GetMinigameSpecificInfo();
      MGB_UseArchives(this, 29, BMG29_Ptr, BMG29_Procs, BMG29A_Ptr, BMG29A_Procs);
      std::snprintf(sVorlFilename, sizeof sVorlFilename, "BMGTEST");  // the framework tests' archive
      iSecondsLong = 5;
    }
  };
  gi->ShutdownMinigame();
  for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, p == 0);
  auto* mg = new BAREMG09;
  pMinigame = mg;
  ASSERT_EQ(mg->Load(), MGB_LOAD_OK);
  mg->Init();
  EXPECT_EQ(mg->pScene != nullptr && mg->pSceneCollision[kWallProp] != nullptr, false);
  mg->Start();
  for (int f = 0; f < 8 * 60 && !mg->IsDone(); ++f) {
    Hold(0, PadState(f % 20 < 3 ? PAD_TRIGGER_R : 0, 0, 127, 60, 0));
    Frame();
    if (f % 60 == 0) JUX::gDISPLAY.RenderViewports();
  }
  EXPECT_TRUE(mg->IsDone());
  EXPECT_LT(mg->pDude[0]->iAmmo, kMaxAmmo) << "the person fired";
}

// Pad 0 plays by a script and the three computers play on to the clock:
// whatever pad 0 does, none of them stays in one place for five seconds, and
// each still scores in the last forty seconds of the two minutes.
TEST_F(MG09Test, EveryComputerKeepsPlayingToTheEndWhateverPadZeroDoes) {
  struct Script {
    const char* what;
    PADStatus (*pad)(int frame);
  } scripts[] = {
      {"idle", [](int) { return PadState(0); }},
      {"walks, turns left and right and fires",
       [](int f) { return PadState(f % 30 < 3 ? PAD_TRIGGER_R : 0, 0, 100, (f / 90) % 2 ? 100 : -100, 0); }},
      {"walks in bursts, turning one way, and fires",
       [](int f) { return PadState(f % 20 < 3 ? PAD_TRIGGER_R : 0, 0, (f / 200) % 2 ? 100 : 0, 60, 0); }},
      {"walks in a wide circle", [](int) { return PadState(0, 0, 100, 30, 0); }},
      {"strafes to and fro, walking on",
       [](int f) { return PadState(f % 40 < 3 ? PAD_TRIGGER_R : 0, (f / 120) % 2 ? 100 : -100, 60, 0, 0); }},
      {"backs away turning", [](int) { return PadState(0, 0, -100, -70, 0); }},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.what);
    Begin(MINIGAME09, 1);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    JUX::VECTOR3 at[4];
    int stillFor[4] = {}, longestStill[4] = {}, before[4] = {};
    const testsupport::MinigameOutcome o = PlayToDone(130.0f, [&](int f) {
      Hold(0, script.pad(f));
      if (f == 80 * 60)
        for (int p = 1; p < 4; ++p) before[p] = CL_HudManager->GetScore(p);
      if (f % 60) return;
      for (int p = 1; p < 4; ++p) {
        const JUX::VECTOR3 now = mg->pDude[p]->vPosition;
        stillFor[p] = (now - at[p]).Length() < 5.0f ? stillFor[p] + 1 : 0;
        longestStill[p] = std::max(longestStill[p], stillFor[p]);
        at[p] = now;
      }
    });
    ASSERT_TRUE(o.done);
    for (int p = 1; p < 4; ++p) {
      EXPECT_LT(longestStill[p], 5) << "computer " << p << " stood for seconds on end";
      EXPECT_GT(o.scores[p], before[p]) << "computer " << p << " scored nothing in the last forty seconds";
    }
    gi->ShutdownMinigame();
  }
}

// A computer walking to its way point that comes no nearer (here held in
// place, as a prop would hold it) heads for another way point after a
// second, and, let go, keeps to it until it gets there: the re-plan two
// seconds on does not send it back to the nearest one.
TEST_F(MG09Test, AComputerHeldOnItsWayHeadsForAnotherWayPoint) {
  Begin(MINIGAME09);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  Clear(mg);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 spot(0, -120, 0);  // nobody within reach; way point 26 is nearest
  Place(d, spot, MGB_PI);
  int first = -1, changedAt = -1, second = -1, arrived = 0;
  PlayToDone(8.0f, [&](int f) {
    if (changedAt < 0) Place(d, spot, d->vRotation.z);
    if (first < 0 && d->vJoyStick[0].y > 0.0f) first = d->iTargetIndex;
    if (first >= 0 && changedAt < 0 && d->iTargetIndex != first) {
      changedAt = f;
      second = d->iTargetIndex;
    }
    if (changedAt < 0 || arrived) return;
    if ((mg->vAIPos[second] - d->vPosition).Length() < 21.0f) arrived = 1;
    else EXPECT_EQ(d->iTargetIndex, second) << "on its way, at " << f;
  });
  ASSERT_GE(first, 0) << "it walked";
  EXPECT_EQ(first, 26);
  ASSERT_GE(changedAt, 0) << "it gave up the way point";
  EXPECT_LT(changedAt, 90) << "about a second after it stopped coming nearer";
  EXPECT_TRUE(arrived) << "it got to way point " << second;
}

}  // namespace
