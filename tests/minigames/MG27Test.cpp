// Vizaz Odaradi played headless: four computers to the clock with the same
// scores twice; a person hopping round a square with the stick; and, with
// trails laid by hand, the hops' angles and waits, the squares a circuit
// encloses and the 2X markers, closing and breaking trails and the order of
// the two, a wire taken away by a player landing on the pole just left, a
// full trail and an empty pool, the computer's walk, the markers' placing
// and the poles' marks.
#include <cmath>
#include <cstdio>
#include <string>

#include "CommonLib/CL_GameInfo.h"
#include "MG27/Dude.h"
#include "MG27/MiniMain.h"
#include "MG27/Pole.h"
#include "MG27/PowerUp.h"
#include "MG27/Wire.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG27;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG27Test : public testsupport::MinigamePlayTest {
 protected:
  // Every seat a person's with an idle pad: only what a test does moves.
  MINIGAME* BeginQuiet() {
    Begin(MINIGAME27, 0xF);
    return MINIGAME::Live();
  }
  static DIR Dir(char m) { return m == 'U' ? UP : m == 'L' ? LEFT : m == 'D' ? DOWN : RIGHT; }
  // Lays a trail for the player from pole (row, column) along the moves (U,
  // L, D, R), as its landings would, and stands the player at its end. A
  // move in lower case is a hop that laid no wire.
  static void Lay(MINIGAME* mg, DUDE* d, int row, int col, const std::string& moves) {
    for (char m : moves) {
      if (m >= 'a') {
        StepPole(Dir(static_cast<char>(m - 'a' + 'A')), &row, &col);
        continue;
      }
      WIRE* w = mg->FreeWire();
      ASSERT_NE(w, nullptr);
      w->Setup(d->Index, row, col, Dir(m));
      d->pMoveHistory[d->iMoveIndex++] = w;
      StepPole(Dir(m), &row, &col);
    }
    Stand(d, row, col);
  }
  static void Stand(DUDE* d, int row, int col) {
    d->iCurRow = d->iTargRow = row;
    d->iCurCol = d->iTargCol = col;
    d->vPosition = PoleTop(row, col);
    d->vVelocity = JUX::VECTOR3(0, 0, 0);
    d->fJoyDelay = 10.0f;  // no hop of its own
  }
  // The player in the air just over the neighbour in the direction: its next
  // Move lands there.
  static void AboutToLand(DUDE* d, DIR dir) {
    int row = d->iCurRow, col = d->iCurCol;
    StepPole(dir, &row, &col);
    d->eDir = dir;
    d->iTargRow = row;
    d->iTargCol = col;
    d->vPosition = PoleTop(row, col) + JUX::VECTOR3(0, 0, 0.5f);
    d->vVelocity = JUX::VECTOR3(0, 0, -60);
  }
  static std::string Rectangle(int rows, int cols) {
    return std::string(cols, 'R') + std::string(rows, 'D') + std::string(cols, 'L') + std::string(rows, 'U');
  }
};

// Whole games: every player scores (in fives), the game runs its 90 seconds,
// and a replay gives the same scores.
TEST_F(MG27Test, FourComputersPlayToTheClockWithTheSameScoresTwice) {
  testsupport::MinigameOutcome runs[2];
  int circuits = 0, breaks = 0;
  for (int r = 0; r < 2; ++r) {
    Begin(MINIGAME27);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    int trail[4] = {};
    int score[4] = {};
    runs[r] = PlayToDone(100, [&](int) {
      for (int p = 0; p < 4; ++p) {
        const int now = mg->pDude[p]->iMoveIndex, s = mg->GetScore(p);
        if (r == 0 && s > score[p]) ++circuits;
        if (r == 0 && now < trail[p] && s == score[p]) ++breaks;
        ASSERT_LE(now, kTrailPlaces);
        trail[p] = now;
        score[p] = s;
      }
    });
    gi->ShutdownMinigame();
  }
  const testsupport::MinigameOutcome& a = runs[0];
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states.back(), MGB_STATE_DONE);
  EXPECT_GE(a.playFrames, 90 * 60) << "it ends by its clock";
  std::printf("mg27: %d circuits, %d breaks, scores %d %d %d %d\n", circuits, breaks, a.scores[0], a.scores[1],
              a.scores[2], a.scores[3]);
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_EQ(a.scores[p] % 5, 0) << p;
  }
  EXPECT_GT(breaks, 0);
  EXPECT_EQ(a.scores, runs[1].scores);
}

