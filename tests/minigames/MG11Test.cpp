// Rizod Uze played headless: four computers push both cars over the course to
// the gas station and the winner ends the game, the same twice; a person's
// team drives and pushes by the pad script, swapping roles at the crossing,
// to the win; and, on cars laid out by hand, the judging of presses, the
// finish order, the crossing's hold and swap, the drinks and the computer's
// steering through the corners.
#include <cmath>
#include <cstdio>

#include "CommonLib/CL_Anim.h"
#include "MG11/Dude.h"
#include "MG11/MiniMain.h"
#include "MG11/PowerUP.h"
#include "MG11/TumbleWeed.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG11;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG11Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's, the pads idle: only what a test lays out moves.
  // Null when the minigame did not load.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME11, 0xF);
    MINIGAME* mg = Game();
    return mg && mg->pDude[0] && mg->pDude[1] ? mg : nullptr;
  }
  // On the ground at (x, y), facing the heading, standing still.
  static void Place(DUDE* d, float x, float y, float heading) {
    d->vPosition = JUX::VECTOR3(x, y, 2);
    d->vRotation = JUX::VECTOR3(0, 0, heading);
    d->fAccel = 0.0f;
    d->Orient2Incline();
  }
};

TEST_F(MG11Test, FourComputersPushBothCarsToTheStationAndTheWinnerEndsTheGame) {
  Begin(MINIGAME11);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const testsupport::MinigameOutcome a = PlayToDone(310);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_DONE}))
      << "the winner ends it: no wait for the clock";
  EXPECT_LT(a.playFrames, 120 * 60) << "long before the 300 s clock";
  std::printf("mg11: %d frames, scores %d %d %d %d\n", a.playFrames, a.scores[0], a.scores[1], a.scores[2], a.scores[3]);
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(mg->pDude[t]->bD2P, 1) << "both stopped at the crossing and swapped";
    EXPECT_EQ(mg->bTWMotion[t], 1);
  }
  const int winner = mg->pDude[0]->bFinishedFirst ? 0 : 1;
  EXPECT_NE(mg->pDude[0]->bFinishedFirst, mg->pDude[1]->bFinishedFirst) << "one winner";
  EXPECT_GE(a.scores[2 * winner], 100);
  EXPECT_GE(a.scores[2 * winner + 1], 100);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME11, 310);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// The pusher's press against the prompt. A person must also see it; a
// computer needs only the prompt to be up.
TEST_F(MG11Test, OnlyThePromptedButtonOnceItsPromptIsUpCountsAWrongOneCostsSpeedAndStreak) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  struct Case {
    const char* name;
    int a, b;          // pressed this frame
    int active;        // the prompted button
    float timer;       // to the next prompt; 0 while it is up
    int shown;         // the prompt is on the screen
    int computer;      // the pusher is the computer
    int correct;
    float speedAfter;  // from 2.0 with a streak of 3
  } cases[] = {
      {"nothing", 0, 0, 0, 0, 1, 0, 0, 2.0f},
      {"both at once", 1, 1, 0, 0, 1, 0, 0, 2.0f},
      {"A on the A prompt", 1, 0, 0, 0, 1, 0, 1, 2.0f},
      {"B on the B prompt", 0, 1, 1, 0, 1, 0, 1, 2.0f},
      {"B on the A prompt", 0, 1, 0, 0, 1, 0, 0, 1.2f},
      {"A before its prompt", 1, 0, 0, 0.2f, 0, 0, 0, 1.2f},
      {"A on a prompt a person cannot see", 1, 0, 0, 0, 0, 0, 0, 1.2f},
      {"the computer on a prompt it is not shown", 1, 0, 0, 0, 0, 1, 1, 2.0f},
      {"the computer too early", 1, 0, 0, 0.2f, 0, 1, 0, 1.2f},
  };
  DUDE* car = mg->pDude[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mg->bPlayerIsHuman[1] = !c.computer;
    car->bAction[0] = c.a;
    car->bAction[1] = c.b;
    car->iActiveButton = c.active;
    car->fButtonTimer = c.timer;
    mg->pButton[0][c.active]->SetRender(c.shown);
    mg->pButton[0][1 - c.active]->SetRender(0);
    car->fAccel = 2.0f;
    car->iNumCorrectButtons = 3;
    EXPECT_EQ(car->JudgePress(), c.correct);
    EXPECT_FLOAT_EQ(car->fAccel, c.speedAfter);
    EXPECT_EQ(car->iNumCorrectButtons, c.speedAfter < 2.0f ? 0 : 3);
  }
}

