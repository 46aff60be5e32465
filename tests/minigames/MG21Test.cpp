// Vezar Ezuzazav played headless: four computers race to the early end, the
// same twice; a person's car driven by the pad script, and a scripted driver
// against an idle pad; then, with the cars put in place by hand, the lap
// gates and the lap's pot, the flooded sand, the computer's waypoints and
// ranks, the end rule's estimate, the loader with its siren and its foot, the
// pushes between cars, the seasick computer, the batteries, the dust devil,
// and cars thrown hard at the walls in long frames.
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <set>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG21/Battery.h"
#include "MG21/Dude.h"
#include "MG21/DustDevil.h"
#include "MG21/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG21;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

float Flat(JUX::VECTOR3 v) { return std::hypot(v.x, v.y); }

// An angle brought into -pi..pi.
float Signed(float a) {
  a = std::fmod(a, kTwoPi);
  if (a > kPi) a -= kTwoPi;
  if (a < -kPi) a += kTwoPi;
  return a;
}

class MG21Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // Every seat a person's with an idle pad, one frame into play: the cars
  // stand on the grid and only what a test does moves them. Null when the
  // minigame did not load.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME21, 0xF);
    PlayToDone(1.0f / 60.0f);
    MINIGAME* mg = Game();
    return mg && mg->pDude[3] && mg->pTheWall && mg->pTheFloor && mg->pBatteries[1] && mg->pDustDevil ? mg : nullptr;
  }
  // A car at a place, standing still, free of boost and the dust devil.
  static void Put(DUDE* d, float x, float y) {
    d->vPosition = JUX::VECTOR3(x, y, DUDE::CAR_RADIUS);
    d->Transform.SetTranslation(d->vPosition);
    d->v3Velocity = JUX::VECTOR3(0, 0, 0);
    d->fAcceleration = 0.0f;
    d->fPowerUpTime = -1.0f;
    d->fTwirlTime = -1.0f;
    d->fBermudaPillarTimer = 0.0f;
  }
  // The other cars parked far out on the sand, where nothing reaches them.
  static void ParkOthers(MINIGAME* mg, int keep) {
    for (int k = 0; k < kPlayers; ++k)
      if (k != keep) Put(mg->pDude[k], -350.0f + 40.0f * static_cast<float>(k), 300.0f);
  }
};

// ---------------------------------------------------------------- whole races

TEST_F(MG21Test, FourComputersRaceToTheEarlyEndTheSameTwice) {
  Begin(MINIGAME21);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const testsupport::MinigameOutcome a = PlayToDone(320);
  ASSERT_TRUE(a.done);
  int through = 0, lastLaps = 0;
  for (const DUDE* d : mg->pDude) {
    through += d->iLaps == kFinished;
    if (d->iLaps <= kLaps) lastLaps = d->iLaps;
  }
  EXPECT_LT(a.playFrames, 300 * 60) << "three through before the clock";
  EXPECT_GE(through, 3);
  int lowestThrough = 1 << 30, last = -1;
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LE(a.scores[p], kLaps * 150) << p;
    if (mg->pDude[p]->iLaps == kFinished) {
      lowestThrough = std::min(lowestThrough, a.scores[p]);
    } else {
      last = p;
    }
    std::printf("mg21: player %d lap %d score %d\n", p, mg->pDude[p]->iLaps, a.scores[p]);
  }
  if (last >= 0) {
    EXPECT_LT(a.scores[last], lowestThrough) << "the last car on lap " << lastLaps;
  }
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME21, 320);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// A person's car on open sand beyond the track: A drives it up to the top
// speed along its heading, B backs it up, D (X) brakes, and the stick turns
// it right or left.
TEST_F(MG21Test, APersonsPadAcceleratesReversesBrakesAndSteers) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  ParkOthers(mg, 0);
  Put(d, -380.0f, -300.0f);
  d->fTurnAngle = kPi / 2;  // east
  d->vRotation.z = kPi / 2;
  float top = 0.0f;
  int frame = 0;
  PlayToDone(10.0f, [&](int f) {
    frame = f;
    if (f == 0) Hold(0, PadState(PAD_BUTTON_A));
    if (f == 300) {
      top = d->v3Velocity.Length();
      EXPECT_GT(d->v3Velocity.x, 0.0f) << "east, along the heading";
      Hold(0, PadState(PAD_BUTTON_X));
    }
    if (f == 340) {
      EXPECT_EQ(d->fAcceleration, 0.0f) << "the brake stops the drive at 0 in 0.55 s";
      EXPECT_LT(d->v3Velocity.Length(), top) << "and the car coasts down";
      Hold(0, PadState(PAD_BUTTON_B));
    }
    if (f == 520) {
      EXPECT_LT(d->fAcceleration, 0.0f);
      EXPECT_LT(d->v3Velocity.x, 0.0f) << "backing west";
      Hold(0, PadState(0, 100, 0));
    }
    if (f == 521) d->vRotation.z = d->fTurnAngle = 0.0f;
    if (f == 550) {
      EXPECT_GT(Signed(d->fTurnAngle), 0.1f) << "the stick to the right turns it right";
      EXPECT_NEAR(d->vRotation.z, d->fTurnAngle, 1e-4f);
      Hold(0, PadState(0, -100, 0));
      d->vRotation.z = d->fTurnAngle = 0.0f;
    }
    if (f == 580) {
      EXPECT_LT(Signed(d->fTurnAngle), -0.1f) << "and to the left, left";
    }
  });
  EXPECT_GE(frame, 580);
  EXPECT_NEAR(top, DUDE::MAX_VEL, 0.01f) << "2.4 a sixtieth, the cap";
}

