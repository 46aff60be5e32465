// Zur Aroz played headless: four computers to the end of the clock with the
// same scores twice, a person's cursor, select and swap by the pad script,
// the layout, the tray and set scoring on boards laid out by hand, the
// computer's colour-by-colour sorting, and the two ways play must not stall
// (a scene without an intro track, a seasick computer's lost push).
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "MG02/Block.h"
#include "MG02/Dude.h"
#include "MG02/MiniMain.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG02;

class MG02Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }

  // Colours a board from rows of 8 letters (R, G, B, C), top row first, over
  // the 8 x 8 grid of its four trays, each cube at rest.
  static void Lay(DUDE* d, const char* const rows[8]) {
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        const char ch = rows[gy][gx];
        const MG02_COLOR c = ch == 'R' ? RED : ch == 'G' ? GREEN : ch == 'B' ? BLUE : CLEAR;
        const int t = (gy / 4) * 2 + gx / 4;
        BLOCK* b = d->pBlocks[t][gx % 4][gy % 4];
        b->SetColor(c, 0, 0);
        b->MoveLinear(d->CellPosition(t, gx % 4, gy % 4), 0, 0);
      }
  }
  // Tray scores as the board keeps them after the board was laid out.
  static void Rescore(DUDE* d) {
    for (int t = 0; t < NUM_TRAYS; ++t) {
      d->trayScores[t] = 0;
      for (auto& col : d->pBlocks[t])
        for (BLOCK* b : col)
          if (b->eColor == t) d->trayScores[t] += 5;
      d->trayBonuses[t] = d->trayScores[t] == 80;
    }
  }
  // Plays until every board has dealt its first set and waits for a person.
  void ToFirstSet() {
    PlayToDone(6.0f, [&](int) {});
  }
};

TEST_F(MG02Test, FourComputersPlayTheClockOutWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME02, 110);
  ASSERT_TRUE(a.done);
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME02, 110);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_GT(a.playFrames, 92 * 60) << "ninety seconds after the intro, and the framework's wait";
}

TEST_F(MG02Test, ALayoutHasSixteenCubesOfEachColourAndNoneAtHome) {
  Begin(MINIGAME02);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  EXPECT_EQ(mg->iSecondsLong, 90);
  for (int round = 0; round < 20; ++round) {
    mg->GenerateBlockColors();
    int count[4] = {};
    for (int t = 0; t < 4; ++t)
      for (auto& col : mg->BlockColors[t])
        for (int c : col) {
          ASSERT_NE(c, t);
          ++count[c];
        }
    for (int c : count) EXPECT_EQ(c, 16);
  }
  EXPECT_NE(mg->pSceneAnim, nullptr);
  EXPECT_NE(mg->pDude[3]->pTray[3], nullptr) << "the test disc's trays are found";
  EXPECT_NE(mg->pFogBlower[79], nullptr);
  EXPECT_NE(mg->pIceCoils[2], nullptr);
}

TEST_F(MG02Test, TheClockWaitsForTheIntroAndEveryBoardStartsFromOneLayoutScoringNothing) {
  Begin(MINIGAME02, 0xF);
  MINIGAME* mg = Game();
  int layout[4][4][4];
  float clockAtIntroEnd = 0;
  PlayToDone(4.0f, [&](int f) {
    if (f == 60) { EXPECT_FLOAT_EQ(mg->fGameTimer, 90.0f) << "held during the intro"; }
    if (mg->bInPrestartAnimation == 0 && clockAtIntroEnd == 0) {
      clockAtIntroEnd = mg->fGameTimer;
      for (int t = 0; t < 4; ++t)
        for (int x = 0; x < 4; ++x)
          for (int y = 0; y < 4; ++y) layout[t][x][y] = mg->BlockColors[t][x][y];
    }
  });
  EXPECT_GT(clockAtIntroEnd, 89.9f);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(mg->pDude[p]->eGameState, GS_NORMAL) << p;
    EXPECT_EQ(mg->GetScore(p), 0) << p;
    for (int t = 0; t < 4; ++t)
      for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) ASSERT_EQ(mg->pDude[p]->pBlocks[t][x][y]->eColor, layout[t][x][y]);
  }
}

TEST_F(MG02Test, ASceneWithoutAnIntroTrackStartsTheBoardsAtOnce) {
  Begin(MINIGAME02, 0xF);
  MINIGAME* mg = Game();
  mg->pSceneAnim->pTheAnim = nullptr;  // as a scene that is not animated
  PlayToDone(2.0f);
  EXPECT_EQ(mg->bInPrestartAnimation, 0);
  EXPECT_EQ(mg->pDude[0]->eGameState, GS_NORMAL);
  EXPECT_LT(mg->fGameTimer, 89.0f);
}

// The first set is dealt and settled by 4 s of play; the hand-laid board
// and the script of player 0 (a person) start then.
constexpr int kLaid = 240;