// Laid out by hand: the finish line counts only after the crossing's stop
// line; the end of the course only once a car is over the finish line (for
// either car: the flags are shared); the first car there wins 100 for both
// its players, once, the other stops where it is, and the game is done three
// seconds later.
TEST_F(MG11Test, TheFinishLineNeedsTheStopLineTheEndNeedsTheFinishLineAndTheFirstThereWins) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  int endAt = -1;
  int before[4] = {}, after[4] = {};
  JUX::VECTOR3 stoppedAt;
  const testsupport::MinigameOutcome o = PlayToDone(10.0f, [&](int f) {
    if (f == 0) {
      Place(a, -1050, -830, MGB_PI);  // 18 from the finish line
      Place(b, -1050, -980, MGB_PI);  // 18 from the end of the course
    }
    if (f == 3) {
      EXPECT_EQ(mg->bFinishLine, 0) << "car 0 has not stopped at the crossing";
      EXPECT_EQ(mg->bEndWall, 0) << "no car is over the finish line";
      a->bCheckPointColl[1] = 1;
    }
    if (f > 3 && endAt < 0 && mg->bEndWall) {
      endAt = f;
      for (int p = 0; p < 4; ++p) before[p] = mg->GetScore(p);
      a->fAccel = 2.5f;
      stoppedAt = a->vPosition;
    }
    if (endAt >= 0 && f == endAt + 30) {
      for (int p = 0; p < 4; ++p) after[p] = mg->GetScore(p);
      EXPECT_LT((a->vPosition - stoppedAt).Length(), 0.01f) << "the loser stands";
    }
  });
  ASSERT_EQ(endAt, 4) << "car 0 crossed the finish line in frame 3, and car 1 ended the race in it";
  EXPECT_EQ(mg->bFinishLine, 1);
  EXPECT_EQ(b->bFinishedFirst, 1);
  EXPECT_EQ(a->bFinishedFirst, 0);
  const int bonus[4] = {0, 0, 100, 100};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(after[p] - before[p], bonus[p]) << p;
  EXPECT_EQ(o.states.back(), MGB_STATE_DONE);
  EXPECT_NEAR(o.playFrames - endAt, 3 * 60, 2) << "three seconds after the celebration";
  for (int p = 0; p < 4; ++p) EXPECT_EQ(o.scores[p], after[p]) << "once";
}

