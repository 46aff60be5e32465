// Zadezozo Zedezavur played headless: four computers mix the whole minute,
// the same twice, with their belt, host and glow box; the recipes; and, with
// a person's beaker driven frame by frame, the pouring rules, the test
// button and its grades, the blow-ups, the controls, the stream and the
// particles of a won round and of an explosion.
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG17/Dispenser.h"
#include "MG17/Dude.h"
#include "MG17/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG17;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

JUX::VECTOR3 StickOf(COLOR c) {
  switch (c) {
    case RED: return JUX::VECTOR3(0, 1, 0);
    case GREEN: return JUX::VECTOR3(1, 0, 0);
    case BLUE: return JUX::VECTOR3(0, -1, 0);
    case YELLOW: return JUX::VECTOR3(-1, 0, 0);
    default: return JUX::VECTOR3(0, 0, 0);
  }
}

int CountOf(const CLP_MANAGER* m, const std::function<bool(const CLP_PARTICLE*)>& which) {
  int n = 0;
  for (const CLP_PARTICLE* p = m ? m->pHeadActive : nullptr; p; p = p->pNextParticle) n += which(p);
  return n;
}
int CountAll(const CLP_MANAGER* m) {
  return CountOf(m, [](const CLP_PARTICLE*) { return true; });
}

// Where a node of the scene stands in the world, from the tree as it is.
JUX::VECTOR3 ScenePos(MINIGAME* mg, const JUX::NODE* node) {
  JUX::MATRIX m;
  return MGB_TransformOf(mg->pRoots[0], node, JUX::MATRIX::Identity(), &m) ? m.GetTranslation() : JUX::VECTOR3(-999, -999, -999);
}

int ActivePopUps(const MINIGAME* mg) {
  int n = 0;
  for (const POPUPSCORE* s : mg->pPopUpScoreManager[0]->pScores) n += s && s->bActive;
  return n;
}

class MG17Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle, played until the first beakers
  // stand on the belt. Null when the minigame did not get there.
  MINIGAME* BeginStanding() {
    Begin(MINIGAME17, 0xF);
    PlayToDone(2.0f);
    mg = Game();
    return mg && mg->bAnimDone && mg->eState == MGB_STATE_PLAYING && mg->Current(0) ? mg : nullptr;
  }
  // Red, green, blue, yellow from the bottom, each 3.25 thick (tops 3.75 to
  // 13.5), and player p's beaker fresh on the belt for it.
  DUDE* KnownRecipe(int p = 0) {
    const COLOR order[4] = {RED, GREEN, BLUE, YELLOW};
    for (int k = 0; k < 4; ++k) {
      mg->xlSlurpee[k].color = order[k];
      mg->xlSlurpee[k].fZPos = 0.5f + 3.25f * static_cast<float>(k + 1);
    }
    DUDE* d = mg->Current(p);
    d->ResetOther();
    d->Reset();
    return d;
  }
  // One frame of the beaker under a full stream of c (CHEMICALS: the stick
  // centred, no stream), with the test button when asked. True when it blew
  // up on this frame.
  bool Step(DUDE* d, COLOR c, int test = 0) {
    DISPENSER* disp = mg->pDispensers[d->Index];
    disp->vJoy = StickOf(c);
    disp->bAction1 = test;
    disp->v3DripScale.x = c == CHEMICALS ? 0.0f : 1.0f;
    const float before = d->fTrembleTimer;
    d->Move(kDt);
    return d->fTrembleTimer > before;
  }
  // Pours c until layer k reaches the ratio; true when it blew up on the way.
  bool PourTo(DUDE* d, COLOR c, int k, float ratio) {
    bool blew = false;
    for (int f = 0; f < 400 && !(d->Ratio(k) >= ratio); ++f) blew |= Step(d, c);
    return blew;
  }
  // The four layers of the known recipe poured to their lines.
  void FillToLines(DUDE* d) {
    const COLOR order[4] = {RED, GREEN, BLUE, YELLOW};
    for (int k = 0; k < 4; ++k) ASSERT_FALSE(PourTo(d, order[k], k, 1.0f)) << k;
  }
  // A mixture set by hand: the fill at the rim, a quarter of it each colour,
  // and each layer's target thickness such that its ratio is r[k] (exactly,
  // for a ratio of 1); `begun` layers started.
  static void Mixture(DUDE* d, const float (&r)[4], int begun = 4) {
    d->v3SlurpScale.z = kFull;
    for (int k = 0; k < 4; ++k) {
      d->xlShake[k].fAmount = k < begun ? 1.0f : 0.0f;
      d->xlShake[k].fPercentage = 0.25f;
      d->fExpectedHts[k] = 0.25f * d->Height() / r[k];
    }
    d->iChemicalsPoured = begun - 1;
    d->LastColorPoured = d->xlShake[begun - 1].color;
  }

  MINIGAME* mg = nullptr;
};

// ---------------------------------------------------------------- a minute

