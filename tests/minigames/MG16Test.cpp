// Zizudiza Rara Vuv played headless: four computers slide the whole minute,
// collecting gems and meeting dynamite, the same twice; a person's slider
// steered by the pad script; and, with collectables laid out by hand, the
// chain scoring, the slider's speed and bank, the slide's random layout and
// the gates, and the end of the slide.
#include <cmath>
#include <cstdio>

#include "MG16/Coll.h"
#include "MG16/Dude.h"
#include "MG16/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG16;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG16Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle: only what a test lays out moves.
  // Null when the minigame did not load.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME16, 0xF);
    MINIGAME* mg = Game();
    return mg && mg->pDude[0] && mg->pSections[kSections - 1] ? mg : nullptr;
  }
  // The first section of the kind; -1 when the slide has none.
  static int FirstOf(TTYPE kind, int from = 5) {
    for (int s = from; s < DUDE::kLastSection; ++s)
      if (Sections[s] == kind) return s;
    return -1;
  }
  // The slider at a place of the slide, standing still, no collectable out.
  static void Put(DUDE* d, int section, float time, float bank) {
    d->iCurSection = section;
    d->fCurTime = d->fOldTime = time;
    d->fRotate = bank;
    d->fRotateSpeed = 0.0f;
    d->fSpeed = 0.0f;
    d->iCurPoints = 1;
    for (COLL* c : d->pColls) {
      c->bActive = 0;
      c->iSection = -1;
    }
  }
  // A collectable of the slider's at a section, path time and bank angle.
  static COLL* Lay(DUDE* d, int k, COLL_TYPE type, int section, float time, float bank) {
    COLL* c = d->pColls[k];
    c->Spawn(type, d->vPosition, JUX::VECTOR3(0, 0, 0), bank, section, time, JUX::VECTOR3(0, 1, 0));
    return c;
  }
};

TEST_F(MG16Test, FourComputersSlideTheMinuteAndScoreTheSameTwice) {
  Begin(MINIGAME16);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const testsupport::MinigameOutcome a = PlayToDone(70);
  ASSERT_TRUE(a.done);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    std::printf("mg16: player %d section %d score %d\n", p, mg->pDude[p]->iCurSection, a.scores[p]);
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME16, 70);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// The layout over several seeds: the opening, the straight run-out, drops
// only in blocks, and nothing written past the table (a guard behind it).
TEST_F(MG16Test, TheSlideOpensWithADropRunsOutStraightAndDropsOnlyInBlocks) {
  for (unsigned seed : {1u, 2u, 7u, 99u, 12345u, 0xBEEFu}) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    TTYPE slide[kSections + 8];
    for (TTYPE& t : slide) t = NUM_SLIDE_TYPES;
    BuildSlideLayout(slide);
    for (int g = kSections; g < kSections + 8; ++g) EXPECT_EQ(slide[g], NUM_SLIDE_TYPES) << "written past the end";
    const TTYPE opening[5] = {ST, ST, SHT, SHB, ST};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slide[i], opening[i]) << i;
    for (int i = 88; i < kSections; ++i) EXPECT_EQ(slide[i], ST) << i;
    EXPECT_NE(slide[5], SHT);
    EXPECT_NE(slide[5], SHB);
    int drops = 0;
    for (int i = 0; i < kSections; ++i) {
      ASSERT_LT(slide[i], NUM_SLIDE_TYPES) << i;
      if (slide[i] == SHB) { EXPECT_EQ(slide[i - 1], SHT) << i; }
      if (slide[i] != SHT) continue;
      ++drops;
      EXPECT_EQ(slide[i - 1], ST) << i;
      // Only a block cut by the run-out loses its bottom half.
      if (i + 1 < 88) {
        EXPECT_EQ(slide[i + 1], SHB) << i;
        EXPECT_EQ(slide[i + 2], ST) << i;
      }
    }
    EXPECT_GE(drops, 7) << "two drop blocks a pass, four passes at least";
  }
}

