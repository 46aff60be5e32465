// Zazidiz' ire Vizoror played headless: four computers to the end of the
// clock with the same scores twice and balls really pocketed, a person's aim
// and shot by the pad script, and the rules of the pocket values, the target
// cycle, the turning bar and the balls on a table laid out by hand.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_HudManager.h"
#include "MG07/Ball.h"
#include "MG07/Dude.h"
#include "MG07/MiniMain.h"
#include "MG07/Pocket.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG07;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG07Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle: only what a test lays out moves.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME07, 0xF);
    MINIGAME* mg = Game();
    return mg && mg->pDude[0] ? mg : nullptr;
  }
  // Player p's ball rolling at `at` with velocity v.
  BALL* Roll(int p, JUX::VECTOR3 at, JUX::VECTOR3 v) {
    BALL* b = Game()->pDude[p]->Ball();
    b->Spawn();
    b->Launch(v);
    b->vPosition = at;
    Game()->pDude[p]->fBallTimer = 3.0f;
    return b;
  }
  // Player p's ball just above the bottom of pocket k: its next step drops it.
  BALL* AboutToDrop(int p, int k) {
    BALL* b = Roll(p, vPocketPos[k], JUX::VECTOR3(0, 0, 0));
    b->eState = BS_FALLINGIN;
    b->iTargetPocket = k;
    b->vPosition.z = -14.99f;
    b->vVelocity = JUX::VECTOR3(0, 0, -60);
    return b;
  }
  // The shown text of pocket k's number.
  std::string Shown(int k) {
    const char* t = CL_HudManager->GetUserString(k)->GetText();
    return t ? t : "";
  }
};

TEST_F(MG07Test, FourComputersPlayTheClockOutPocketingBallsWithTheSameScoresTwice) {
  auto run = [&] {
    Begin(MINIGAME07, 0);
    int entries[4] = {};
    BALLSTATE last[4] = {};
    const testsupport::MinigameOutcome o = PlayToDone(130, [&](int) {
      MINIGAME* mg = Game();
      if (!mg || !mg->pDude[0]) return;
      for (int p = 0; p < 4; ++p) {
        const BALLSTATE s = mg->pDude[p]->Ball()->eState;
        if (s == BS_FALLINGIN && last[p] != BS_FALLINGIN) ++entries[p];
        last[p] = s;
      }
    });
    std::printf("mg07: scores %d %d %d %d, pocketed %d %d %d %d\n", o.scores[0], o.scores[1], o.scores[2], o.scores[3],
                entries[0], entries[1], entries[2], entries[3]);
    for (int p = 0; p < 4; ++p) EXPECT_GT(entries[p], 0) << p;
    gi->ShutdownMinigame();
    return o;
  };
  const testsupport::MinigameOutcome a = run();
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
  EXPECT_NEAR(a.playFrames, 122 * 60, 3) << "two minutes and the framework's two-second wait";
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = run();
  EXPECT_EQ(a.scores, b.scores);
}