// Seat 0 a person's. A script that steers the pad toward the computer's own
// waypoints with A held finishes laps and scores; an idle pad scores nothing.
TEST_F(MG21Test, AScriptedDriverScoresAndAnIdlePadDoesNot) {
  int scores[2] = {};
  for (int scripted = 0; scripted < 2; ++scripted) {
    Begin(MINIGAME21, 0x1);
    MINIGAME* mg = Game();
    ASSERT_NE(mg, nullptr);
    const DUDE* d = mg->pDude[0];
    const testsupport::MinigameOutcome o = PlayToDone(320, [&](int) {
      if (!scripted) return;
      const JUX::VECTOR3 to = Waypoint(d->vPosition, 0, d->iLaps) - d->vPosition;
      const float turn = MGB_Clamp(Signed(GetZAngle(to.x, to.y) - d->fTurnAngle) * 3.0f, -1.0f, 1.0f);
      Hold(0, PadState(PAD_BUTTON_A, static_cast<int>(turn * 100.0f), 0));
    });
    scores[scripted] = o.scores[0];
    std::printf("mg21: %s pad, lap %d, score %d\n", scripted ? "scripted" : "idle", d->iLaps, o.scores[0]);
    gi->ShutdownMinigame();
  }
  EXPECT_EQ(scores[0], 0);
  EXPECT_GT(scores[1], 150) << "several laps";
}

// ---------------------------------------------------------------- pure rules

struct GateCase {
  int gate;
  JUX::VECTOR3 before, after;
  int next, lap;
};

// The four gates in order; a gate crossed backwards, out of its sector, or
// out of turn changes nothing, and only the west gate after the other three
// completes a lap.
TEST(MG21Rules, TheGatesCountOnlyInOrderAndForwards) {
  const GateCase cases[] = {
      {0, {49, 80, 0}, {51, 80, 0}, 1, 0},      // north, eastward over x 50
      {0, {51, 80, 0}, {49, 80, 0}, 0, 0},      // backwards
      {0, {49, -80, 0}, {51, -80, 0}, 0, 0},    // the south sector's line
      {1, {180, 1, 0}, {180, -1, 0}, 2, 0},     // east, southward over y 0
      {1, {180, -1, 0}, {180, 1, 0}, 1, 0},     // backwards
      {2, {51, -90, 0}, {49, -90, 0}, 3, 0},    // south, westward over x 50
      {2, {51, 90, 0}, {49, 90, 0}, 2, 0},      // the north sector's line
      {3, {-60, -1, 0}, {-60, 1, 0}, 0, 1},     // west: the lap line
      {3, {-60, 1, 0}, {-60, -1, 0}, 3, 0},     // backwards
      {0, {-60, -1, 0}, {-60, 1, 0}, 0, 0},     // the line with no gates passed (the start)
      {1, {-60, -1, 0}, {-60, 1, 0}, 1, 0},     // the line with one gate passed
      {2, {49, 80, 0}, {51, 80, 0}, 2, 0},      // the north gate out of turn
      {0, {50, 80, 0}, {50.5f, 80, 0}, 1, 0},   // from exactly 50
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "gate " << c.gate << " from " << c.before.x << "," << c.before.y);
    int lap = -1;
    EXPECT_EQ(NextGate(c.gate, c.before, c.after, &lap), c.next);
    EXPECT_EQ(lap, c.lap);
  }
}

// The pot: 150 less 5 a second, never below 0.
TEST(MG21Rules, ALapPaysWhatIsLeftOfItsPot) {
  const struct {
    float seconds;
    int points;
  } cases[] = {{0, 150}, {10, 100}, {29.9f, 0}, {30, 0}, {45, 0}, {0.1f, 149}};
  for (const auto& c : cases) EXPECT_EQ(LapPoints(-5.0f * c.seconds), c.points) << c.seconds;
}

