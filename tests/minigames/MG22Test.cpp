// Didod Uvore played headless: four computers to the second bingo, the same
// twice; a person's cursor on the pad script; and, on live cards, the
// numbers and the call order, the digit pool, the reveal, the marks and
// their scores, the bingo and the blocked deal, the cursor's steps, the
// computer's choices and pace, the seasick rule, the eggs, the leaves and
// the butterfly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CommonLib/CL_Particles.h"
#include "MG22/Butterfly.h"
#include "MG22/Cursor.h"
#include "MG22/Dude.h"
#include "MG22/Egg.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/MinigamePlay.h"

namespace {

using namespace MINIGAME_MG22;
using testsupport::PadState;

constexpr float kDt = 1.0f / 60.0f;

class MG22Test : public testsupport::MinigamePlayTest {
 protected:
  MINIGAME* Game() { return MINIGAME::Live(); }
  // The seats given to people (idle pads), play started and run until the
  // first cards are revealed and calling has begun; null when it did not.
  MINIGAME* StartCalling(unsigned humans = 0xF) {
    Begin(MINIGAME22, humans);
    MINIGAME* mg = Game();
    if (!mg || !mg->pDude[3] || !mg->pEgg[13]) return nullptr;
    PlayToDone(8.0f);
    return mg->bAllScaled && mg->bResetFinished && mg->iBingoed < 0 ? mg : nullptr;
  }
  void Frames(int n) {
    for (int f = 0; f < n; ++f) Frame();
  }
  // No more calls in this deal, and nothing called for anyone: the test
  // calls what it needs.
  static void Hush(MINIGAME* mg) {
    mg->fEggSpawnTimer = 1e6f;
    for (DUDE* d : mg->pDude)
      for (int v = 0; v < kNumbers; ++v) d->ValidValues[v] = 0;
  }
  static void CallFor(DUDE* d, int number, float stamp) {
    d->ValidValues[number] = 1;
    d->ValidTimeStamps[number] = stamp;
  }
  static void PutCursor(CURSOR* c, int row, int col) {
    c->iRow = row;
    c->iCol = col;
    c->vPosition = c->vTargetPos = c->vStartPos = gSquareStartPos[kSide * row + col];
    c->vPosition.z = 0.01f;
  }
  // Presses A on pad p and lets the mark happen.
  void PressA(int p) {
    Hold(p, PadState(PAD_BUTTON_A));
    Frame();
    Hold(p, PadState(0));
    Frames(2);
  }
};

TEST_F(MG22Test, FourComputersPlayToTheSecondBingoAndScoreTheSameTwice) {
  Begin(MINIGAME22);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  std::vector<int> bingoFrames;
  const testsupport::MinigameOutcome a = PlayToDone(520, [&](int f) {
    if (static_cast<int>(bingoFrames.size()) < mg->iBingoCounter) bingoFrames.push_back(f);
  });
  ASSERT_TRUE(a.done);
  EXPECT_EQ(mg->iBingoCounter, 2);
  ASSERT_EQ(bingoFrames.size(), 2u);
  EXPECT_LT(a.playFrames, 400 * 60) << "the second bingo ends it well before the clock";
  EXPECT_LT(a.playFrames - bingoFrames[1], 3 * 60) << "ends as the second shout ends";
  for (int p = 0; p < 4; ++p) {
    EXPECT_GT(a.scores[p], 0) << p;
    EXPECT_LT(a.scores[p], 2000) << p;
    std::printf("mg22: player %d score %d\n", p, a.scores[p]);
  }
  std::printf("mg22: bingos at %.1f and %.1f s, done at %.1f s\n", bingoFrames[0] / 60.0f, bingoFrames[1] / 60.0f,
              a.playFrames / 60.0f);
  gi->ShutdownMinigame();
  const testsupport::MinigameOutcome b = RunWithComputers(MINIGAME22, 520);
  EXPECT_EQ(a.scores, b.scores);
  EXPECT_EQ(a.playFrames, b.playFrames);
}

// Over several draws: each column holds distinct numbers of its range (never
// 15, 30, 45, 60 or 75), ascending from the top; the call order holds 1 to 75
// once each and every three calls one number of the card; the four cards
// show the card, the free centre hidden, each number with its digits.
TEST_F(MG22Test, CardsAreSortedColumnsOfTheirRangesAndEveryThreeCallsHoldOneOfTheirNumbers) {
  Begin(MINIGAME22, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const int lo[kSide] = {1, 16, 31, 46, 61}, hi[kSide] = {14, 29, 44, 59, 74};
  for (unsigned seed : {3u, 7u, 21u, 1234u, 0xBEEFu, 99999u}) {
    SCOPED_TRACE(seed);
    JUX::RandomInit(seed);
    mg->ResetAll();
    mg->SetNumbers();
    mg->SetEggNums();
    int onCard = 0;
    for (int v = 1; v < kNumbers; ++v) onCard += mg->bBingoNums[v];
    EXPECT_EQ(onCard, 25);
    for (int c = 0; c < kSide; ++c)
      for (int r = 0; r < kSide; ++r) {
        const int v = mg->iMainBingoVals[r][c];
        EXPECT_GE(v, lo[c]);
        EXPECT_LE(v, hi[c]);
        EXPECT_TRUE(mg->bBingoNums[v]);
        if (r > 0) { EXPECT_LT(mg->iMainBingoVals[r - 1][c], v) << "ascending and distinct"; }
      }
    std::set<int> called;
    for (int g = 0; g < 25; ++g) {
      int mine = 0;
      for (int k = 1; k <= 3; ++k) {
        const int v = mg->iRandomEggVals[3 * g + k];
        called.insert(v);
        mine += mg->bBingoNums[v];
      }
      EXPECT_EQ(mine, 1) << "group " << g;
    }
    EXPECT_EQ(called.size(), 75u);
    EXPECT_EQ(*called.begin(), 1);
    EXPECT_EQ(*called.rbegin(), 75);
    EXPECT_EQ(mg->iCurEggIndex, 1);
    for (DUDE* d : mg->pDude)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
          const SQUARE* s = d->pSquare[r][c];
          if (r == 2 && c == 2) {
            EXPECT_EQ(d->bingoVals[r][c], -1);
            EXPECT_FALSE(s->GetRender());
            continue;
          }
          const int v = mg->iMainBingoVals[r][c];
          EXPECT_EQ(d->bingoVals[r][c], v);
          EXPECT_EQ(s->iVal, v);
          ASSERT_NE(s->RightDigit(), nullptr);
          EXPECT_EQ(s->rVal, v % 10);
          EXPECT_EQ(s->LeftDigit() != nullptr, v > 9);
          if (v > 9) { EXPECT_EQ(s->lVal, v / 10); }
        }
  }
  EXPECT_EQ(mg->SetPlace(40), 0);
  EXPECT_EQ(mg->SetPlace(40), 1);
  EXPECT_EQ(mg->SetPlace(40), 2);
  EXPECT_EQ(mg->SetPlace(40), 3);
}

// The card that uses the digit 1 most, sixteen times on each of the four
// cards: every square still shows its whole number.
TEST_F(MG22Test, TheFullestCardStillShowsEveryDigit) {
  Begin(MINIGAME22, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  const int card[kSide][kSide] = {
      {1, 16, 31, 46, 61}, {10, 17, 33, 47, 62}, {11, 18, 35, 48, 63}, {12, 19, 41, 49, 64}, {13, 21, 42, 51, 71}};
  mg->ResetAll();
  for (int v = 0; v < kNumbers; ++v) mg->bBingoNums[v] = 0;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      mg->iMainBingoVals[r][c] = card[r][c];
      mg->bBingoNums[card[r][c]] = 1;
    }
  mg->DealCards();
  int ones = 0;
  for (DUDE* d : mg->pDude)
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        if (r == 2 && c == 2) continue;
        const SQUARE* s = d->pSquare[r][c];
        SCOPED_TRACE(s->iVal);
        ASSERT_NE(s->RightDigit(), nullptr);
        EXPECT_EQ(s->LeftDigit() != nullptr, s->iVal > 9);
        ones += (s->iVal % 10 == 1) + (s->iVal > 9 && s->iVal / 10 == 1);
      }
  EXPECT_EQ(ones, 4 * 16);
}

