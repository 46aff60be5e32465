// Teldor's Burners played headless: four computers to the clock with the
// same scores twice; the rows as the tuning numbers lay them out; a
// fireball's hit by row and distance, through exploded molecules, at the
// middle row's circling model; a molecule's drift, wrap, shrinking and speed
// steps; the sub-zero molecule and its light; the bombs' limit and whom they
// freeze; pushing, the field's edges and firing; the computer's timers; the
// seasick stick; the figure's tracks; and a person's pad.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_GameInfo.h"
#include "MG18/Atom.h"
#include "MG18/AtomBomb.h"
#include "MG18/Dude.h"
#include "MG18/Fireball.h"
#include "MG18/MiniMain.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG18;
using testsupport::PadState;

class MG18Test : public testsupport::MinigamePlayTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  MINIGAME* Loaded(unsigned humans = 0) {
    Begin(MINIGAME18, humans);
    return MINIGAME::Live();
  }
  // Every player out of the way, at the far left of the field's front.
  static void ClearPlayers(MINIGAME* mg) {
    for (int p = 0; p < 4; ++p) {
      mg->pDude[p]->vPosition = JUX::VECTOR3(-165.0f + 20.0f * static_cast<float>(p), -25, 0);
      mg->pDude[p]->fStunTimer = 0.0f;
    }
  }
  // A fireball of player 0 at the point, about to test for a hit.
  static FIREBALL* BallAt(MINIGAME* mg, JUX::VECTOR3 at) {
    FIREBALL* f = mg->pFireballs.Take();
    f->Setup(0);
    mg->pDude[0]->iActiveBullets = 1;
    f->vPosition = at;
    return f;
  }
  static int SpecialAtoms(MINIGAME* mg) {
    int n = 0;
    for (int r = 0; r < kRows; ++r)
      for (int k = 0; k < mg->AtomsInRow(r); ++k) n += mg->pAtoms[r][k]->IsSpecial();
    return n;
  }
};

