// Doze Rodov played headless: four computers to the clock with the same
// scores twice, switching seats once; the street grid; straight on, forced
// and asked-for turns, reversing into a street, the heading while slow; the
// speed; two rickshaws meeting; the switch at half time (also after a
// landing); the driver's award; a fruit's points by distance and range, on
// a stall and against a rickshaw in the air; a person's throw and drive; the
// computer's rules; the seasick stick; splats and their goo; the chunks'
// bounce; the scene's nodes; and a figure that plays nothing or an empty pool.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "MG20/Dude.h"
#include "MG20/Fruit.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"
#include "MG20/Splat.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG20;
using testsupport::PadState;

class MG20Test : public testsupport::MinigamePlayTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  // A turn at the edge street at full speed swings this far past it before
  // the heading has come round and the street's spring pulls it back.
  static constexpr float kTurnOvershoot = 20.0f;
  MINIGAME* Loaded(unsigned humans = 0) {
    Begin(MINIGAME20, humans);
    MINIGAME* mg = MINIGAME::Live();
    if (mg) mg->fGameTimer = 60.0f;
    return mg;
  }
  // Rickshaw r alone on the grid (the other parked far away) at the point,
  // travelling dir at the speed, its driver's wish and pedals as given.
  static RICKSHAW* Place(MINIGAME* mg, int r, JUX::VECTOR3 at, DUDE_DIR dir, float speed) {
    RICKSHAW* k = mg->pRickshaw[r];
    RICKSHAW* other = mg->pRickshaw[1 - r];
    other->vPosition = JUX::VECTOR3(5000, 5000, 0);
    k->vPosition = k->vOldPos = at;
    k->eDir = dir;
    k->vRotation = vRots[dir];
    k->fSpeed = speed;
    k->vPathHomingVel = JUX::VECTOR3(0, 0, 0);
    k->bTurning = 0;
    k->eState = RS_NORMAL;
    return k;
  }
  static void Wish(RICKSHAW* k, DUDE_DIR wish, int forward = 1, int back = 0) {
    DUDE* d = k->Driver();
    d->eDir = wish;
    d->bHeld1 = forward;
    d->bHeld2 = back;
  }
  // The rickshaw's own frames (its riders do not move), until the turn has
  // begun or the frames are up; the frame the turn began, or -1.
  static int DriveUntilTurn(RICKSHAW* k, int frames) {
    for (int f = 0; f < frames; ++f) {
      k->Move(kDt);
      if (k->bTurning) return f;
    }
    return -1;
  }
  // A fruit of the thrower landing at the point on its next Move, thrown
  // from `from`.
  static FRUIT* Landing(MINIGAME* mg, int thrower, JUX::VECTOR3 from, JUX::VECTOR3 at) {
    FRUIT* f = mg->GetAFreeFruit();
    f->PickUp(thrower);
    f->Launch(thrower, from, JUX::VECTOR3(0, 0, -100), JUX::VECTOR3(at.x, at.y, 0), JUX::VECTOR3(0, 0, 0));
    f->vPosition = JUX::VECTOR3(at.x, at.y, 9);
    return f;
  }
  static int SplatsActive(MINIGAME* mg) { return mg->pSplats.CountActive(); }
};