// The gates of a live game: green first, then sign and green in turn; the
// sliders start one path time into the slide, showing sections 0 to 3 and
// nothing on them; the top quarters' cameras look 7 higher.
TEST_F(MG16Test, GreenAndSignGatesAlternateAndTheSlidersStartWithFourEmptySections) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  EXPECT_EQ(Sections[2], SHT);
  int n = 0;
  for (int s = 0; s < kSections; ++s) {
    if (Sections[s] != SHT) {
      EXPECT_EQ(mg->pLightDummies[s][0], nullptr) << s;
      continue;
    }
    const int green = n++ % 2 == 0;
    SCOPED_TRACE(s);
    for (int k = 0; k < kGateLights; ++k) EXPECT_EQ(mg->pLightDummies[s][k] != nullptr, green) << k;
    ASSERT_NE(mg->pStartDummies[s], nullptr);
    EXPECT_EQ(mg->pStartDummies[s]->Child() != nullptr, !green) << "the sign ahead of dynamite";
  }
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const DUDE* d = mg->pDude[p];
    EXPECT_EQ(d->iCurSection, 0);
    EXPECT_NEAR(d->fCurTime, 1.01f, 1e-5f);
    EXPECT_EQ(d->eGenType, DYNAMITE);
    for (int s = 0; s < 8; ++s)
      EXPECT_EQ((mg->pSectionHolders[p][s]->GetNodeFlags() & JUX::NODEFLAG_HIDDEN) == 0, s <= 3) << s;
    for (const COLL* c : d->pColls) EXPECT_FALSE(c->bActive);
  }
  EXPECT_NEAR(mg->pDude[0]->vCamLookT.z - mg->pDude[2]->vCamLookT.z, 7.0f, 1e-3f);
  EXPECT_NEAR(mg->pDude[1]->vCamLookT.z - mg->pDude[3]->vCamLookT.z, 7.0f, 1e-3f);
}

// Filling the sections ahead as the slider advances: drops get nothing, the
// others three each, and the kind flips at the end of each drop block.
TEST_F(MG16Test, SectionsFilledAheadHoldThreeOfTheStretchesKindAndDropsNone) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Put(d, 0, 0.0f, 0.0f);
  d->eGenType = DYNAMITE;
  int active = 0;
  for (int s = 4; s < 40; ++s) {
    SCOPED_TRACE(s);
    const COLL_TYPE before = d->eGenType;
    d->FillSection(s);
    const int flips = Sections[s] == ST && Sections[s - 1] == SHB;
    EXPECT_EQ(d->eGenType != before, flips);
    int here = 0;
    for (const COLL* c : d->pColls)
      if (c->bActive && c->iSection == s) {
        ++here;
        EXPECT_EQ(c->eType, d->eGenType);
        EXPECT_LE(std::fabs(c->fRot), 40.0f * kDeg + 1e-4f);
      }
    EXPECT_EQ(here, Sections[s] == SHT || Sections[s] == SHB ? 0 : 3);
    active += here;
    // Retire what was placed, as the slider would leave it behind.
    for (COLL* c : d->pColls) c->bActive = 0;
  }
  EXPECT_GT(active, 0);
  EXPECT_EQ(Sections[4], ST);
}

