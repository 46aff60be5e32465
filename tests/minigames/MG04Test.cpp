// Cannon Fodder played headless: four computers round their circles to the
// end of the clock with the same scores twice, a person's shots by the pad
// script (firing before the cannon has risen, the fire, a nudge, the
// landing), shots aimed by hand for the landing scores, and the targets'
// wobble.
#include <cmath>

#include "MG04/Cannon.h"
#include "MG04/Crosshair.h"
#include "MG04/Dude.h"
#include "MG04/MiniMain.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG04;
using testsupport::PadState;

class MG04Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }

  struct Shot {
    int points = -1;         // of the landing, -1 when none came
    int noCheat = -1;        // the aim itself lay inside the bullseye
    JUX::VECTOR3 landedAt;   // where the landing was judged
  };
  // Player 0 (a person who presses nothing) fires the first shot by hand
  // with the cursor at `cursor` as soon as the crosshair moves, holding the
  // stick from then on; the shot ends at its landing.
  Shot FireAt(JUX::VECTOR3 cursor, PADStatus stick) {
    Begin(MINIGAME04, 1);
    DUDE* d = Game()->pDude[0];
    Shot s;
    int fired = 0;
    PlayToDone(8.0f, [&](int) {
      if (!fired && d->pCrosshair->eState == CH_MOVING_UD) {
        d->pCrosshair->vCursorPos = cursor;
        d->pCrosshair->SwitchMode();
        s.noCheat = d->bNoCheatBullseye;
        Hold(0, stick);
        fired = 1;
      }
      if (fired && s.points < 0 && d->eState != DS_FLYING) {
        s.points = pMinigame->GetScore(0);
        s.landedAt = d->vPosition;
        pMinigame->eState = MGB_STATE_DONE;
      }
    });
    gi->ShutdownMinigame();
    return s;
  }
};

TEST_F(MG04Test, FourComputersGoRoundTheirCirclesToTheClockWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME04, 70);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
  EXPECT_NEAR(a.playFrames, 62 * 60, 3) << "a minute and the framework's two-second wait";
  for (int p = 0; p < 4; ++p) EXPECT_GE(a.scores[p], 40) << "several shots of at least 10: " << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME04, 70);
  EXPECT_EQ(a.scores, b.scores);
}

TEST_F(MG04Test, EveryQuarterHasItsOwnArenaCannonsAndTargets) {
  Begin(MINIGAME04);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  EXPECT_EQ(mg->eViewportStyle, MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(mg->pScene[i], nullptr);
    for (int j = 0; j < i; ++j) EXPECT_NE(mg->pScene[i], mg->pScene[j]);
    for (int k = 0; k < 4; ++k) {
      ASSERT_NE(mg->pCannon[i][k], nullptr);
      EXPECT_NE(mg->pCannonPlayerDummy[i][k], nullptr) << "the seat of the test disc's cannon";
      EXPECT_NE(mg->pCannon[i][k]->pBarrel, nullptr);
      EXPECT_NE(mg->pTarget[i][k], nullptr);
      EXPECT_NE(mg->pBeams[i][k], nullptr);
      EXPECT_NE(mg->pCanShadows[i][k][1], nullptr);
      EXPECT_NE(mg->pCanBaseShadows[i][k][0], nullptr);
      if (i > 0) { EXPECT_NE(mg->pCannon[i][k], mg->pCannon[0][k]); }
    }
  }
  // Cannon 1 stands a quarter turn on from cannon 0, and the flight heads there.
  EXPECT_NEAR(vCannonPosition[1].x, 250.0f, 1e-3f);
  EXPECT_NEAR(vCannonPosition[1].y, 0.0f, 1e-3f);
  EXPECT_NEAR(fCannonZRot[0], 3.0f * 3.14159265f / 4.0f, 1e-4f);
}

TEST_F(MG04Test, LandingScoresBySeatDistanceAndTheStretchedBullseye) {
  struct Points {
    float d;
    int points;
  } points[] = {{10.0f, 40}, {14.0f, 40}, {44.5f, 25}, {74.0f, 10}, {75.0f, 10}, {200.0f, 10}};
  for (const Points& p : points) EXPECT_EQ(TargetPoints(p.d), p.points) << p.d;
  struct Wobble {
    float d, strength;
  } wobbles[] = {{14.0f, 1.0f}, {75.0f, 0.15f}, {200.0f, 0.15f}, {5.0f, 1.0f}};
  for (const Wobble& w : wobbles) EXPECT_NEAR(WobbleStrength(w.d), w.strength, 1e-5f) << w.d;
  // A flight along +y (heading 0) and one along +x (heading pi/2).
  const JUX::VECTOR3 seat(100, 50, -39);
  struct Bull {
    float heading, x, y;
    int in;
  } bulls[] = {
      {0, 0, 0, 1},       {0, 0, 9.4f, 1},   {0, 0, 9.6f, 0},  {0, 0, -25.4f, 1}, {0, 0, -25.6f, 0},
      {0, 10.7f, -8, 1},  {0, 10.8f, -8, 0}, {1.5707963f, 9.4f, 0, 1}, {1.5707963f, 0, 10.8f, 0},
  };
  for (const Bull& b : bulls)
    EXPECT_EQ(InBullseye(seat + JUX::VECTOR3(b.x, b.y, 80), seat, b.heading), b.in) << b.heading << " " << b.x << " " << b.y;
}