TEST_F(MG17Test, FourComputersMixTheMinuteWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int rounds[2] = {}, tests = 0;
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME17);
    mg = Game();
    ASSERT_NE(mg, nullptr);
    int lastWin = -1;
    runs[r] = PlayToDone(70, [&](int) {
      if (mg->iWinCharacter >= 0 && lastWin < 0) ++rounds[r];
      lastWin = mg->iWinCharacter;
      // A computer tests only once its fourth stream has run dry, and
      // before its pause after that pour is over.
      for (const DISPENSER* d : mg->pDispensers) {
        if (!d->bAction1) continue;
        ++tests;
        EXPECT_EQ(mg->Current(d->Index)->iChemicalsPoured, 3) << d->Index;
        EXPECT_LE(d->Strength(), 0.0f) << d->Index;
        EXPECT_GT(d->fAIDelayTime, -kDt) << d->Index;
      }
    });
    gi->ShutdownMinigame();
  }
  ASSERT_TRUE(runs[0].done);
  for (int p = 0; p < 4; ++p) EXPECT_GT(runs[0].scores[p], 0) << p;
  EXPECT_EQ(runs[0].scores, runs[1].scores);
  EXPECT_GE(rounds[0], 5);
  EXPECT_EQ(rounds[0], rounds[1]);
  EXPECT_GE(tests, rounds[0]);
}

// The belt brings the beakers to the front, where the nozzles hang; a round
// won ends in the celebration, the changeover and the next belt run, which
// rolls the used beakers off the front; the glow box starts each run at its
// new colour's full strength and stands at 37 % of it.
TEST_F(MG17Test, TheBeltRunsRollTheUsedBeakersOffAndDimTheGlowBox) {
  Begin(MINIGAME17);
  mg = Game();
  ASSERT_NE(mg, nullptr);
  ASSERT_NE(mg->pGlowBox, nullptr);
  int changeovers = 0, standing = 0, lastSet = 0, wasDone = 0, celebrating = 0;
  PlayToDone(30, [&](int f) {
    if (f == 0) return;
    const JUX::VECTOR4 glow = mg->pGlowBox->GetColorScale();
    const bool changed = mg->iBeakerSet != lastSet;
    if (changed) {
      // The frame of the changeover: the recipe is new, the belt at its start.
      ++changeovers;
      lastSet = mg->iBeakerSet;
      EXPECT_FALSE(mg->bAnimDone);
      EXPECT_EQ(mg->iWinCharacter, -1);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(mg->Current(i)->v3SlurpScale.z, 0.0f);
    }
    if (mg->fFxDelay > 0.0f) ++celebrating;
    if (mg->bAnimDone && !wasDone) {
      ++standing;
      EXPECT_NEAR(glow.x, 0.37f * mg->v3GlowBoxColor.x, 2e-3f);
      EXPECT_NEAR(glow.z, 0.37f * mg->v3GlowBoxColor.z, 2e-3f);
      for (int i = 0; i < 4; ++i) {
        const JUX::VECTOR3 bead = mg->BeadPosition(i);
        EXPECT_NEAR(bead.x, ScenePos(mg, mg->pNozzleBeads[i]).x, 1e-3f) << "under its nozzle " << i;
        EXPECT_NEAR(bead.y, ScenePos(mg, mg->pNozzleBeads[i]).y, 0.2f) << i;
        if (changeovers == 0) continue;
        const DUDE* old = mg->pDude[i][1 - mg->iBeakerSet];
        EXPECT_LT(old->vPosition.y, -10.0f) << "off the front " << i;
        EXPECT_LT(old->vPosition.z, bead.z) << "and falling " << i;
      }
    }
    if (!changed && !mg->bAnimDone && changeovers > 0 && mg->fFxDelay < 0.0f && mg->pAnim->fTime < 0.05f) {
      EXPECT_NEAR(glow.x, mg->v3GlowBoxColor.x, 0.03f) << "full at the start of a run";
      EXPECT_NEAR(glow.y, mg->v3GlowBoxColor.y, 0.03f);
    }
    wasDone = mg->bAnimDone;
  });
  EXPECT_GE(changeovers, 2);
  EXPECT_GE(standing, changeovers);
  EXPECT_LE(standing, changeovers + 1);
  EXPECT_GE(celebrating, changeovers * 65) << "1.1 s each";
}

// A person who pours each layer to its line by the pad script and then tests
// wins rounds and outscores one who never touches the pad.
TEST_F(MG17Test, APersonWhoPoursToTheLinesBeatsOneWhoDoesNot) {
  Begin(MINIGAME17, 0x3);
  mg = Game();
  ASSERT_NE(mg, nullptr);
  const int dx[4] = {0, 127, 0, -127}, dy[4] = {127, 0, -127, 0};  // red, green, blue, yellow
  int wins = 0, lastWin = -1;
  PlayToDone(40.0f, [&](int f) {
    if (mg->iWinCharacter == 0 && lastWin != 0) ++wins;
    lastWin = mg->iWinCharacter;
    const DUDE* d = mg->Current(0);
    // The layer being poured, or the next once this one is at its line.
    int k = d->LastColorPoured == CHEMICALS ? 0 : d->iChemicalsPoured;
    const bool full = d->Ratio(k) >= 0.97f;
    if (full && k < 3) ++k;
    if (full && d->iChemicalsPoured == 3) {
      // All four at their lines: let go, then press A.
      Hold(0, PadState(f % 2 ? PAD_BUTTON_A : 0));
      return;
    }
    const int c = mg->xlSlurpee[k].color;
    Hold(0, PadState(0, dx[c], dy[c]));
  });
  EXPECT_GT(wins, 0);
  EXPECT_EQ(mg->GetScore(1), 0) << "an empty beaker is worth nothing";
  EXPECT_GT(mg->GetScore(0), 200);
}

// ---------------------------------------------------------------- recipes