// The flooded sand by place and wave time, the pool draining from its rim.
TEST(MG21Rules, TheFloodedSandFollowsTheWave) {
  const JUX::VECTOR3 pool(75, 0, 0);
  const struct {
    float x, y, t;
    WATER depth;
    int shrinking;
  } cases[] = {
      {60, 70, -1, WATER_SHALLOW, 0},   // the stream bed between waves
      {60, 70, 0.0f, WATER_DEEP, 0},    // and at a wave's start
      {60, 70, 0.44f, WATER_SHALLOW, 0},
      {60, 40, 0.2f, WATER_DEEP, 0},    // y 40 belongs to the stream bed
      {80, 10, -1, WATER_SHALLOW, 0},   // the pool between waves
      {80, 10, 0.13f, WATER_SHALLOW, 0},
      {80, 10, 0.2f, WATER_DEEP, 0},
      {26.5f, -39, 0.3f, WATER_DEEP, 0},
      {75, -38, 0.415f, WATER_DEEP, 1},  // inside the rim at 56 x 5/6
      {75, -38, 0.425f, WATER_SHALLOW, 0},  // outside it at 28
      {75, 5, 0.43f, WATER_DEEP, 1},
      {75, 5, 0.44f, WATER_SHALLOW, 0},
      {-60, 0, 0.2f, WATER_DRY, 0},
      {26, 0, 0.2f, WATER_DRY, 0},      // the bounds are exclusive
      {120, 0, 0.2f, WATER_DRY, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " t " << c.t);
    const WATERAT w = WaterAt(JUX::VECTOR3(c.x, c.y, 3), c.t, pool);
    EXPECT_EQ(w.eDepth, c.depth);
    EXPECT_EQ(w.bShrinking, c.shrinking);
  }
}

// The computer's waypoints by bearing and player, 2 apart on odd and even laps.
TEST(MG21Rules, TheComputerHeadsForTheWaypointOfItsStretch) {
  const struct {
    float x, y;
    int index, laps;
    float tx, ty;
  } cases[] = {
      {-60, -20, 0, 1, -32, 58},   // west, player 0
      {-60, -20, 1, 1, -32, 50},
      {-60, -20, 2, 2, -36, 72},
      {-60, -20, 3, 2, -36, 58},
      {0, 80, 1, 1, 172, 95},      // north
      {100, 80, 2, 1, 172, 95},    // below 0.959931
      {100, 60, 2, 1, 76, -5},     // 0.959931 to pi/2
      {150, 0, 1, 1, 177, -79},    // east, y above -70
      {150, -80, 2, 1, 2, -91},    // south-east, y -70 to -110
      {10, -115, 3, 1, 2, -67},    // y -110 and below
      {-50, -80, 0, 1, -80, 0},    // south-west
      {-50, -80, 1, 1, -115, 0},
      {-50, -80, 2, 1, -68, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " player " << c.index << " lap " << c.laps);
    const JUX::VECTOR3 t = Waypoint(JUX::VECTOR3(c.x, c.y, 3), c.index, c.laps);
    EXPECT_FLOAT_EQ(t.x, c.tx);
    EXPECT_FLOAT_EQ(t.y, c.ty);
  }
  const int limits[4] = {47, 52, 57, 62};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(EaseOffLimit(r), limits[r]) << r;
}

// The ranks are always a permutation, a clash taking the lowest free rank.
TEST(MG21Rules, TheRanksAreAPermutationAndAClashTakesTheLowestFree) {
  std::set<std::vector<int>> seen;
  for (unsigned seed = 1; seed < 200; ++seed) {
    JUX::RandomInit(seed);
    int drawn[4];
    for (int& r : drawn) r = JUX::Random(4);
    JUX::RandomInit(seed);
    int ranks[4];
    DrawRanks(ranks);
    int taken[4] = {};
    for (int slot = 0; slot < 4; ++slot) {
      int want = drawn[slot];
      if (taken[want])
        for (want = 0; taken[want]; ++want) {
        }
      EXPECT_EQ(ranks[slot], want) << "seed " << seed << " slot " << slot;
      taken[ranks[slot]] = 1;
    }
    seen.insert(std::vector<int>(ranks, ranks + 4));
  }
  EXPECT_GT(seen.size(), 6u);
}

// The beach's stereo: full left at x -145, full right at 225, even at 40.
TEST(MG21Rules, SoundsArePannedByX) {
  const struct {
    float x, left;
  } cases[] = {{-145, 1}, {-300, 1}, {40, 0.5f}, {225, 0}, {400, 0}, {132.5f, 0.25f}};
  for (const auto& c : cases) {
    float l = -1, r = -1;
    PanAt(c.x, &l, &r);
    EXPECT_NEAR(l, c.left, 1e-5f) << c.x;
    EXPECT_NEAR(r, 1.0f - c.left, 1e-5f) << c.x;
  }
}

// ---------------------------------------------------------------- laps and end

