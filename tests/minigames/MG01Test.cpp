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

// A person's first shot: A stops the arrow and charges, the release (or the
// full charge) swings the broom, and the puck leaves with the power of the
// pull-back time (a person's puck holds it at the full charge); the shot then
// scores where the puck rests.
TEST_F(MG01Test, APersonsHoldOfAGivesThePowerOfTheShove) {
  struct Case {
    const char* name;
    int holdFrames;
    float powerMin, powerMax;
    bool overboard;
  } cases[] = {
      {"a tap launches at the least power", 2, 1.363f, 1.363f, false},
      {"0.8 s reaches the far zone", 48, 2.2f, 2.3f, false},
      // The broom's power past the full charge is held there by the puck.
      {"holding on lets go at the full charge", 150, 2.9f, 2.9f, true},
  };
  using testsupport::PadState;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(MINIGAME01, 1);
    MINIGAME* mg = MINIGAME::Live();
    ARROW* arrow = mg->pLaneArrows[0];
    PUCK* puck = mg->pPucks[0][0];
    DUDE* dude = mg->pDude[0];
    float aimX = 0, launchPower = 0, tablePower = 0;
    int modeHeld = -1, launchedAt = -1;
    PlayToDone(12.0f, [&](int f) {
      if (f == 30) Hold(0, PadState(PAD_BUTTON_A));
      if (f == 30 + c.holdFrames) Hold(0, PadState(0));
      if (f == 32) aimX = arrow->Transform.GetTranslation().x, modeHeld = arrow->iHumanMode;
      if (launchedAt < 0 && puck->bLaunched) {
        launchedAt = f;
        launchPower = puck->GetPower();
        tablePower = std::fmin(PullBackPower(dude->fAnimPullBackTime), kFullCharge);
      }
      if (mg->iShot == 1) pMinigame->eState = MGB_STATE_DONE;  // the first shot has been scored
    });
    EXPECT_EQ(modeHeld, 1) << "the sweep stopped and the puck charges";
    EXPECT_FLOAT_EQ(arrow->Transform.GetTranslation().x, aimX) << "the arrow stays where it was aimed";
    ASSERT_GE(launchedAt, 0);
    EXPECT_NEAR(launchPower, tablePower, 1e-4f) << "the figure's power, not the charge";
    EXPECT_GE(launchPower, c.powerMin - 1e-4f);
    EXPECT_LE(launchPower, c.powerMax + 1e-4f);
    EXPECT_EQ(puck->bWentOverBoard != 0, c.overboard);
    const JUX::VECTOR3 at = puck->Position();
    const int want = c.overboard ? 0 : mg->ZonePoints(mg->ZoneStars(0, at.x, at.y));
    EXPECT_EQ(pMinigame->GetScore(0), want);
    gi->ShutdownMinigame();
  }
}

TEST_F(MG01Test, APersonsStickSteersTheirSlidingPuck) {
  using testsupport::PadState;
  float drift[2] = {};
  for (int steer = 0; steer < 2; ++steer) {
    Begin(MINIGAME01, 1);
    PUCK* puck = MINIGAME::Live()->pPucks[0][0];
    float xAt1s = 0;
    int launchedAt = -1;
    PlayToDone(8.0f, [&](int f) {
      if (f == 30) Hold(0, PadState(PAD_BUTTON_A));
      if (f == 70) Hold(0, PadState(0));
      if (launchedAt < 0 && puck->bLaunched) {
        launchedAt = f;
        if (steer) Hold(0, PadState(0, 127, 0));  // stick right
      }
      if (launchedAt >= 0 && f == launchedAt + 60) xAt1s = puck->Position().x;
    });
    drift[steer] = xAt1s;
    gi->ShutdownMinigame();
  }
  // Stick right moves the puck towards -x, 3.6 units a second.
  EXPECT_NEAR(drift[1] - drift[0], -3.6f, 0.3f);
}

}  // namespace