// The target loses a point each time its quarter-second timer runs out (its
// timer starts again from a quarter second on that frame) and stops at 25;
// the others lose one every 2.5 s and stop at 1. The numbers follow.
TEST_F(MG07Test, ThePocketValuesFallByTheClockToTheirFloors) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  const int target = mg->Target();
  const int plain = (target + 1) % kPockets;
  EXPECT_EQ(mg->iScore[target], 100);
  EXPECT_EQ(mg->iScore[plain], 9);
  struct Drops {
    int pocket;
    std::vector<int> frames;  // of each drop
    int last;
  } drops[2] = {{target, {}, 100}, {plain, {}, 9}};
  for (int f = 1; f <= 60 * 40; ++f) {
    mg->DropValues(kDt);
    for (Drops& d : drops) {
      const int v = mg->iScore[d.pocket];
      if (v != d.last) {
        EXPECT_EQ(v, d.last - 1) << "one point at a time, frame " << f;
        d.frames.push_back(f);
        d.last = v;
      }
    }
  }
  EXPECT_EQ(mg->iScore[target], 25);
  EXPECT_EQ(mg->iScore[plain], 1);
  ASSERT_EQ(drops[0].frames.size(), 75u);
  ASSERT_EQ(drops[1].frames.size(), 8u);
  EXPECT_GE(drops[0].frames[0], 15);
  EXPECT_LE(drops[0].frames[0], 16) << "99 a quarter second into play";
  for (size_t i = 1; i < drops[0].frames.size(); ++i) {
    const int gap = drops[0].frames[i] - drops[0].frames[i - 1];
    EXPECT_TRUE(gap == 15 || gap == 16) << i << ": " << gap;
  }
  for (size_t i = 1; i < drops[1].frames.size(); ++i) {
    const int gap = drops[1].frames[i] - drops[1].frames[i - 1];
    EXPECT_TRUE(gap == 150 || gap == 151) << i << ": " << gap;
  }
  mg->ShowPocketNumbers();
  EXPECT_EQ(Shown(target), "\x0c<F6>25");
  EXPECT_EQ(Shown(plain), "\x0c<F6>1");
  EXPECT_TRUE(CL_HudManager->GetUserString(target)->GetRender());
}

// A ball scores the value its pocket shows as it drops out of sight; an
// ordinary pocket goes back to 9, the target flashes and scores no more until
// the target has moved on.
TEST_F(MG07Test, APocketScoresItsValueAsTheBallDrops) {
  struct Case {
    const char* name;
    int target, flash, value;
    int scored, valueAfter;
  } cases[] = {
      {"the target", 1, 0, 73, 73, 73},
      {"the target in its flash", 1, 1, 73, 0, 73},
      {"an ordinary pocket at 1", 0, 0, 1, 1, 9},
      {"an ordinary pocket at 6", 0, 0, 6, 6, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    const int k = c.target ? mg->Target() : (mg->Target() + 3) % kPockets;
    mg->iScore[k] = c.value;
    if (c.flash) mg->pPocket[k]->Scored(2);
    BALL* b = AboutToDrop(1, k);
    b->Move(kDt);
    EXPECT_EQ(mg->GetScore(1), c.scored);
    EXPECT_EQ(mg->iScore[k], c.valueAfter);
    EXPECT_FALSE(b->Shown());
    EXPECT_EQ(mg->pDude[1]->fBallTimer, 0.0f) << "a new ball is asked for";
    if (c.target && !c.flash) {
      EXPECT_TRUE(mg->pPocket[k]->InFlash());
    }
    gi->ShutdownMinigame();
  }
}

// A second after a score the target moves to the next pocket of the order,
// every other pocket shows 9 again and the new target 100; the eighth score
// shuffles a new order, which never starts with the pocket just scored.
TEST_F(MG07Test, TheTargetMovesOnASecondAfterEachScoreAndReshufflesAfterTheEighth) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const int old = mg->Target();
    const int slot = mg->iActiveTarget;
    const int expectedNext = slot < 7 ? mg->iTargetSeq[slot + 1] : -1;
    for (int& v : mg->iScore) v = 3;
    mg->pPocket[old]->Scored(0);
    for (int f = 0; f < 59; ++f)
      for (POCKET* p : mg->pPocket) p->Move(kDt);
    EXPECT_EQ(mg->Target(), old) << "the flash lasts a second";
    for (int f = 0; f < 2; ++f)
      for (POCKET* p : mg->pPocket) p->Move(kDt);
    ASSERT_NE(mg->Target(), old);
    EXPECT_FALSE(mg->pPocket[old]->InFlash());
    if (expectedNext >= 0) {
      EXPECT_EQ(mg->Target(), expectedNext);
    } else {
      EXPECT_EQ(mg->iActiveTarget, 0) << "a new order";
    }
    for (int k = 0; k < kPockets; ++k) EXPECT_EQ(mg->iScore[k], k == mg->Target() ? 100 : 9) << k;
    EXPECT_EQ(mg->pPocket[mg->Target()]->pPocketModel[1]->GetRender(), 1);
    EXPECT_EQ(mg->pPocket[old]->pPocketModel[0]->GetRender(), 1);
  }
  // Every order is all eight pockets.
  int seen = 0;
  for (int k : mg->iTargetSeq) seen |= 1 << k;
  EXPECT_EQ(seen, 0xFF);
}