// The reveal snakes from each player's corner, row by row, skipping the
// free centre, and ends in the opposite corner; a square that has lost its
// digit does not stop it. About 2.4 s of introduction come first; the
// first egg rolls in on the first frame of calling and the next ones every
// 1.75 s.
TEST_F(MG22Test, TheRevealSnakesFromEachCornerAndTheCallsComeEvery175Seconds) {
  Begin(MINIGAME22, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  std::vector<std::pair<int, int>> order[kPlayers];
  std::vector<int> spawns;
  int revealAt = -1, callingAt = -1;
  int prevFree = 0;
  PlayToDone(12.0f, [&](int f) {
    if (f == 0) {
      SQUARE* s = mg->pDude[0]->pSquare[1][3];
      s->rRow = s->rCol = -1;  // its right digit lost
    }
    if (revealAt < 0 && mg->bVisible) revealAt = f;
    if (callingAt < 0 && mg->bResetFinished && mg->bVisible) callingAt = f;
    for (int p = 0; p < kPlayers; ++p)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
          if (mg->pDude[p]->pCursor->bScaleDown[r][c] &&
              std::find(order[p].begin(), order[p].end(), std::make_pair(r, c)) == order[p].end())
            order[p].push_back({r, c});
    int shown = 0;
    for (EGG* e : mg->pEgg) shown += e->GetRender() != 0;
    if (shown > prevFree) spawns.push_back(f);
    prevFree = shown;
  });
  EXPECT_NEAR(revealAt / 60.0f, 2.4f, 0.15f);
  ASSERT_GT(callingAt, revealAt);
  // The snakes, by player: the starting corner's row first, turning at each end.
  for (int p = 0; p < kPlayers; ++p) {
    SCOPED_TRACE(p);
    std::vector<std::pair<int, int>> want;
    for (int i = 0; i < kSide; ++i) {
      const int r = p < 2 ? i : kSide - 1 - i;
      for (int j = 0; j < kSide; ++j) {
        const int leftToRight = ((p % 2 == 0) == (i % 2 == 0));
        const int c = leftToRight ? j : kSide - 1 - j;
        if (r == 2 && c == 2) continue;
        want.push_back({r, c});
      }
    }
    EXPECT_EQ(order[p], want);
  }
  ASSERT_GE(spawns.size(), 3u);
  EXPECT_LE(spawns[0] - callingAt, 1) << "the first egg on the first frame of calling";
  for (size_t k = 1; k < spawns.size(); ++k) EXPECT_NEAR(spawns[k] - spawns[k - 1], 105, 1) << k;
}

// The first to mark a called number scores 25, then 20, 15 and 10; a square
// is marked once; a number not called gives an X and no points; the free
// centre takes an X nobody sees and scores nothing.
TEST_F(MG22Test, MarksScore25_20_15_10InTheirOrderAndAnUncalledOneGetsAnX) {
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  Hush(mg);
  const int v = mg->iMainBingoVals[0][1];
  const int order[kPlayers] = {2, 0, 3, 1}, pays[kPlayers] = {25, 20, 15, 10};
  for (int k = 0; k < kPlayers; ++k) {
    const int p = order[k];
    DUDE* d = mg->pDude[p];
    CallFor(d, v, 1.0f);
    const int before = mg->GetScore(p);
    EXPECT_EQ(d->pSquare[0][1]->SetMarker(), v);
    EXPECT_EQ(mg->GetScore(p) - before, pays[k]) << "player " << p;
    EXPECT_EQ(d->bingoVals[0][1], -1);
    d->pSquare[0][1]->SetMarker();
    EXPECT_EQ(mg->GetScore(p) - before, pays[k]) << "marked once";
  }
  DUDE* d = mg->pDude[0];
  SQUARE* s = d->pSquare[3][3];
  const int before = mg->GetScore(0);
  s->SetMarker();
  EXPECT_TRUE(s->bXmarked);
  EXPECT_EQ(d->bingoVals[3][3], mg->iMainBingoVals[3][3]) << "an X keeps the number";
  SQUARE* centre = d->pSquare[2][2];
  centre->SetMarker();
  EXPECT_TRUE(centre->bXmarked);
  Frames(30);
  EXPECT_EQ(mg->GetScore(0), before);
}

// Marking through the cursor: a called number gets the marker and cancels
// the numbers called before it that the player skipped (X's on the card,
// off-card numbers simply no longer called); later calls stand. Pressing
// again on a pressed square only hops; an uncalled number gets an X and
// cancels nothing; the centre hops and scores nothing.
TEST_F(MG22Test, MarkingACalledNumberCancelsTheEarlierSkippedCallsOnly) {
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  Hush(mg);
  DUDE* d = mg->pDude[0];
  CURSOR* c = d->pCursor;
  const int early = mg->iMainBingoVals[4][0], skipped = mg->iMainBingoVals[0][4], marked = mg->iMainBingoVals[1][1],
            later = mg->iMainBingoVals[3][4];
  const int offCard = 15;
  CallFor(d, skipped, 1.0f);
  CallFor(d, offCard, 2.0f);
  CallFor(d, marked, 3.0f);
  CallFor(d, later, 4.0f);
  // An uncalled number first: an X, and nothing cancelled.
  PutCursor(c, 4, 0);
  PressA(0);
  EXPECT_TRUE(d->pSquare[4][0]->bXmarked) << early;
  EXPECT_EQ(d->ValidValues[skipped], 1);
  EXPECT_EQ(mg->GetScore(0), 0);
  Frames(20);
  PutCursor(c, 1, 1);
  PressA(0);
  EXPECT_TRUE(d->pSquare[1][1]->bBmarked);
  EXPECT_EQ(mg->GetScore(0), 25);
  EXPECT_TRUE(d->pSquare[0][4]->bXmarked) << "the skipped call is X'd";
  EXPECT_EQ(d->ValidValues[skipped], 0);
  EXPECT_EQ(d->ValidValues[offCard], 0) << "off the card: no longer called";
  EXPECT_EQ(d->ValidValues[later], 1) << "a later call stands";
  EXPECT_FALSE(d->pSquare[3][4]->bXmarked);
  Frames(20);
  // Again on the same square: only the hop.
  const int before = mg->GetScore(0);
  PressA(0);
  EXPECT_TRUE(c->bActionMoving || c->sineCounter > 0.0f);
  EXPECT_EQ(mg->GetScore(0), before);
  Frames(20);
  PutCursor(c, 2, 2);
  PressA(0);
  EXPECT_TRUE(d->pSquare[2][2]->bXmarked);
  EXPECT_EQ(mg->GetScore(0), before);
  EXPECT_EQ(d->ValidValues[later], 1);
}

// The first complete line found, scanning the squares in reading order and
// testing at each its row, its column, the diagonal and the other diagonal;
// the centre is always free; X's never complete a line.
TEST_F(MG22Test, TheBingoLineIsTheFirstFoundInReadingOrder) {
  Begin(MINIGAME22, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    const char* rows[kSide];  // '#' marked, '.' not
    int found, kind, which;
  } cases[] = {
      {{".....", "#####", ".....", ".....", "....."}, 1, 0, 1},
      {{"...#.", "...#.", "...#.", "...#.", "...#."}, 1, 1, 3},
      {{"#....", ".#...", ".....", "...#.", "....#"}, 1, 2, 0},
      {{"....#", "...#.", ".....", ".#...", "#...."}, 1, 3, 0},
      {{"..#..", "..#..", ".....", "..#..", "..#.."}, 1, 1, 2},
      {{".....", ".....", "##.##", ".....", "....."}, 1, 0, 2},
      {{"#....", "#....", "#....", "#####", "#...."}, 1, 1, 0},
      {{"#....", ".#...", ".....", "...#.", "#####"}, 1, 2, 0},
      {{"#####", "#....", "#....", "#....", "#...."}, 1, 0, 0},
      {{"####.", "#....", ".....", "#....", "#...#"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2] << "/" << c.rows[3] << "/"
                                    << c.rows[4]);
    for (int r = 0; r < kSide; ++r)
      for (int k = 0; k < kSide; ++k) d->bingoVals[r][k] = c.rows[r][k] == '#' || (r == 2 && k == 2) ? -1 : 10 + r;
    int kind = -1, which = -1;
    EXPECT_EQ(d->FindLine(&kind, &which), c.found);
    if (!c.found) continue;
    EXPECT_EQ(kind, c.kind);
    if (c.kind < 2) { EXPECT_EQ(which, c.which); }
  }
}

// A completed row pays 100 on top of its marks; the letters fly onto it.
// Two players completing lines on one frame: the lower index has the bingo.
// While the cards are cleared and the letters go home, the finished reveal
// must not let anyone mark the emptied squares.
TEST_F(MG22Test, ABingoPays100AndTheLowerIndexWinsATie) {
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  Hush(mg);
  for (int p : {3, 1}) {
    DUDE* d = mg->pDude[p];
    for (int c = 0; c < kSide; ++c) {
      CallFor(d, mg->iMainBingoVals[0][c], 1.0f + c);
      d->pSquare[0][c]->SetMarker();
    }
  }
  const int s1 = mg->GetScore(1), s3 = mg->GetScore(3);
  EXPECT_EQ(s1, 25 + 25 + 25 + 25 + 25 - 5 * 5) << "second on each number: 20 each";
  Frame();
  EXPECT_EQ(mg->iBingoed, 1);
  EXPECT_EQ(mg->iBingoCounter, 1);
  EXPECT_EQ(mg->GetScore(1) - s1, 100);
  EXPECT_EQ(mg->GetScore(3), s3);
  DUDE* w = mg->pDude[1];
  for (int k = 0; k < kSide; ++k) {
    EXPECT_FLOAT_EQ(w->vBingoTargetPos[k].x, w->pSquare[0][k]->vPosition.x) << k;
    EXPECT_FLOAT_EQ(w->vBingoTargetPos[k].y, w->pSquare[0][k]->vPosition.y) << k;
  }
  // The deal ends: letters land, cards clear, the letters come home, and new
  // cards come with their own reveal before anyone can mark again.
  int pressed = 0, sawReturn = 0;
  for (int f = 0; f < 600 && mg->iBingoed >= 0; ++f) {
    if (mg->bWipe && mg->bLettersTranslated) {
      sawReturn = 1;
      EXPECT_FALSE(mg->bResetFinished) << "no marks on the cleared cards";
      if (!pressed++) {
        CURSOR* c = mg->pDude[2]->pCursor;
        CallFor(mg->pDude[2], mg->iMainBingoVals[3][3], 5.0f);
        PutCursor(c, 3, 3);
        Hold(2, PadState(PAD_BUTTON_A));
      }
    }
    Frame();
    Hold(2, PadState(0));
  }
  EXPECT_TRUE(sawReturn);
  EXPECT_EQ(mg->iBingoed, -1);
  EXPECT_FALSE(mg->pDude[2]->pSquare[3][3]->bBmarked);
  EXPECT_EQ(mg->GetScore(2), 0);
}

// Blocked: every row, every column and both diagonals hold an X (the free
// centre's X counts for its row and column, not for the diagonals).
TEST_F(MG22Test, ACardIsBlockedOnlyWhenAllTwelveLinesHoldAnX) {
  Begin(MINIGAME22, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  struct Case {
    const char* rows[kSide];
    int blocked;
  } cases[] = {
      {{"X....", "X....", "X....", "X....", "X...."}, 0},
      {{"X...X", ".X...", "..X..", "...X.", "....X"}, 1},
      {{"X....", ".X...", "..X..", "...X.", "....X"}, 0},
      {{"X.X.X", ".X...", "X....", "...X.", "....X"}, 1},
      {{"XXXXX", "X....", "X....", "X....", "X...."}, 1},
      {{"XXXX.", "X....", "X....", "X....", "....."}, 0},
      {{"X...X", ".X.X.", "..X..", ".X.X.", "X...X"}, 1},
      {{".X...", "X....", "..X..", "....X", "...X."}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2] << "/" << c.rows[3] << "/"
                                    << c.rows[4]);
    for (int r = 0; r < kSide; ++r)
      for (int k = 0; k < kSide; ++k) d->pSquare[r][k]->bXmarked = c.rows[r][k] == 'X';
    EXPECT_EQ(d->CheckDudeStuck(), c.blocked);
  }
}

// All four cards blocked: they are cleared and dealt again, nobody scores,
// no bingo is counted.
TEST_F(MG22Test, FourBlockedCardsAreDealtAgainWithoutAWinner) {
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  const int scores[4] = {mg->GetScore(0), mg->GetScore(1), mg->GetScore(2), mg->GetScore(3)};
  for (DUDE* d : mg->pDude)
    for (int k = 0; k < kSide; ++k) {
      d->pSquare[k][k]->bXmarked = 1;
      d->pSquare[kSide - 1 - k][k]->bXmarked = 1;
    }
  mg->pDude[0]->pSquare[2][0]->bXmarked = 1;
  for (DUDE* d : mg->pDude) d->pSquare[2][0]->bXmarked = d->pSquare[0][2]->bXmarked = 1;
  int old[kSide][kSide];
  std::copy(&mg->iMainBingoVals[0][0], &mg->iMainBingoVals[0][0] + 25, &old[0][0]);
  Frame();
  EXPECT_TRUE(mg->bDudeReset);
  int frames = 0;
  while (mg->bDudeReset && frames < 300) {
    Frame();
    ++frames;
  }
  EXPECT_FALSE(mg->bDudeReset);
  EXPECT_NEAR(frames / 60.0f, 25 * 0.05f, 0.1f) << "square by square";
  EXPECT_FALSE(std::equal(&old[0][0], &old[0][0] + 25, &mg->iMainBingoVals[0][0])) << "new numbers";
  for (DUDE* d : mg->pDude)
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) EXPECT_FALSE(d->pSquare[r][c]->bXmarked);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(mg->GetScore(p), scores[p]);
  EXPECT_EQ(mg->iBingoCounter, 0);
  EXPECT_EQ(mg->iBingoed, -1);
}