// A lap of 10 s pays 100, one of 30 s or more nothing; the pop-up number
// starts (35 x player, 0, 100); the pot starts over.
TEST_F(MG21Test, ALapScoresItsPotAndSendsUpItsNumber) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  const struct {
    int player;
    float seconds;
    int points;
  } cases[] = {{0, 10, 100}, {2, 10, 100}, {3, 30, 0}, {1, 31, 0}, {1, 2, 140}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    DUDE* d = mg->pDude[c.player];
    const int score = mg->GetScore(c.player), laps = d->iLaps;
    d->iGate = 3;
    d->vPosition = JUX::VECTOR3(-60, 1, 3);
    d->fTimeCounter = -5.0f * c.seconds + 5.0f * kDt;  // the frame's own sixtieth is lost too
    d->KeepScore(kDt, JUX::VECTOR3(-60, -1, 3));
    EXPECT_EQ(mg->GetScore(c.player) - score, c.points);
    EXPECT_EQ(d->iLaps, laps + 1);
    EXPECT_EQ(d->iGate, 0);
    EXPECT_EQ(d->fTimeCounter, 0.0f);
    const JUX::VECTOR3 v = ParTypes[SCORE].vStartBaseVel;
    EXPECT_FLOAT_EQ(v.x, 35.0f * static_cast<float>(c.player));
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 100.0f);
  }
}

// Three through: the last car gets its average a lap less 2.5 for each gate
// counted up over the gates it still had, and never reaches the lowest of the
// others; four through at once get no estimate.
TEST_F(MG21Test, TheLastCarsEstimateStaysBelowTheOthers) {
  const struct {
    int laps, gate;
    float y;
    int score, others, expected;
  } cases[] = {
      {4, 1, 0, 300, 1000, 300 + 85},    // three gates left: 15
      {4, 2, 0, 300, 1000, 300 + 92},    // two: 7.5 (92.5 cut to 92)
      {4, 3, 0, 300, 1000, 300 + 97},    // one: 2.5
      {4, 0, 5, 300, 1000, 300 + 75},    // all four
      {4, 0, -5, 300, 1000, 300 + 97},   // just before the line
      {1, 0, -5, 80, 1000, 80 + 77},     // no lap done: L is 1
      {4, 1, 0, 300, 350, 350 - 15},         // would pass the others
      {4, 2, 0, 300, 390, 390 - 7},
      {4, 1, 0, 30, 1000, 30},               // an average below the penalty
      {8, 0, 0, 300, 1000, 300},             // four through at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "lap " << c.laps << " gate " << c.gate << " score " << c.score);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    for (int p = 0; p < 3; ++p) {
      mg->pDude[p]->iLaps = kFinished;
      mg->SetScore(p, c.others + 10 * p);
    }
    DUDE* u = mg->pDude[3];
    u->iLaps = c.laps;
    u->iGate = c.gate;
    u->vPosition.y = c.y;
    mg->SetScore(3, c.score);
    mg->CheckForEnd();
    EXPECT_EQ(mg->eState, MGB_STATE_DONE);
    EXPECT_EQ(mg->GetScore(3), c.expected);
    EXPECT_EQ(mg->GetScore(0), c.others);
  }
  // Two through: the race goes on.
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  mg->pDude[0]->iLaps = mg->pDude[1]->iLaps = kFinished;
  mg->CheckForEnd();
  EXPECT_EQ(mg->eState, MGB_STATE_PLAYING);
}

// ---------------------------------------------------------------- the loader