// The bar's turning adds its surface speed at the contact: nothing at its
// centre, 13 x 0.6 at its tip; the part into the bar turns back less 2 %.
TEST_F(MG07Test, TheTurningBarPushesHarderTowardsItsTips) {
  const JUX::VECTOR3 n(1, 0, 0);
  struct Case {
    JUX::VECTOR3 v;
    float along;
    JUX::VECTOR3 want;
  } cases[] = {{{0, 0, 0}, 0, {0, 0, 0}},
               {{0, 0, 0}, 13, {7.8f, 0, 0}},
               {{0, 0, 0}, -13, {7.8f, 0, 0}},
               {{-50, 20, 0}, 0, {49, 20, 0}},
               {{-50, 20, 0}, 6.5f, {52.9f, 20, 0}}};
  for (const Case& c : cases) {
    const JUX::VECTOR3 got = DeflectorBounce(c.v, n, 0.6f, c.along);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.along;
    EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.along;
  }
  // On the live table a ball touching the bar is put 3.9 off its axis.
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ASSERT_NE(mg->pTurnTable, nullptr);
  mg->pTurnTable->Transform.SetRotation(0, 0, 0);  // the bar along y
  BALL* b = Roll(0, JUX::VECTOR3(2.0f, 13.0f, 1.9f), JUX::VECTOR3(-10, 0, 0));
  mg->Deflect();
  EXPECT_NEAR(b->vPosition.x, 3.9f, 1e-4f);
  EXPECT_NEAR(b->vVelocity.x, 9.8f + 7.8f, 1e-3f);
}

// A launched ball that hits a waiting ball bounces off it and the waiting
// one stays; head on at 80 the struck ball takes 84 and the striker loses as
// much; a glancing touch only separates them.
TEST_F(MG07Test, BallsKnockEachOtherButAWaitingBallStaysPut) {
  struct Case {
    const char* name;
    int waiting;
    JUX::VECTOR3 v;
    float strikerX, struckX;  // velocity x after the touch
  } cases[] = {{"head on", 0, {80, 0, 0}, 80 - 84, 84},
               {"at right angles", 0, {0, 80, 0}, 0, 0},
               {"into a waiting ball", 1, {80, 0, 0}, 80 - 84, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    mg->pTurnTable = nullptr;
    BALL* striker = Roll(0, JUX::VECTOR3(-3.0f, 0, 1.9f), c.v);
    BALL* struck = Roll(1, JUX::VECTOR3(0.5f, 0, 1.9f), JUX::VECTOR3(0, 0, 0));
    if (c.waiting) struck->eState = BS_READY;
    striker->Move(kDt);
    EXPECT_NEAR(striker->vVelocity.x, c.strikerX, 2.0f);
    EXPECT_NEAR(struck->vVelocity.x, c.struckX, 2.0f);
    if (c.waiting) {
      EXPECT_NEAR(struck->vPosition.x, 0.5f, 1e-5f) << "it stays where it waits";
    } else {
      EXPECT_GE((struck->vPosition - striker->vPosition).Length(), 3.8f) << "placed apart";
    }
    gi->ShutdownMinigame();
  }
}

// A ball that has not reached a pocket after three seconds blows up and a new
// one waits at the start spot; one still falling into a pocket is left to
// drop.
TEST_F(MG07Test, AShotBallLivesThreeSecondsUnlessItIsFallingIntoAPocket) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  BALL* b = Roll(0, JUX::VECTOR3(0, -30, 1.9f), JUX::VECTOR3(0, 0, 0));
  b->eState = BS_FALLINGIN;
  b->iTargetPocket = 4;
  b->vPosition = vPocketPos[4] + JUX::VECTOR3(0, 0, 1.9f);
  d->fBallTimer = 0.01f;
  d->Move(kDt);
  EXPECT_EQ(d->fBallTimer, 0.01f) << "the countdown waits while it falls";
  b->eState = BS_NORMAL;
  b->vPosition = JUX::VECTOR3(0, -30, 1.9f);
  for (int f = 0; f < 2; ++f) d->Move(kDt);
  EXPECT_EQ(b->eState, BS_READY);
  EXPECT_TRUE(b->Shown());
  EXPECT_NEAR(b->vPosition.x, vBallStartPos[0].x, 1e-5f);
  EXPECT_NEAR(b->vPosition.y, vBallStartPos[0].y, 1e-5f);
  EXPECT_LT(d->fBallTimer, 0.0f);
}