// The stick steps the cursor one square, 2.75 across or 1.8 up or down, in
// 0.15 s; a slanted stick steps diagonally; at an edge the stick does nothing
// on that axis; no step begins while one runs or a hop runs.
TEST_F(MG22Test, TheCursorStepsASquareAtATimeAndStopsAtTheEdges) {
  struct Case {
    int row, col, x, y;
    int toRow, toCol;
  } cases[] = {{2, 2, 120, 0, 2, 3}, {2, 2, -120, 0, 2, 1}, {2, 2, 0, 120, 1, 2}, {2, 2, 0, -120, 3, 2},
               {2, 2, 120, -120, 3, 3}, {0, 4, 120, 120, 0, 4}, {1, 4, 120, 120, 0, 4}, {4, 0, -120, -120, 4, 0},
               {4, 1, -120, -120, 4, 0}};
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  Hush(mg);
  CURSOR* c = mg->pDude[0]->pCursor;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.row << "," << k.col << " stick " << k.x << "," << k.y);
    PutCursor(c, k.row, k.col);
    const JUX::VECTOR3 from = c->vPosition;
    Hold(0, PadState(0, k.x, k.y));
    Frame();
    Hold(0, PadState(0));
    EXPECT_EQ(c->iRow, k.toRow);
    EXPECT_EQ(c->iCol, k.toCol);
    Frames(10);
    EXPECT_FALSE(c->bMoving) << "done in 0.15 s";
    EXPECT_NEAR(c->vPosition.x - from.x, 2.75f * (k.toCol - k.col), 1e-3f);
    EXPECT_NEAR(c->vPosition.y - from.y, -1.8f * (k.toRow - k.row), 1e-3f);
  }
  // Held right through a step and a hop: one step per 0.15 s at most, none
  // while hopping.
  PutCursor(c, 2, 0);
  Hold(0, PadState(0, 120, 0));
  Frame();
  EXPECT_EQ(c->iCol, 1);
  Frames(5);
  EXPECT_EQ(c->iCol, 1) << "not while a step runs";
  Hold(0, PadState(0));
  Frames(6);
  c->bActionMoving = 1;
  c->sineCounter = 0.5f;
  Hold(0, PadState(0, 120, 0));
  Frames(3);
  EXPECT_EQ(c->iCol, 1) << "not while hopping";
  Hold(0, PadState(0));
}