// The crossing, laid out by hand: the start trigger flashes the lights and
// lowers the arms; at the stop line the car is held with its prompts hidden
// while the team's tumbleweeds roll for three seconds, the two players walk
// round the car and swap, and the arms run on before the car goes. Only once.
TEST_F(MG11Test, AtTheCrossingTheCarWaitsForTheTumbleweedsWhileItsPlayersSwapOnce) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* car = mg->pDude[0];
  for (int k = 0; k < kWeeds; ++k) {
    const float s = mg->pTumbleWeed[0][k]->fScaleSize;
    if (k >= 8) {
      EXPECT_EQ(s, 0.5f) << k;
    } else {
      EXPECT_TRUE(s >= 0.5f && s <= 1.5f) << k;
    }
  }
  int heldAt = -1, releasedAt = -1, swappedAt = -1, hiddenWhileHeld = 1;
  PlayToDone(12.0f, [&](int f) {
    if (f == 0) Place(car, 230, 65, 3 * MGB_PI / 2);  // 28 from the start trigger
    if (f == 2) {
      EXPECT_EQ(car->bGateDown, 1);
      EXPECT_EQ(mg->bGateLightsOn[0], 1);
      EXPECT_EQ(mg->iGateStateL[0][1], 2) << "the arms come down";
      EXPECT_EQ(car->bGateMoving, 0);
      mg->pButton[0][0]->SetRender(1);
      Place(car, 45, 65, 3 * MGB_PI / 2);  // 23 from the stop line
    }
    if (heldAt < 0 && car->bGateMoving) heldAt = f;
    if (heldAt >= 0 && releasedAt < 0) {
      if (!car->bGateMoving) {
        releasedAt = f;
      } else if (f > heldAt) {
        hiddenWhileHeld &= !mg->pButton[0][0]->GetRender() && !mg->pButton[0][1]->GetRender() && car->fAccel == 0.0f;
      }
    }
    if (swappedAt < 0 && car->bD2P) swappedAt = f;
    if (releasedAt >= 0 && f == releasedAt + 10) Place(car, 45, 65, 3 * MGB_PI / 2);  // the stop line again
    if (releasedAt >= 0 && f == releasedAt + 60) pMinigame->eState = MGB_STATE_DONE;
  });
  ASSERT_GE(heldAt, 0);
  ASSERT_GT(releasedAt, heldAt);
  EXPECT_TRUE(hiddenWhileHeld);
  EXPECT_EQ(mg->bTWMotion[0], 1);
  EXPECT_EQ(mg->bTWStop[0], 1);
  EXPECT_EQ(mg->bTWMotion[1], 0) << "the other team's weeds wait for its own car";
  EXPECT_GE(releasedAt - heldAt, 3 * 60) << "the weeds roll three seconds";
  EXPECT_LT(releasedAt - heldAt, 8 * 60);
  ASSERT_GT(swappedAt, heldAt);
  EXPECT_LT(swappedAt, releasedAt) << "the walks end while the car waits";
  EXPECT_EQ(car->bD2P, 1) << "no second swap";
  EXPECT_EQ(car->SteeringPlayer(), 1);
  EXPECT_EQ(car->bGateMoving, 0) << "no second hold";
  EXPECT_LT(mg->fGateLightKill[0], 0.0f) << "the lights flashed out";
}

// A drink goes to the car whose centre comes within 30 in x and y, at any
// height, once; another drink during a boost starts it over at two seconds;
// the other team's copy stays on its road.
TEST_F(MG11Test, ADrinkIsTakenOnceWithinThirtyAndRestartsTheBoost) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* car = mg->pDude[0];
  struct Case {
    float dx, dy, dz;
    int taken;
  } cases[] = {{29, 0, 0, 1}, {0, 0, 400, 1}, {21, 21, 0, 1}, {22, 22, 0, 0}, {0, -31, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
    POWERUP* drink = mg->pPowerUp[0][0];
    drink->bRefill = 0;
    drink->pModel->SetRender(1);
    car->bPowerUp = 0;
    car->vPosition = drink->vPosition + JUX::VECTOR3(c.dx, c.dy, c.dz);
    drink->Move(kDt);
    EXPECT_EQ(drink->bRefill, c.taken);
    EXPECT_EQ(car->bPowerUp, c.taken);
    EXPECT_EQ(drink->pModel->GetRender(), !c.taken);
  }
  POWERUP* second = mg->pPowerUp[0][1];
  car->bPowerUp = 1;
  car->fPowerUpTimer = 0.5f;
  car->vPosition = second->vPosition;
  second->Move(kDt);
  EXPECT_FLOAT_EQ(car->fPowerUpTimer, 2.0f);
  car->fPowerUpTimer = 0.5f;
  second->Move(kDt);
  EXPECT_FLOAT_EQ(car->fPowerUpTimer, 0.5f) << "taken once";
  EXPECT_EQ(mg->pPowerUp[1][1]->bRefill, 0);
}

// The computer steers by the clearest way ahead: straight along a leg, and
// into the next leg at each corner, past the closed road at the first.
TEST_F(MG11Test, TheComputerSteersIntoTheNextLegAtEachCorner) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* car = mg->pDude[0];
  struct Case {
    const char* name;
    float x, y, heading;
    float lo, hi;  // the stick
  } cases[] = {
      {"along the first leg", 1329, 300, MGB_PI, -0.2f, 0.2f},
      {"before the first corner, the closed road ahead", 1329, -380, MGB_PI, 0.3f, 1.0f},
      {"before the chicane's second corner", 585, 0, 0, -1.0f, -0.3f},
      {"before the last corner", -1020, 65, 3 * MGB_PI / 2, -1.0f, -0.3f},
      {"past the crossing", -300, 65, 3 * MGB_PI / 2, -0.2f, 0.2f},
  };
  for (const Case& c : cases) {
    Place(car, c.x, c.y, c.heading);
    const float s = car->AISteer();
    EXPECT_TRUE(s >= c.lo && s <= c.hi) << c.name << ": " << s;
  }
}