// A ball entering a pocket starts its player's chase along his strip of side
// lights, each lit for a tenth of a second in turn; a second entry while it
// runs does not start it over.
TEST_F(MG07Test, ASideLightChaseRunsOnceAlongTheStripAndIsNotRestartedMidway) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  std::vector<int> order;
  int endedAt = -1, mostLit = 0;
  PlayToDone(3.0f, [&](int f) {
    if (f == 0 || f == 30) mg->StartSideLights(1);
    int lit = 0, which = -1;
    for (int j = 0; j < kSideLights; ++j)
      if (mg->pSideLight[1][j]->IsLit()) ++lit, which = j;
    mostLit = std::max(mostLit, lit);
    if (which >= 0 && (order.empty() || order.back() != which)) order.push_back(which);
    if (f > 0 && endedAt < 0 && mg->iActiveSideLight[1] < 0 && mg->fActivateSideLight[1] == 0.0f) endedAt = f;
    if (f == 100) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(mostLit, 1);
  EXPECT_NEAR(endedAt, 72, 12) << "eleven lights and the wait before the first, not started over at 0.5 s";
  for (int p : {0, 2, 3}) EXPECT_EQ(mg->iActiveSideLight[p], -1) << p;
}

// A person aims with the stick (within 45 degrees of the line to the centre)
// and shoots with A; A does nothing while his ball rolls. The far side's
// stick is turned round, so it turns the same way on the screen.
TEST_F(MG07Test, APersonAimsWithTheStickAndShootsWithA) {
  for (int p : {0, 2}) {
    SCOPED_TRACE(p);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[p];
    const float base = d->fZStickBase;
    float aimAtShot = 0;
    int launchedAt = -1, relaunched = 0;
    JUX::VECTOR3 launch;
    PlayToDone(4.0f, [&](int f) {
      if (f == 0) Hold(p, PadState(0, 127, 0));  // full right
      if (f == 90) Hold(p, PadState(PAD_BUTTON_A, 127, 0));
      if (f == 91) Hold(p, PadState(0, 127, 0));
      if (f == 120) Hold(p, PadState(PAD_BUTTON_A, 127, 0));
      if (f == 121) Hold(p, PadState(0, 127, 0));
      if (launchedAt < 0 && d->Ball()->eState == BS_NORMAL && d->Ball()->vVelocity.Length() > 0) {
        launchedAt = f;
        launch = d->Ball()->vVelocity;
        aimAtShot = d->vStickRotation.z - base;
      }
      if (launchedAt >= 0 && f > 125 && d->bShooting) relaunched = 1;
      if (f == 150) pMinigame->eState = MGB_STATE_DONE;
    });
    ASSERT_GE(launchedAt, 90);
    EXPECT_LT(launchedAt, 90 + 40) << "the cue meets the ball early in the shot";
    EXPECT_NEAR(launch.Length(), 80.0f, 1.0f);
    EXPECT_NEAR(aimAtShot, p < 2 ? 0.785f : -0.785f, 0.02f) << "settled at 45 degrees";
    EXPECT_NEAR(GetZAngle(launch.x, launch.y), std::fmod(base + aimAtShot + 6.2831853f, 6.2831853f), 1e-3f);
    EXPECT_FALSE(relaunched) << "A while the ball rolls does nothing";
    gi->ShutdownMinigame();
  }
}

}  // namespace