// The chain: gems and dodged dynamite share it, 1 to 5 and then 5; a missed
// gem or a hit stick sets it back to 1.
TEST_F(MG16Test, GemsAndDodgedDynamiteScoreTheChainAndAMissOrAHitResetsIt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const int s = FirstOf(ST);
  ASSERT_GE(s, 0);
  Put(d, s, 3.0f, 0.0f);
  const int start = mg->GetScore(0);
  int expected = 0;
  for (int k = 0; k < 7; ++k) {
    COLL* c = Lay(d, 0, GEM, s, 3.2f, 0.1f);
    c->Move(kDt);
    EXPECT_FALSE(c->bActive) << k << ": taken";
    expected += k < 5 ? k + 1 : 5;
  }
  EXPECT_EQ(mg->GetScore(0) - start, expected) << "1 + 2 + 3 + 4 + 5 + 5 + 5";
  EXPECT_EQ(d->iCurPoints, 5);

  // A gem passed, too far up the wall: no points and the chain back to 1.
  COLL* missed = Lay(d, 0, GEM, s, 2.4f, 0.1f + 25.0f * kDeg);
  missed->Move(kDt);
  EXPECT_EQ(missed->bNukedDude, 1);
  EXPECT_EQ(d->iCurPoints, 1);
  EXPECT_EQ(mg->GetScore(0) - start, expected);

  // A stick dodged scores the chain at the slider's feet.
  d->iCurPoints = 3;
  COLL* dodged = Lay(d, 0, DYNAMITE, s, 2.4f, 15.0f * kDeg);
  dodged->Move(kDt);
  EXPECT_EQ(dodged->bNukedDude, 1);
  EXPECT_TRUE(dodged->bActive) << "stays in sight until two sections behind";
  EXPECT_EQ(mg->GetScore(0) - start, expected + 3);
  EXPECT_EQ(d->iCurPoints, 4);

  // A stick hit: no points, the chain back to 1, speed lost, the spin.
  d->fSpeed = 12.0f;
  COLL* hit = Lay(d, 0, DYNAMITE, s, 3.1f, 5.0f * kDeg);
  hit->Move(kDt);
  EXPECT_FALSE(hit->bActive);
  EXPECT_EQ(d->iCurPoints, 1);
  EXPECT_FLOAT_EQ(d->fSpeed, 7.0f);
  EXPECT_FLOAT_EQ(std::fabs(d->fZRotVel), 15.0f);
  EXPECT_EQ(mg->GetScore(0) - start, expected + 3);
}

// Taken or not by bank angle and path distance, each with its own reach,
// across the section boundary as well; counted as passed only 0.5 past.
TEST_F(MG16Test, EachKindIsTakenWithinItsOwnReachAndPassedOnlyHalfAPathTimeOn) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const int s = FirstOf(ST, 10);
  ASSERT_GE(s, 0);
  const float prevLen = mg->SectionLength(s - 1);
  struct Case {
    const char* name;
    COLL_TYPE type;
    int section;   // relative to the slider's
    float time;    // the collectable's path time
    float bankOff; // degrees between it and the slider
    int taken, passed;
    float at = 3.0f;  // the slider's path time
  } cases[] = {
      {"gem at 19 degrees", GEM, 0, 3.0f, 19, 1, 0},
      {"gem at 21 degrees, level", GEM, 0, 3.0f, 21, 0, 0},
      {"gem 0.45 ahead", GEM, 0, 3.45f, 0, 1, 0},
      {"gem 0.55 ahead", GEM, 0, 3.55f, 0, 0, 0},
      {"gem 0.55 behind", GEM, 0, 2.45f, 0, 0, 1},
      {"gem just over the boundary", GEM, -1, prevLen - 0.2f, 0, 1, 0, 0.1f},
      {"gem far behind in the last section", GEM, -1, 1.0f, 0, 0, 1},
      {"dynamite at 9 degrees", DYNAMITE, 0, 3.0f, 9, 1, 0},
      {"dynamite at 11 degrees", DYNAMITE, 0, 3.0f, 11, 0, 0},
      {"dynamite 0.35 ahead", DYNAMITE, 0, 3.35f, 0, 1, 0},
      {"dynamite 0.45 behind", DYNAMITE, 0, 2.55f, 0, 0, 0},
      {"dynamite 0.55 behind", DYNAMITE, 0, 2.45f, 0, 0, 1},
      {"dynamite in the next section", DYNAMITE, 1, 0.0f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(d, s, c.at, 0.2f);
    COLL* k = Lay(d, 0, c.type, s + c.section, c.time, 0.2f + c.bankOff * kDeg);
    k->Move(kDt);
    EXPECT_EQ(!k->bActive, c.taken);
    EXPECT_EQ(k->bNukedDude, c.passed);
  }
  // Two sections behind: gone, and a gem never settled breaks the chain.
  Put(d, s, 3.0f, 0.0f);
  d->iCurPoints = 4;
  COLL* old = Lay(d, 0, GEM, s - 2, 5.0f, 1.0f);
  old->Move(kDt);
  EXPECT_FALSE(old->bActive);
  EXPECT_EQ(d->iCurPoints, 1);
}