// Down 3 s, rising at 0.3, up 5 s, falling, down 9 s; its scoop out of the
// wall's collision from the start of the rise to the end of the fall; the
// siren green during the pages, off on the first frame of play, green again
// before a rise and on before a fall.
TEST_F(MG21Test, TheLoaderRisesStaysUpFallsAndItsSirenWarns) {
  Begin(MINIGAME21, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  ASSERT_TRUE(mg->pGiantLoaderAnim && mg->pGiantLoaderWall && mg->pSirenGreen);
  auto shown = [](JUX::OBJECT* o) { return !(o->GetNodeFlags() & JUX::NODEFLAG_HIDDEN); };
  EXPECT_TRUE(shown(mg->pSirenGreen));
  EXPECT_FALSE(shown(mg->pSirenOff));
  EXPECT_FALSE(shown(mg->pSirenOn));
  const float track = mg->pGiantLoaderAnim->fEndTimes[0] - mg->pGiantLoaderAnim->fStartTimes[0];
  ASSERT_GT(track, 0.0f);
  int riseAt = -1, upAt = -1, fallAt = -1, downAt = -1, riseAgain = -1;
  int offFirst = 0, greenBeforeRise = -1, onBeforeFall = -1, wallOffWhileDown = 0, wallOnWhileMoving = 0;
  int wasDone = 1, wasUp = 0;
  PlayToDone(25.0f, [&](int f) {
    if (f == 1) offFirst = shown(mg->pSirenOff) && !shown(mg->pSirenGreen);
    const int done = mg->bLoaderDone, up = mg->bLoaderUp;
    const int wallOff = (mg->pGiantLoaderWall->GetNodeFlags() & JUX::NODEFLAG_NOCOLLIDE) != 0;
    if (wasDone && !done) (riseAt < 0 ? riseAt : riseAgain) = riseAgain < 0 && riseAt >= 0 ? f : (riseAt < 0 ? f : riseAgain);
    if (!wasUp && up) upAt = f;
    if (up && mg->pGiantLoaderAnim->fSpeed < 0.0f && fallAt < 0) fallAt = f;
    if (!wasDone && done) downAt = f;
    if (done && wallOff) ++wallOffWhileDown;
    if (!done && !wallOff) ++wallOnWhileMoving;
    if (greenBeforeRise < 0 && f > 1 && shown(mg->pSirenGreen)) greenBeforeRise = f;
    if (onBeforeFall < 0 && shown(mg->pSirenOn)) onBeforeFall = f;
    wasDone = done;
    wasUp = up;
  });
  EXPECT_TRUE(offFirst) << "the off light on the first frame of play";
  EXPECT_EQ(greenBeforeRise, 2) << "and the green one straight after, a rise coming";
  EXPECT_NEAR(riseAt / 60.0f, 3.0f, 0.05f);
  EXPECT_NEAR((upAt - riseAt) / 60.0f, track / 0.3f, 0.05f);
  EXPECT_NEAR((fallAt - upAt) / 60.0f, 5.0f, 0.05f);
  EXPECT_NEAR(onBeforeFall / 60.0f, fallAt / 60.0f - 2.0f, 0.05f) << "the on light 2 s before the fall";
  EXPECT_NEAR((downAt - fallAt) / 60.0f, track / 0.3f, 0.05f);
  EXPECT_NEAR((riseAgain - downAt) / 60.0f, 9.0f, 0.05f);
  EXPECT_EQ(wallOffWhileDown, 0);
  EXPECT_EQ(wallOnWhileMoving, 0);
}

// A car under the scoop as it comes down: the crush, and the next rise comes
// 0.5 s later and stays up only 1 s.
TEST_F(MG21Test, ACarCaughtUnderTheLoaderMakesItsNextStayShort) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ASSERT_TRUE(mg->pGiantLoaderAnim && mg->pGiantLoaderCrush);
  // Up and about to come down.
  mg->bLoaderDone = 0;
  mg->bLoaderUp = 1;
  mg->fLoaderUpTime = -0.01f;
  mg->fLoaderTimeDelay = 100.0f;
  CLANIM* a = mg->pGiantLoaderAnim;
  a->SwitchToTrack(0, -0.3f);
  a->fTime = a->fStartTimes[0] + 0.001f;
  const JUX::VECTOR3 crush = MGB_WorldPosition(mg->pGiantLoaderCrush);
  mg->pDude[2]->vPosition = JUX::VECTOR3(crush.x + 8, crush.y - 9, 3);  // 12.04 away
  mg->MoveGiantLoader(kDt);
  EXPECT_EQ(mg->bLoaderDone, 1);
  EXPECT_EQ(mg->bGiantLoaderSpecialRise, 1);
  EXPECT_FLOAT_EQ(mg->fLoaderTimeDelay, 0.5f);
  int frames = 0;
  while (!mg->bLoaderUp && frames < 600) {
    mg->MoveGiantLoader(kDt);
    ++frames;
  }
  EXPECT_FLOAT_EQ(mg->fLoaderUpTime, 1.0f - kDt) << "1 s, counted from the frame it arrived";
  EXPECT_EQ(mg->bGiantLoaderSpecialRise, 0);
  // Nobody near it at the next fall: the normal wait.
  mg->pDude[2]->vPosition = JUX::VECTOR3(crush.x + 9, crush.y - 9, 3);  // 12.73 away
  for (frames = 0; !mg->bLoaderDone && frames < 900; ++frames) mg->MoveGiantLoader(kDt);
  EXPECT_EQ(mg->bGiantLoaderSpecialRise, 0);
  EXPECT_FLOAT_EQ(mg->fLoaderTimeDelay, 9.0f);
}

// A car left standing at the loader's foot more than a second is thrown out
// to 1.2 times its distance from the middle; one pressed against the scoop
// there goes at once, to 1.11 times.
TEST_F(MG21Test, ACarKeptAtTheLoadersFootIsThrownOut) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, 0);
  DUDE* d = mg->pDude[0];
  const JUX::VECTOR3 foot = mg->LoaderFoot();
  // Standing with the scoop up (out of the wall): only the time counts.
  mg->pGiantLoaderWall->SetNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
  Put(d, foot.x + 6, foot.y + 6);
  const float before = Flat(d->vPosition);
  int thrownAt = -1;
  for (int f = 1; f <= 70 && thrownAt < 0; ++f) {
    d->Move(kDt);
    if (Flat(d->vPosition) > before + 1.0f) thrownAt = f;
  }
  EXPECT_GE(thrownAt, 60);
  EXPECT_LE(thrownAt, 61);
  EXPECT_NEAR(Flat(d->vPosition) / before, 1.2f, 1e-3f);
  // Driven against the scoop, down and blocking, within 10 of the foot.
  mg->pGiantLoaderWall->ClearNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
  int pressed = 0;
  for (float a = 0; a < kTwoPi && !pressed; a += kPi / 8) {
    Put(d, foot.x + 9.5f * std::sin(a), foot.y + 9.5f * std::cos(a));
    d->v3Velocity = JUX::VECTOR3(-std::sin(a), -std::cos(a), 0) * 0.5f;
    const JUX::VECTOR3 start = d->vPosition;
    d->Move(kDt);
    if (Flat(d->vPosition - start) > 3.0f) continue;  // thrown at once? not against a wall here
    const float r = Flat(d->vPosition);
    d->v3Velocity = JUX::VECTOR3(-std::sin(a), -std::cos(a), 0) * 0.5f;
    d->Move(kDt);
    if (d->fBermudaPillarTimer == 0.0f && Flat(d->vPosition) > r * 1.05f) {
      pressed = 1;
      EXPECT_NEAR(Flat(d->vPosition) / r, 1.11f, 0.01f) << a;
    }
  }
  EXPECT_TRUE(pressed) << "some side of the scoop pins a car";
}

