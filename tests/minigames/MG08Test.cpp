// Devov Adeder played headless: four computers to the clock with the same
// scores twice and the roles swapping, a person's throw and dodge by the pad
// script, the hit and dodge scoring, the swap after a hit, the computer
// thrower's target, and a figure without a hand and a star out of reach.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG08/Cursor.h"
#include "MG08/Dude.h"
#include "MG08/MiniMain.h"
#include "MG08/Projectile.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG08;
using testsupport::PadState;

class MG08Test : public testsupport::MinigamePlayTest {
 protected:
  // The game, begun with the pad seats given; the first seed from `seed` on
  // that puts player 0 on the stage (onStage) or in the pit.
  MINIGAME* BeginWithPlayer0(unsigned humans, int onStage) {
    for (unsigned seed = 1; seed < 40; ++seed) {
      Begin(MINIGAME08, humans, seed);
      MINIGAME* mg = MINIGAME::Live();
      if (mg && mg->pDude[0] && mg->pDude[0]->bOnStage == onStage) return mg;
    }
    ADD_FAILURE() << "no start puts player 0 there";
    return nullptr;
  }
  // A tomato of `owner` flying at the place given.
  static void Fly(MINIGAME* mg, int owner, JUX::VECTOR3 at) {
    PROJECTILE* t = mg->pProjectiles[owner];
    t->iState = P_THROWN;
    t->vPosition = at;
    t->v3Velocity = JUX::VECTOR3(0, 60, -10);
  }
  static int StageCount(MINIGAME* mg) {
    int n = 0;
    for (DUDE* d : mg->pDude) n += d->bOnStage;
    return n;
  }
};

TEST_F(MG08Test, FourComputersPlayToTheClockSwappingRolesWithTheSameScoresTwice) {
  int swaps[2] = {};
  testsupport::MinigameOutcome runs[2];
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME08);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int was[4];
    for (int p = 0; p < 4; ++p) was[p] = mg->pDude[p]->bOnStage;
    runs[r] = PlayToDone(70, [&](int) {
      for (int p = 0; p < 4; ++p)
        if (mg->pDude[p]->bOnStage != was[p]) ++swaps[r], was[p] = mg->pDude[p]->bOnStage;
      // Outside a swap, two on the stage and two in the pit.
      int busy = 0;
      for (DUDE* d : mg->pDude) busy |= d->bSwapping || d->iState == DUDE_HIT;
      if (!busy) { EXPECT_EQ(StageCount(mg), 2); }
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.front(), MGB_STATE_LOADED);
  EXPECT_EQ(a.states[1], MGB_STATE_PLAYING);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 60 * 60) << "it ends by its clock";
  std::printf("mg08: %d swaps, scores %d %d %d %d\n", swaps[0], a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  EXPECT_GE(swaps[0], 4) << "hits put throwers on the stage and victims in the pit";
  EXPECT_EQ(a.scores, runs[1].scores);
  EXPECT_EQ(swaps[0], swaps[1]);
}

TEST_F(MG08Test, DodgePointsRiseFromTenToTwentyFiveAndStartAgain) {
  Begin(MINIGAME08);
  DUDE* d = MINIGAME::Live()->pDude[0];
  struct Case {
    int miss, points;
  } cases[] = {{1, 10}, {2, 11}, {16, 25}, {17, 10}, {18, 11}};
  int miss = 0;
  for (const Case& c : cases) {
    int p = 0;
    while (miss < c.miss) p = d->GetPoints(), ++miss;
    EXPECT_EQ(p, c.points) << c.miss;
  }
}

// A hit: the thrower scores 25, both players change sides, the tomato's
// flight ends and the other stage player, standing, scores his dodge; one
// in his hit animation gets none. Height is not compared.
TEST_F(MG08Test, AHitScoresTheThrowerAndTheOtherStagePlayersDodge) {
  MINIGAME* mg = BeginWithPlayer0(0, 0);
  ASSERT_NE(mg, nullptr);
  int thrower = -1, victim = -1, other = -1;
  for (int p = 0; p < 4; ++p) {
    if (!mg->pDude[p]->bOnStage) thrower = thrower < 0 ? p : thrower;
    else if (victim < 0) victim = p;
    else other = p;
  }
  DUDE* v = mg->pDude[victim];
  DUDE* o = mg->pDude[other];
  v->vPosition = JUX::VECTOR3(-20, 5, kStageZ);
  o->vPosition = JUX::VECTOR3(25, 5, kStageZ);
  const int before[4] = {mg->GetScore(0), mg->GetScore(1), mg->GetScore(2), mg->GetScore(3)};
  Fly(mg, thrower, JUX::VECTOR3(-20 + 10.5f, 5, 200));  // 10.5 off in x, far above
  mg->pProjectiles[thrower]->CheckCollisions();
  EXPECT_EQ(v->iState, DUDE_HIT);
  EXPECT_EQ(v->iDudeThatHitMe, thrower);
  EXPECT_EQ(mg->pDude[thrower]->iState, DUDE_HIT);
  EXPECT_EQ(mg->pProjectiles[thrower]->vPosition.z, PROJECTILE::TARGET_ACQUIRED);
  mg->pProjectiles[thrower]->ComeDown();
  EXPECT_EQ(mg->pProjectiles[thrower]->iState, P_IDLE);
  EXPECT_EQ(mg->GetScore(thrower) - before[thrower], 25);
  EXPECT_EQ(mg->GetScore(victim) - before[victim], 0) << "hit: no dodge";
  EXPECT_EQ(mg->GetScore(other) - before[other], 10) << "his first dodge";
  // Just out of reach is a miss for everybody.
  o->vPosition = JUX::VECTOR3(25, 5, kStageZ);
  Fly(mg, thrower, JUX::VECTOR3(25 + 11.01f, 5, 40));
  mg->pProjectiles[thrower]->CheckCollisions();
  EXPECT_EQ(o->iState == DUDE_HIT, false);
}