TEST_F(MG17Test, RecipesUseEachColourOnceAndThinAsTheGameGoesOn) {
  ASSERT_NE(BeginStanding(), nullptr);
  // The first: tops 3.25 to 13, so layers of 2.75 and three of 3.25.
  const float first[4] = {3.25f, 6.5f, 9.75f, 13.0f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(mg->xlSlurpee[k].fZPos, first[k]) << k;
    EXPECT_FLOAT_EQ(mg->Current(0)->fExpectedHts[k], k == 0 ? 2.75f : 3.25f) << k;
  }
  struct Case {
    float timer;       // the recipe clock when drawn
    float lo, hi;      // every layer's thickness
  } const cases[] = {
      {60.0f, 3.25f, 3.25f},     // at the start of play: even, tops 3.75 to 13.5
      {30.0f, 2.46f, 3.045f},    // half way
      {0.0f, 1.67f, 2.84f},      // after the minute
      {-60.0f, 1.67f, 2.43f},    // the five-minute mode: held at the thinnest
      {-300.0f, 1.67f, 1.67f},   // past where the draw is nothing or less
  };
  for (unsigned seed = 1; seed <= 40; ++seed) {
    JUX::RandomInit(seed);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " timer " << c.timer);
      mg->fMyGameTimer = c.timer;
      mg->Permute();
      mg->ImbalanceChems();
      int seen[4] = {};
      float below = kFloor;
      for (int k = 0; k < 4; ++k) {
        const CHEMICAL& l = mg->xlSlurpee[k];
        ASSERT_GE(l.color, 0);
        ASSERT_LT(l.color, 4);
        ++seen[l.color];
        EXPECT_GE(l.fZPos - below, c.lo - 1e-4f) << k;
        EXPECT_LE(l.fZPos - below, c.hi + 1e-4f) << k;
        below = l.fZPos;
      }
      for (int n : seen) EXPECT_EQ(n, 1);
      if (c.timer == 60.0f) {
        EXPECT_FLOAT_EQ(mg->xlSlurpee[3].fZPos, 13.5f);
      }
      // A beaker for it can be filled and scored.
      DUDE* d = mg->Current(0);
      d->Reset();
      EXPECT_TRUE(std::isfinite(d->CheckCompound()));
    }
  }
}

// ---------------------------------------------------------------- pouring

// Layer 0 red must be within 35 % of its line before the next colour, which
// must be layer 1's; a finished layer too short or too long, or another
// colour, blows the beaker up.
TEST_F(MG17Test, TheNextColourIsTakenOnlyOverALayerNearItsLine) {
  ASSERT_NE(BeginStanding(), nullptr);
  struct Case {
    float ratio;  // layer 0 poured to
    COLOR next;
    bool blows;
  } const cases[] = {
      {1.0f, GREEN, false}, {0.7f, GREEN, false}, {1.3f, GREEN, false},  // near the line
      {0.6f, GREEN, true},                                            // too early
      {1.4f, GREEN, true},                                            // too late
      {1.0f, BLUE, true},   {1.0f, YELLOW, true},                     // not the next layer's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " then " << c.next);
    DUDE* d = KnownRecipe();
    // Layer 0 is never blown up for running past its line while it is poured.
    ASSERT_FALSE(PourTo(d, RED, 0, c.ratio));
    EXPECT_EQ(Step(d, c.next), c.blows);
    if (c.blows) {
      // Reset, the stream still on it: a first pour of that colour.
      EXPECT_EQ(d->iChemicalsPoured, 0);
      EXPECT_NEAR(d->v3SlurpScale.z, 1.0f / 122.71847f, 1e-5f);
      EXPECT_EQ(d->LastColorPoured, CHEMICALS);
    } else {
      EXPECT_EQ(d->iChemicalsPoured, 1);
      EXPECT_EQ(d->LastColorPoured, c.next);
    }
  }
}

TEST_F(MG17Test, OverflowOverfillAFifthColourAndAWrongFirstColourBlowTheBeakerUp) {
  ASSERT_NE(BeginStanding(), nullptr);
  // A layer above the first is spoilt once it runs 35 % past its line.
  {
    DUDE* d = KnownRecipe();
    ASSERT_FALSE(PourTo(d, RED, 0, 1.0f));
    ASSERT_FALSE(PourTo(d, GREEN, 1, 1.3f));
    float last = 0.0f;
    bool blew = false;
    for (int f = 0; f < 60 && !blew; ++f) {
      last = d->Ratio(1);
      blew = Step(d, GREEN);
    }
    EXPECT_TRUE(blew);
    EXPECT_GT(last, 1.33f) << "not before its limit";
  }
  // Beyond the rim (s > 1.1), and a colour after the fourth layer.
  for (const bool fifth : {false, true}) {
    SCOPED_TRACE(fifth ? "a fifth colour" : "overfull");
    DUDE* d = KnownRecipe();
    FillToLines(d);
    if (HasFatalFailure()) return;
    if (fifth) {
      EXPECT_TRUE(Step(d, RED));
      continue;
    }
    bool blew = false;
    float last = 0.0f;
    for (int f = 0; f < 60 && !blew; ++f) {
      last = d->v3SlurpScale.z;
      blew = Step(d, YELLOW);
    }
    EXPECT_TRUE(blew);
    EXPECT_GT(last, kFull);
  }
  // The wrong first colour fills for one frame and blows up on the next.
  DUDE* d = KnownRecipe();
  EXPECT_FALSE(Step(d, BLUE));
  EXPECT_GT(d->v3SlurpScale.z, 0.0f);
  EXPECT_EQ(d->LastColorPoured, BLUE);
  EXPECT_TRUE(Step(d, BLUE));
  EXPECT_EQ(d->iChemicalsPoured, 0);
}