// A person hops round the square beside the start with the stick (up, right,
// down, left, again and again): each lap closes a circuit of one square, 5
// points; an idle pad never hops and scores nothing.
TEST_F(MG27Test, APersonHopsRoundASquareWithTheStickAndScoresEachLap) {
  int scores[2] = {};
  for (int scripted = 0; scripted < 2; ++scripted) {
    Begin(MINIGAME27, 1);
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    int step = 0, row = d->iCurRow, col = d->iCurCol, hops = 0;
    const PADStatus ways[4] = {PadState(0, 0, 100), PadState(0, 100, 0), PadState(0, 0, -100), PadState(0, -100, 0)};
    PlayToDone(40, [&](int) {
      if (d->iCurRow != row || d->iCurCol != col) {
        row = d->iCurRow, col = d->iCurCol;
        ++hops;
        step = (step + 1) % 4;
      }
      if (scripted) Hold(0, ways[step]);
    });
    scores[scripted] = mg->GetScore(0);
    if (scripted) {
      EXPECT_GT(hops, 40) << "a hop about every half second";
    } else {
      EXPECT_EQ(hops, 0);
    }
    gi->ShutdownMinigame();
  }
  EXPECT_EQ(scores[0], 0);
  EXPECT_GE(scores[1], 5 * 4) << "several laps of 5";
  EXPECT_EQ(scores[1] % 5, 0);
}

// With no wire a hop leaves at 40 degrees and the next may start 0.5 s
// after it; with 40 wires at 30 degrees after 0.25 s, which is before the
// landing, so the next starts as it lands.
TEST_F(MG27Test, LongerTrailsHopFlatterAndWaitLess) {
  struct Case {
    int wires;
    float degrees, wait;
  } cases[] = {{0, 40, 0.5f}, {40, 30, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wires);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    // Wires far away, anchored where the hops never go.
    for (int i = 0; i < c.wires; ++i) {
      WIRE* w = mg->FreeWire();
      w->Setup(0, 7, 9, LEFT);
      d->pMoveHistory[d->iMoveIndex++] = w;
    }
    d->fJoyDelay = 0.0f;
    std::vector<int> starts;
    int landed = -1, wasHopping = 0;
    float angle = 0, delay = 0;
    PlayToDone(3, [&](int f) {
      Hold(0, PadState(0, 0, 100));
      // What the last frame did: a hop started, the first one landed.
      if (d->IsHopping() && !wasHopping) {
        if (starts.empty()) {
          // Its first frame of flight has taken 500 / 60 off the rise.
          angle = std::atan2(d->vVelocity.z + 500.0f * kDt, std::hypot(d->vVelocity.x, d->vVelocity.y)) * 57.29578f;
          delay = d->fJoyDelay;
        }
        starts.push_back(f);
      }
      if (landed < 0 && d->iCurRow == 1) landed = f;
      wasHopping = d->IsHopping();
    });
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(landed, 0);
    EXPECT_NEAR(angle, c.degrees, 0.1f);
    EXPECT_NEAR(delay, c.wait, 1e-4f);
    if (c.wires == 0) {
      EXPECT_NEAR(starts[1] - starts[0], 30, 1) << "0.5 s after the first started";
      EXPECT_GT(starts[1], landed) << "and after its landing";
    } else {
      EXPECT_LT(landed - starts[0], 30) << "its wait is over before it lands";
      EXPECT_EQ(starts[1], landed + 1) << "the next hop starts as soon as it has landed";
    }
    EXPECT_EQ(d->iMoveIndex, c.wires + 2) << "two hops up, then the edge";
    gi->ShutdownMinigame();
  }
}