// The computer: its target is the first egg in play, in index order, whose
// number is unmarked on its card (an X'd square still counts; an egg above
// y = 15 is not yet in play); it steps towards it, straight or slanted,
// once per wait of 2 to 3 s, and presses on arriving.
TEST_F(MG22Test, TheComputerGoesForTheFirstEggInPlayOnItsCardOneStepPerWait) {
  MINIGAME* mg = StartCalling(0);
  ASSERT_NE(mg, nullptr);
  Hush(mg);
  DUDE* d = mg->pDude[1];
  CURSOR* c = d->pCursor;
  for (EGG* e : mg->pEgg) e->SetRender(0);
  auto egg = [&](int i, int number, float y) {
    EGG* e = mg->pEgg[i];
    e->iValue = number;
    e->vPosition.y = y;
    e->SetRender(1);
  };
  const int marked = mg->iMainBingoVals[0][0], crossed = mg->iMainBingoVals[3][1], fresh = mg->iMainBingoVals[4][4],
            high = mg->iMainBingoVals[1][3];
  d->bingoVals[0][0] = -1;
  d->pSquare[3][1]->bXmarked = 1;
  egg(0, 15, 5.0f);       // never on a card
  egg(1, high, 15.5f);    // not yet in play
  egg(2, marked, 0.0f);   // its square is marked
  egg(3, crossed, -3.0f); // an X still counts
  egg(4, fresh, -6.0f);
  c->iSet = 0;
  PutCursor(c, 2, 2);
  c->bGo = 1;
  c->FillAIController();
  EXPECT_EQ(c->iSet, 1);
  EXPECT_EQ(c->iVal, crossed);
  EXPECT_EQ(c->targetRow, 3);
  EXPECT_EQ(c->targetCol, 1);
  EXPECT_FLOAT_EQ(c->vJoy.x, -1.0f);
  EXPECT_FLOAT_EQ(c->vJoy.y, -1.0f) << "slanted: down and left";
  EXPECT_FALSE(c->bGo);
  EXPECT_FALSE(c->bAction1);
  c->FillAIController();
  EXPECT_EQ(c->vJoy.Length(), 0.0f) << "one step per wait";
  PutCursor(c, 3, 1);
  c->FillAIController();
  EXPECT_TRUE(c->bAction1) << "on its target it presses";

  // Its pace on the card: steps 2 to 3 s apart while it walks.
  c->iSet = 0;
  c->bGo = 0;
  c->fDelayTimer = 2.5f;
  PutCursor(c, 0, 4);
  for (EGG* e : mg->pEgg) e->SetRender(0);
  egg(0, mg->iMainBingoVals[4][0], 0.0f);
  std::vector<int> steps;
  int row = c->iRow, col = c->iCol;
  for (int f = 0; f < 20 * 60 && (c->iRow != 4 || c->iCol != 0); ++f) {
    Frame();
    if (c->iRow != row || c->iCol != col) steps.push_back(f);
    row = c->iRow;
    col = c->iCol;
  }
  ASSERT_EQ(steps.size(), 4u) << "four slanted steps from [0][4] to [4][0]";
  for (size_t k = 1; k < steps.size(); ++k) {
    EXPECT_GE(steps[k] - steps[k - 1], 2 * 60 - 1);
    EXPECT_LE(steps[k] - steps[k - 1], 3 * 60 + 1);
  }
}