// Whole games: every player scores (in fives: every molecule is worth 5, 10
// or 25), at most one sub-zero molecule and two bombs at a time, and a
// replay gives the same scores.
TEST_F(MG18Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int specials = 0, bombs = 0, freezes = 0, mostSpecial = 0, mostBombs = 0, specialOffTop = 0;
  for (int r = 0; r < 2; ++r) {
    MINIGAME* mg = Loaded();
    ASSERT_NE(mg, nullptr);
    int wasSpecial = 0, wasBombs = 0;
    float stun[4] = {};
    runs[r] = PlayToDone(70, [&](int) {
      if (r) return;
      specials += mg->bActiveSpecial && !wasSpecial;
      wasSpecial = mg->bActiveSpecial;
      bombs += mg->iActiveBombs > wasBombs;
      wasBombs = mg->iActiveBombs;
      mostBombs = std::max(mostBombs, mg->iActiveBombs);
      mostSpecial = std::max(mostSpecial, SpecialAtoms(mg));
      for (int row = 0; row < 2; ++row)
        for (int k = 0; k < mg->AtomsInRow(row); ++k) specialOffTop += mg->pAtoms[row][k]->IsSpecial();
      for (int p = 0; p < 4; ++p) {
        freezes += mg->pDude[p]->fStunTimer > stun[p];
        stun[p] = mg->pDude[p]->fStunTimer;
      }
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 60 * 60) << "it ends by its clock";
  std::printf("mg18: %d sub-zero, %d bombs, %d freezes, scores %d %d %d %d\n", specials, bombs, freezes, a.scores[0],
              a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_EQ(a.scores[p] % 5, 0) << p;
  }
  EXPECT_GE(specials, 1);
  EXPECT_GE(freezes, 1);
  EXPECT_EQ(mostSpecial, 1);
  EXPECT_EQ(specialOffTop, 0) << "only the top row turns sub-zero";
  EXPECT_EQ(mostBombs, 2);
  EXPECT_EQ(a.scores, runs[1].scores);
}

// The rows as the tuning numbers give them: 8, 6 and 5 molecules, the first
// at -165 and the others evenly spaced, at heights 120, 165 and 210, with
// their speeds and scales; the emitters at the rows' ends (the left ones
// turned to face right, each pair in step) and the beams found on the disc.
TEST_F(MG18Test, TheRowsEmittersAndBeamsAreLaidOutFromTheTuningNumbers) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  const int counts[3] = {8, 6, 5};
  const float heights[3] = {120, 165, 210}, speeds[3] = {20, -60, 40}, scales[3] = {1.2f, 1.5f, 1.5f};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(mg->AtomsInRow(r), counts[r]);
    EXPECT_EQ(mg->pAtoms[r][counts[r]], nullptr);
    for (int k = 0; k < counts[r]; ++k) {
      ATOM* a = mg->pAtoms[r][k];
      EXPECT_NEAR(a->vPosition.x, -165.0f + 390.0f * static_cast<float>(k) / static_cast<float>(counts[r]), 1e-3f);
      EXPECT_EQ(a->vPosition.z, heights[r]);
      EXPECT_EQ(a->fSpeed, speeds[r]);
      EXPECT_EQ(a->fScale, scales[r]);
      EXPECT_FALSE(a->IsSpecial());
      EXPECT_GT(a->pAnim->fEndTimes[0], 0.0f) << "the molecule's track is on the disc";
    }
    ASSERT_NE(mg->pElectricityAVI[r], nullptr) << "Plane01";
    for (int end = 0; end < 2; ++end) {
      const int i = 2 * r + end;
      const JUX::VECTOR3 at = mg->pEmitters[i]->Transform.GetTranslation();
      EXPECT_NEAR(at.x, end ? 200.0f : -200.0f, 1e-3f) << i;
      EXPECT_NEAR(at.z, heights[r], 1e-3f) << i;
      // Its +x (the prong) points along the row towards the other end.
      EXPECT_NEAR(mg->pEmitters[i]->Transform.m[0].x, end ? 1.0f : -1.0f, 1e-5f) << i;
      EXPECT_GT(mg->pEmitterAnims[i]->fEndTimes[0], 0.0f);
    }
    EXPECT_EQ(mg->pEmitterAnims[2 * r]->fTime, mg->pEmitterAnims[2 * r + 1]->fTime);
  }
  EXPECT_GT(mg->pSceneAnim->fEndTimes[0], 0.0f) << "the scene's track";
  const float startX[4] = {-125, -50, 50, 125};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(mg->pDude[p]->vPosition.x, startX[p]);
}

// A fireball meets a molecule within the row's radius plus 3 (6.5, 15,
// 11.25 + 3) in the wall's plane: 5, 10 or 25 to the shooter and the
// molecule explodes for 1, 2 or 1.5 s; a sub-zero molecule scores nothing
// and is immune for 0.5 s; an exploded molecule is passed through; and the
// middle row is met at its circling model, 10 off the row's centre.
TEST_F(MG18Test, AFireballScoresByRowAndPassesExplodedMolecules) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  struct Case {
    int row;
    float off;      // along x from the molecule's hit centre
    int special;
    int immune;     // already exploded
    int points;     // -1: no hit
    float immuneFor;
  } cases[] = {
      {0, 0.0f, 0, 0, 5, 1.0f},     {0, 9.4f, 0, 0, 5, 1.0f},    {0, 9.6f, 0, 0, -1, 0},
      {1, 0.0f, 0, 0, 10, 2.0f},    {1, 17.9f, 0, 0, 10, 2.0f},  {1, 18.1f, 0, 0, -1, 0},
      {2, 0.0f, 0, 0, 25, 1.5f},    {2, 14.2f, 0, 0, 25, 1.5f},  {2, 14.3f, 0, 0, -1, 0},
      {2, 0.0f, 1, 0, 0, 0.5f},     {0, 0.0f, 0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " off " << c.off << (c.special ? " sub-zero" : ""));
    ATOM* a = mg->pAtoms[c.row][2];
    // The others of the row far away; this one normal (or sub-zero) at rest.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < mg->AtomsInRow(r); ++k) {
        mg->pAtoms[r][k]->fImmune = 0.0f;
        mg->pAtoms[r][k]->vPosition.x = 500.0f;
        mg->pAtoms[r][k]->MakeNormal();
      }
    a->vPosition.x = 0.0f;
    if (c.special) a->MakeSpecial();
    if (c.immune) a->fImmune = 0.3f;
    a->Move(0.0f);
    const JUX::VECTOR3 w = a->HitCentre();
    FIREBALL* f = BallAt(mg, JUX::VECTOR3(w.x + c.off, 0, w.z));
    const int before = mg->GetScore(0);
    f->Move(kDt);
    EXPECT_EQ(mg->GetScore(0) - before, c.points < 0 ? 0 : c.points);
    EXPECT_EQ(f->bActive, c.points < 0) << "a hit ends the fireball";
    if (c.points >= 0) {
      EXPECT_FLOAT_EQ(a->fImmune, c.immuneFor);
      EXPECT_EQ(mg->pDude[0]->iActiveBullets, 0) << "the shooter may fire again";
    }
    f->Destroy();
  }
  // The middle row's model circles 10 off its centre.
  ATOM* mid = mg->pAtoms[1][0];
  mid->vRotation = JUX::VECTOR3(0, 0, 0);
  mid->vPosition.x = 0.0f;
  mid->Move(0.0f);
  const JUX::VECTOR3 w = mid->HitCentre();
  EXPECT_NEAR(w.x, 10.0f, 0.01f) << "the circling model, not the row's centre";
}