// The squares a circuit encloses: 5 each and 5 for every full 4, at most 25.
TEST_F(MG27Test, ACircuitScoresItsSquaresWithABonusForEveryFour) {
  struct Case {
    int row, col;
    std::string moves;
    int points;
  } cases[] = {
      {2, 2, Rectangle(1, 1), 5},   {2, 2, Rectangle(2, 2), 25},  {1, 1, Rectangle(3, 3), 55},
      {0, 0, Rectangle(4, 5), 125}, {0, 0, Rectangle(7, 9), 340}, {3, 3, "RRDLLU", 10},
      {2, 2, "RRDLDLUU", 15},       // an L of three squares
      {1, 1, "RRRRDDLLLLUU", 50},   // 8 squares: two bonuses
      {2, 5, "LLLDDRRRUU", 35},     // 6 squares, laid the other way round
      // A hop that laid no wire leaves the circuit open below one square:
      // that column counts nothing, not the squares down to the grid's edge.
      {2, 2, "RRDDlLUU", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    Lay(mg, d, c.row, c.col, c.moves);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(d->CalculateScore(0, d->iMoveIndex - 1), c.points);
    gi->ShutdownMinigame();
  }
}

// Landing on the pole where the trail began closes the circuit: it scores
// (doubled by an enclosed 2X marker, which is consumed), every wire of it
// glows and sizzles 0.15 s plus 0.05 for each wire before it in the trail,
// and the trail goes on from the wires before it. Two markers inside double
// it once and only marker 0 is consumed; a marker outside counts nothing.
TEST_F(MG27Test, ClosingACircuitScoresItsSquaresDoubledByAnEnclosedMarker) {
  struct Case {
    int markers[2][2];  // squares of markers 0 and 1; -1 none
    int points;
    int consumed[2];
  } cases[] = {
      {{{-1, -1}, {-1, -1}}, 25, {0, 0}}, {{{3, 3}, {-1, -1}}, 50, {1, 0}},
      {{{-1, -1}, {4, 4}}, 50, {0, 1}},   {{{3, 3}, {4, 4}}, 50, {1, 0}},
      {{{0, 0}, {5, 8}}, 25, {0, 0}},     {{{3, 5}, {2, 3}}, 25, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.markers[0][0] << "," << c.markers[0][1] << " " << c.markers[1][0] << ","
                                    << c.markers[1][1]);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    // Two wires first, then the circuit round squares (3..4, 3..4).
    Lay(mg, d, 3, 1, "RR" + Rectangle(2, 2).substr(0, 7));
    ASSERT_EQ(d->iMoveIndex, 9);
    for (int m = 0; m < 2; ++m)
      if (c.markers[m][0] >= 0) {
        mg->pPowerUp[m]->Setup(c.markers[m][0], c.markers[m][1], MULTI2);
        ++mg->iNumActivePowerUps;
      }
    WIRE* circuit[8];
    for (int i = 0; i < 8; ++i) circuit[i] = i < 7 ? d->pMoveHistory[2 + i] : nullptr;
    AboutToLand(d, UP);
    d->Move(kDt);
    EXPECT_EQ(mg->GetScore(0), c.points);
    EXPECT_EQ(d->iMoveIndex, 2) << "the two wires before the circuit stay";
    EXPECT_EQ(d->iCurRow, 3);
    EXPECT_EQ(d->iCurCol, 3);
    for (int i = 0; i < 7; ++i) {
      EXPECT_FLOAT_EQ(circuit[i]->fSizzleTimer, 0.15f + 0.05f * 2) << i;
      EXPECT_TRUE(circuit[i]->pGlow->GetRender()) << i;
      EXPECT_TRUE(mg->GetPole(circuit[i]->iRow, circuit[i]->iCol)->pConnectGlow->GetRender()) << i;
    }
    EXPECT_EQ(circuit[0]->bLastWire, 1) << "the first wire carries the sizzle's sound";
    for (int m = 0; m < 2; ++m) EXPECT_EQ(mg->pPowerUp[m]->bConsumed, c.consumed[m]) << m;
    gi->ShutdownMinigame();
  }
}

// A consumed marker keeps its square while its shock wave grows (from 1 at
// 12 a second to past 3.2: about a fifth of a second) and then frees its
// slot; a circuit closed meanwhile is doubled by it too.
TEST_F(MG27Test, AConsumedMarkerCountsUntilItsWaveHasPassed) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  POWERUP* p = mg->pPowerUp[0];
  p->Setup(2, 2, MULTI2);
  mg->iNumActivePowerUps = 1;
  DUDE* d = mg->pDude[0];
  Lay(mg, d, 2, 2, Rectangle(1, 1));
  EXPECT_EQ(d->GotMultiplier(0, 0, 3), 2);
  EXPECT_FALSE(p->pModelX[0]->GetRender());
  EXPECT_TRUE(p->pShockWave[0]->GetRender());
  int frames = 0;
  for (; p->bActive && frames < 60; ++frames) {
    if (frames == 5) {
      EXPECT_EQ(d->GotMultiplier(0, 0, 3), 2) << "still counted during the wave";
    }
    p->Move(kDt);
  }
  EXPECT_NEAR(frames, 2.2f / 12.0f * 60.0f, 1.0f);
  EXPECT_EQ(p->iRow, -1);
  EXPECT_EQ(mg->iNumActivePowerUps, 0);
  EXPECT_EQ(d->GotMultiplier(0, 0, 3), 1);

  // A marker whose model lacks its "2X" and "ShockWave" runs the same stages.
  POWERUP* bare = mg->pPowerUp[1];
  bare->pModelX[MULTI2] = nullptr;
  bare->pShockWave[MULTI2] = nullptr;
  bare->Setup(5, 5, MULTI2);
  mg->iNumActivePowerUps = 1;
  bare->Destroy();
  int bareFrames = 0;
  for (; bare->bActive && bareFrames < 60; ++bareFrames) bare->Move(kDt);
  EXPECT_EQ(bareFrames, frames);
  EXPECT_EQ(bare->iRow, -1);
  EXPECT_EQ(mg->iNumActivePowerUps, 0);
}