// A seasick computer loses about half the steps it means to take: its stick
// is zeroed on the frame its wait runs out; a well one loses none.
TEST_F(MG22Test, ASeasickComputerLosesAboutHalfItsSteps) {
  Begin(MINIGAME22, 0);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  gi->DudeSeasick[1] = 1;
  int wanted[2] = {}, taken[2] = {};
  struct Before {
    int wants, row, col;
    float wait;
  } before[2] = {};
  auto look = [&](int k) {
    CURSOR* c = mg->pDude[k]->pCursor;
    before[k] = {c->iSet && (c->iRow != c->targetRow || c->iCol != c->targetCol) && !c->bMoving &&
                     c->sineCounter == 0.0f && mg->bWipe && mg->bAllScaled && mg->bResetFinished && mg->iBingoed < 0,
                 c->iRow, c->iCol, c->fDelayTimer};
  };
  look(0);
  look(1);
  PlayToDone(400.0f, [&](int) {
    for (int k = 0; k < 2; ++k) {
      CURSOR* c = mg->pDude[k]->pCursor;
      // The wait ran out on the last frame (it was drawn again, so it grew)
      // while the cursor wanted to go somewhere: did it step?
      if (before[k].wants && c->fDelayTimer > before[k].wait) {
        ++wanted[k];
        taken[k] += c->iRow != before[k].row || c->iCol != before[k].col;
      }
      look(k);
    }
  });
  gi->DudeSeasick[1] = 0;
  ASSERT_GT(wanted[0], 20);
  ASSERT_GT(wanted[1], 20);
  EXPECT_EQ(taken[0], wanted[0]) << "the well computer";
  const float share = static_cast<float>(taken[1]) / static_cast<float>(wanted[1]);
  EXPECT_GT(share, 0.25f);
  EXPECT_LT(share, 0.75f);
  std::printf("mg22 seasick: %d of %d steps taken (well: %d of %d)\n", taken[1], wanted[1], taken[0], wanted[0]);
}