// ---------------------------------------------------------------- the test

TEST_F(MG17Test, TheTestScoresTheMixtureWithItsGradeAndBonusOrBlowsTheBeakerUp) {
  ASSERT_NE(BeginStanding(), nullptr);
  const float bulge = 13.5f / 13.0f;  // every layer in proportion up to the top line
  struct Case {
    const char* what;
    float r[4];
    int begun;
    int points;  // -1: blows up
    int grade;   // 3 high, 2 medium, 1 low, 0 none
    int sound;
  } const cases[] = {
      {"exact", {1, 1, 1, 1}, 4, 100, 3, BMG17A_AUDIO_SCORE3},
      {"to the top line", {bulge, bulge, bulge, bulge}, 4, 93, 3, BMG17A_AUDIO_SCORE3},
      {"89", {1, 1, 1, 1.2483f}, 4, 89, 2, BMG17A_AUDIO_SCORE2},
      {"one layer lost", {1, 1, 1, 0.5f}, 4, 75, 1, BMG17A_AUDIO_SCORE1},
      {"two layers lost", {1, 1, 0.6f, 0.6f}, 4, 50, 0, BMG17A_AUDIO_SCORE0},
      {"too far off", {1, 1, 0.25f, 0.3f}, 4, -1, 0, BMG17A_AUDIO_EXPLODE},
      {"three layers begun", {1, 1, 1, 1}, 3, -1, 0, BMG17A_AUDIO_EXPLODE},
  };
  int before = mg->GetScore(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DUDE* d = KnownRecipe();
    Mixture(d, c.r, c.begun);
    for (u64& t : mg->iSoundTimers) t = 0;
    const int popUps = ActivePopUps(mg);
    const bool blew = Step(d, CHEMICALS, 1);
    EXPECT_NE(mg->iSoundTimers[c.sound], 0u);
    EXPECT_EQ(blew, c.points < 0);
    if (c.points < 0) {
      EXPECT_EQ(d->bDone, 0);
      EXPECT_EQ(d->v3SlurpScale.z, 0.0f);
      EXPECT_EQ(mg->GetScore(0), before);
      continue;
    }
    EXPECT_EQ(d->bDone, 1);
    EXPECT_EQ(d->bActive, 0);
    EXPECT_EQ(mg->GetScore(0) - before, c.points + 10);
    EXPECT_EQ(ActivePopUps(mg) - popUps, 2);
    EXPECT_EQ(d->bSuccessHigh, c.grade == 3);
    EXPECT_EQ(d->bSuccessMedium, c.grade == 2);
    EXPECT_EQ(d->bSuccessLow, c.grade == 1);
    // The celebration: fireworks for a grade, sparks and a ring only for the best.
    const auto spark = [](const CLP_PARTICLE* p) { return p->Type.fTimeBetweenColors == 1.05f; };
    const auto ring = [](const CLP_PARTICLE* p) { return p->Type.Callback == CallBack_BlastRing; };
    const auto firework = [](const CLP_PARTICLE* p) { return p->Type.Callback == CallBack_FireWorks; };
    d->Reward();
    EXPECT_EQ(CountOf(d->pYourParticles, spark) > 0, c.grade == 3);
    EXPECT_EQ(CountOf(d->pYourParticles, ring), c.grade == 3 ? 1 : 0);
    EXPECT_EQ(CountOf(d->pYourParticles, firework) > 0, c.grade > 0);
    EXPECT_EQ(d->v3SlurpScale.z, 0.0f) << "emptied";
    before = mg->GetScore(0);
  }
  // An empty beaker ignores the button.
  DUDE* d = KnownRecipe();
  EXPECT_FALSE(Step(d, CHEMICALS, 1));
  EXPECT_EQ(d->bDone, 0);
  EXPECT_EQ(d->fTrembleTimer < 0.0f, true);
}

// Two tests that would win on one frame: the lower player wins, the other is
// not moved and scores the value of the mixture; an empty beaker shows 0.
TEST_F(MG17Test, ATieGoesToTheLowerPlayerAndTheOthersScoreTheirMixture) {
  ASSERT_NE(BeginStanding(), nullptr);
  const float exact[4] = {1, 1, 1, 1}, lost[4] = {1, 1, 1, 0.5f};
  KnownRecipe(0);
  Mixture(KnownRecipe(1), exact);
  Mixture(KnownRecipe(2), exact);
  Mixture(KnownRecipe(3), lost);
  const int popUps = ActivePopUps(mg);
  Hold(1, PadState(PAD_BUTTON_A));
  Hold(2, PadState(PAD_BUTTON_A));
  Frame();
  EXPECT_EQ(mg->iWinCharacter, 1);
  EXPECT_EQ(mg->Current(2)->bDone, 0);
  const int want[4] = {0, 110, 100, 75};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(mg->GetScore(p), want[p]) << p;
  EXPECT_EQ(ActivePopUps(mg) - popUps, 5) << "the winner's two and one for each other, 0 as well";
  for (const DISPENSER* d : mg->pDispensers) EXPECT_EQ(d->bActive, 0);
  // Nobody pours or tests through the celebration.
  Hold(2, PadState(PAD_BUTTON_A, 0, 127));
  Frames(30);
  EXPECT_EQ(mg->GetScore(2), 100);
  EXPECT_EQ(mg->Current(2)->bDone, 0);
}

// ---------------------------------------------------------------- blow-ups