// Landing where another player's trail wire starts breaks that trail from the
// wire back to its start (the wire j places before sizzling 0.1 + 0.05 j s);
// the wires after it, which lead to its owner, stay. When the landing both
// closes the lander's circuit and breaks a trail, players are visited in
// index order: a lower index's trail is broken and the circuit not scored, a
// higher one's is broken after the circuit has scored.
TEST_F(MG27Test, LandingOnAnotherTrailBreaksItInThePlayersOrder) {
  struct Case {
    int lander, other, points;
  } cases[] = {{0, 1, 5}, {2, 1, 0}, {3, 0, 0}, {1, 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lander << " over " << c.other);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    for (DUDE* d : mg->pDude) Stand(d, 7, d->Index * 2);
    DUDE* lander = mg->pDude[c.lander];
    DUDE* other = mg->pDude[c.other];
    // The other's trail runs up through (3,3) and on to the left.
    Lay(mg, other, 5, 3, "UULU");
    WIRE* kept = other->pMoveHistory[3];
    WIRE* broken[3] = {other->pMoveHistory[2], other->pMoveHistory[1], other->pMoveHistory[0]};
    // The lander comes round the square at (3,3) back to its start.
    Lay(mg, lander, 3, 3, "URD");
    AboutToLand(lander, LEFT);
    lander->Move(kDt);
    EXPECT_EQ(mg->GetScore(c.lander), c.points);
    EXPECT_EQ(lander->iMoveIndex, c.points ? 0 : 4);
    ASSERT_EQ(other->iMoveIndex, 1);
    EXPECT_EQ(other->pMoveHistory[0], kept);
    EXPECT_EQ(other->pMoveHistory[1], nullptr);
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(broken[j]->fSizzleTimer, 0.1f + 0.05f * j) << j;
    EXPECT_EQ(broken[0]->bLastWire, 1);
    gi->ShutdownMinigame();
  }
}