TEST_F(MG02Test, APersonSelectsAndSwapsAndTheTraysAndTheSetScore) {
  struct Case {
    const char* name;
    const char* rows[8];
    int stickX, stickY;  // the push after selecting the upper left tray's (3, 0)
    int score, swaps;
    GAME_STATE after;
  } cases[] = {
      {"the swap that completes the set banks 500 and refills",
       {"RRRGRGGG", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC"},
       127, 0, 500, 1, GS_PRERESPAWN},
      {"a cube out of a full tray costs 5 there but keeps the bonus",
       {"RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "CCCCBBBB", "CCCCBBBB", "CCCCBBBB", "CCCCBBBB"},
       127, 0, 240, 1, GS_NORMAL},
      {"two cubes of one colour swap and no score changes",
       {"RRRRRRRR", "GGGGGGGG", "GGGGGGGG", "GGGGGGGG", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB"},
       127, 0, 20 + 60 + 125, 1, GS_NORMAL},
      {"a push up from an upper tray leaves the cube selected",
       {"RRRGRGGG", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC"},
       0, 127, 400, 0, GS_SELECT1},
  };
  using testsupport::PadState;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(MINIGAME02, 1);
    DUDE* d = Game()->pDude[0];
    PlayToDone(kLaid / 60.0f + 1.0f, [&](int f) {
      if (f == kLaid) {
        ASSERT_EQ(d->eGameState, GS_NORMAL);
        Lay(d, c.rows);
        Rescore(d);
        d->bonus = 0;
        d->UpdateScore();
        d->curTray = 0, d->curX = 3, d->curY = 0;
      }
      if (f == kLaid + 1) Hold(0, PadState(PAD_BUTTON_A));
      if (f == kLaid + 3) Hold(0, PadState(0));
      if (f == kLaid + 6) Hold(0, PadState(0, c.stickX, c.stickY));
      if (f == kLaid + 8) Hold(0, PadState(0));
    });
    EXPECT_EQ(pMinigame->GetScore(0), c.score);
    EXPECT_EQ(d->iNumSwaps, c.swaps);
    EXPECT_EQ(d->eGameState, c.after);
  }
}

TEST_F(MG02Test, APersonsCursorCrossesIntoTheNextTrayStopsAtTheEdgeAndRepeatsWhileHeld) {
  using testsupport::PadState;
  Begin(MINIGAME02, 1);
  DUDE* d = Game()->pDude[0];
  int heldX = -1, atEdge = -1;
  PlayToDone(kLaid / 60.0f + 1.5f, [&](int f) {
    if (f == kLaid) { ASSERT_EQ(d->curX + d->curY + d->curTray, 0); }
    if (f == kLaid) Hold(0, PadState(0, 127, 0));  // held: at once, then every 0.4 s
    if (f == kLaid + 30) heldX = d->curX, Hold(0, PadState(0));
    if (f == kLaid + 32) Hold(0, PadState(0, 127, 0));
    if (f == kLaid + 33) Hold(0, PadState(0));
    if (f == kLaid + 35) Hold(0, PadState(0, 127, 0));  // into the next tray
    if (f == kLaid + 36) Hold(0, PadState(0));
    if (f == kLaid + 38) Hold(0, PadState(0, 0, 127));  // up: the outer edge
    if (f == kLaid + 39) atEdge = d->curY, Hold(0, PadState(0));
    if (f == kLaid + 41) Hold(0, PadState(0, 0, -127));  // down
    if (f == kLaid + 42) Hold(0, PadState(0));
  });
  EXPECT_EQ(heldX, 2);
  EXPECT_EQ(atEdge, 0);
  EXPECT_EQ(d->curTray, 1);
  EXPECT_EQ(d->curX, 0);
  EXPECT_EQ(d->curY, 1);
}

// The computer sorts one colour at a time; with every cube of its colour at
// home it moves on to a colour of the other diagonal pair and forgets its
// stuck marks.
TEST_F(MG02Test, WithItsColourSortedTheComputerTakesAColourOfTheOtherDiagonalPair) {
  Begin(MINIGAME02);
  DUDE* d = Game()->pDude[1];
  PlayToDone(kLaid / 60.0f, [&](int f) {
    if (f != kLaid - 1) return;
    const char* rows[8] = {"RRRRGGGG", "RRRRGGGG", "RRRRGGGG", "RRRRGGGG",
                           "BBBBCCCC", "BBBBGCCC", "BBBBCCCC", "BBBBCCCC"};
    Lay(d, rows);
    d->pBlocks[0][0][0]->bStuckFlag = 1;
    d->curTray = 0, d->curX = 0, d->curY = 0;
    d->targetColor = RED;
    d->SetState(GS_NORMAL);
    d->bArrowsOn = 0;
    d->eAIMode = AI_GET_TARGET;
    d->fAITimer = 0;
  });
  const int c = d->targetColor;
  EXPECT_TRUE(c == GREEN || c == BLUE) << c;
  EXPECT_EQ(d->pBlocks[0][0][0]->bStuckFlag, 0);
  // The one green cube out of place, in the clear tray, cannot go home from
  // there: the column above it in green's tray is all green. It is marked
  // stuck and skipped.
  Frames(1);
  if (c == GREEN) {
    EXPECT_EQ(d->eAIMode, AI_GET_TARGET);
    EXPECT_EQ(d->pBlocks[3][0][1]->bStuckFlag, 1);
  }
}

TEST_F(MG02Test, ASelectionTheComputerDidNotMeanToKeepIsDroppedSoPlayGoesOn) {
  Begin(MINIGAME02);
  DUDE* d = Game()->pDude[2];
  int swapsAfter = 0;
  PlayToDone(12.0f, [&](int f) {
    if (f == kLaid) {
      // As after a lost push: the cube stays selected, the walk goes on.
      d->SetState(GS_SELECT1);
      d->bArrowsOn = 1;
      d->eAIMode = AI_GOTO_TARGET;
      d->fAITimer = 0;
      swapsAfter = d->iNumSwaps;
    }
    if (f == kLaid + 40) { EXPECT_EQ(d->eGameState, GS_NORMAL) << "dropped within the step delay"; }
  });
  EXPECT_GT(d->iNumSwaps, swapsAfter) << "sorting went on";
}

}  // namespace