// The drift: a step of speed every 3 s (away from zero, the middle row
// leftward), the wrap from 195 to -195 on the same frame, shrinking towards
// 0.6 beyond 175 and towards 0.4 while exploded.
TEST_F(MG18Test, AMoleculeDriftsSpeedsUpWrapsAndShrinksNearTheEnds) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  for (int r = 0; r < 3; ++r) {
    ATOM* a = mg->pAtoms[r][0];
    const float v0 = a->fSpeed;
    for (int f = 0; f < 181; ++f) a->Move(kDt);
    EXPECT_NEAR(a->fSpeed - v0, r == 1 ? -35.0f * kDt : 35.0f * kDt, 1e-4f) << "one step after 3 s, row " << r;
  }
  ATOM* a = mg->pAtoms[0][3];
  a->vPosition.x = 194.9f;
  a->fSpeed = 20.0f;
  a->Move(kDt);
  EXPECT_NEAR(a->vPosition.x, -195.0f, 1e-4f) << "out at the right, in at the left at once";
  EXPECT_LT(a->fScale, 1.2f) << "shrinking near the end";
  for (int f = 0; f < 30; ++f) a->Move(kDt);
  EXPECT_NEAR(a->fScale, 0.6f, 0.01f);
  ATOM* b = mg->pAtoms[1][1];
  b->vPosition.x = 194.9f;
  b->fSpeed = -60.0f;
  b->Move(kDt);
  EXPECT_NEAR(b->vPosition.x, 193.9f, 1e-3f) << "a leftward molecule does not wrap at the right";
  b->vPosition.x = -194.5f;
  b->Move(kDt);
  EXPECT_NEAR(b->vPosition.x, 195.0f, 1e-4f);
  ATOM* c = mg->pAtoms[2][2];
  c->vPosition.x = 0.0f;
  c->Destroy();
  for (int f = 0; f < 30; ++f) c->Move(kDt);
  EXPECT_NEAR(c->fScale, 0.4f, 0.01f) << "exploded";
  for (int f = 0; f < 120; ++f) c->Move(kDt);
  EXPECT_EQ(c->fImmune, 0.0f) << "back after 1.5 s";
  EXPECT_NEAR(c->fScale, 1.5f, 0.01f);
}