TEST_F(MG08Test, AfterAHitTheVictimRisesInThePitAndTheThrowerRunsOnStage) {
  MINIGAME* mg = BeginWithPlayer0(0, 0);
  ASSERT_NE(mg, nullptr);
  int victim = -1;
  for (int p = 0; p < 4 && victim < 0; ++p)
    if (mg->pDude[p]->bOnStage) victim = p;
  DUDE* t = mg->pDude[0];
  DUDE* v = mg->pDude[victim];
  const JUX::VECTOR3 pit = t->vPosition;
  int hitAt = -1, victimInPit = -1, throwerOnStage = -1;
  float starAtRise = 0;
  PlayToDone(10, [&](int f) {
    if (f == 5) {
      Fly(mg, 0, JUX::VECTOR3(v->vPosition.x, v->vPosition.y, 40));
      mg->pProjectiles[0]->CheckCollisions();
      hitAt = f;
    }
    if (hitAt >= 0 && victimInPit < 0 && !v->bOnStage && v->iState == DUDE_IDLE)
      victimInPit = f, starAtRise = mg->pCursors[victim]->vPosition.x;
    if (hitAt >= 0 && throwerOnStage < 0 && t->bOnStage) throwerOnStage = f;
    if (victimInPit >= 0 && throwerOnStage >= 0) pMinigame->eState = MGB_STATE_DONE;
  });
  ASSERT_GE(victimInPit, 0);
  ASSERT_GE(throwerOnStage, 0);
  EXPECT_NEAR(v->vPosition.x, pit.x, 1e-3f) << "the victim takes the thrower's place";
  EXPECT_NEAR(v->vPosition.y, pit.y, 1e-3f);
  EXPECT_EQ(v->vPosition.z, 0.0f);
  EXPECT_EQ(t->iState, DUDE_RUNNING);
  EXPECT_LT(std::fabs(t->vPosition.x), 41.0f);
  EXPECT_EQ(t->iDodges, 0) << "a new stay counts its dodges from the start";
  CURSOR* star = mg->pCursors[victim];
  EXPECT_EQ(star->iState, C_GO);
  EXPECT_NEAR(starAtRise, pit.x < 0 ? 50.0f : -50.0f, 1.2f) << "the star starts at the far end (one frame on)";
  EXPECT_TRUE(mg->pCursors[0]->NodeFlags & JUX::NODEFLAG_HIDDEN) << "a stage player's star is hidden";
  // The victim's hit takes at least its 0.8 s animation; the thrower sinks for 1 s.
  EXPECT_GE(victimInPit - hitAt, 48);
  EXPECT_GE(throwerOnStage - hitAt, 60);
}

TEST_F(MG08Test, AComputerThrowerAimsAtTheBestScoreOnTheStage) {
  MINIGAME* mg = BeginWithPlayer0(0, 0);
  ASSERT_NE(mg, nullptr);
  int stage[2], n = 0;
  for (int p = 0; p < 4; ++p)
    if (mg->pDude[p]->bOnStage) stage[n++] = p;
  ASSERT_EQ(n, 2);
  DUDE* t = mg->pDude[0];
  EXPECT_EQ(t->ChooseTarget(), stage[1]) << "nobody has points: the last on the stage";
  mg->AddScore(stage[0], 5);
  EXPECT_EQ(t->ChooseTarget(), stage[0]) << "the one with points";
  mg->AddScore(stage[1], 5);
  EXPECT_EQ(t->ChooseTarget(), stage[0]) << "a tie goes to the first";
  mg->AddScore(stage[1], 1);
  EXPECT_EQ(t->ChooseTarget(), stage[1]);
  for (int s : stage) mg->pDude[s]->bOnStage = 0;
  EXPECT_EQ(t->ChooseTarget(), -1);
  t->fAITimer = -1;
  t->FillAIController();
  EXPECT_EQ(t->bAction1, 0) << "nobody on the stage: no throw";
}

