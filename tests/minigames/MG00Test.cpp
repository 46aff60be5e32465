// Gumball Drops played headless: four computers to the end of the clock with
// the same scores twice, a person's seat played by the pad script, and the
// scoring of drops and streaks on machines laid out by hand.
#include <string>

#include "MG00/BallPath.h"
#include "MG00/Brick.h"
#include "MG00/Cursor.h"
#include "MG00/Dude.h"
#include "MG00/MiniMain.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG00;

class MG00Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }

  static BRICKTYPES Colour(char c) {
    switch (c) {
      case 'R': return BT_RED;
      case 'G': return BT_GREEN;
      case 'B': return BT_BLUE;
      default: return BT_YELLOW;
    }
  }
  // Lays player 0's machine out: each column bottom to top, then the preview
  // stack bottom to top (the next refills, in order).
  void Lay(const char* const cols[4], const char* preview) {
    DUDE* d = Game()->pDude[0];
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 10; ++r) d->pTower[c][r]->Setup(0, Colour(cols[c][r]), c, r, BM_NORMAL);
    for (int k = 0; k < 5; ++k) d->pPreview[0][k]->Setup(0, Colour(preview[k]), 0, k, BM_PREVIEW);
    // Later refills take a colour that drops nowhere near: blue stays put in
    // the red column where all these layouts drop.
    for (int i = 0; i < kBrickOrderLength; ++i) eBrickOrder[i] = BT_BLUE;
  }
};

TEST_F(MG00Test, FourComputersPlayTheClockOutWithTheSameScoresTwice) {
  const testsupport::MinigameOutcome a = RunWithComputers(MINIGAME00, 130);
  ASSERT_TRUE(a.done);
  EXPECT_EQ(a.states, (std::vector<MGB_STATE>{MGB_STATE_LOADED, MGB_STATE_PLAYING, MGB_STATE_WAITDONE, MGB_STATE_DONE}));
  EXPECT_NEAR(a.playFrames, 122 * 60, 3) << "two minutes and the framework's two-second wait";
  for (int p = 0; p < 4; ++p) EXPECT_GT(a.scores[p], 0) << p;
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME00, 130);
  EXPECT_EQ(a.scores, b.scores);
}

TEST_F(MG00Test, EveryMachineStartsTheSameAndNoBottomBallDropsAtOnce) {
  Begin(MINIGAME00);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  EXPECT_EQ(mg->iSecondsLong, 120);
  for (int c = 0; c < 4; ++c) EXPECT_NE(eBrickOrder[10 * c], eBrickExits[c]) << c;
  for (int p = 1; p < 4; ++p) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 10; ++r) ASSERT_EQ(mg->pDude[p]->pTower[c][r]->eType, mg->pDude[0]->pTower[c][r]->eType);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(mg->pDude[p]->pPreview[0][k]->eType, mg->pDude[0]->pPreview[0][k]->eType);
    EXPECT_EQ(mg->pDude[p]->iNextType, 45);
  }
  // The named parts of the test disc's machine were all found.
  DUDE* d = mg->pDude[3];
  EXPECT_NE(mg->pToken[3], nullptr);
  EXPECT_NE(mg->pIcons[3], nullptr);
  EXPECT_NE(mg->pNeonBulb, nullptr);
  EXPECT_NE(d->pBulbLights[3][0], nullptr);
  EXPECT_NE(d->pRoundGlow[3], nullptr);
  EXPECT_NE(d->pDiscLights[1][2], nullptr);
  EXPECT_NE(d->pBallPaths[19]->pBall[1], nullptr);
  EXPECT_NE(d->pCursor->pArrows[1], nullptr);
}