// A player who lands on the pole another has just left, before that one
// lands, takes away the leaver's wire; when the pole the leaver lands on
// starts a wire of the lander's trail, the lander's trail is broken there.
TEST_F(MG27Test, LandingOnAPoleJustLeftTakesTheLeaversWire) {
  for (int onTrail = 0; onTrail < 2; ++onTrail) {
    SCOPED_TRACE(onTrail);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    for (DUDE* d : mg->pDude) Stand(d, 7, d->Index * 2);
    DUDE* leaver = mg->pDude[0];
    DUDE* lander = mg->pDude[1];
    Lay(mg, leaver, 3, 1, "RR");  // at (3,3)
    // The lander comes down to (2,3), its trail through (3,4) when asked.
    Lay(mg, lander, onTrail ? 3 : 0, onTrail ? 5 : 3, onTrail ? "LUL" : "DD");
    const int landerWires = lander->iMoveIndex;
    // The leaver hops right to (3,4); the lander lands on (3,3) meanwhile.
    leaver->eDir = RIGHT;
    leaver->iTargCol = 4;
    leaver->vPosition = PoleTop(3, 3) + JUX::VECTOR3(20, 0, 20);
    leaver->vVelocity = JUX::VECTOR3(60, 0, 10);
    AboutToLand(lander, DOWN);
    lander->Move(kDt);
    ASSERT_EQ(lander->iCurRow, 3);
    ASSERT_EQ(lander->iCurCol, 3);
    EXPECT_EQ(lander->iMoveIndex, landerWires + 1);
    AboutToLand(leaver, RIGHT);
    leaver->iCurCol = 3;
    leaver->Move(kDt);
    EXPECT_EQ(leaver->iCurCol, 4);
    EXPECT_EQ(leaver->iMoveIndex, 2) << "no wire laid from (3,3)";
    EXPECT_EQ(lander->iMoveIndex, onTrail ? landerWires + 1 - 2 : landerWires + 1);
    gi->ShutdownMinigame();
  }
}

// A trail of 80 wires lays no more (the hop still happens), and an empty
// pool lays none; the landing's checks then work on the trail's last wire.
TEST_F(MG27Test, AFullTrailOrAnEmptyPoolLaysNoWire) {
  for (int emptyPool = 0; emptyPool < 2; ++emptyPool) {
    SCOPED_TRACE(emptyPool);
    MINIGAME* mg = BeginQuiet();
    ASSERT_NE(mg, nullptr);
    DUDE* d = mg->pDude[0];
    const int wires = emptyPool ? 3 : kTrailPlaces;
    for (int i = 0; i < wires; ++i) {
      WIRE* w = mg->FreeWire();
      w->Setup(0, 7, 9, LEFT);
      d->pMoveHistory[d->iMoveIndex++] = w;
    }
    if (emptyPool)
      while (WIRE* w = mg->FreeWire()) w->Setup(2, 7, 0, RIGHT);
    Stand(d, 4, 4);
    AboutToLand(d, UP);
    d->Move(kDt);
    EXPECT_EQ(d->iCurRow, 3) << "the hop happened";
    EXPECT_EQ(d->iMoveIndex, wires);
    EXPECT_EQ(mg->GetScore(0), 0);
    gi->ShutdownMinigame();
  }
}