// Only the top row turns sub-zero on wrapping, when this wrap's draw of
// Random(100) is 39 or less and no other is sub-zero; the sub-zero molecule
// turns normal at its next wrap and its light goes out.
TEST_F(MG18Test, OneSubZeroMoleculeAtATimeFromTheTopRowLitByTheOmniLight) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  auto wrap = [&](ATOM* a) {
    a->vPosition.x = a->fSpeed > 0.0f ? 194.99f : -194.99f;
    a->Move(kDt);
  };
  // The middle and bottom rows never turn.
  for (int i = 0; i < 40; ++i) {
    wrap(mg->pAtoms[0][0]);
    wrap(mg->pAtoms[1][0]);
  }
  EXPECT_EQ(SpecialAtoms(mg), 0);
  ATOM* top = mg->pAtoms[2][0];
  // Lit as play starts: until then the instruction pages' lights are the
  // engine's, and the minigame's omni light is not written.
  mg->SetLights();
  const JUX::LIGHTDATA* light = mg->pOmniLights[0];
  ASSERT_NE(light, nullptr);
  int turned = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    const int draw = JUX::Random(100);
    JUX::RandomInit(seed);
    wrap(top);
    ASSERT_EQ(top->IsSpecial(), draw <= 39);
    if (!top->IsSpecial()) continue;
    ++turned;
    EXPECT_EQ(mg->bActiveSpecial, 1);
    wrap(mg->pAtoms[2][1]);
    EXPECT_FALSE(mg->pAtoms[2][1]->IsSpecial()) << "no second one while one exists";
    top->Move(kDt);
    EXPECT_NEAR(light->Color.z, 1.0f, 1e-5f) << "the pale blue light on it";
    EXPECT_NEAR(light->Position.x, top->vPosition.x, 1e-3f);
    wrap(top);
    EXPECT_FALSE(top->IsSpecial()) << "normal again at its next wrap";
    EXPECT_EQ(mg->bActiveSpecial, 0);
    EXPECT_EQ(light->Color.x + light->Color.y + light->Color.z, 0.0f) << "the light goes out";
  }
  EXPECT_GT(turned, 5);
}

// The sub-zero molecule drops bombs, never a third while two fly; a bomb
// within 13 of two players freezes only the lower-numbered one for a second
// and is gone; one that reaches the floor or a side breaks.
TEST_F(MG18Test, BombsFlyTwoAtATimeAndFreezeTheFirstPlayerWithinReach) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  ClearPlayers(mg);
  ATOM* top = mg->pAtoms[2][0];
  top->vPosition.x = 0.0f;
  top->MakeSpecial();
  top->SpawnAtomBomb();
  top->SpawnAtomBomb();
  top->SpawnAtomBomb();
  EXPECT_EQ(mg->iActiveBombs, 2);
  EXPECT_EQ(mg->pAtomBomb.CountActive(), 2);
  // Thrown up and to one side at 50 to 100 and 200 to 250.
  ATOMBOMB* b = mg->pAtomBomb.Get(0);
  EXPECT_GE(std::fabs(b->vVelocity.x), 50.0f);
  EXPECT_LE(std::fabs(b->vVelocity.x), 100.0f);
  EXPECT_GE(b->vVelocity.z, 200.0f);
  EXPECT_LE(b->vVelocity.z, 250.0f);
  mg->pAtomBomb.Get(1)->Destroy();
  EXPECT_EQ(mg->iActiveBombs, 1);
  // Falling onto players 2 and 1, 5 apart: player 1 (the lower) is frozen.
  DUDE* p1 = mg->pDude[1];
  DUDE* p2 = mg->pDude[2];
  p2->vPosition = JUX::VECTOR3(4, 0, 0);
  p1->vPosition = JUX::VECTOR3(-4, 0, 0);
  b->vPosition = JUX::VECTOR3(0, 0, 8);
  b->vVelocity = JUX::VECTOR3(0, 0, -120);
  b->Move(kDt);
  EXPECT_EQ(p1->fStunTimer, 1.0f);
  EXPECT_EQ(p2->fStunTimer, 0.0f);
  EXPECT_EQ(b->bActive, 0) << "gone on the hit, so it freezes no one again";
  EXPECT_EQ(mg->iActiveBombs, 0);
  // The frozen player stands for a second, neither walking nor firing.
  mg->bPlayerIsHuman[1] = 0;
  p1->fAIShootTimer = -1.0f;
  p1->fAIMoveTimer = -1.0f;
  int frames = 0;
  const JUX::VECTOR3 at = p1->vPosition;
  while (p1->fStunTimer > 0.0f && frames < 120) {
    p1->Move(kDt);
    ++frames;
    if (p1->fStunTimer == 0.0f) break;  // the second is up: this frame it walks again
    EXPECT_EQ(p1->vPosition.x, at.x);
    EXPECT_EQ(p1->iActiveBullets, 0);
  }
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_NE(p1->vPosition.x, at.x) << "free again";
  // The floor and the sides break a bomb.
  struct Out {
    JUX::VECTOR3 at, v;
  } outs[] = {{{100, 0, 1}, {0, 0, -100}}, {{164, 0, 100}, {120, 0, 0}}, {{-164, 0, 100}, {-120, 0, 0}}};
  for (const Out& o : outs) {
    top->SpawnAtomBomb();
    ATOMBOMB* d = mg->pAtomBomb.Get(0);
    ASSERT_TRUE(d->bActive);
    d->vPosition = o.at;
    d->vVelocity = o.v;
    d->Move(kDt);
    EXPECT_FALSE(d->bActive) << o.at.x;
  }
}

