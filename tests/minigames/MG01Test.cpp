// Veveviz Edara played headless: four computers through the three rounds to
// the game's own end with the same scores twice, a person's shot played by
// the pad script, the zones and multipliers, and a figure that cannot swing.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG01/Arrow.h"
#include "MG01/Dude.h"
#include "MG01/MiniMain.h"
#include "MG01/Puck.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG01;

class MG01Test : public testsupport::MinigamePlayTest {};

TEST_F(MG01Test, FourComputersPlayThreeRoundsToTheEndWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME01, 300);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_DONE}))
      << "it ends by itself, before its clock";
  EXPECT_LT(a.playFrames, 290 * 60);
  std::printf("mg01: %d frames, scores %d %d %d %d\n", a.playFrames, a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME01, 300);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

TEST_F(MG01Test, ZonesScoreTheirStarsTimesTheRoundsMultiplier) {
  Begin(MINIGAME01);
  MINIGAME* mg = MINIGAME::Live();
  ASSERT_NE(mg, nullptr);
  const float c = gLaneLeft[1] + 27.0f;  // lane 1's centre line
  struct Case {
    const char* name;
    float dx, y;
    int stars;
  } cases[] = {
      {"on the centre line by the apex", 0, 130.0f, 3}, {"just below the apex", 0, 128.9f, 0},
      {"two-star band", 5, 150.0f, 2},                   {"one-star band", 10, 165.0f, 1},
      {"beside the triangle's leg", 20, 140.0f, 0},      {"on the five-star line", 0, 169.5f, 5},
      {"wide in the five-star band", 24, 178.0f, 5},     {"beside the trapezoid", 21.5f, 170.0f, 0},
      {"on the back edge", 0, 181.0f, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(mg->ZoneStars(1, c + k.dx, k.y), k.stars) << k.name;
  const int points[3][4] = {{1, 2, 3, 5}, {5, 10, 15, 25}, {10, 20, 30, 50}};
  const int stars[4] = {1, 2, 3, 5};
  for (int r = 0; r < 3; ++r) {
    mg->iSuperCurrentRound = r;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(mg->ZonePoints(stars[s]), points[r][s]) << r << " " << stars[s];
  }
  EXPECT_EQ(MINIGAME::GetPlayersLane(1, 0), 1);
  EXPECT_EQ(MINIGAME::GetPlayersLane(3, 3), 2);
  EXPECT_EQ(MINIGAME::GetPlayersLane(2, 1), 1);
}

TEST_F(MG01Test, ThePullBackTimeGivesTheLaunchPower) {
  struct Case {
    float t, power, tol;
  } cases[] = {{0.1f, 1.363f, 1e-4f}, {0.16f, 1.392f, 1e-4f}, {0.66f, 1.624f, 1e-4f}, {1.6f, 2.29f, 0.03f},
               {2.0f, 3.69f, 0.05f}};
  for (const Case& c : cases) EXPECT_NEAR(PullBackPower(c.t), c.power, c.tol) << c.t;
}

TEST_F(MG01Test, AFigureWhoseSwingCannotReachThePuckStillShoves) {
  Begin(MINIGAME01);
  MINIGAME* mg = MINIGAME::Live();
  for (DUDE* d : mg->pDude) d->pAnim->fEndTimes[TRACK_SWING] = 0.0f;  // as a model without the track
  const testsupport::MinigameOutcome o = PlayToDone(300);
  ASSERT_TRUE(o.done);
  EXPECT_EQ(o.states.back(), MGB_STATE_DONE);
  EXPECT_LT(o.playFrames, 290 * 60) << "every shot was shoved; the game did not wait for its clock";
}

TEST_F(MG01Test, APersonAimsChargesShovesAndSteersTheirPuck) {
  Begin(MINIGAME01, 1);
  MINIGAME* mg = MINIGAME::Live();
  ARROW* arrow = mg->pLaneArrows[0];
  PUCK* puck = mg->pPucks[0][0];
  DUDE* dude = mg->pDude[0];
  using testsupport::PadState;
  float aimX = 0, xAtSteer = 0, chargeHeld = 0;
  int modeHeld = -1, launchedAt = -1;
  // A from frame 30 to frame 78 (0.8 s of pulling back), then the stick
  // right while the puck slides.
  PlayToDone(6.0f, [&](int f) {
    if (f == 30) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 78) Hold(0, PadState(0));
    if (f == 60) aimX = arrow->Transform.GetTranslation().x, modeHeld = arrow->iHumanMode, chargeHeld = puck->GetPower();
    if (launchedAt < 0 && puck->bLaunched) launchedAt = f, xAtSteer = puck->Position().x;
    if (launchedAt >= 0 && f == launchedAt + 1) Hold(0, PadState(0, 127, 0));
  });
  EXPECT_EQ(modeHeld, 1) << "the sweep stopped and the puck charges";
  EXPECT_GT(chargeHeld, 1.0f);
  EXPECT_FLOAT_EQ(arrow->Transform.GetTranslation().x, aimX) << "the arrow stays where it was aimed";
  ASSERT_GE(launchedAt, 0);
  EXPECT_GT(dude->fAnimPullBackTime, 1.4f);
  EXPECT_GT(puck->Position().y, 100.0f) << "a strong shove";
  // Heading for the aim point, steered towards -x by the stick held right.
  const float headed = puck->Position().x;
  EXPECT_LT(headed, aimX + 1.0f);
  EXPECT_NE(xAtSteer, headed);
}

}  // namespace