// A person in the pit throws with A: the tomato leaves the hand, flies past
// the point under the star as the throw began, and comes down. A second A
// while it flies does nothing.
TEST_F(MG08Test, APersonInThePitThrowsAtTheStar) {
  MINIGAME* mg = BeginWithPlayer0(1, 0);
  ASSERT_NE(mg, nullptr);
  PROJECTILE* tomato = mg->pProjectiles[0];
  CURSOR* star = mg->pCursors[0];
  float starX = 0, crossX = 1000;
  int thrownAt = -1, landedAt = -1, throwsWhileFlying = 0;
  PlayToDone(6, [&](int f) {
    if (f == 20) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 22) Hold(0, PadState(0));
    if (thrownAt < 0 && tomato->iState == P_RELEASE) starX = star->vPosition.x;
    if (thrownAt < 0 && tomato->iState == P_THROWN) thrownAt = f;
    if (thrownAt >= 0 && f == thrownAt + 3) Hold(0, PadState(PAD_BUTTON_A));
    if (thrownAt >= 0 && f == thrownAt + 5) Hold(0, PadState(0));
    if (thrownAt >= 0 && landedAt < 0) throwsWhileFlying += mg->pDude[0]->iState == DUDE_THROWING && f > thrownAt + 40;
    if (thrownAt >= 0 && crossX > 999 && tomato->vPosition.y >= 6.0f) crossX = tomato->vPosition.x;
    if (thrownAt >= 0 && landedAt < 0 && tomato->iState == P_IDLE) landedAt = f;
  });
  ASSERT_GE(thrownAt, 0) << "A threw";
  ASSERT_GE(landedAt, 0) << "it came down";
  if (crossX < 999) { EXPECT_NEAR(crossX, starX, 3.0f) << "in line with the star"; }
  EXPECT_EQ(throwsWhileFlying, 0);
  EXPECT_TRUE(std::isfinite(tomato->vPosition.x));
}

// A person on the stage runs with the stick, stays on the boards, and sets
// the fence along the front edge wobbling.
TEST_F(MG08Test, APersonOnTheStageDodgesWithinTheStage) {
  MINIGAME* mg = BeginWithPlayer0(1, 1);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  float maxX = -1000;
  int fence = 0;
  PlayToDone(4, [&](int f) {
    if (f == 5) Hold(0, PadState(0, 127, 0));
    if (f == 120) Hold(0, PadState(0, 0, -127));
    // A hit sends the person down to throw: the stage's bounds hold while on it.
    if (!d->bOnStage || d->iState == DUDE_SWAPPING) return;
    if (f > 5) maxX = std::fmax(maxX, d->vPosition.x);
    fence |= mg->bPropFlags[FENCE_RIGHT];
    EXPECT_GE(d->vPosition.y, -3.0f);
  });
  EXPECT_FLOAT_EQ(maxX, 40.0f) << "ran right to the edge and no further";
  EXPECT_TRUE(fence) << "pushing at the front edge on the right shakes the right fence";
}

TEST_F(MG08Test, AFigureWithoutAHandAndAStarOutOfReachStillThrow) {
  MINIGAME* mg = BeginWithPlayer0(1, 0);
  ASSERT_NE(mg, nullptr);
  DUDE* t = mg->pDude[0];
  PROJECTILE* tomato = mg->pProjectiles[0];
  t->pHandDummy = nullptr;  // as a figure without "hand_dummy"
  int released = 0, landed = 0;
  PlayToDone(8, [&](int f) {
    if (f == 20) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 22) Hold(0, PadState(0));
    // The star straight above the thrower: no arc of 49 degrees reaches it.
    mg->pCursors[0]->vPosition = JUX::VECTOR3(t->vPosition.x, t->vPosition.y, 75);
    if (tomato->iState == P_THROWN) {
      released = 1;
      EXPECT_LT(std::fabs(tomato->v3Velocity.x), 1e3f);
      EXPECT_LT(std::fabs(tomato->v3Velocity.y), 1e3f);
    }
    if (released && tomato->iState == P_IDLE) landed = 1, pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_TRUE(released);
  EXPECT_TRUE(landed);
}

// A game ended while tomatoes are in hands and in the air frees every one of
// them: no node outlives it (the attract mode plays it for hours).
TEST_F(MG08Test, AGameStoppedWithTomatoesHeldAndFlyingLeavesNothingBehind) {
  int after = -1;  // the nodes alive after the first game, the pages' own included
  for (unsigned seed = 1; seed <= 6; ++seed) {
    Begin(MINIGAME08, 0, seed);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int held = 0, thrown = 0;
    PlayToDone(3 + seed * 4, [&](int) {
      for (PROJECTILE* t : mg->pProjectiles) {
        held += t->iState == P_READY;
        thrown += t->iState == P_THROWN;
      }
    });
    EXPECT_GT(held, 0);
    EXPECT_GT(thrown, 0);
    gi->ShutdownMinigame();
    if (after < 0) after = JUX::NODECount;
    EXPECT_EQ(JUX::NODECount, after) << "seed " << seed;
  }
}

}  // namespace