// The eggs: one in play only below y = 15, about a quarter second after it
// enters; with all fourteen in play no egg is sent and the next try is 1.75 s
// later; after the 75th call the calls go on from a random point; an egg
// called takes the pulse from the one before; eggs at rest stay in play and
// leave only pushed below -18; two at one height part with the moving one
// above.
TEST_F(MG22Test, EggsComeInPlayPulseBumpAndRepeatTheOrderAfter75Calls) {
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  EGG* e = nullptr;
  for (EGG* x : mg->pEgg)
    if (!x->GetRender()) {
      e = x;
      break;
    }
  ASSERT_NE(e, nullptr);
  e->Spawn();
  int frames = 0;
  while (!e->IsValid() && frames < 60) {
    e->Move(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 0.25f, 2 * kDt);
  EXPECT_LT(e->vPosition.y, 15.0f);

  // All fourteen in play: nothing is sent, and the next try is 1.75 s on.
  for (EGG* x : mg->pEgg) {
    x->SetRender(1);
    x->vPosition.y = 0.0f;
    x->fSpeed = 0.0f;
    x->bPlaySound = 1;  // fourteen calls at once are more voices than there are
  }
  mg->fEggSpawnTimer = 0.5f * kDt;
  const int next = mg->iCurEggIndex;
  Frame();
  EXPECT_EQ(mg->iCurEggIndex, next);
  EXPECT_NEAR(mg->fEggSpawnTimer, 1.75f - 0.5f * kDt, 1e-4f);
  Frames(120);
  for (EGG* x : mg->pEgg) EXPECT_TRUE(x->IsValid()) << "at rest, still in play";

  // Two eggs at one height: the one that moves ends above.
  EGG* a = mg->pEgg[0];
  EGG* b = mg->pEgg[1];
  for (EGG* x : mg->pEgg) x->SetRender(x == a || x == b);
  a->vPosition.y = b->vPosition.y = -2.0f;
  a->fSpeed = 4.0f;
  b->fSpeed = 0.0f;
  a->Bump();
  EXPECT_NEAR(a->vPosition.y, -2.0f + 1.15f, 1e-4f);
  EXPECT_NEAR(b->vPosition.y, -2.0f - 1.15f, 1e-4f);
  EXPECT_NEAR(a->fSpeed, 2.0f, 1e-4f) << "half its speed kept";
  EXPECT_NEAR(b->fSpeed, 3.0f, 1e-4f) << "three quarters of it given";
  // Pushed below -18, an egg leaves.
  a->vPosition.y = -16.5f;
  b->vPosition.y = -17.9f;
  a->fSpeed = 2.0f;
  a->Move(kDt);
  b->Move(kDt);
  EXPECT_FALSE(b->GetRender());
  EXPECT_FALSE(b->IsValid());

  // The pulse passes to the newest egg.
  mg->fEggSpawnTimer = 1e6f;
  for (EGG* x : mg->pEgg) x->SetRender(0);
  a->Spawn();
  a->Move(kDt);
  EXPECT_TRUE(a->bScalePulse);
  for (int f = 0; f < 10; ++f) a->Move(kDt);
  b->Spawn();
  b->Move(kDt);
  EXPECT_TRUE(b->bScalePulse);
  EXPECT_FALSE(a->bScalePulse) << "the older egg gives up the pulse";

  // The order runs out: 1 to 75 once each, then repeats from a random point.
  mg->iCurEggIndex = 1;
  std::set<int> seen;
  for (int k = 0; k < 75; ++k) seen.insert(mg->NextCall());
  EXPECT_EQ(seen.size(), 75u);
  for (int k = 0; k < 20; ++k) {
    const int v = mg->NextCall();
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 75);
  }
  EXPECT_GT(mg->iCurEggIndex, 1);
}