// The speed a slider settles at with the stick idle: the push of 28, the
// drops' bonus, and up to 5 for riding at the kind's ideal bank (none 37.5
// degrees off, none on the drops), against a drag of 3 per second (a third
// of the push, less the one frame's drag of the step at 60 Hz).
TEST_F(MG16Test, SpeedSettlesByThePushTheDropsAndRidingTheIdealBank) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  int bend = -1;
  for (TTYPE k : {L45, L90, R45, R90})
    if (bend < 0) bend = FirstOf(k);
  ASSERT_GE(bend, 0);
  const float ideal = fOptimalRots[Sections[bend]][0];
  struct Case {
    const char* name;
    int section;
    float bank;
    float speed;
  } cases[] = {
      {"straight, at the bottom", FirstOf(ST), 0.0f, 11.0f},
      {"straight, 37.5 degrees up", FirstOf(ST), 37.5f * kDeg, 28.0f / 3},
      {"bend, at its ideal", bend, ideal, 11.0f},
      {"bend, 20 degrees off", bend, ideal - 20.0f * kDeg, (28.0f + 5.0f * (1 - 20.0f / 37.5f)) / 3},
      {"drop top", FirstOf(SHT), 0.0f, 53.0f / 3},
      {"drop bottom", FirstOf(SHB), 0.0f, 48.0f / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.section, 0);
    Put(d, c.section, 1.0f, c.bank);
    for (int f = 0; f < 600; ++f) {
      // Held in place: the speed alone is under test.
      d->fCurTime = d->fOldTime = 1.0f;
      d->fRotate = c.bank;
      d->fRotateSpeed = 0.0f;
      d->Move(kDt);
    }
    EXPECT_NEAR(d->fSpeed, c.speed * (1.0f - 3.0f * kDt), 0.01f);
  }
}

// The computer aims at the nearest collectable ahead, dynamite as readily as
// gems, but thinks three times less often on a dynamite stretch.
TEST_F(MG16Test, TheComputerSteersAtTheNearestAheadAndThinksLessOftenOnDynamite) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  const int s = FirstOf(ST);
  for (COLL_TYPE stretch : {GEM, DYNAMITE}) {
    SCOPED_TRACE(stretch);
    Put(d, s, 1.0f, 0.0f);
    d->eGenType = stretch;
    // Behind the slider (ignored), then the dynamite nearer than the gem.
    COLL* behind = Lay(d, 0, GEM, s, 0.5f, -1.0f);
    COLL* stick = Lay(d, 1, DYNAMITE, s, 4.0f, 0.5f);
    COLL* gem = Lay(d, 2, GEM, s, 8.0f, -0.5f);
    behind->vPosition = d->vPosition;
    stick->vPosition = d->vPosition + JUX::VECTOR3(0, 0, 100);
    gem->vPosition = d->vPosition + JUX::VECTOR3(0, 0, 200);
    d->fAIThinkTimer = 0.0f;
    d->vJoy = JUX::VECTOR3(0, 0, 0);
    d->FillAIController(kDt);
    EXPECT_NEAR(d->vJoy.x, 0.5f * 1.5f / kMaxBank, 1e-4f) << "at the stick";
    const float lo = stretch == DYNAMITE ? 0.45f : 0.15f, hi = stretch == DYNAMITE ? 1.05f : 0.35f;
    EXPECT_GE(d->fAIThinkTimer, lo - kDt);
    EXPECT_LE(d->fAIThinkTimer, hi);
    // Until then the stick stays.
    stick->bActive = 0;
    d->FillAIController(kDt);
    EXPECT_NEAR(d->vJoy.x, 0.5f * 1.5f / kMaxBank, 1e-4f);
  }
}