// The computer: no push while it waits; on about 30 per cent of the frames
// it turns on to the next direction it may take (up, left, down, right,
// round again), and otherwise keeps pushing its direction fully, even
// towards a pole it may not hop to.
TEST_F(MG27Test, TheComputerGoesOnAndTurnsLeftToAnAllowedPole) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[1];
  Stand(d, 0, 0);  // up and left are off the grid
  d->fJoyDelay = 0.2f;
  d->iAIDir = RIGHT;
  d->FillAIController();
  EXPECT_EQ(d->vJoy.Length(), 0.0f) << "waiting";
  d->fJoyDelay = 0.0f;
  const JUX::VECTOR3 pushes[4] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  int turns = 0, forbiddenPushes = 0;
  const int frames = 2000;
  for (int f = 0; f < frames; ++f) {
    const int before = d->iAIDir;
    d->FillAIController();
    if (d->iAIDir != before) {
      ++turns;
      EXPECT_TRUE(d->CanMoveThere(static_cast<DIR>(d->iAIDir))) << "a turn ends on an allowed pole";
      // From right (or up) the next allowed is down, left being off the
      // grid; from down it is right.
      EXPECT_EQ(d->iAIDir, before == DOWN ? RIGHT : DOWN);
    }
    EXPECT_EQ(d->vJoy, pushes[d->iAIDir]);
    // Now and then point it at the edge: it keeps pushing there until it turns.
    if (f % 50 == 0) d->iAIDir = UP;
    forbiddenPushes += d->iAIDir == UP;
  }
  EXPECT_NEAR(turns / static_cast<float>(frames), 0.30f, 0.04f);
  EXPECT_GT(forbiddenPushes, frames / 50);
}

// A seasick computer's stick is zeroed on about half of the frames, which
// holds back its hops; a seasick person's stick comes inverted.
TEST_F(MG27Test, SeasicknessHoldsBackAComputerAndTurnsAPersonsStick) {
  int hops[2] = {};
  for (int sick = 0; sick < 2; ++sick) {
    Begin(MINIGAME27, 0xD);  // player 1 is the computer
    MINIGAME* mg = MINIGAME::Live();
    ASSERT_NE(mg, nullptr);
    gi->DudeSeasick[1] = sick;
    DUDE* d = mg->pDude[1];
    int row = d->iCurRow, col = d->iCurCol;
    PlayToDone(20, [&](int) {
      if (d->iCurRow != row || d->iCurCol != col) ++hops[sick];
      row = d->iCurRow, col = d->iCurCol;
    });
    gi->DudeSeasick[1] = 0;
    gi->ShutdownMinigame();
  }
  EXPECT_LT(hops[1], hops[0]);
  EXPECT_GT(hops[1], hops[0] / 3);

  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  gi->DudeSeasick[0] = 1;
  DUDE* d = mg->pDude[0];
  d->fJoyDelay = 0.0f;
  PlayToDone(0.48f, [&](int) { Hold(0, PadState(0, 0, 100)); });
  EXPECT_EQ(d->iCurRow, 3) << "pushed up, it hops down";
  gi->DudeSeasick[0] = 0;
}