// ---------------------------------------------------------------- the cars

// Two cars closer than 12.6 end 13.734 apart; the one driving at the other
// hands it its speed, one driving away pushes nothing.
TEST_F(MG21Test, CarsThatMeetArePushedApart) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, -1);
  DUDE* a = mg->pDude[0];
  DUDE* b = mg->pDude[1];
  const struct {
    float vx, vy;  // a's velocity; b stands 10 to its east
    float push;    // b's new speed
  } cases[] = {{2, 0, 2.1f}, {0, 2, 0}, {-2, 0, 0}, {1.4142136f, 1.4142136f, 1.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vx << "," << c.vy);
    Put(a, 200, 300);
    Put(b, 210, 300);
    a->v3Velocity = JUX::VECTOR3(c.vx, c.vy, 0);
    a->CheckCarCollisions();
    EXPECT_NEAR(b->v3Velocity.Length(), c.push, 1e-3f);
    EXPECT_NEAR(b->Transform.GetTranslation().x - a->vPosition.x, 13.734f, 1e-3f);
    EXPECT_NEAR(a->vPosition.x, 198.133f, 1e-3f);
    EXPECT_NEAR(b->vPosition.x, 210.0f, 1e-5f) << "the other's place is its own to keep";
  }
  Put(a, 200, 300);
  Put(b, 212.7f, 300);
  a->v3Velocity = JUX::VECTOR3(2, 0, 0);
  a->CheckCarCollisions();
  EXPECT_EQ(b->v3Velocity.Length(), 0.0f) << "12.7 apart: no contact";
}

// A seasick computer car loses its stick on about half its frames and then
// neither turns nor thrusts; the other computers keep theirs.
TEST_F(MG21Test, ASeasickComputerCarLosesItsStickOnAboutHalfTheFrames) {
  gi->SetDudeSeasick(1, 1);
  Begin(MINIGAME21);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  int lost = 0, frames = 0, turnedWhileLost = 0, othersLost = 0;
  float heading = 0.0f;
  PlayToDone(12.0f, [&](int f) {
    const DUDE* d = mg->pDude[1];
    if (f > 0 && d->fTwirlTime <= 0.0f) {
      ++frames;
      if (d->vJoy.Length() == 0.0f) {
        ++lost;
        turnedWhileLost += d->vRotation.z != heading;
      }
    }
    for (int p : {0, 2, 3}) othersLost += f > 0 && mg->pDude[p]->vJoy.Length() == 0.0f;
    heading = d->vRotation.z;
  });
  gi->SetDudeSeasick(1, 0);
  EXPECT_NEAR(static_cast<float>(lost) / static_cast<float>(frames), 0.5f, 0.07f);
  EXPECT_EQ(turnedWhileLost, 0);
  EXPECT_EQ(othersLost, 0);
}

// Caught by the dust devil, a person's car steers full right at three times
// its turn rate whatever the stick says, drawn toward the whirlwind.
TEST_F(MG21Test, ACaughtPersonsCarSpinsRightThreeTimesAsFast) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ParkOthers(mg, 0);
  DUDE* d = mg->pDude[0];
  Put(d, -50, -300);
  mg->pDustDevil->vPosition = JUX::VECTOR3(-50, -320, 3);
  d->fTwirlTime = 0.75f;
  Hold(0, PadState(0, -100, 0));
  Frame();
  Put(d, -50, -300);
  d->fTwirlTime = 0.75f;
  const float before = d->vRotation.z;
  d->Move(kDt);
  const float s2 = d->v3Velocity.Length();
  ASSERT_LT(s2, DUDE::MAX_ROT_VEL);
  const float r = DUDE::STATIONARY_ROT + (DUDE::MAX_ROT - DUDE::STATIONARY_ROT) * s2 / DUDE::MAX_ROT_VEL;
  EXPECT_NEAR(Signed(d->vRotation.z - before), 3.0f * r * kDt, 1e-4f);
  EXPECT_LT(d->v3Velocity.y, 0.0f) << "drawn south, toward the whirlwind";
}