// Walking: 130 a second in the stick's direction (diagonals too), held at
// x 165 and y 25; two free players closer than 19 set 19 apart about their
// midpoint; a frozen one is not moved, the walker stopping 19.1 from it.
TEST_F(MG18Test, PlayersWalkWithinTheFieldAndPushEachOtherApart) {
  MINIGAME* mg = Loaded(1);
  ASSERT_NE(mg, nullptr);
  ClearPlayers(mg);
  DUDE* d = mg->pDude[0];
  d->vPosition = JUX::VECTOR3(0, 0, 0);
  d->vJoy = JUX::VECTOR3(0.3f, 0.3f, 0);
  mg->bPlayerIsHuman[0] = 0;
  d->fAIMoveTimer = 100.0f;
  d->fAIShootTimer = 100.0f;
  d->Move(0.5f);
  EXPECT_NEAR(d->vPosition.x, 65.0f / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(d->vPosition.y, 25.0f, 1e-3f) << "held at the back";
  d->vJoy = JUX::VECTOR3(1, 0, 0);
  for (int f = 0; f < 200; ++f) d->Move(kDt);
  EXPECT_EQ(d->vPosition.x, 165.0f);
  EXPECT_EQ(d->pBurner->Transform.GetTranslation().x, 165.0f) << "the burner follows";
  EXPECT_NEAR(d->pFlame->Transform.GetTranslation().z, 57.0f, 1e-4f);
  // Pushing.
  DUDE* e = mg->pDude[1];
  d->vJoy = JUX::VECTOR3(0, 0, 0);
  d->vPosition = JUX::VECTOR3(0, 0, 0);
  e->vPosition = JUX::VECTOR3(10, 0, 0);
  d->Move(kDt);
  EXPECT_NEAR(d->vPosition.x, -4.5f, 1e-4f);
  EXPECT_NEAR(e->vPosition.x, 14.5f, 1e-4f);
  e->fStunTimer = 0.5f;
  d->vPosition = JUX::VECTOR3(0, 0, 0);
  e->vPosition = JUX::VECTOR3(10, 0, 0);
  d->Move(kDt);
  EXPECT_EQ(e->vPosition.x, 10.0f) << "a frozen player stands firm";
  EXPECT_NEAR(d->vPosition.x, 10.0f - 19.1f, 1e-4f);
}

// Firing needs a fresh press of A and no fireball of one's own in flight; the
// fireball rises 280 a second from 60 above the burner and is gone above 300;
// the flame flares to 1.8 and settles back to 0.6.
TEST_F(MG18Test, APersonFiresOneFireballAtATimeOnAFreshPress) {
  MINIGAME* mg = Loaded(1);
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  // Under the gap between two bottom molecules nothing stops it; all out of the way.
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < mg->AtomsInRow(r); ++k) mg->pAtoms[r][k]->fSpeed = 0.0f, mg->pAtoms[r][k]->vPosition.x = 190.0f;
  int fired = 0, most = 0, gone = -1, flared = 0;
  float flameTop = 0.0f, rise = 0.0f;
  FIREBALL* first = nullptr;
  PlayToDone(4, [&](int f) {
    if (f == 10) Hold(0, PadState(PAD_BUTTON_A));  // pressed, then held
    if (f == 30) Hold(0, PadState(0));
    if (f == 32) Hold(0, PadState(PAD_BUTTON_A));  // a second press while it flies
    if (f == 33) Hold(0, PadState(0));
    int active = 0;
    for (FIREBALL* b : mg->pFireballs.Items) active += b->bActive && b->iWhoBall == 0;
    most = std::max(most, active);
    if (!first)
      for (FIREBALL* b : mg->pFireballs.Items)
        if (b->bActive && b->iWhoBall == 0 && !first) first = b, ++fired, rise = b->vPosition.z - d->vPosition.z;
    if (first && gone < 0 && !first->bActive) gone = f;
    flameTop = std::max(flameTop, d->fFlameTargetScale);
    flared += d->fFlameTargetScale > 0.6f;
    if (f == 150) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(most, 1) << "held, and pressed again in flight: still one";
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(rise, 60.0f + 280.0f / 60.0f, 0.01f) << "from 60 above the burner, one frame's rise";
  // From 60 to above 300 at 280 a second: about 52 frames.
  EXPECT_NEAR(gone - 11, (300.0f - 60.0f) / 280.0f * 60.0f, 2.0f);
  EXPECT_NEAR(flameTop, 1.8f - 4.0f / 60.0f, 1e-4f) << "flared to 1.8, one frame settled";
  EXPECT_NEAR(flared, (1.8f - 0.6f) / 4.0f * 60.0f, 2.0f) << "settling at 4 a second";
  EXPECT_EQ(d->fFlameTargetScale, 0.6f);
}

// The computer: a fire request every 0.4 to 0.7 s (lost while its fireball
// flies) and a new diagonal every 1 to 2 s, each axis full left or right, up
// or down.
TEST_F(MG18Test, TheComputerFiresOnATimerAndWalksDiagonals) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[2];
  JUX::RandomInit(11);
  float t = 0.0f, lastShot = -1.0f, lastTurn = -1.0f, moveTimer = d->fAIMoveTimer;
  float minShot = 10, maxShot = 0, minTurn = 10, maxTurn = 0;
  int shots = 0, turns = 0, diagonals[2][2] = {};
  for (int f = 0; f < 60 * 30; ++f) {
    t += kDt;
    d->FillAIController(kDt);
    if (d->bAction1) {
      if (lastShot >= 0.0f) minShot = std::min(minShot, t - lastShot), maxShot = std::max(maxShot, t - lastShot);
      lastShot = t;
      ++shots;
    }
    // The move timer jumps up when it is drawn again.
    if (d->fAIMoveTimer > moveTimer) {
      if (lastTurn >= 0.0f) minTurn = std::min(minTurn, t - lastTurn), maxTurn = std::max(maxTurn, t - lastTurn);
      lastTurn = t;
      ++turns;
      EXPECT_EQ(std::fabs(d->vJoy.x), 1.0f);
      EXPECT_EQ(std::fabs(d->vJoy.y), 1.0f);
      diagonals[d->vJoy.x > 0][d->vJoy.y > 0] = 1;
    }
    moveTimer = d->fAIMoveTimer;
  }
  EXPECT_GE(minShot, 0.4f);
  EXPECT_LE(maxShot, 0.7f + 1.5f * kDt);
  EXPECT_GE(minTurn, 1.0f);
  EXPECT_LE(maxTurn, 2.0f + 1.5f * kDt);
  EXPECT_GT(shots, 40);
  EXPECT_GT(turns, 14);
  for (auto& row : diagonals)
    for (int seen : row) EXPECT_EQ(seen, 1) << "all four diagonals";
  // A request while its own fireball flies is lost.
  mg->bPlayerIsHuman[2] = 0;
  d->iActiveBullets = 1;
  d->fAIShootTimer = -1.0f;
  const int before = mg->pFireballs.CountActive();
  d->Move(kDt);
  EXPECT_EQ(mg->pFireballs.CountActive(), before);
  EXPECT_GT(d->fAIShootTimer, 0.0f) << "the request was made";
}

// A seasick computer's stick is dropped on about half of the frames (the
// kit's rule for it); a person's is not (the framework inverts it instead).
TEST_F(MG18Test, ASeasickComputerLosesItsStickOnAboutHalfTheFrames) {
  MINIGAME* mg = Loaded(1);
  ASSERT_NE(mg, nullptr);
  gi->SetDudeSeasick(0, 1);
  gi->SetDudeSeasick(3, 1);
  DUDE* computer = mg->pDude[3];
  DUDE* person = mg->pDude[0];
  int still = 0, personStill = 0;
  const int frames = 600;
  PlayToDone(11, [&](int f) {
    Hold(0, PadState(0, 127, 0));
    if (f < 60) return;
    // A fresh diagonal every frame: only the seasick rule can stop it.
    computer->fAIMoveTimer = -1.0f;
    still += computer->vVelocity.Length() == 0.0f && computer->fStunTimer == 0.0f;
    personStill += person->vVelocity.Length() == 0.0f && person->fStunTimer == 0.0f;
    if (f == 60 + frames) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_NEAR(still / static_cast<float>(frames), 0.5f, 0.1f);
  EXPECT_LT(personStill, 60) << "only stopped at the field's edge";
  EXPECT_LT(person->vVelocity.x, 0.0f) << "the person's stick is inverted: right walks left";
  gi->SetDudeSeasick(0, 0);
  gi->SetDudeSeasick(3, 0);
}

// The figure's tracks: walking right plays track 1, left 3, standing 4; a
// shot standing plays 0 and gives way to idle as soon as the player moves; a
// shot walking plays 2 to its end.
TEST_F(MG18Test, TheFigurePlaysItsWalkingAndFiringTracks) {
  MINIGAME* mg = Loaded();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  mg->bPlayerIsHuman[1] = 0;
  d->fAIShootTimer = d->fAIMoveTimer = 1000.0f;
  auto settle = [&](JUX::VECTOR3 joy, int frames) {
    d->vJoy = joy;
    for (int f = 0; f < frames; ++f) d->Move(kDt);
    return d->pAnim->iCurTrack;
  };
  EXPECT_EQ(settle({1, 0, 0}, 20), ANIM_RIGHT);
  EXPECT_EQ(settle({-1, 0, 0}, 20), ANIM_LEFT);
  EXPECT_EQ(settle({0, 1, 0}, 20), ANIM_RIGHT) << "straight back counts as right";
  EXPECT_EQ(settle({0, 0, 0}, 20), ANIM_IDLE);
  d->Shoot();
  EXPECT_EQ(settle({0, 0, 0}, 15), ANIM_FIRE);
  EXPECT_EQ(settle({1, 0, 0}, 14), ANIM_IDLE) << "a standing shot gives way at once";
  EXPECT_EQ(settle({1, 0, 0}, 14), ANIM_RIGHT);
  for (FIREBALL* f : mg->pFireballs.Items) f->Destroy();
  d->Shoot();
  EXPECT_EQ(settle({1, 0, 0}, 14), ANIM_FIREMOVING);
  EXPECT_EQ(settle({0, 0, 0}, 5), ANIM_FIREMOVING) << "a moving shot plays on";
  EXPECT_EQ(settle({0, 0, 0}, 40), ANIM_IDLE) << "and then stands";
}

// A person who walks under the top row and fires whenever he can scores;
// an idle pad scores nothing.
TEST_F(MG18Test, APersonFiringUnderTheRowsOutscoresAnIdlePad) {
  int scores[2] = {};
  for (int run = 0; run < 2; ++run) {
    MINIGAME* mg = Loaded(1);
    ASSERT_NE(mg, nullptr);
    const auto out = PlayToDone(70, [&](int f) {
      if (run == 0) return;
      // Walk to and fro across the middle of the field, tapping A.
      const float x = mg->pDude[0]->vPosition.x;
      const int right = (f / 90) % 2 == 0;
      const int stick = x > 120 ? -127 : (x < -120 ? 127 : (right ? 127 : -127));
      Hold(0, PadState(f % 8 < 2 ? PAD_BUTTON_A : 0, stick, 0));
    });
    scores[run] = out.scores[0];
    gi->ShutdownMinigame();
  }
  EXPECT_EQ(scores[0], 0) << "an idle pad never fires";
  EXPECT_GT(scores[1], 100);
}

}  // namespace