// Whole games: every player scores, the riders switch seats once, "Switch
// Places!" shows at half time and goes, the rickshaws stay on the grid and
// under 120, and a replay gives the same scores.
TEST_F(MG20Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int throws = 0, meetings = 0, splats = 0, offGrid = 0, tooFast = 0, textShown = -1, textGone = -1;
  for (int r = 0; r < 2; ++r) {
    MINIGAME* mg = Loaded();
    ASSERT_NE(mg, nullptr);
    int wasThrown[kNumFruits] = {}, wasRising = 0, wasSplat[kNumSplats] = {};
    CL_SHADOWFONTSTRING* text = CL_HudManager->GetUserString(0);
    runs[r] = PlayToDone(70, [&](int f) {
      if (r) return;
      for (int i = 0; i < kNumFruits; ++i) {
        throws += mg->pFruits.Items[i]->bThrown && !wasThrown[i];
        wasThrown[i] = mg->pFruits.Items[i]->bThrown;
      }
      for (int i = 0; i < kNumSplats; ++i) {
        splats += mg->pSplats.Items[i]->bActive && !wasSplat[i];
        wasSplat[i] = mg->pSplats.Items[i]->bActive;
      }
      const int rising = mg->pRickshaw[0]->eState == RS_RISING;
      meetings += rising && !wasRising;
      wasRising = rising;
      for (RICKSHAW* k : mg->pRickshaw) {
        if (k->eState == RS_NORMAL)
          offGrid += std::fabs(k->vPosition.x) > 180.0f + kTurnOvershoot ||
                     std::fabs(k->vPosition.y) > 226.5f + kTurnOvershoot;
        tooFast += std::fabs(k->fSpeed) > 120.0f;
      }
      if (textShown < 0 && text->GetRender()) textShown = f;
      if (textShown >= 0 && textGone < 0 && !text->GetRender()) textGone = f;
    });
    if (r == 0) {
      for (int p = 0; p < 4; ++p) EXPECT_EQ(mg->pDude[p]->eType, p % 2 ? DT_DRIVER : DT_THROWER) << "switched, " << p;
      EXPECT_EQ(mg->pRickshaw[0]->iDriver, 1);
      EXPECT_EQ(mg->pRickshaw[1]->iThrower, 2);
    }
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_GE(a.playFrames, 60 * 60) << "it ends by its clock";
  std::printf("mg20: %d throws, %d splats, %d meetings, scores %d %d %d %d\n", throws, splats, meetings, a.scores[0],
              a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GT(throws, 20);
  EXPECT_EQ(offGrid, 0);
  EXPECT_EQ(tooFast, 0);
  EXPECT_NEAR(textShown, 30 * 60, 2) << "at half time";
  EXPECT_GT(textGone, textShown);
  EXPECT_LT(textGone - textShown, 5 * 60);
  EXPECT_EQ(a.scores, runs[1].scores);
}

// The nearest street along the way (0) and across it (1): the first of the
// nearest; no direction gives -50 and the origin.
TEST_F(MG20Test, TheNearestStreetAlongAndAcrossTheWay) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  RICKSHAW* k = mg->pRickshaw[0];
  struct Case {
    DUDE_DIR dir;
    float x, y;
    int along, across;
    float alongX, alongY;  // GetNearestPathPos(0)
  } cases[] = {
      {DD_RIGHT, 30, 70, 2, 2, 30, 75.5f},   {DD_LEFT, -130, -140, 1, 1, -130, -75.5f},
      {DD_UP, 100, 10, 3, 2, 90, 10},        {DD_DOWN, -200, 300, 0, 3, -180, 300},
      {DD_UP, 45, 0, 2, 1, 0, 0},            {DD_RIGHT, 0, -300, 0, 2, 0, -226.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dir << " at " << c.x << ", " << c.y);
    k->eDir = c.dir;
    k->vPosition = JUX::VECTOR3(c.x, c.y, 4);
    EXPECT_EQ(k->GetNearestPath(0), c.along);
    EXPECT_EQ(k->GetNearestPath(1), c.across);
    const JUX::VECTOR3 p = k->GetNearestPathPos(0);
    EXPECT_EQ(p.x, c.alongX);
    EXPECT_EQ(p.y, c.alongY);
    EXPECT_EQ(p.z, 4.0f);
  }
  k->eDir = DD_NONE;
  EXPECT_EQ(k->GetNearestPath(0), -50);
  EXPECT_EQ(k->GetNearestPathPos(1).Length(), 0.0f);
}

// With a centred stick a rickshaw goes straight over the inner crossings and
// turns where it meets the grid's edge: up or down at random on an inner
// street, the only way at a corner; it never leaves the grid.
TEST_F(MG20Test, StraightOnOverInnerCrossingsAndATurnAtTheEdge) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  int ups = 0, downs = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    JUX::RandomInit(seed);
    RICKSHAW* k = Place(mg, 0, JUX::VECTOR3(-170, 75.5f, 0), DD_RIGHT, 100);
    Wish(k, DD_NONE);
    const int at = DriveUntilTurn(k, 600);
    ASSERT_GE(at, 0);
    // Found on the frame after the one that carried it over the line.
    EXPECT_GE(k->vOldPos.x, 180.0f) << "not before the edge street";
    EXPECT_LT(k->vOldPos.x, 180.0f + 100.0f * kDt);
    (k->eDir == DD_UP ? ups : downs) += 1;
    EXPECT_TRUE(k->eDir == DD_UP || k->eDir == DD_DOWN);
  }
  EXPECT_GT(ups, 0);
  EXPECT_GT(downs, 0);
  // The corners: the only way.
  struct Corner {
    JUX::VECTOR3 at;
    DUDE_DIR dir, turn;
  } corners[] = {{{100, 226.5f, 0}, DD_RIGHT, DD_DOWN},
                 {{-100, -226.5f, 0}, DD_LEFT, DD_UP},
                 {{-180, 150, 0}, DD_UP, DD_RIGHT},
                 {{180, -150, 0}, DD_DOWN, DD_LEFT}};
  for (const Corner& c : corners) {
    RICKSHAW* k = Place(mg, 0, c.at, c.dir, 100);
    Wish(k, c.turn == DD_DOWN ? DD_UP : DD_DOWN);  // asking off the grid changes nothing
    ASSERT_GE(DriveUntilTurn(k, 600), 0);
    EXPECT_EQ(k->eDir, c.turn) << c.at.x << ", " << c.at.y;
  }
  // Half a minute with a centred stick stays on the grid.
  RICKSHAW* k = Place(mg, 0, JUX::VECTOR3(0, -75.5f, 0), DD_LEFT, 0);
  Wish(k, DD_NONE);
  float most = 0;
  for (int f = 0; f < 30 * 60; ++f) {
    k->Move(kDt);
    most = std::max({most, std::fabs(k->vPosition.x) - 180.0f, std::fabs(k->vPosition.y) - 226.5f});
  }
  EXPECT_LT(most, kTurnOvershoot);
}

// The stick asks for a street across: the rickshaw turns into it on the
// first frame that finds it has passed that street's centre line (its last
// move carried it over), unless the street leads off the grid.
TEST_F(MG20Test, AnAskedForTurnComesAtTheCrossingsCentreLineUnlessItLeadsOffTheGrid) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  struct Case {
    JUX::VECTOR3 at;
    DUDE_DIR dir, wish;
    int turns;
    float crossAt;  // the crossing's line along the way
  } cases[] = {
      {{-60, -226.5f, 0}, DD_RIGHT, DD_UP, 1, 0},    {{-60, -226.5f, 0}, DD_RIGHT, DD_DOWN, 0, 0},
      {{60, 226.5f, 0}, DD_LEFT, DD_DOWN, 1, 0},     {{60, 226.5f, 0}, DD_LEFT, DD_UP, 0, 0},
      {{-180, -40, 0}, DD_UP, DD_RIGHT, 1, 75.5f},   {{-180, -40, 0}, DD_UP, DD_LEFT, 0, 75.5f},
      {{180, 40, 0}, DD_DOWN, DD_LEFT, 1, -75.5f},   {{180, 40, 0}, DD_DOWN, DD_RIGHT, 0, -75.5f},
      {{-60, 75.5f, 0}, DD_RIGHT, DD_DOWN, 1, 0},    {{-60, 75.5f, 0}, DD_RIGHT, DD_LEFT, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y << " going " << c.dir << " asking " << c.wish);
    RICKSHAW* k = Place(mg, 0, c.at, c.dir, 80);
    Wish(k, c.wish);
    const int alongX = c.dir == DD_LEFT || c.dir == DD_RIGHT;
    // Up to the frame before the next street: never a turn before it.
    int turnedAt = -1;
    float before = 0, now = 0;
    for (int f = 0; f < 120 && turnedAt < 0; ++f) {
      before = alongX ? k->vOldPos.x : k->vOldPos.y;
      now = alongX ? k->vPosition.x : k->vPosition.y;
      k->Move(kDt);
      if (k->bTurning) turnedAt = f;
    }
    EXPECT_EQ(turnedAt >= 0, c.turns != 0);
    if (turnedAt < 0) continue;
    EXPECT_EQ(k->eDir, c.wish);
    EXPECT_TRUE((before - c.crossAt < 0) != (now - c.crossAt < 0)) << before << " to " << now;
  }
}