// Long frames, full boost, the computer's throttle: the cars hit the walls
// hard all race long, and no step ever carries a car through one.
TEST_F(MG21Test, CarsThrownAtTheWallsInLongFramesNeverPassThrough) {
  Begin(MINIGAME21);
  PlayToDone(1.0f / 60.0f);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const float dt = 1.0f / 15.0f;
  int through = 0, laps = 0;
  for (int f = 0; f < 15 * 200 && mg->eState == MGB_STATE_PLAYING; ++f) {
    JUX::VECTOR3 old[kPlayers];
    for (int k = 0; k < kPlayers; ++k) {
      mg->pDude[k]->fPowerUpTime = 100.0f;
      old[k] = mg->pDude[k]->vPosition;
    }
    mg->Move(dt);
    for (int k = 0; k < kPlayers; ++k) {
      const JUX::VECTOR3 now = mg->pDude[k]->vPosition;
      MGB_CONTACT hit;
      if (MGB_CastRay(mg->pTheWall, JUX::VECTOR3(old[k].x, old[k].y, 3), JUX::VECTOR3(now.x, now.y, 3), &hit)) {
        ++through;
        std::printf("mg21: car %d from %.1f,%.1f to %.1f,%.1f\n", k, old[k].x, old[k].y, now.x, now.y);
      }
    }
  }
  for (const DUDE* d : mg->pDude) laps += d->iLaps - 1;
  EXPECT_EQ(through, 0);
  EXPECT_GT(laps, 8) << "and they still get round";
}

// ---------------------------------------------------------------- batteries

// Both out together 7 s into play at spots 1 and 5, for 4.7 s, again 7 s
// after each appearance began.
TEST_F(MG21Test, TheBatteriesComeOutTogetherEverySevenSeconds) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  BATTERY* b0 = mg->pBatteries[0];
  BATTERY* b1 = mg->pBatteries[1];
  std::vector<int> outAt, spots0, spots1;
  int wasOut = 0, outFrames = 0;
  for (int f = 1; f <= 60 * 30; ++f) {
    b0->Move(kDt);
    b1->Move(kDt);
    const int out = b0->fTimeActive > 0.0f;
    EXPECT_EQ(out, b1->fTimeActive > 0.0f) << f;
    if (out && !wasOut) {
      outAt.push_back(f);
      spots0.push_back(b0->iLastPos);
      spots1.push_back(b1->iLastPos);
      const JUX::VECTOR3 spot = mg->pBatterySpots[b0->iLastPos]->Transform.GetTranslation();
      EXPECT_NEAR(b0->vPosition.x, spot.x, 1e-4f);
      EXPECT_NEAR(b0->vPosition.z, spot.z + 5.0f, 1e-4f);
    }
    outFrames += out;
    wasOut = out;
  }
  ASSERT_EQ(outAt.size(), 4u);
  EXPECT_NEAR(outAt[0] / 60.0f, 7.0f, 0.02f);
  for (size_t k = 1; k < outAt.size(); ++k) EXPECT_NEAR((outAt[k] - outAt[k - 1]) / 60.0f, 7.0f, 0.02f);
  EXPECT_EQ(spots0, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(spots1, (std::vector<int>{5, 6, 7, 4}));
  EXPECT_NEAR(outFrames / 60.0f, 3 * BATTERY::TIME_ACTIVE + 2.0f, 0.05f) << "the fourth cut off at 30 s";
}

// The lowest-indexed car within 16.3 that is still racing takes a battery;
// 8 s of boost and the flame, or 8 s more on what it has.
TEST_F(MG21Test, TheFirstRacingCarWithinReachTakesABattery) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  BATTERY* b = mg->pBatteries[0];
  auto outAt = [&](float x, float y) {
    b->fTimeActive = 2.0f;
    b->vPosition = JUX::VECTOR3(x, y, 5);
  };
  const struct {
    int finished0;        // car 0 through the race
    float d0, d1, d2;     // each car's distance from the battery
    float boost1;         // car 1's boost before
    int taker;
    float boostAfter;
  } cases[] = {
      {0, 16.2f, 5, 5, -1, 0, 8},   // car 0 at the edge of reach
      {0, 16.4f, 5, 5, -1, 1, 8},   // car 0 just out: 1 before 2
      {1, 1, 5, 5, -1, 1, 8},       // a finished car neither takes nor blocks
      {0, 30, 5, 5, 3.5f, 1, 11.5f}, // boosted already: 8 more
      {0, 30, 30, 30, -1, -1, 0},   // nobody near
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d0 << " " << c.d1 << " finished " << c.finished0);
    const float d[3] = {c.d0, c.d1, c.d2};
    for (int k = 0; k < 3; ++k) {
      DUDE* car = mg->pDude[k];
      Put(car, 100.0f + d[k], 200.0f + 0.1f * k);
      car->iLaps = k == 0 && c.finished0 ? kFinished : 2;
      if (car->pFlame) car->pFlame->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    }
    Put(mg->pDude[3], 400, 400);
    mg->pDude[1]->fPowerUpTime = c.boost1;
    outAt(100, 200);
    b->fTimeDelay = 5.0f;
    b->Move(kDt);
    for (int k = 0; k < 3; ++k) {
      const DUDE* car = mg->pDude[k];
      if (k == c.taker) {
        EXPECT_FLOAT_EQ(car->fPowerUpTime, c.boostAfter) << k;
        if (car->pFlame && c.boost1 <= 0.0f) {
          EXPECT_FALSE(car->pFlame->GetNodeFlags() & JUX::NODEFLAG_HIDDEN) << k;
        }
      } else {
        EXPECT_LE(car->fPowerUpTime, 3.5f) << k << " took nothing";
      }
    }
    EXPECT_EQ(b->fTimeActive < 0.0f, c.taker >= 0) << "taken, it is gone";
  }
}