TEST_F(MG17Test, ASmallBlowUpShowsNoCloudUntilManyWentByAndOneATremble) {
  ASSERT_NE(BeginStanding(), nullptr);
  DUDE* d = KnownRecipe();
  CLP_MANAGER* world = mg->pParticles[0];
  struct Case {
    float fill;
    int counter;     // small blow-ups since the last big one
    float tremble;   // running when 0 or above
    bool big, sounds;
  } const cases[] = {
      {0.10f, 3, -1, false, true},   {0.12f, 14, -1, false, true},  // little fluid
      {0.10f, 15, -1, true, true},                                 // many small ones, or a fresh beaker
      {0.13f, 0, -1, true, true},    {0.8f, 0, -1, true, true},    // fluid
      {0.8f, 0, 1.0f, false, false}, {0.8f, 0, 0.0f, false, false},  // during a tremble
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fill << " " << c.counter << " " << c.tremble);
    world->KillAll();
    d->pYourParticles->KillAll();
    mg->bExplosion = 0;
    d->v3SlurpScale.z = c.fill;
    d->iBlowUpCounter = c.counter;
    d->fTrembleTimer = c.tremble;
    mg->iSoundTimers[BMG17A_AUDIO_EXPLODE] = 0;
    d->BlowUp();
    EXPECT_EQ(mg->iSoundTimers[BMG17A_AUDIO_EXPLODE] != 0, c.sounds);
    EXPECT_EQ(mg->bExplosion, c.big ? 1 : 0);
    EXPECT_EQ(CountAll(d->pYourParticles), c.big ? 5 : 0);
    if (c.big) {
      const int h = static_cast<int>(FluidHeight(c.fill));
      EXPECT_GE(CountAll(world), h + 6);
      EXPECT_LE(CountAll(world), h + 4 + 10);
      EXPECT_EQ(d->iBlowUpCounter, 0);
    } else {
      EXPECT_EQ(CountAll(world), 0);
      EXPECT_EQ(d->iBlowUpCounter, c.counter + (c.sounds ? 1 : 0));
    }
    EXPECT_FLOAT_EQ(d->fTrembleTimer, c.sounds ? MGB_TWOPI : c.tremble);
  }
  // A fresh beaker's first blow-up is big, and a tremble lasts about 0.2 s.
  d = KnownRecipe();
  d->v3SlurpScale.z = 0.01f;
  mg->bExplosion = 0;
  d->BlowUp();
  EXPECT_EQ(mg->bExplosion, 1);
  int frames = 0;
  for (; frames < 60 && d->fTrembleTimer > 0.0f; ++frames) Step(d, CHEMICALS);
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 14);
  Step(d, CHEMICALS);
  EXPECT_EQ(d->vRotation.y, 0.0f) << "upright again";
}

// ---------------------------------------------------------------- controls

TEST_F(MG17Test, TheStickChoosesTheColourTheVerticalWinningAndSmallPushesPourNothing) {
  ASSERT_NE(BeginStanding(), nullptr);
  DISPENSER* disp = mg->pDispensers[0];
  struct Case {
    float x, y;
    COLOR c;
  } const colours[] = {{0, 1, RED},    {0, -1, BLUE},  {1, 0, GREEN}, {-1, 0, YELLOW},
                       {1, 1, RED},    {-1, 0.01f, RED}, {0.9f, -0.3f, BLUE}, {0, 0, RED}};
  for (const Case& c : colours) {
    disp->vJoy = JUX::VECTOR3(c.x, c.y, 0);
    EXPECT_EQ(disp->GetColor(), c.c) << c.x << "," << c.y;
  }
  // Through the pad: a push under a quarter on both axes pours nothing.
  KnownRecipe();
  struct Push {
    int x, y;
    bool pours;
  } const pushes[] = {{20, 20, false}, {-20, 0, false}, {127, 127, true}, {60, 0, true}};
  for (const Push& p : pushes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    Hold(0, PadState(0, p.x, p.y));
    Frame();
    const JUX::VECTOR3 raw = mg->GetJoystick(0);
    EXPECT_EQ(std::fabs(raw.x) >= 0.25f || std::fabs(raw.y) >= 0.25f, p.pours) << raw.x << "," << raw.y;
    EXPECT_EQ(disp->vJoy.x != 0.0f || disp->vJoy.y != 0.0f, p.pours);
    if (p.pours) {
      EXPECT_EQ(mg->Current(0)->LastColorPoured, p.y > 0 ? RED : GREEN);
    }
    Hold(0, PadState(0));
    Frames(2);
    KnownRecipe();
  }
}