// Backing along a street through a crossing with the stick up: the rickshaw
// turns to face down and backs up the new street; while reversing (and
// below speed 5) its heading keeps to the street.
TEST_F(MG20Test, ReversingIntoAStreetAndTheHeadingWhileSlow) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  RICKSHAW* k = Place(mg, 0, JUX::VECTOR3(20, -75.5f, 0), DD_RIGHT, -60);
  Wish(k, DD_UP, 0, 1);
  ASSERT_GE(DriveUntilTurn(k, 120), 0);
  EXPECT_EQ(k->eDir, DD_DOWN) << "facing down";
  for (int f = 0; f < 60; ++f) k->Move(kDt);
  EXPECT_EQ(k->bTurning, 0);
  EXPECT_NEAR(k->vRotation.z, MGB_PI, 1e-4f);
  EXPECT_GT(k->vPosition.y, -75.5f + 20.0f) << "backing up the new street";
  EXPECT_NEAR(k->vPosition.x, 0.0f, 4.0f) << "on the new street, the spring still swinging";
  // Off its street and reversing, the spring pulls it back without turning it.
  k = Place(mg, 0, JUX::VECTOR3(-130, 80, 0), DD_RIGHT, -50);
  Wish(k, DD_NONE, 0, 1);
  for (int f = 0; f < 30; ++f) {
    k->Move(kDt);
    EXPECT_NEAR(k->vRotation.z, MGB_HALFPI, 1e-5f);
  }
  k = Place(mg, 0, JUX::VECTOR3(-130, 80, 0), DD_RIGHT, 4);
  Wish(k, DD_NONE, 0, 0);
  for (int f = 0; f < 30; ++f) {
    k->Move(kDt);
    EXPECT_NEAR(k->vRotation.z, MGB_HALFPI, 1e-5f) << "below 5";
  }
}

// One frame of speed: A adds 400 a second, B takes 325, then a drag of 1 to
// 1.5 per cent a sixtieth of a second rising with the speed, then at most
// 120; no speed is lost in a turn.
TEST_F(MG20Test, TheSpeedGainsDragsAndIsHeldBelow120) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  struct Case {
    float v;
    int forward, back, turning;
    float next;
  } cases[] = {
      {100, 0, 0, 0, 100.0f * (1.0f - (0.01f + 0.005f * 100.0f / 120.0f))},
      {10, 0, 0, 0, 10.0f * (1.0f - (0.01f + 0.005f * 10.0f / 120.0f))},
      {-60, 0, 0, 0, -60.0f * (1.0f - (0.01f + 0.005f * 60.0f / 120.0f))},
      {119, 1, 0, 0, 120.0f},
      {0, 0, 1, 0, -325.0f / 60.0f * (1.0f - (0.01f + 0.005f * (325.0f / 60.0f) / 120.0f))},
      {0, 1, 0, 0, 400.0f / 60.0f * (1.0f - (0.01f + 0.005f * (400.0f / 60.0f) / 120.0f))},
      {100, 0, 0, 1, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << (c.forward ? " A" : "") << (c.back ? " B" : "") << (c.turning ? " turning" : ""));
    RICKSHAW* k = Place(mg, 0, JUX::VECTOR3(-45, 75.5f, 0), DD_RIGHT, c.v);
    Wish(k, DD_NONE, c.forward, c.back);
    k->bTurning = c.turning;
    k->Move(kDt);
    EXPECT_NEAR(k->fSpeed, c.next, 1e-3f);
  }
}