// The leaves: a leaf and its shadow go together; a leaf whose shadow could
// not be had kills nothing else when it dies; once a leaf has come low the
// kind shifts colour for good.
TEST_F(MG22Test, ALeafTakesOnlyItsOwnShadowWithIt) {
  MINIGAME* mg = StartCalling();
  ASSERT_NE(mg, nullptr);
  CLP_MANAGER* m = mg->pParticles[0];
  ASSERT_NE(m, nullptr);
  CLP_PARTICLE* leaf = m->Spawn(ParTypes[LEAF], JUX::VECTOR3(20, 20, 30), 1);
  CLP_PARTICLE* shadow = m->Spawn(ParTypes[LEAF_SHADOW], JUX::VECTOR3(20, 20, 30), 1);
  ASSERT_TRUE(leaf && shadow);
  leaf->iFlags[1] = shadow->iFlags[1] = 1000;
  Callback_LEAF_CONTROL(leaf, kDt);
  EXPECT_FLOAT_EQ(shadow->vPosition.z, 0.25f) << "the shadow lies on the ground under it";
  EXPECT_FLOAT_EQ(shadow->vPosition.x, leaf->vPosition.x);
  leaf->fAlpha = 0.05f;
  Callback_LEAF_CONTROL(leaf, kDt);
  EXPECT_TRUE(leaf->bKilled);
  EXPECT_TRUE(shadow->bKilled);

  CLP_PARTICLE* lonely = m->Spawn(ParTypes[LEAF], JUX::VECTOR3(20, 20, 30), 1);
  CLP_PARTICLE* other = m->Spawn(ParTypes[LEAF_SHADOW], JUX::VECTOR3(-20, 20, 30), 1);
  ASSERT_TRUE(lonely && other);
  lonely->iFlags[1] = 0;
  other->iFlags[1] = 2000;
  lonely->fAlpha = 0.05f;
  Callback_LEAF_CONTROL(lonely, kDt);
  EXPECT_TRUE(lonely->bKilled);
  EXPECT_FALSE(other->bKilled) << "not its shadow";

  ParTypes[LEAF].bColorShift = 0;
  CLP_PARTICLE* low = m->Spawn(ParTypes[LEAF], JUX::VECTOR3(20, 20, 5), 1);
  ASSERT_NE(low, nullptr);
  low->vPosition = JUX::VECTOR3(20, 20, 5);
  low->fAlpha = 1.0f;
  Callback_LEAF_CONTROL(low, kDt);
  EXPECT_TRUE(ParTypes[LEAF].bColorShift);
  Frames(120);
  EXPECT_TRUE(ParTypes[LEAF].bColorShift) << "stays on";
}