// The computer plans one pour per layer, in the recipe's order: it holds the
// layer's colour for 2.9/13 s per unit of the layer's thickness (give or take
// 0.05 s), then rests 0.5 to 0.7 s; it presses A only in that rest after the
// fourth pour, once the stream has gone.
TEST_F(MG17Test, TheComputerPoursEachLayerForItsThicknessThenTestsInTheRest) {
  ASSERT_NE(BeginStanding(), nullptr);
  DISPENSER* disp = mg->pDispensers[1];
  DUDE* d = KnownRecipe(1);
  const float hold = 3.25f * 2.9f / 13.0f;
  const COLOR order[4] = {RED, GREEN, BLUE, YELLOW};
  for (int begun = 0; begun <= 4; ++begun) {
    SCOPED_TRACE(testing::Message() << begun << " colours begun");
    for (int k = 0; k < 4; ++k) d->xlShake[k].fAmount = k < begun ? 1.0f : 0.0f;
    disp->fAIActionTime = disp->fAIDelayTime = -1.0f;
    disp->vJoy = JUX::VECTOR3(0.5f, 0.5f, 0);
    disp->FillAIController();
    EXPECT_EQ(disp->bAction1, 0);
    if (begun == 4) {
      EXPECT_EQ(disp->fAIActionTime, -1.0f) << "nothing more is planned";
      EXPECT_EQ(disp->vJoy.x, 0.0f);
      EXPECT_EQ(disp->vJoy.y, 0.0f);
      continue;
    }
    EXPECT_NEAR(disp->fAIActionTime, hold, 0.0501f);
    EXPECT_GE(disp->fAIDelayTime, 0.5f);
    EXPECT_LE(disp->fAIDelayTime, 0.7f);
    const JUX::VECTOR3 want = StickOf(order[begun]);
    EXPECT_EQ(disp->vJoy.x, want.x);
    EXPECT_EQ(disp->vJoy.y, want.y);
    // While the hold lasts nothing is planned again and the stick stays.
    disp->fAIActionTime = 0.3f;
    disp->fAIDelayTime = 0.6f;
    disp->FillAIController();
    EXPECT_EQ(disp->vJoy.x, want.x);
    EXPECT_EQ(disp->vJoy.y, want.y);
  }
  // The test button, after the fourth pour: only in the rest, only once the
  // stream has gone.
  struct Case {
    float action, delay, strength;
    int poured, presses;
  } const cases[] = {
      {-0.1f, 0.3f, 0.0f, 3, 1},   // resting, dry: test
      {-0.1f, 0.3f, 0.2f, 3, 0},   // the stream still runs
      {0.1f, 0.6f, 0.0f, 3, 0},    // still pouring
      {-0.1f, 0.3f, 0.0f, 2, 0},   // a layer still to come
      {-0.1f, -0.05f, 0.0f, 3, 0}, // the rest is over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " " << c.delay << " " << c.strength << " " << c.poured);
    for (CHEMICAL& layer : d->xlShake) layer.fAmount = 1.0f;
    d->iChemicalsPoured = c.poured;
    disp->fAIActionTime = c.action;
    disp->fAIDelayTime = c.delay;
    disp->v3DripScale.x = c.strength;
    disp->vJoy = StickOf(YELLOW);
    disp->FillAIController();
    EXPECT_EQ(disp->bAction1, c.presses);
    if (c.action < 0.0f) {
      EXPECT_EQ(disp->vJoy.x, 0.0f) << "the stick rests";
    }
  }
  // While the belt runs the computer plans nothing and holds no stick.
  d->xlShake[0].fAmount = 0.0f;
  disp->fAIActionTime = disp->fAIDelayTime = -1.0f;
  disp->vJoy = StickOf(RED);
  mg->bAnimDone = 0;
  disp->FillAIController();
  EXPECT_EQ(disp->fAIActionTime, -1.0f);
  EXPECT_EQ(disp->vJoy.y, 0.0f);
}

// A seasick computer sets its stick only as a pour starts, so a frame that
// zeroes it leaves it centred for the rest of that pour.
TEST_F(MG17Test, ASeasickComputersZeroedStickStaysCentredUntilItsNextPour) {
  ASSERT_NE(BeginStanding(), nullptr);
  DISPENSER* disp = mg->pDispensers[1];
  KnownRecipe(1);
  mg->bPlayerIsHuman[1] = 0;
  gi->DudeSeasick[1] = 1;
  disp->fAIActionTime = disp->fAIDelayTime = -1.0f;
  disp->FillAIController();  // the red pour is planned
  ASSERT_EQ(disp->vJoy.y, 1.0f);
  disp->fAIActionTime = 100.0f;  // and lasts the whole test
  JUX::RandomInit(33);
  int firstStrike = -1;
  for (int f = 0; f < 50 && firstStrike < 0; ++f)
    if (JUX::Random(100) <= 49) firstStrike = f;
  ASSERT_GE(firstStrike, 0);
  JUX::RandomInit(33);
  for (int f = 0; f < 50; ++f) {
    disp->Move(kDt);
    EXPECT_EQ(disp->vJoy.y, f < firstStrike ? 1.0f : 0.0f) << "frame " << f;
  }
}