// Two rickshaws closer than 40 (in three dimensions) both fly up for 0.6 s,
// reappear 312 above their start places facing their start directions and
// land 0.6 s later.
TEST_F(MG20Test, RickshawsThatMeetFlyUpAndDropOntoTheirStartPlaces) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  RICKSHAW* a = mg->pRickshaw[0];
  RICKSHAW* b = mg->pRickshaw[1];
  const JUX::VECTOR3 startA = a->vStartPosition, startB = b->vStartPosition;
  EXPECT_NEAR(startA.x, -90.0f, 1e-3f);
  EXPECT_NEAR(startA.y, 150.0f, 1e-3f);
  EXPECT_NEAR(startB.x, 90.0f, 1e-3f);
  EXPECT_NEAR(startB.y, -150.0f, 1e-3f);
  Place(mg, 0, JUX::VECTOR3(0, 20, 0), DD_DOWN, 50);
  b->vPosition = b->vOldPos = JUX::VECTOR3(0, -18.5f, 0);
  b->eDir = DD_UP;
  b->vRotation = vRots[DD_UP];
  b->fSpeed = 50;
  Wish(a, DD_NONE);
  Wish(b, DD_NONE);
  a->Move(kDt);
  EXPECT_EQ(a->eState, RS_RISING);
  EXPECT_EQ(b->eState, RS_RISING) << "the first to move finds it for both";
  int frames = 0;
  while (a->eState == RS_RISING && frames < 120) {
    a->Move(kDt);
    b->Move(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames, 36, 1);
  ASSERT_EQ(a->eState, RS_FALLING);
  EXPECT_EQ(a->vPosition.z, 312.0f);
  EXPECT_EQ(a->vPosition.x, startA.x);
  EXPECT_EQ(a->eDir, DD_DOWN);
  EXPECT_EQ(b->eDir, DD_UP);
  while (a->eState == RS_FALLING && frames < 240) {
    a->Move(kDt);
    b->Move(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames, 72, 2);
  EXPECT_EQ(a->eState, RS_NORMAL);
  EXPECT_EQ(a->vPosition.z, 0.0f);
  EXPECT_EQ(b->vPosition.y, startB.y);
}

// At half time each rickshaw stands (keeping its speed) while its riders
// climb past each other; then the driver throws and the thrower drives, the
// new thrower with a fruit and its cursor, the new driver's fruit back in the
// pool. A rickshaw in the air at half time switches once it has landed.
TEST_F(MG20Test, AtHalfTimeTheRidersSwitchSeatsWhileTheRickshawStands) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  RICKSHAW* k = mg->pRickshaw[0];
  RICKSHAW* air = mg->pRickshaw[1];
  DUDE* driver = mg->pDude[0];
  DUDE* thrower = mg->pDude[1];
  FRUIT* held = thrower->pFruit;
  ASSERT_NE(held, nullptr);
  CL_SHADOWFONTSTRING* text = CL_HudManager->GetUserString(0);
  int swapFrames = 0, airSwappedAt = -1, landedAt = -1, newThrowerHeld = -1, heldBack = -1;
  float speedAtHalf = 0;
  JUX::VECTOR3 standAt;
  PlayToDone(40, [&](int f) {
    if (f == 0) mg->fGameTimer = 30.5f;
    if (f == 29) air->StartRise();
    if (k->eState == RS_SWAPPING) {
      if (!swapFrames) standAt = k->vPosition, speedAtHalf = k->fSpeed;
      ++swapFrames;
      EXPECT_EQ(k->vPosition.x, standAt.x);
      EXPECT_EQ(k->vPosition.y, standAt.y);
      EXPECT_TRUE(text->GetRender());
    }
    if (landedAt < 0 && air->eState == RS_NORMAL && f > 40) landedAt = f;
    if (airSwappedAt < 0 && air->bSwapped) airSwappedAt = f;
    // The frame after the climb ends, before the new thrower can throw.
    if (newThrowerHeld < 0 && driver->eType == DT_THROWER) {
      newThrowerHeld = driver->pFruit && driver->pFruit->GetRender() && driver->pFruit->iWhoAttached == 0;
      heldBack = held->bThrown || !held->GetRender() || held->iWhoAttached != 1;
    }
    if (f == 400) pMinigame->eState = MGB_STATE_DONE;
  });
  // The climb: a one-second track at half speed (it plays through the blend).
  EXPECT_NEAR(swapFrames, 2.0f * 60.0f, 3.0f);
  EXPECT_EQ(k->fSpeed, speedAtHalf) << "kept for when it drives on";
  EXPECT_EQ(driver->eType, DT_THROWER);
  EXPECT_EQ(thrower->eType, DT_DRIVER);
  EXPECT_EQ(k->iDriver, 1);
  EXPECT_EQ(k->iThrower, 0);
  EXPECT_TRUE(driver->pCursor->GetRender());
  EXPECT_FALSE(thrower->pCursor->GetRender());
  EXPECT_EQ(newThrowerHeld, 1) << "the new thrower has a fruit";
  EXPECT_EQ(heldBack, 1) << "the new driver's fruit is back in the pool (or was thrown before)";
  EXPECT_GE(airSwappedAt, landedAt) << "the rickshaw in the air switched after landing";
  EXPECT_GT(landedAt, 0);
  EXPECT_EQ(mg->pDude[2]->eType, DT_THROWER);
  EXPECT_FALSE(text->GetRender()) << "the text goes when the switches end";
}