// The butterfly never shows outside the square from -25 to 25.
TEST_F(MG22Test, TheButterflyStaysInsideItsSquare) {
  Begin(MINIGAME22, 0xF);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  BUTTERFLY* b = mg->pButterfly;
  float most = 0.0f;
  for (int f = 0; f < 60 * 120; ++f) {
    b->Move(kDt);
    const JUX::VECTOR3 at = b->Transform.GetTranslation();
    most = std::fmax(most, std::fmax(std::fabs(at.x), std::fabs(at.y)));
  }
  EXPECT_LT(most, 25.0f);
  EXPECT_GT(most, 5.0f) << "it does fly about";
}

// A person on the pad script: the stick walks the cursor to the oldest
// called number on the card, A marks it; the idle pad beside it scores
// nothing.
TEST_F(MG22Test, APersonWalksToTheCalledNumbersAndMarksThemToOutscoreAnIdlePad) {
  Begin(MINIGAME22, 0x3);
  MINIGAME* mg = Game();
  ASSERT_NE(mg, nullptr);
  DUDE* d = mg->pDude[0];
  int marks = 0;
  const testsupport::MinigameOutcome o = PlayToDone(520, [&](int f) {
    CURSOR* c = d->pCursor;
    int best = -1, br = 0, bc = 0;
    for (int r = 0; r < kSide; ++r)
      for (int k = 0; k < kSide; ++k) {
        const int v = d->bingoVals[r][k];
        if (v <= 0 || !d->ValidValues[v] || d->pSquare[r][k]->bXmarked) continue;
        if (best < 0 || d->ValidTimeStamps[v] < d->ValidTimeStamps[best]) best = v, br = r, bc = k;
      }
    u16 buttons = 0;
    int x = 0, y = 0;
    if (best > 0 && !c->bMoving) {
      if (c->iRow == br && c->iCol == bc) {
        if (c->sineCounter == 0.0f && f % 3 == 0) {
          buttons = PAD_BUTTON_A;
          ++marks;
        }
      } else {
        x = bc > c->iCol ? 120 : (bc < c->iCol ? -120 : 0);
        y = br > c->iRow ? -120 : (br < c->iRow ? 120 : 0);
      }
    }
    Hold(0, PadState(buttons, x, y));
  });
  ASSERT_TRUE(o.done);
  EXPECT_GT(marks, 10);
  EXPECT_GT(o.scores[0], o.scores[1]);
  EXPECT_EQ(o.scores[1], 0) << "pad 1 stayed idle";
  std::printf("mg22 person: score %d (idle pad %d)\n", o.scores[0], o.scores[1]);
}

}  // namespace