// The spout sounds when the stream starts from nothing; its front comes down
// to the fluid and rises with it.
TEST_F(MG17Test, TheSpoutSoundsOncePerPourAndTheStreamStopsAtTheFluid) {
  ASSERT_NE(BeginStanding(), nullptr);
  DISPENSER* disp = mg->pDispensers[0];
  DUDE* d = KnownRecipe();
  u64& spout = mg->iSoundTimers[BMG17A_AUDIO_SPOUT];
  auto surface = [&] { return -15.5f + 10.5f * d->v3SlurpScale.z / kFull; };
  spout = 0;
  Hold(0, PadState(0, 0, 127));
  Frame();
  EXPECT_NE(spout, 0u);
  spout = 0;
  Frames(20);
  EXPECT_EQ(spout, 0u);
  EXPECT_NEAR(disp->v3DripPos.z, surface(), 0.1f);
  const float early = disp->v3DripPos.z;
  Frames(5);
  EXPECT_GT(disp->v3DripPos.z, early);
  EXPECT_NEAR(disp->v3DripPos.z, surface(), 0.1f);
  EXPECT_LT(disp->Strength(), 1.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(disp->Strength(), 1.0f) << "full after half a second";
  // Let go briefly: the stream shrinks but has not gone, so no new sound.
  Hold(0, PadState(0));
  Frames(5);
  EXPECT_GT(disp->Strength(), 0.0f);
  Hold(0, PadState(0, 0, 127));
  Frames(3);
  EXPECT_EQ(spout, 0u);
  // Let go until it has gone: the next pour sounds again.
  Hold(0, PadState(0));
  Frames(40);
  EXPECT_EQ(disp->Strength(), 0.0f);
  EXPECT_EQ(disp->v3DripPos.z, 0.0f);
  Hold(0, PadState(0, 0, 127));
  Frame();
  EXPECT_NE(spout, 0u);
}

// While the belt runs the stick and A read as idle, for people and computers alike.
TEST_F(MG17Test, NothingIsPouredWhileTheBeltRuns) {
  Begin(MINIGAME17, 0x1);
  mg = Game();
  ASSERT_NE(mg, nullptr);
  bool pouredEarly = false;
  PlayToDone(2.2f, [&](int f) {
    // A pressed too while the belt runs; after it, only the stick.
    Hold(0, PadState(mg->bAnimDone || f % 2 ? 0 : PAD_BUTTON_A, 0, 127));
    if (f > 0 && !mg->bAnimDone) {
      for (int i = 0; i < 4; ++i) pouredEarly |= mg->Current(i)->v3SlurpScale.z > 0.0f;
      pouredEarly |= mg->pDispensers[0]->vJoy.y != 0.0f;
    }
  });
  EXPECT_FALSE(pouredEarly);
  EXPECT_TRUE(mg->bAnimDone);
  EXPECT_GT(mg->Current(0)->v3SlurpScale.z, 0.0f) << "once the belt stands";
}

// ---------------------------------------------------------------- the host

TEST_F(MG17Test, TheHostPausesAtEachWaypointAndStopsToLookAtAnExplosion) {
  ASSERT_NE(BeginStanding(), nullptr);
  const JUX::VECTOR3 start = ScenePos(mg, mg->pZorvelStartPos), middle = ScenePos(mg, mg->pZorvelMiddlePos),
                     end = ScenePos(mg, mg->pZorvelEndPos);
  ASSERT_GT((end - start).Length(), 40.0f);
  struct Leg {
    int forward, toMiddle;
    JUX::VECTOR3 at;
    float lo, hi;
    int nextForward, nextToMiddle;
  } const legs[] = {
      {1, 1, middle, 1.2f, 2.2f, 1, 0}, {1, 0, end, 1.2f, 2.2f, 0, 1},
      {0, 1, middle, 0.5f, 2.0f, 0, 0}, {0, 0, start, 0.5f, 2.0f, 1, 1},
  };
  for (const Leg& l : legs) {
    for (int k = 0; k < 30; ++k) {
      mg->bMoveForward = l.forward;
      mg->bMoveToMiddle = l.toMiddle;
      mg->v3ZorvelPos = l.at + JUX::VECTOR3(5, 0, 0);
      mg->fZorvelIdleTimer = -1.0f;
      mg->bExplosion = 0;
      mg->ManageZorvelDude(kDt);
      const float idle = mg->fZorvelIdleTimer + kDt;
      ASSERT_GE(idle, l.lo) << l.forward << l.toMiddle;
      ASSERT_LE(idle, l.hi) << l.forward << l.toMiddle;
      ASSERT_EQ(mg->bMoveForward, l.nextForward);
      ASSERT_EQ(mg->bMoveToMiddle, l.nextToMiddle);
    }
  }
  // Walking from the start, a beaker blows up: it stops, turns to the
  // world's origin, reacts, then walks on along its leg.
  mg->bMoveForward = mg->bMoveToMiddle = 1;
  mg->v3ZorvelPos = start + (middle - start) * 0.3f;
  mg->v3ZorvelVel = middle - start;
  mg->v3ZorvelVel.z = 0;
  mg->v3ZorvelVel.Normalize();
  mg->fZorvelIdleTimer = -1.0f;
  mg->bExplosion = 1;
  const JUX::VECTOR3 at = mg->v3ZorvelPos;
  int frames = 0;
  for (; frames < 400 && mg->bExplosion; ++frames) {
    mg->ManageZorvelDude(kDt);
    ASSERT_EQ(mg->v3ZorvelPos.x, at.x);
    ASSERT_EQ(mg->v3ZorvelPos.y, at.y);
  }
  EXPECT_EQ(mg->bExplosion, 0);
  EXPECT_GT(frames, 60) << "the reaction plays";
  EXPECT_NEAR(MGB_WrapPi(mg->v3ZorvelRot.z - GetZAngle(-at.x, -at.y)), 0.0f, 0.05f) << "facing the belt";
  mg->ManageZorvelDude(kDt);
  const JUX::VECTOR3 step = mg->v3ZorvelPos - at;
  EXPECT_NEAR(step.Length(), 20.0f * kDt, 1e-3f);
  EXPECT_GT(step.x * (middle.x - start.x) + step.y * (middle.y - start.y), 0.0f) << "on towards the middle";
}

// ---------------------------------------------------------------- effects

// A particle of a kind placed by hand in a beaker's (or the world's) manager:
// born at once at `at`, standing still, with the kind's flags and step.
CLP_PARTICLE* Place(CLP_MANAGER* m, CLP_TYPE kind, JUX::VECTOR3 at, JUX::VECTOR3 velocity = JUX::VECTOR3(0, 0, 0)) {
  kind.InitPosDistribution = kind.InitVelDistribution = CLP_POINT;
  kind.vInitVelRandomLimit = JUX::VECTOR3(0, 0, 0);
  kind.fMinVelRandom = kind.fMaxVelRandom = 0.0f;
  kind.vStartBaseVel = velocity;
  kind.vStartBaseAccel = JUX::VECTOR3(0, 0, 0);
  kind.SpawnBehaviour = CLP_IMMEDIATE;
  return m->Spawn(kind, at, 1);
}

TEST_F(MG17Test, FireworksBurstInsideTheirSquareAndSwirlersFlingSparksOnTheWayUp) {
  ASSERT_NE(BeginStanding(), nullptr);
  DUDE* d = KnownRecipe();
  CLP_MANAGER* m = d->pYourParticles;
  CLP_TYPE high = ParTypes[FIRE_WORKS], medium = ParTypes[FIRE_WORKS];
  high.fFlags[1] = 6.1f;
  medium.fFlags[1] = 2.1f;
  for (CLP_TYPE* t : {&high, &medium}) {
    t->iFlags[0] = d->Index;
    t->iFlags[1] = d->iWhichOne;
  }
  const auto star = [](const CLP_PARTICLE* p) { return p->Type.pModel == ParTypes[STAR_POP].pModel; };
  const auto firework = [](const CLP_PARTICLE* p) { return p->Type.Callback == CallBack_FireWorks; };
  const auto fling = [](const CLP_PARTICLE* p) { return p->Type.Callback == CallBack_SparkFling; };
  // High grade: out of its square it bursts into 6 to 9 stars at once.
  for (int k = 0; k < 20; ++k) {
    m->KillAll();
    Place(m, high, JUX::VECTOR3(11.5f, 0, 13))->Move(kDt);
    EXPECT_EQ(CountOf(m, firework), 0);
    EXPECT_GE(CountOf(m, star), 6);
    EXPECT_LE(CountOf(m, star), 9);
  }
  // Below the rim it only flies.
  m->KillAll();
  CLP_PARTICLE* low = Place(m, high, JUX::VECTOR3(2, 0, 8));
  low->Move(kDt);
  EXPECT_EQ(low->bKilled, 0);
  EXPECT_EQ(CountOf(m, star), 0);
  // Medium grade: sparks only between 13.5 and 16.2, then the swirl.
  struct Height {
    float z;
    int flings;
  } const heights[] = {{12.0f, 0}, {14.0f, 1}, {16.0f, 1}, {17.0f, 0}};
  for (const Height& h : heights) {
    m->KillAll();
    CLP_PARTICLE* p = Place(m, medium, JUX::VECTOR3(1, 1, h.z), JUX::VECTOR3(0, 0, 40));
    p->Move(kDt);
    EXPECT_EQ(CountOf(m, fling), h.flings) << h.z;
    // The swirl swings it along the diagonal through the axis.
    if (h.z > 16.2f) {
      EXPECT_NEAR(p->vPosition.x, 7.75f * std::sin(p->fFlags[0] + kDt), 1e-3f);
      EXPECT_NEAR(p->vPosition.y, -p->vPosition.x, 1e-3f);
    }
  }
}

TEST_F(MG17Test, DarkCloudsSpreadAboveTheRimAndANewPourClearsTheDrops) {
  ASSERT_NE(BeginStanding(), nullptr);
  DUDE* d = KnownRecipe();
  const JUX::VECTOR3 bead = mg->BeadPosition(0);
  CLP_TYPE dark = ParTypes[EXPLODE_DARK];
  dark.iFlags[0] = 0;
  // Inside the beaker it rises as thrown; above the rim it spreads out from
  // the beaker's axis at 4.5 (less the drag of the step).
  CLP_PARTICLE* inside = Place(mg->pParticles[0], dark, bead + JUX::VECTOR3(1, 0.5f, 5), JUX::VECTOR3(0, 0, 25));
  CLP_PARTICLE* above = Place(mg->pParticles[0], dark, bead + JUX::VECTOR3(1, 0.5f, 13), JUX::VECTOR3(0, 0, 25));
  inside->Move(kDt);
  above->Move(kDt);
  EXPECT_NEAR(inside->vVelocity.x, 0.0f, 1e-4f);
  EXPECT_GT(inside->vVelocity.z, 20.0f);
  const float speed = above->vVelocity.Length();
  EXPECT_GT(speed, 4.3f);
  EXPECT_LE(speed, 4.5f);
  EXPECT_NEAR(above->vVelocity.x / above->vVelocity.y, 2.0f, 0.01f);
  // Drops after a pour; pushing the stick again removes those in the air.
  DISPENSER* disp = mg->pDispensers[0];
  for (int f = 0; f < 20; ++f) Step(d, RED);
  Step(d, CHEMICALS);
  const auto drop = [](const CLP_PARTICLE* p) { return p->Type.Callback == CallBack_Drip; };
  const int drops = CountOf(d->pYourParticles, drop);
  EXPECT_GE(drops, 1);
  EXPECT_LE(drops, 4);
  for (int f = 0; f < 12; ++f) Step(d, CHEMICALS);  // all born, still falling from 18.5
  EXPECT_EQ(CountOf(d->pYourParticles, drop), drops);
  disp->vJoy = StickOf(RED);
  d->pYourParticles->Move(kDt);
  EXPECT_EQ(CountOf(d->pYourParticles, drop), 0);
}

}  // namespace