// A marker appears 3 to 8 seconds after the last try, at most two at once,
// at least 4 rows and 4 columns away from the other marker when it can be;
// next to a marker in row 3 no square is, and the last redraw stands.
TEST_F(MG27Test, MarkersComeEveryThreeToEightSecondsAwayFromEachOther) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  EXPECT_GE(mg->fPowerUpTimer, 3.0f);
  EXPECT_LE(mg->fPowerUpTimer, 8.0f);
  std::vector<float> gaps;
  int placedWhileTwo = 0, lastTry = 0;
  float was = mg->fPowerUpTimer;
  PlayToDone(60, [&](int f) {
    if (mg->fPowerUpTimer > was + 1.0f) {
      gaps.push_back((f - lastTry) / 60.0f);
      lastTry = f;
    }
    was = mg->fPowerUpTimer;
    EXPECT_LE(mg->iNumActivePowerUps, 2);
    placedWhileTwo += mg->iNumActivePowerUps > 2;
  });
  ASSERT_GE(gaps.size(), 6u);
  for (size_t i = 1; i < gaps.size(); ++i) {
    EXPECT_GE(gaps[i], 3.0f - 0.02f) << i;
    EXPECT_LE(gaps[i], 8.0f + 0.02f) << i;
  }
  EXPECT_EQ(mg->iNumActivePowerUps, 2) << "none consumed: both stay";
  EXPECT_EQ(placedWhileTwo, 0);
  // Away from the other marker.
  for (int i = 0; i < 40; ++i) {
    POWERUP* other = mg->pPowerUp[0];
    POWERUP* fresh = mg->pPowerUp[1];
    fresh->bActive = 0;
    fresh->iRow = fresh->iCol = -1;
    mg->iNumActivePowerUps = 1;
    const int row = i % 2 ? 0 : 3, col = i % 2 ? 0 : 4;
    other->iRow = row, other->iCol = col;
    mg->PlacePowerUp();
    ASSERT_EQ(fresh->bActive, 1);
    if (row == 0) {
      EXPECT_GE(fresh->iRow, 4);
      EXPECT_GE(fresh->iCol, 4);
    }
    EXPECT_GE(fresh->iRow, 0);
    EXPECT_LE(fresh->iRow, 6);
    EXPECT_GE(fresh->iCol, 0);
    EXPECT_LE(fresh->iCol, 8);
  }
}

// A pole takes the colour of the player standing on it or hopping to it, and
// loses it when the last wire anchored at it has gone, unless someone stands
// on it, is landing on it, or has another wire anchored there.
TEST_F(MG27Test, APoleKeepsItsMarkWhileSomeoneHoldsIt) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(mg->GetPole(DUDE::iDudeStartPos[p][0], DUDE::iDudeStartPos[p][1])->iPlayer, p);
  DUDE* d = mg->pDude[0];
  Lay(mg, d, 2, 2, "UR");  // from the start; the player now at (1,3)
  mg->GetPole(1, 2)->MarkPole(0);
  // The start's wire goes while player 0 is elsewhere: the start goes grey.
  WIRE* first = d->pMoveHistory[0];
  d->pMoveHistory[0] = d->pMoveHistory[1];
  d->pMoveHistory[1] = nullptr;
  d->iMoveIndex = 1;
  first->Destroy();
  EXPECT_EQ(mg->GetPole(2, 2)->iPlayer, -1);
  EXPECT_FALSE(mg->GetPole(2, 2)->pJumpGlow->GetRender());
  // A wire whose anchor someone stands on keeps it marked.
  Stand(mg->pDude[2], 1, 2);
  WIRE* second = d->pMoveHistory[0];
  d->pMoveHistory[0] = nullptr;
  d->iMoveIndex = 0;
  second->Destroy();
  EXPECT_EQ(mg->GetPole(1, 2)->iPlayer, 0);
  EXPECT_TRUE(second->IsFree());
  EXPECT_FALSE(second->GetRender());
}

// Every node the game looks up is on the test disc.
TEST_F(MG27Test, ThePolesWiresAndMarkersFindTheirNodes) {
  MINIGAME* mg = BeginQuiet();
  ASSERT_NE(mg, nullptr);
  ASSERT_NE(mg->pScene, nullptr);
  for (auto& row : mg->pPole)
    for (POLE* p : row) {
      EXPECT_NE(p->pJumpGlow, nullptr);
      EXPECT_NE(p->pConnectGlow, nullptr);
      EXPECT_NE(p->pPoleColor, nullptr);
    }
  for (WIRE* w : mg->pWire) EXPECT_NE(w->pGlow, nullptr);
  for (POWERUP* p : mg->pPowerUp) {
    EXPECT_NE(p->pShockWave[0], nullptr);
    EXPECT_NE(p->pModelX[0], nullptr);
  }
  for (DUDE* d : mg->pDude) EXPECT_NE(d->pModel, nullptr);
  for (CLP_TYPE* t : {&ParTypes[SPARK], &ParTypes[BRIGHTSMOKE], &ParTypes[DARKSMOKE]}) EXPECT_NE(t->pModel, nullptr);
}

}  // namespace