// A driver's award each second: 1 point, then one more for each 1.25 s his
// rickshaw has gone unhit, at most 5; hit every second he stays at 1.
TEST_F(MG20Test, ADriverEarnsMoreEachSecondHisRickshawGoesUnhit) {
  struct Case {
    float unhit;
    int points;
  } table[] = {{0, 1}, {1.2f, 1}, {1.25f, 2}, {2.5f, 3}, {3.75f, 4}, {5, 5}, {30, 5}};
  for (const Case& c : table) EXPECT_EQ(DriverPoints(c.unhit), c.points) << c.unhit;
  for (int hit = 0; hit < 2; ++hit) {
    // Player 3, the other rickshaw's thrower, a person's idle pad: nothing
    // hits player 0's rickshaw but what the test does.
    MINIGAME* mg = Loaded(1 | 8);
    ASSERT_NE(mg, nullptr);
    std::vector<int> awards;
    int last = 0;
    PlayToDone(8, [&](int f) {
      if (hit && f % 60 == 30) mg->pDude[0]->fScoredOnTimer = 0.0f;
      const int s = mg->GetScore(0);
      if (s != last) awards.push_back(s - last), last = s;
      if (f == 6 * 60 + 30) pMinigame->eState = MGB_STATE_DONE;
    });
    SCOPED_TRACE(hit);
    if (hit) {
      EXPECT_EQ(awards, std::vector<int>(6, 1));
    } else {
      EXPECT_EQ(awards, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    }
    gi->ShutdownMinigame();
  }
}

// Where a fruit comes down: up to 50 at the other rickshaw, nothing from 75
// away, times twice the throw's length over 320.22 (at most 2), cut to a
// whole number; on the ground a splat, on a stall nothing; nothing against
// a rickshaw in the air. A hit shakes the rickshaw and resets its driver.
TEST_F(MG20Test, AFruitScoresByItsDistanceFromTheOtherRickshawAndTheThrowsLength) {
  struct Row {
    float d, range;
    int points;
  } table[] = {{0, 2, 100}, {0, 1, 50}, {37.5f, 2, 50}, {37.5f, 0.5f, 12}, {74, 2, 1}, {75, 2, 0}, {200, 2, 0}};
  for (const Row& r : table) EXPECT_EQ(ThrowPoints(r.d, r.range), r.points) << r.d << " x " << r.range;
  EXPECT_NEAR(RangeFactor(JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(212, 240, 0)), 2.0f, 1e-4f);
  EXPECT_EQ(RangeFactor(JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(400, 400, 0)), 2.0f);

  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  RICKSHAW* victim = mg->pRickshaw[1];
  victim->vPosition = JUX::VECTOR3(0, -75.5f, 0);
  struct Case {
    JUX::VECTOR3 from;
    float off;
    RICKSHAW_STATE state;
    int points;
  } cases[] = {
      {{0, 250, 0}, 0, RS_NORMAL, 100},     // longer than 320.22: twice
      {{0, 250, 0}, 30, RS_NORMAL, 60},
      {{0, 250, 0}, 37.5f, RS_NORMAL, 50},
      {{0, 250, 0}, 80, RS_NORMAL, 0},
      {{0, -11.5f, 0}, 0, RS_NORMAL, 19},   // 64 long: 50 x 0.3997
      {{0, 250, 0}, 0, RS_RISING, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.y << " off " << c.off << " state " << c.state);
    victim->eState = c.state;
    victim->fShake = 0.0f;
    mg->pDude[2]->fScoredOnTimer = 3.0f;
    mg->pDude[1]->bFruitHit = 0;
    const JUX::VECTOR3 at(c.off, -75.5f, 0);
    FRUIT* f = Landing(mg, 1, c.from, at);
    const int before = mg->GetScore(1), splats = SplatsActive(mg);
    f->Move(kDt);
    EXPECT_EQ(mg->GetScore(1) - before, c.points);
    EXPECT_FALSE(f->GetRender()) << "back in the pool";
    EXPECT_EQ(f->vPosition.x, at.x) << "on the aimed point";
    EXPECT_EQ(f->vPosition.z, 3.0f);
    EXPECT_EQ(SplatsActive(mg), splats + 1) << "a splat on the ground";
    EXPECT_EQ(mg->pDude[1]->bFruitHit, 1);
    if (c.points > 0) {
      EXPECT_EQ(mg->pDude[2]->fScoredOnTimer, 0.0f) << "the victim's driver starts again";
      EXPECT_NEAR(victim->fShake, 4.0f * (0.5f + 1.5f * c.points / 100.0f), 1e-4f);
    } else {
      EXPECT_EQ(mg->pDude[2]->fScoredOnTimer, 3.0f);
      EXPECT_EQ(victim->fShake, 0.0f);
    }
  }
  victim->eState = RS_NORMAL;
  // On a stall: no points and no splat, even right beside the rickshaw.
  victim->vPosition = JUX::VECTOR3(-90, 0, 0);
  FRUIT* f = mg->GetAFreeFruit();
  f->PickUp(1);
  f->Launch(1, JUX::VECTOR3(0, 150, 40), JUX::VECTOR3(0, 0, -200), JUX::VECTOR3(-65, 0, 0), JUX::VECTOR3(0, 0, 0));
  f->vPosition = JUX::VECTOR3(-45, 0, 30);  // over the stall between x -90 and 0
  const int before = mg->GetScore(1), splats = SplatsActive(mg);
  for (int n = 0; n < 60 && f->GetRender(); ++n) f->Move(kDt);
  EXPECT_FALSE(f->GetRender()) << "landed";
  EXPECT_EQ(mg->GetScore(1), before);
  EXPECT_EQ(SplatsActive(mg), splats);
}

// A person throws: the stick moves the cursor 400 a second within x 212 and
// y 240; A starts the throw, the fruit leaves the hand 0.3 s into the throw
// track and comes down on the aimed point; A again in flight does nothing;
// the next fruit is in hand once it has landed.
TEST_F(MG20Test, APersonAimsTheCursorAndThrowsAtItWithA) {
  MINIGAME* mg = Loaded(3);  // player 1, the first thrower (player 0 idle)
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  const JUX::VECTOR3 start = d->vCursorPos;
  float speedX = 0, edgeX = 0, drawnX = 0;
  int pressedAt = -1, launchedAt = -1, landedAt = -1, launches = 0;
  JUX::VECTOR3 aimed, landed;
  FRUIT* flying = nullptr;
  PlayToDone(10, [&](int f) {
    if (f == 10) Hold(1, PadState(0, 127, 0));
    if (f == 40) speedX = (d->vCursorPos.x - start.x) / 30.0f * 60.0f;
    if (f == 100) edgeX = d->vCursorPos.x, drawnX = d->pCursor->Transform.GetTranslation().x;
    if (f == 101) Hold(1, PadState(0, -127, 0));
    if (f == 140) Hold(1, PadState(0));
    if (f == 150) Hold(1, PadState(PAD_BUTTON_A)), pressedAt = f, aimed = d->vCursorPos;
    if (f == 152) Hold(1, PadState(0));
    if (f == 160) Hold(1, PadState(PAD_BUTTON_A));
    if (f == 162) Hold(1, PadState(0));
    for (FRUIT* fr : mg->pFruits.Items)
      if (fr->bThrown && fr->iWhoThrew == 1 && fr != flying) {
        flying = fr;
        ++launches;
        if (launchedAt < 0) launchedAt = f;
      }
    // Landed: no longer flying (it may be back in the hand at once, the
    // pool's first free fruit).
    if (flying && landedAt < 0 && !flying->bThrown) landedAt = f, landed = flying->vTargetPos;
    if (landedAt > 0 && f == landedAt + 3) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_NEAR(speedX, 400.0f, 15.0f);
  EXPECT_EQ(edgeX, 212.0f);
  EXPECT_GT(drawnX, 212.0f) << "the drawn cursor one step past the limit";
  ASSERT_GE(launchedAt, 0);
  // The throw track plays from the press (through its 0.1 s blend) and lets
  // go past 0.3 of the one-second pedal track.
  EXPECT_NEAR((launchedAt - pressedAt) / 60.0f, 0.3f, 0.04f);
  EXPECT_EQ(launches, 1) << "A again in flight throws nothing";
  ASSERT_GE(landedAt, 0);
  EXPECT_EQ(landed.x, aimed.x) << "aimed at the frozen cursor";
  EXPECT_EQ(landed.y, aimed.y);
  EXPECT_EQ(landed.z, 0.0f);
  EXPECT_EQ(d->eCursorState, CS_AIM);
  ASSERT_NE(d->pFruit, nullptr);
  EXPECT_TRUE(d->pFruit->GetRender()) << "a new fruit in hand";
}

// A person drives: A pedals forward, B (or X) backs, and the stick asks for
// the next street, which the rickshaw turns into at its crossing.
TEST_F(MG20Test, APersonDrivesWithAForwardBBackAndTheStickForTheNextStreet) {
  MINIGAME* mg = Loaded(1);
  ASSERT_NE(mg, nullptr);
  RICKSHAW* k = mg->pRickshaw[0];
  float forward = 0, back = 0, backX = 0, turnedAtY = 0;
  DUDE_DIR turnedTo = DD_NONE, headingWhenTurned = DD_NONE;
  PlayToDone(12, [&](int f) {
    // From the middle of the street at x = -90, away from the grid's edges,
    // the other rickshaw out of the way.
    if (f == 0) Place(mg, 0, JUX::VECTOR3(-90, 0, 0), DD_DOWN, 0), Hold(0, PadState(PAD_BUTTON_A));
    mg->pRickshaw[1]->vPosition = JUX::VECTOR3(5000, 5000, 0);
    if (f == 60) forward = k->fSpeed, Hold(0, PadState(PAD_BUTTON_B));
    if (f == 180) back = k->fSpeed, Hold(0, PadState(PAD_BUTTON_X));
    if (f == 210) backX = k->fSpeed;
    // Down again, asking for the street to the right at the next crossing.
    if (f == 210) Hold(0, PadState(PAD_BUTTON_A, 127, 0));
    if (f > 210 && turnedTo == DD_NONE) {
      if (k->bTurning)
        turnedTo = k->eDir, turnedAtY = k->vOldPos.y;
      else
        headingWhenTurned = k->eDir;  // the way it went up to the turn
    }
    if (f == 500) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_GT(forward, 60.0f);
  EXPECT_LT(back, -60.0f);
  EXPECT_LT(backX, -60.0f) << "X backs as B does";
  EXPECT_EQ(headingWhenTurned, DD_DOWN);
  EXPECT_EQ(turnedTo, DD_RIGHT);
  EXPECT_NEAR(turnedAtY, 75.5f, 4.0f) << "at the crossing";
}

// The computer: a driver always pedals and, on about one frame in four, asks
// for a heading within a quarter turn of the way it faces, else keeps its
// last wish (with none yet, the street it travels); a thrower steers its
// cursor at where the other rickshaw will be in a second, at full speed
// from 50 away, and throws on about one frame in five while aiming.
TEST_F(MG20Test, TheComputerPedalsLeadsTheOtherRickshawAndThrowsAtOnce) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  DUDE* driver = mg->pDude[2];
  RICKSHAW* k = mg->pRickshaw[1];  // going up
  // No wish yet: the stick points along its street (and nothing is read
  // from outside the table of directions).
  ASSERT_EQ(driver->eDir, DD_NONE);
  int redraws = 0, behind = 0;
  JUX::RandomInit(5);
  for (int f = 0; f < 2000; ++f) {
    driver->eDir = DD_NONE;
    driver->FillAIController();
    EXPECT_EQ(driver->bHeld1, 1);
    const float h = GetZAngle(driver->vJoy.x, driver->vJoy.y);
    if (std::fabs(SignedAngleDiff(k->vRotation.z, h)) > 1e-4f) ++redraws;
    behind += std::fabs(SignedAngleDiff(k->vRotation.z, h)) > MGB_HALFPI + 1e-4f;
  }
  EXPECT_NEAR(redraws / 2000.0f, 0.25f, 0.04f);
  EXPECT_EQ(behind, 0) << "never more than a quarter turn off";
  driver->eDir = DD_RIGHT;
  int kept = 0;
  for (int f = 0; f < 400; ++f) {
    driver->FillAIController();
    kept += std::fabs(driver->vJoy.x - 1.0f) < 1e-5f;
  }
  EXPECT_GE(kept, 400 * 0.7f) << "its own wish held";
  // The thrower.
  DUDE* thrower = mg->pDude[1];
  RICKSHAW* other = mg->pRickshaw[1];
  other->vPosition = JUX::VECTOR3(90, 0, 0);
  other->eDir = DD_UP;
  other->fSpeed = 60;
  struct Aim {
    JUX::VECTOR3 cursor;
    float length;
  } aims[] = {{{90, -40, 35}, 1.0f}, {{90, 40, 35}, 0.4f}, {{70, 60, 35}, 0.4f}};
  for (const Aim& a : aims) {
    thrower->vCursorPos = a.cursor;
    thrower->FillAIController();
    const JUX::VECTOR3 towards = JUX::VECTOR3(90, 60, 0) - JUX::VECTOR3(a.cursor.x, a.cursor.y, 0);
    EXPECT_NEAR(thrower->vJoy.Length(), a.length, 1e-4f);
    EXPECT_NEAR(GetZAngle(thrower->vJoy.x, thrower->vJoy.y), GetZAngle(towards.x, towards.y), 1e-4f);
  }
  int throws = 0;
  thrower->eCursorState = CS_AIM;
  for (int f = 0; f < 2000; ++f) {
    thrower->FillAIController();
    throws += thrower->bPressed1;
  }
  EXPECT_NEAR(throws / 2000.0f, 0.2f, 0.03f);
  thrower->eCursorState = CS_FROZEN;
  throws = 0;
  for (int f = 0; f < 200; ++f) {
    thrower->FillAIController();
    throws += thrower->bPressed1;
  }
  EXPECT_EQ(throws, 0);
}

// A seasick computer's stick is dropped on about half of the frames (the
// kit's rule), until the framework clears it at half time; a person's is not.
TEST_F(MG20Test, ASeasickComputerLosesItsStickOnAboutHalfTheFramesUntilHalfTime) {
  MINIGAME* mg = Loaded(1);
  ASSERT_NE(mg, nullptr);
  gi->SetDudeSeasick(0, 1);
  gi->SetDudeSeasick(2, 1);
  DUDE* computer = mg->pDude[2];
  DUDE* person = mg->pDude[0];
  int dropped = 0, personDropped = 0, late = 0;
  PlayToDone(40, [&](int f) {
    Hold(0, PadState(PAD_BUTTON_A, 0, 127));
    if (f < 1 || f > 600) {
      if (f > 35 * 60) late += computer->eType == DT_DRIVER && computer->eDir == DD_NONE;
      if (f == 36 * 60) pMinigame->eState = MGB_STATE_DONE;
      return;
    }
    dropped += computer->eDir == DD_NONE;
    personDropped += person->eDir == DD_NONE;
  });
  EXPECT_NEAR(dropped / 600.0f, 0.5f, 0.1f);
  EXPECT_EQ(personDropped, 0);
  EXPECT_EQ(person->eType, DT_THROWER) << "switched";
  EXPECT_EQ(late, 0) << "cleared at half time";
  gi->SetDudeSeasick(0, 0);
  gi->SetDudeSeasick(2, 0);
}

// A splat spreads to five times its size in a quarter second and fades over
// 7.5 s; its goo is 0.05 within 8 of its centre falling to 0.01 at 35 and
// none beyond, and a rickshaw on two overlapping splats collects both. The
// forty splats are a pool: a forty-first is skipped.
TEST_F(MG20Test, SplatsSpreadFadeAndSlowTheRickshawsOnThem) {
  struct Row {
    float d, k;
  } goo[] = {{0, 0.05f}, {8, 0.05f}, {21.5f, 0.03f}, {34.9f, 0.01015f}, {35, 0.0f}};
  for (const Row& r : goo) EXPECT_NEAR(SPLAT::GooAt(r.d), r.k, 1e-4f) << r.d;
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  SPLAT* s = mg->pSplats.Get(0);
  s->StartSplat(JUX::VECTOR3(0, 75.5f, 0.5f), 1);
  for (int f = 0; f < 15; ++f) s->Move(kDt);
  EXPECT_NEAR(s->fScale, 5.0f, 0.01f);
  EXPECT_NEAR(s->fAlpha, 1.0f - 0.25f / 7.5f, 0.01f);
  // The rickshaw at 21.5 from two splats on one spot.
  RICKSHAW* k = Place(mg, 0, JUX::VECTOR3(21.5f, 75.5f, 0), DD_RIGHT, 0);
  k->Transform.SetTranslation(k->vPosition);
  mg->SpawnSplat(JUX::VECTOR3(0, 75.5f, 0.5f), 3);
  SPLAT* t = mg->pSplats.Get(1);
  k->fGooeyFriction = 0.0f;
  s->Move(kDt);
  t->Move(kDt);
  EXPECT_NEAR(k->fGooeyFriction, (s->fAlpha + t->fAlpha) * 0.03f * kDt, 1e-6f);
  int frames = 15 + 1;
  while (s->bActive && frames < 1000) s->Move(kDt), ++frames;
  EXPECT_NEAR(frames / 60.0f, 7.5f, 0.05f);
  EXPECT_FALSE(s->GetRender());
  for (int i = 0; i < 45; ++i) mg->SpawnSplat(JUX::VECTOR3(0, 0, 0.5f), 0);
  EXPECT_EQ(SplatsActive(mg), 40);
}

// The chunks of a burst fall and bounce off the ground: z mirrored, the
// speed across halved and the speed up -0.3 times, at rest once it is small.
TEST_F(MG20Test, FruitChunksBounceOnTheGround) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  ASSERT_NE(mg->pParticles[0], nullptr);
  CLP_TYPE kind = ParTypes[FRUITCHUNK];
  kind.InitPosDistribution = CLP_POINT;
  kind.InitVelDistribution = CLP_POINT;
  kind.vStartBaseVel = JUX::VECTOR3(40, 20, -100);
  kind.vStartBaseAccel = JUX::VECTOR3(0, 0, 0);
  CLP_PARTICLE* p = mg->pParticles[0]->Spawn(kind, JUX::VECTOR3(0, 0, 0.5f), 1);
  ASSERT_NE(p, nullptr);
  MINIGAME::Callback_FRUITCHUNK(p, kDt);
  EXPECT_GT(p->vPosition.z, 0.0f);
  EXPECT_NEAR(p->vVelocity.x, 20.0f, 0.5f);
  EXPECT_NEAR(p->vVelocity.y, 10.0f, 0.5f);
  EXPECT_NEAR(p->vVelocity.z, 30.0f, 1.0f);
  p->vPosition.z = -0.1f;
  p->vVelocity = JUX::VECTOR3(5, 5, -2);
  MINIGAME::Callback_FRUITCHUNK(p, 0.0f);
  EXPECT_EQ(p->vVelocity.Length(), 0.0f) << "at rest";
}

// The scene as the disc has it: the collision mesh, both start places, the
// seats, handles and roof in the riders' colours, and every rider's hand and
// tracks (the climbs not looping).
TEST_F(MG20Test, TheSceneAndTheModelsHaveTheirNamedNodesAndTracks) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  ASSERT_NE(mg->pStandCollision, nullptr);
  EXPECT_FALSE(mg->pStandCollision->GetRender()) << "hidden";
  for (RICKSHAW* k : mg->pRickshaw) {
    for (JUX::OBJECT* o : {k->pBikeSeat, k->pBackSeat, k->pHandles, k->pRoof}) ASSERT_NE(o, nullptr);
    EXPECT_NE(k->pHandles->GetColorScale().x, 1.0f) << "in the driver's colour";
    EXPECT_GT(k->pAnim->fEndTimes[RA_RIGHT], 0.0f);
  }
  for (DUDE* d : mg->pDude) {
    EXPECT_NE(MGB_FindObject(d->pModel, "Dummy_Fruit"), nullptr);
    EXPECT_GT(d->pAnim->fEndTimes[DA_TOBIKESEAT], 0.0f);
    EXPECT_EQ(d->pAnim->bWrap[DA_TOBACKSEAT], 0);
    EXPECT_EQ(d->pAnim->bWrap[DA_TOBIKESEAT], 0);
    EXPECT_EQ(d->pCursor->GetRender(), d->eType == DT_THROWER);
  }
  // A ray down over a stall meets its top.
  MGB_CONTACT hit;
  ASSERT_TRUE(MGB_CastRay(mg->pStandCollision, JUX::VECTOR3(-45, 0, 200), JUX::VECTOR3(-45, 0, -10), &hit));
  EXPECT_GT(hit.vPoint.z, 10.0f);
  EXPECT_FALSE(MGB_CastRay(mg->pStandCollision, JUX::VECTOR3(-90, 0, 200), JUX::VECTOR3(-90, 0, -10), &hit))
      << "the streets are open";
}

// Never locked out: a thrower whose figure plays nothing still throws and a
// rider whose figure plays nothing still switches; a thrower whose hand is
// empty with every fruit in use aims again instead of waiting for ever.
TEST_F(MG20Test, AFigureThatPlaysNothingOrAnEmptyPoolNeverLocksARiderOut) {
  MINIGAME* mg = Loaded(3);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  d->pAnim->pTheAnim = nullptr;
  mg->pDude[0]->pAnim->pTheAnim = nullptr;
  int thrown = 0, aimAgain = -1;
  PlayToDone(40, [&](int f) {
    if (f == 10) Hold(1, PadState(PAD_BUTTON_A));
    if (f == 11) Hold(1, PadState(0));
    for (FRUIT* fr : mg->pFruits.Items) thrown += fr->bThrown && fr->iWhoThrew == 1 && f < 100;
    if (f == 100) {
      // Every fruit taken and the hand empty.
      for (FRUIT* fr : mg->pFruits.Items)
        if (!fr->GetRender()) fr->PickUp(3);
      if (d->pFruit) d->pFruit->Drop(), d->pFruit->PickUp(3);
      d->pFruit = nullptr;
      Hold(1, PadState(PAD_BUTTON_A));
    }
    if (f == 101) Hold(1, PadState(0));
    if (f > 101 && aimAgain < 0 && d->eCursorState == CS_AIM) aimAgain = f;
    if (f == 200) mg->fGameTimer = 29.0f;
    if (f == 400) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_GT(thrown, 0);
  EXPECT_GE(aimAgain, 0);
  EXPECT_LT(aimAgain, 110);
  EXPECT_EQ(mg->pDude[0]->eType, DT_THROWER) << "switched without its climb";
  EXPECT_EQ(mg->pRickshaw[0]->eState, RS_NORMAL);
}

// A person throwing at the other rickshaw scores more than an idle pad.
TEST_F(MG20Test, APersonThrowingAtTheOtherRickshawOutscoresAnIdlePad) {
  int scores[2] = {};
  for (int run = 0; run < 2; ++run) {
    MINIGAME* mg = Loaded(3);
    ASSERT_NE(mg, nullptr);
    const auto out = PlayToDone(70, [&](int f) {
      if (run == 0) return;
      DUDE* d = mg->pDude[1];
      if (d->eType != DT_THROWER) {
        Hold(1, PadState(PAD_BUTTON_A));  // driving in the second half
        return;
      }
      // Steer the cursor onto the other rickshaw; throw when on it.
      const JUX::VECTOR3 gap = mg->pRickshaw[1]->vPosition - d->vCursorPos;
      const float len = std::hypot(gap.x, gap.y);
      const int x = len > 1 ? static_cast<int>(127 * gap.x / len) : 0, y = len > 1 ? static_cast<int>(127 * gap.y / len) : 0;
      Hold(1, PadState(len < 20 && f % 4 == 0 ? PAD_BUTTON_A : 0, len < 5 ? 0 : x, len < 5 ? 0 : y));
    });
    scores[run] = out.scores[1];
    gi->ShutdownMinigame();
  }
  std::printf("mg20: an idle thrower %d, a scripted one %d\n", scores[0], scores[1]);
  EXPECT_GT(scores[1], scores[0] + 30);
}

}  // namespace