// Player 0 sits idle as a person, so only the layout plays.
TEST_F(MG00Test, DropsScoreTheSquareOfTheBallsOfEveryColumnFallingOutAtOnce) {
  struct Case {
    const char* name;
    const char* cols[4];
    const char* preview;
    int score;
  } cases[] = {
      {"three red alone", {"RRRGGGGGGG", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"}, "GGGGG", 9},
      {"three and two at once", {"RRRBBBBBBB", "GGRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"}, "BBBBB", 25},
      {"a full column", {"RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"}, "GGGGG", 100},
      {"a refill of its colour in the streak", {"RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"}, "RGGGG", 121},
      {"two refills keep the square", {"RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"}, "RRGGG", 144},
      {"a ball two rows up waits", {"GRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"}, "GGGGG", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(MINIGAME00, 1);
    Lay(c.cols, c.preview);
    PlayToDone(8.0f);
    EXPECT_EQ(pMinigame->GetScore(0), c.score);
    EXPECT_TRUE(Game()->pDude[0]->TowerFullAndStill()) << "every drop was refilled";
  }
}

TEST_F(MG00Test, AStreakEndsWhenABallOfAnotherColourRestsAtTheBottom) {
  Begin(MINIGAME00, 1);
  const char* cols[4] = {"RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"};
  Lay(cols, "GRGGG");
  PlayToDone(8.0f);
  DUDE* d = Game()->pDude[0];
  EXPECT_EQ(pMinigame->GetScore(0), 100) << "the red refill came after the green one ended the streak";
  EXPECT_EQ(d->iOldScore, 0);
  EXPECT_EQ(d->bScoreCol[0], 0);
  EXPECT_EQ(d->pTower[0][1]->eType, BT_RED) << "it rests on the green one";
}

TEST_F(MG00Test, AReadIndexPastTheColourSequenceStartsOverFromItsBeginning) {
  Begin(MINIGAME00, 1);
  const char* cols[4] = {"RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRRR"};
  Lay(cols, "GGGGG");
  eBrickOrder[0] = BT_YELLOW;
  eBrickOrder[1] = BT_GREEN;
  DUDE* d = Game()->pDude[0];
  d->iNextType = kBrickOrderLength - 2;
  PlayToDone(8.0f);
  EXPECT_EQ(d->iNextType, kBrickOrderLength + 8);
  EXPECT_EQ(d->pPreview[0][0]->eType, BT_BLUE);
  EXPECT_EQ(BrickOrderAt(kBrickOrderLength), BT_YELLOW);
  EXPECT_EQ(BrickOrderAt(kBrickOrderLength + 1), BT_GREEN);
}

TEST_F(MG00Test, APersonsPadMovesTheCursorJumpsSwapsAndGetsRefills) {
  Begin(MINIGAME00, 1);
  // A swap at the bottom of columns 2 and 3 puts both balls home.
  const char* cols[4] = {"GGGGGGGGGG", "RRRRRRRRRR", "YRRRRRRRRR", "BRRRRRRRRR"};
  Lay(cols, "GGGGG");
  DUDE* d = Game()->pDude[0];
  CURSOR* cur = d->pCursor;
  const int startType = d->iNextType;
  using testsupport::PadState;
  struct Step {
    int frame;
    PADStatus pad;
  } script[] = {
      {0, PadState(0, 127, 0)},  {1, PadState(0)},            // right: columns 2 and 3
      {3, PadState(0, 0, 127)},  {20, PadState(0)},           // up, held: steps again after 0.2 s
      {33, PadState(0, -127, 0)}, {34, PadState(0)},          // left
      {36, PadState(0, 127, 0)}, {37, PadState(0)},           // right again
      {40, PadState(PAD_BUTTON_B)}, {42, PadState(0)},        // jump to the bottom row
      {45, PadState(PAD_BUTTON_A)}, {47, PadState(0)},        // swap
  };
  int cols2 = -1, rowsHeld = -1, colAfterLeft = -1, rowAfterJump = -1;
  PlayToDone(6.0f, [&](int f) {
    for (const Step& s : script)
      if (s.frame == f) Hold(0, s.pad);
    if (f == 3) cols2 = cur->iCursorCol;
    if (f == 22) rowsHeld = cur->iCursorRow;
    if (f == 35) colAfterLeft = cur->iCursorCol;
    if (f == 44) rowAfterJump = cur->iCursorRow;
  });
  EXPECT_EQ(cols2, 2);
  EXPECT_EQ(rowsHeld, 2) << "one step at once, one more after 0.2 s held";
  EXPECT_EQ(colAfterLeft, 1);
  EXPECT_EQ(rowAfterJump, 0);
  EXPECT_EQ(pMinigame->GetScore(0), 4) << "the two balls dropped together";
  EXPECT_EQ(d->iNextType, startType + 2) << "two refills shot";
  EXPECT_TRUE(d->TowerFullAndStill());
}

TEST_F(MG00Test, AfterTheClockNothingMovesAndNothingScores) {
  Begin(MINIGAME00);
  PlayToDone(2.0f, [&](int f) {
    if (f == 100) pMinigame->fGameTimer = 0.01f;
  });
  ASSERT_EQ(pMinigame->eState, MGB_STATE_WAITDONE);
  int scores[4], cursor[4];
  for (int p = 0; p < 4; ++p) scores[p] = pMinigame->GetScore(p), cursor[p] = Game()->pDude[p]->pCursor->iCursorCol * 10 + Game()->pDude[p]->pCursor->iCursorRow;
  Frames(60);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(pMinigame->GetScore(p), scores[p]);
    EXPECT_EQ(Game()->pDude[p]->pCursor->iCursorCol * 10 + Game()->pDude[p]->pCursor->iCursorRow, cursor[p]);
  }
}

}  // namespace