// Near the end of the slide the slider comes to rest with its window of
// sections still on the slide.
TEST_F(MG16Test, AtTheEndOfTheSlideTheSliderComesToRestOnTheLastSection) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  Put(d, DUDE::kLastSection - 2, 1.0f, 0.0f);
  for (int f = 0; f < 60 * 20; ++f) {
    d->fSpeed = 40.0f;
    d->Move(kDt);
    ASSERT_LE(d->iCurSection, DUDE::kLastSection);
  }
  EXPECT_EQ(d->iCurSection, DUDE::kLastSection);
  EXPECT_NEAR(d->fCurTime, mg->SectionLength(DUDE::kLastSection), 1e-3f);
  EXPECT_EQ(mg->pSectionHolders[0][kSections - 1]->GetNodeFlags() & JUX::NODEFLAG_HIDDEN, 0u);
}

// A person's slider: the pad script steers for the next gem's bank and away
// from the next stick's, scoring more than an idle pad; held hard right it
// rides up the right wall.
TEST_F(MG16Test, APersonSteersForGemsAndPastDynamite) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  float most = 0.0f, lean = 0.0f;
  const testsupport::MinigameOutcome o = PlayToDone(70.0f, [&](int f) {
    most = std::fmax(most, std::fabs(d->fRotate));
    if (f < 180) {
      // Hard right at first.
      Hold(0, PadState(0, 127, 0));
      lean = std::fmax(lean, d->fRotate);
      return;
    }
    const COLL* next = nullptr;
    for (const COLL* c : d->pColls)
      if (c->bActive && !c->bNukedDude &&
          (c->iSection > d->iCurSection || (c->iSection == d->iCurSection && c->fTime >= d->fCurTime)) &&
          (!next || c->iSection < next->iSection || (c->iSection == next->iSection && c->fTime < next->fTime)))
        next = c;
    float want = 0.0f;
    if (next) want = next->eType == GEM ? next->fRot : (next->fRot > 0 ? next->fRot - 0.6f : next->fRot + 0.6f);
    const float e = want - d->fRotate;
    const int x = static_cast<int>(std::fmax(-110.0f, std::fmin(110.0f, 60.0f * e + 100.0f * d->fRotate / kMaxBank)));
    Hold(0, PadState(0, x, 0));
  });
  ASSERT_TRUE(o.done);
  EXPECT_GT(lean, 25.0f * kDeg) << "hard right rides up the right wall";
  EXPECT_LE(most, kMaxBank + 1e-5f);
  EXPECT_GT(o.scores[0], 0);
  EXPECT_GT(o.scores[0], o.scores[1]) << "pad 1 stayed idle";
  std::printf("mg16 person: score %d (idle pad: %d)\n", o.scores[0], o.scores[1]);
}

// However hard the slider is flung up the wall (the bank's spring
// overshooting), the bank stops at 75 degrees.
TEST_F(MG16Test, TheBankStopsAt75Degrees) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  const int s = FirstOf(ST);
  struct Case {
    float rotate, rate;
    int capped;
  } cases[] = {{1.2f, 10.0f, 1}, {-1.2f, -10.0f, 1}, {0.0f, 200.0f, 1}, {1.0f, 1.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Put(d, s, 1.0f, c.rotate);
    d->fRotateSpeed = c.rate;
    float most = 0.0f;
    for (int f = 0; f < 120; ++f) {
      d->Move(kDt);
      most = std::fmax(most, std::fabs(d->fRotate));
    }
    EXPECT_LE(most, kMaxBank);
    if (c.capped) EXPECT_FLOAT_EQ(most, kMaxBank);
    else EXPECT_LT(most, kMaxBank);
  }
}

}  // namespace
