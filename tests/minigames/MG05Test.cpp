// Dadudu Voredarod played headless: four computers to the end of the clock
// with the same scores twice, a person's rider steered by the pad script
// picking up green balls with the rising chain, the chain's scoring and the
// balls' states with the props laid out by hand, and the bounded searches.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG05/Dude.h"
#include "MG05/MiniMain.h"
#include "MG05/SpaceBall.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG05;
using testsupport::PadState;

class MG05Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Ball j rolls at the place given, red or green, with time left to roll.
  void Rolling(int j, JUX::VECTOR3 at, int green) {
    SPACEBALL* b = Game()->pSpaceBalls[j];
    b->SetRender(1);
    b->eState = SB_ROLLING;
    b->vPosition = at;
    b->vVelocity = JUX::VECTOR3(0, 0, 0);
    b->fRollingTimer = 3.0f;
    b->fCollectTimer = green ? 0.0f : 2.0f;
    b->bCollectable = green;
    Game()->iNumActiveBalls += 1;
  }
};

TEST_F(MG05Test, FourComputersRideTheClockOutWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME05, 70);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
  EXPECT_NEAR(a.playFrames, 62 * 60, 3);
  std::printf("mg05: scores %d %d %d %d\n", a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME05, 70);
  EXPECT_EQ(a.scores, b.scores);
}

// Rider 0 (a person who holds nothing) stands where the balls are laid out;
// one frame of play scores what it touches.
TEST_F(MG05Test, GreenBallsScoreTheRisingChainAndARedOneResetsIt) {
  struct Case {
    const char* name;
    int startChain;
    const char* balls;  // each ball touching the rider, in index order: G green, R red
    int points, chainAfter;
    int greenLeft;      // green balls still rolling after the frame
  } cases[] = {
      {"a fresh chain", 20, "G", 20, 30, 0},
      {"two at once score 20 and 30", 20, "GG", 50, 40, 0},
      {"the fourth and every further one is 50", 50, "G", 50, 50, 0},
      {"40 then the cap", 40, "GG", 90, 50, 0},
      {"a red one resets the chain", 40, "R", 0, 20, 0},
      {"a green one before the red scores", 30, "GR", 30, 20, 0},
      {"after the red no ball is checked", 30, "RG", 0, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(MINIGAME05, 1);
    MINIGAME* mg = Game();
    DUDE* d = mg->pDude[0];
    d->iScore = c.startChain;
    // The others ride elsewhere; the rider rests near the bowl's bottom.
    d->vPosition = JUX::VECTOR3(0, -40, 2);
    d->vVelocity = JUX::VECTOR3(0, 0, 0);
    for (int k = 0; c.balls[k]; ++k) {
      const int green = c.balls[k] == 'G';
      Rolling(4 * k + 1, d->vPosition + JUX::VECTOR3(k == 0 ? 6.0f : -6.0f, 0, 12.5f), green);
    }
    int frames = 0;
    PlayToDone(1.0f, [&](int f) {
      frames = f;
      if (f == 1) pMinigame->eState = MGB_STATE_DONE;
    });
    EXPECT_EQ(pMinigame->GetScore(0), c.points);
    EXPECT_EQ(d->iScore, c.chainAfter);
    int rollingGreens = 0;
    for (int k = 0; c.balls[k]; ++k) {
      SPACEBALL* b = mg->pSpaceBalls[4 * k + 1];
      if (c.balls[k] == 'G' && b->eState == SB_ROLLING) ++rollingGreens;
      if (c.balls[k] == 'G' && b->eState == SB_HOVERING) { EXPECT_FALSE(b->GetRender()) << "collected, home at once"; }
    }
    EXPECT_EQ(rollingGreens, c.greenLeft);
    gi->ShutdownMinigame();
  }
}

TEST_F(MG05Test, TheRumbleOfARedHitAndTheCollectingSoundsPan) {
  struct Case {
    float q;
    int strength;
  } cases[] = {{0.0f, 100}, {1.0f, 100}, {1.5f, 100}, {0.3f, 100 + static_cast<int>(155 * 0.6f / (3.14159265f * 0.7f))},
               {0.61f, 254}, {0.7f, 255}, {0.9999f, 255}};
  for (const Case& c : cases) EXPECT_NEAR(HitRumble(c.q), c.strength, 1) << c.q;
  float l, r;
  MGB_PanByX(-210.0f, kRimRadius, &l, &r);
  EXPECT_FLOAT_EQ(l, 1.0f);
  MGB_PanByX(260.0f, kRimRadius, &l, &r);
  EXPECT_FLOAT_EQ(r, 1.0f);
}

// A ball released goes seek, fall, roll (red, then green after a fifth of
// its rolling time), spins down, takes off red and flies home to hover; the
// releases follow 0.8 s apart and stop while all sixteen are out.
TEST_F(MG05Test, ABallGoesThroughItsStatesAndTheReleasesKeepTheirPace) {
  Begin(MINIGAME05, 0xF);
  MINIGAME* mg = Game();
  std::vector<SBSTATE> seen;
  int greenWhileRolling = 0, redAtTakeOff = 0, first = -1;
  int activeAt[3] = {};
  PlayToDone(30.0f, [&](int f) {
    if (f == 1) {
      for (int j = 0; j < kNumBalls; ++j)
        if (mg->pSpaceBalls[j]->eState == SB_SEEKING) first = j;
    }
    if (f == 0 || f == 47 || f == 51) activeAt[f == 0 ? 0 : (f == 47 ? 1 : 2)] = mg->iNumActiveBalls;
    if (first < 0) return;
    SPACEBALL* b = mg->pSpaceBalls[first];
    if (seen.empty() || seen.back() != b->eState) {
      if (b->eState == SB_TAKEOFF) redAtTakeOff = !b->bCollectable && b->pModel->GetRender();
      seen.push_back(b->eState);
      if (seen.size() == 6) pMinigame->eState = MGB_STATE_DONE;
    }
    if (b->eState == SB_ROLLING && b->bCollectable) greenWhileRolling = 1;
  });
  EXPECT_EQ(activeAt[0], 0);
  EXPECT_EQ(activeAt[1], 1) << "the first release came on the first frame";
  EXPECT_EQ(activeAt[2], 2) << "and the next 0.8 s later";
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[0], SB_SEEKING);
  EXPECT_EQ(seen[1], SB_FALLING);
  EXPECT_EQ(seen[2], SB_ROLLING);
  EXPECT_EQ(seen[3], SB_TAKEOFF);
  EXPECT_EQ(seen[4], SB_HOVERING);
  EXPECT_TRUE(greenWhileRolling);
  EXPECT_TRUE(redAtTakeOff);
  // All sixteen out: no release, and the drop timer rests at 0.8 s.
  Begin(MINIGAME05, 0xF);
  mg = Game();
  for (int j = 0; j < kNumBalls; ++j) Rolling(j, JUX::VECTOR3(300, 300, -500), 0);
  int seeking = 0;
  PlayToDone(1.0f, [&](int f) {
    if (f == 30) pMinigame->eState = MGB_STATE_DONE;
  });
  for (SPACEBALL* b : mg->pSpaceBalls) seeking += b->eState == SB_SEEKING;
  EXPECT_EQ(seeking, 0);
  EXPECT_FLOAT_EQ(mg->fTimeToDrop, 0.0f) << "the drop timer stood still while every ball was out";
}