// Every seat is a person's; team 1's pads stay idle: the script steers
// with whichever pad drives (the stick where the way is clear) and presses
// the prompt that shows on the pushing pad. The car stops at the crossing,
// the pads swap roles, and the team wins at the station.
TEST_F(MG11Test, APersonsTeamPushesSteersSwapsAndWins) {
  Begin(MINIGAME11, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* car = mg->pDude[0];
  int pressed = -1, firstPressAt = -1, swapAt = -1, steeredAfterSwap = 0;
  float firstSpeed = 0.0f;
  const testsupport::MinigameOutcome o = PlayToDone(200.0f, [&](int f) {
    if (firstPressAt < 0 && car->iNumCorrectButtons > 0) {
      firstPressAt = f;
      firstSpeed = car->fAccel;
    }
    if (swapAt < 0 && car->bD2P) swapAt = f;
    const int steer = car->SteeringPlayer(), push = car->PushingPlayer();
    const float s = car->AISteer();
    const int x = std::fabs(s) < 0.15f ? 0 : (s > 0 ? 100 : -100);
    if (swapAt >= 0 && x != 0 && steer == 1) steeredAfterSwap = 1;
    int button = 0;
    for (int b = 0; b < 2; ++b)
      if (mg->pButton[0][b]->GetRender() && pressed != b) button = b ? PAD_BUTTON_B : PAD_BUTTON_A;
    pressed = button == PAD_BUTTON_A ? 0 : (button == PAD_BUTTON_B ? 1 : -1);
    Hold(steer, PadState(0, x, 0));
    Hold(push, PadState(static_cast<u16>(button)));
  });
  ASSERT_TRUE(o.done);
  EXPECT_EQ(car->bFinishedFirst, 1);
  ASSERT_GE(firstPressAt, 0);
  EXPECT_NEAR(firstSpeed, 0.55f - 0.8f * kDt, 1e-4f) << "a first press from standstill";
  EXPECT_GT(swapAt, 0);
  EXPECT_TRUE(steeredAfterSwap) << "pad 1 steers after the swap";
  EXPECT_GE(o.scores[0], 100);
  EXPECT_GE(o.scores[1], 100);
  EXPECT_EQ(o.scores[3], 0) << "team 1's pusher never pressed";
  EXPECT_LE(o.scores[2], 10 * (o.playFrames / 120)) << "its driver has only the points for time off the walls";
  std::printf("mg11 person: %d frames, scores %d %d\n", o.playFrames, o.scores[0], o.scores[1]);
}

// Pad 0 drives and a computer pushes. Straight on, the car runs into the
// closed old road and stops against crossing 0's wall; from there pad 0
// works the wheel from full lock left to full lock right and back every two
// seconds, first towards the road west. The car slides along the wall and
// away down that road.
TEST_F(MG11Test, ACarDrivenIntoTheClosedRoadSlidesOffItsWallUnderTheWheel) {
  Begin(MINIGAME11, 0x1);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* car = mg->pDude[0];
  int stoppedAt = -1, freeAt = -1;
  PlayToDone(45.0f, [&](int f) {
    // The wall's face lies flush with the curb at y -613; a car touches it 30 off.
    if (stoppedAt < 0 && car->vPosition.y < -575.0f) stoppedAt = f;
    if (stoppedAt >= 0 && freeAt < 0 && car->vPosition.x < 900.0f) freeAt = f;
    const int lock = stoppedAt < 0 ? 0 : (((f - stoppedAt) / 120) % 2 ? -127 : 127);
    Hold(0, PadState(0, lock, 0));
  });
  ASSERT_GE(stoppedAt, 0) << "the car drove into the dead end";
  ASSERT_GE(freeAt, 0) << "the car is still in the dead end at the end; it stands at " << car->vPosition.x << ", "
                       << car->vPosition.y;
  EXPECT_LT(freeAt - stoppedAt, 15 * 60) << "on its way within fifteen seconds of the wheel";
}

}  // namespace