// ---------------------------------------------------------------- dust devil

// No sweep until a car on the leading lap has scored; then one when the best
// of them comes along the south, about 5.4 s long, ending hidden.
TEST_F(MG21Test, TheDustDevilSweepsOnlyForAScoringLeaderInTheSouth) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUSTDEVIL* dd = mg->pDustDevil;
  ParkOthers(mg, 0);
  Put(mg->pDude[0], 50, -100);
  mg->iHighLap = 1;
  dd->Move(kDt);
  EXPECT_EQ(dd->bActive, 0) << "nobody has scored";
  mg->AddScore(1, 50);  // a scorer, but in the north-west
  dd->Move(kDt);
  EXPECT_EQ(dd->bActive, 0);
  mg->AddScore(0, 60);  // car 0 leads, in the south
  mg->iHighLap = 2;
  dd->Move(kDt);
  EXPECT_EQ(dd->bActive, 0) << "but on an earlier lap than the leading one";
  mg->pDude[0]->iLaps = 2;
  dd->Move(kDt);
  EXPECT_EQ(dd->bActive, 1);
  EXPECT_FALSE(dd->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
  Put(mg->pDude[0], 400, 400);
  int frames = 0;
  while (dd->bActive && frames < 600) {
    dd->Move(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 5.42f, 0.05f);
  EXPECT_TRUE(dd->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
  // The fade: in over the first seventh, out over the last.
  const float q = (DUSTDEVIL::MAX_TIME - DUSTDEVIL::MIN_TIME) / 7.0f;
  EXPECT_NEAR(DUSTDEVIL::FadeAt(DUSTDEVIL::MIN_TIME + q / 2), 0.5f, 1e-4f);
  EXPECT_NEAR(DUSTDEVIL::FadeAt(DUSTDEVIL::MIN_TIME + 2 * q), 1.0f, 1e-6f);
  EXPECT_NEAR(DUSTDEVIL::FadeAt(DUSTDEVIL::MAX_TIME - q / 4), 0.25f, 1e-4f);
}

// One car spinning at a time, the nearest within 18.3, never the same car
// twice in a row in one sweep; a new catch frees the previous car.
TEST_F(MG21Test, TheDustDevilCatchesOneCarAtATimeAndNotTheSameTwice) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUSTDEVIL* dd = mg->pDustDevil;
  ParkOthers(mg, -1);
  Put(mg->pDude[3], 50, -100);
  mg->pDude[3]->iLaps = 1;
  mg->iHighLap = 1;
  mg->AddScore(3, 10);
  dd->Move(kDt);
  ASSERT_EQ(dd->bActive, 1);
  Put(mg->pDude[3], 400, 400);
  auto place = [&](int k, float by) {
    DUDE* d = mg->pDude[k];
    Put(d, dd->vPosition.x + by, dd->vPosition.y);
    d->vPosition.z = dd->vPosition.z;
  };
  place(2, 10);
  place(1, 9);
  dd->Move(kDt);
  EXPECT_EQ(dd->iDudeToTwirl, 1) << "the nearer";
  EXPECT_FLOAT_EQ(mg->pDude[1]->fTwirlTime, 0.75f);
  EXPECT_LT(mg->pDude[2]->fTwirlTime, 0.0f);
  // Car 1 still spinning: car 2 right in the middle is not caught.
  place(2, 0);
  dd->Move(kDt);
  EXPECT_LT(mg->pDude[2]->fTwirlTime, 0.0f);
  // Car 1 free again and nearest: not caught twice in a row.
  mg->pDude[1]->fTwirlTime = -0.1f;
  place(1, 0);
  place(2, 15);
  dd->Move(kDt);
  EXPECT_EQ(dd->iDudeToTwirl, 1);
  EXPECT_LT(mg->pDude[1]->fTwirlTime, 0.0f);
  EXPECT_LT(mg->pDude[2]->fTwirlTime, 0.0f) << "the nearest was car 1: nobody";
  // Car 1 out of reach: car 2 is caught.
  place(1, 30);
  dd->Move(kDt);
  EXPECT_EQ(dd->iDudeToTwirl, 2);
  EXPECT_FLOAT_EQ(mg->pDude[2]->fTwirlTime, 0.75f);
  EXPECT_FLOAT_EQ(mg->pDude[1]->fTwirlTime, -1.0f) << "the previous catch let go for good";
}

}  // namespace