TEST_F(MG04Test, TheCrosshairsRosetteAndTheBarrelsAim) {
  for (float t : {0.3f, 1.0f, 2.2f, 5.0f}) EXPECT_NEAR(CalcEpicycloid(t).Length(), 70.0f * std::fabs(std::sin(1.2f * t)), 1e-3f);
  EXPECT_NEAR(CalcEpicycloid(3.14159265f / 1.2f).Length(), 0.0f, 1e-3f);
  const float deg = 3.14159265f / 180.0f;
  EXPECT_NEAR(GetCannonRotFromCursorPos({0, 75, 0}).x, -45 * deg, 1e-5f);
  EXPECT_NEAR(GetCannonRotFromCursorPos({0, -75, 0}).x, -55 * deg, 1e-5f);
  EXPECT_NEAR(GetCannonRotFromCursorPos({75, -75, 0}).z, 12 * deg, 1e-5f);
  EXPECT_NEAR(GetCannonRotFromCursorPos({-75, 75, 0}).z, -7 * deg, 1e-5f);
  EXPECT_NEAR(GetCannonRotFromCursorPos({0, 0, 0}).z, 0.0f, 1e-6f);
}

TEST_F(MG04Test, AHitTargetWobblesForItsStrengthOverTheDecay) {
  Begin(MINIGAME04);
  MINIGAME* mg = Game();
  struct Case {
    float strength, lasts;
  } cases[] = {{1.0f, 2.5f}, {0.15f, 0.375f}};
  for (const Case& c : cases) {
    mg->TriggerTargetAnim(2, 3, c.strength);
    int frames = 0;
    while (mg->fTargetAnimCoeff[2][3] > 0.0f && frames < 1000) {
      mg->UpdateTargetAnims(1.0f / 60.0f);
      ++frames;
      EXPECT_LE(mg->TargetAnimTime(2, 3), 0.33f + 1e-6f);
    }
    EXPECT_NEAR(frames / 60.0f, c.lasts, 1.5f / 60.0f) << c.strength;
    EXPECT_EQ(mg->TargetAnimTime(2, 3), 0.0f);
  }
}

TEST_F(MG04Test, ShotsAimedByHandScoreTheirLanding) {
  const PADStatus still = PadState(0), left = PadState(0, -127, 0), right = PadState(0, 127, 0);
  // Aimed on the centre: a bullseye aimed true.
  const Shot centre = FireAt({0, 0, 0}, still);
  EXPECT_EQ(centre.noCheat, 1);
  EXPECT_EQ(centre.points, 60);
  // Aimed beside it, the shot lands on the target ...
  const Shot beside = FireAt({18, 10, 0}, still);
  EXPECT_EQ(beside.noCheat, 0);
  EXPECT_GE(beside.points, 10);
  EXPECT_LE(beside.points, 40);
  // ... a nudge toward the mouth carries it in for 50 ...
  const Shot nudged = FireAt({18, 10, 0}, left);
  EXPECT_EQ(nudged.points, 50);
  // ... and a nudge away is ignored.
  const Shot away = FireAt({18, 10, 0}, right);
  EXPECT_EQ(away.points, beside.points);
  EXPECT_NEAR(away.landedAt.x, beside.landedAt.x, 1e-3f);
  EXPECT_NEAR(away.landedAt.y, beside.landedAt.y, 1e-3f);
}

// A person's seat by the pad script: A while the cannon rises does nothing;
// A once the crosshair circles fires; A in flight does nothing; the landing
// scores once, and the player ends up in the next cannon aiming again.
TEST_F(MG04Test, APersonFiresOnceTheCannonHasRisenAndClimbsIntoTheNext) {
  Begin(MINIGAME04, 1);
  MINIGAME* mg = Game();
  DUDE* d = mg->pDude[0];
  int stateAt60 = -1, crossAt60 = -1, launchedAt = -1, cannonInFlight = -1, scoreAfterLanding = -1;
  PlayToDone(8.0f, [&](int f) {
    if (f == 30 || f == 130 || f == 160) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 32 || f == 132 || f == 162) Hold(0, PadState(0));
    if (f == 60) stateAt60 = d->eState, crossAt60 = d->pCrosshair->eState;
    if (launchedAt < 0 && d->eState == DS_FLYING) launchedAt = f;
    if (f == 170) cannonInFlight = d->iCannon;
    if (scoreAfterLanding < 0 && launchedAt >= 0 && d->eState != DS_FLYING) scoreAfterLanding = pMinigame->GetScore(0);
  });
  EXPECT_EQ(stateAt60, DS_INCANNON);
  EXPECT_EQ(crossAt60, CH_IDLE) << "the crosshair waits for the cannon to rise for 1.5 s";
  EXPECT_GE(launchedAt, 130);
  EXPECT_LE(launchedAt, 133);
  EXPECT_EQ(cannonInFlight, 1) << "the second press, in flight, changed nothing";
  EXPECT_GE(scoreAfterLanding, 10);
  EXPECT_EQ(pMinigame->GetScore(0), scoreAfterLanding) << "one score per shot";
  EXPECT_EQ(d->eState, DS_INCANNON);
  EXPECT_EQ(d->iCannon, 1);
  EXPECT_EQ(mg->pCannon[0][1]->eState, CS_AIMINGUPDOWN) << "the new cannon has risen";
  EXPECT_EQ(mg->pCannon[0][0]->eState, CS_IDLE) << "the old one has sunk";
  EXPECT_NEAR(mg->pCannon[0][0]->vPosition.z, kSunkZ, 1e-4f);
}

}  // namespace