// Three riders pressed onto one spot: the contact pass ends, and a cluster
// crowded past any clear place still gets a hover place.
TEST_F(MG05Test, OverlappingRidersAndACrowdedClusterCannotHoldTheGame) {
  Begin(MINIGAME05, 0xF);
  MINIGAME* mg = Game();
  for (int p = 0; p < 3; ++p) {
    mg->pDude[p]->vPosition = JUX::VECTOR3(static_cast<float>(p), 0, 1);
    mg->pDude[p]->vVelocity = JUX::VECTOR3(100, 40.0f * p, 0);
  }
  for (int k = 1; k < 4; ++k) mg->pSpaceBalls[k]->vPosition = JUX::VECTOR3(212, 212, 200);
  // Every draw lands within 20 of a sibling: the search still ends.
  mg->pSpaceBalls[0]->vPosition = JUX::VECTOR3(0, 0, 0);
  for (int k = 1; k < 4; ++k) mg->pSpaceBalls[k]->vPosition = JUX::VECTOR3(212.1f, 212.1f, 200);
  mg->pSpaceBalls[0]->SetStartPosition();
  EXPECT_NEAR(mg->pSpaceBalls[0]->vStartPos.z, 200.0f, 1e-4f);
  const testsupport::MinigameOutcome o = PlayToDone(2.0f, [&](int f) {
    if (f == 30) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_TRUE(o.done);
  for (int p = 0; p < 3; ++p)
    for (int k = 0; k < p; ++k)
      EXPECT_GT((mg->pDude[p]->vPosition - mg->pDude[k]->vPosition).Length(), 1.0f) << p << " " << k;
}

// A person steers with the stick: held right, the rider gathers speed to
// the right; driven onto a green ball, it collects it and the chain rises.
TEST_F(MG05Test, APersonSteersTheRiderOntoGreenBallsForTheRisingChain) {
  Begin(MINIGAME05, 1);
  MINIGAME* mg = Game();
  DUDE* d = mg->pDude[0];
  const float x0 = d->vPosition.x;
  float xAfter = 0;
  PlayToDone(1.0f, [&](int f) {
    if (f == 0) Hold(0, PadState(0, 127, 0));
    if (f == 20) xAfter = d->vPosition.x;
    if (f == 20) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_GT(xAfter - x0, 20.0f) << "the stick drove the rider right";
  EXPECT_GT(d->vVelocity.x, 100.0f);
  gi->ShutdownMinigame();
  Begin(MINIGAME05, 1);
  mg = Game();
  d = mg->pDude[0];
  d->vPosition = JUX::VECTOR3(-60, -40, 10);
  d->vVelocity = JUX::VECTOR3(0, 0, 0);
  // Two green balls in a row ahead of the rider, to its right.
  Rolling(1, JUX::VECTOR3(-20, -40, 20), 1);
  Rolling(5, JUX::VECTOR3(30, -40, 20), 1);
  int collectedAt[2] = {-1, -1};
  PlayToDone(3.0f, [&](int f) {
    if (f == 0) Hold(0, PadState(0, 127, 0));
    for (SPACEBALL* b : {mg->pSpaceBalls[1], mg->pSpaceBalls[5]}) {
      if (b->eState != SB_ROLLING) continue;
      b->vVelocity = JUX::VECTOR3(0, 0, 0);  // held in place for the rider
      b->fRollingTimer = 3.0f;
    }
    const int k = collectedAt[0] < 0 ? 0 : 1;
    if (collectedAt[k] < 0 && pMinigame->GetScore(0) >= (k == 0 ? 20 : 50)) collectedAt[k] = f;
    if (collectedAt[1] >= 0) pMinigame->eState = MGB_STATE_DONE;
  });
  EXPECT_GE(collectedAt[0], 0);
  EXPECT_GT(collectedAt[1], collectedAt[0]);
  EXPECT_EQ(pMinigame->GetScore(0), 50) << "20, then 30";
  EXPECT_EQ(d->iScore, 40);
}

}  // namespace
