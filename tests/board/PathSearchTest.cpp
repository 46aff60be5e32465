// The computer's path search on deck 0's hall cleared of its icons: each case
// puts on the few squares and pieces that decide the best path by hand.
#include "CommonLib/CL_DataNPC.h"
#include "tests/board/BoardFixture.h"

namespace {

constexpr BOARDCOORDS kAt = {7, 10};  // open floor, the middle of the hall

// Each test gets a fresh board with player 0 on kAt, adds what should sway the search, then calls
// Dest and reads the rest of the result from the board.
class PathSearchTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    b = MakeBoard(0);
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* s = b->BoardSquare[r][c];
        // Doors and null squares stay as the layout made them; everything else is emptied, so that
        // only what a test puts down can tell one path from another.
        if (s->GetType() != BOARDSQUARETYPE_DOOR && s->GetType() != BOARDSQUARETYPE_NULL)
          s->SetType(BOARDSQUARETYPE_EMPTY, -1);
      }
    // A row of -1 takes a piece off the board. This has to run before Walker, or it would remove
    // player 0 again.
    for (int slot = 0; slot < 6; ++slot) b->CurDudeCoords[slot] = {-1, -1};
    for (int slot = 0; slot < 6; ++slot) b->LastDudeWhoTaggedMe[slot] = -1;
    Walker(0, kAt);
  }
  // The search starts from the cursor, so the piece and the cursor are moved together.
  void Walker(int slot, BOARDCOORDS at) {
    b->CurDudeNum = slot;
    b->CurDudeCoords[slot] = at;
    b->CurCursorCoords = at;
  }
  void Put(BOARDCOORDS s, BOARDSQUARETYPE t) { b->Square(s)->SetType(t, -1); }
  // The result lives in the board and the next search overwrites it, so its other fields must be
  // checked before Dest is called again.
  BOARDCOORDS Dest(int slot, int moves) {
    b->GetBoardPlayerAiResult(slot, moves);
    return b->BoardPlayerAiResult.bcDest;
  }
  BOARDMANAGER* b = nullptr;
};

void ExpectAt(BOARDCOORDS got, BOARDCOORDS want, const char* what) {
  EXPECT_EQ(got.Row, want.Row) << what;
  EXPECT_EQ(got.Col, want.Col) << what;
}

TEST_F(PathSearchTest, EqualScoresGoToTheFirstPathFound) {
  // One move: the four neighbours score alike and north is searched first.
  ExpectAt(Dest(0, 1), {6, 10}, "north first");
  // One result for each of the four open neighbours.
  EXPECT_EQ(b->intAiResults, 4);
  EXPECT_EQ(b->BoardPlayerAiResult.NumMoves, 1);
  EXPECT_EQ(b->BoardPlayerAiResult.CurSqCount, 0);
  ExpectAt(b->BoardPlayerAiResult.bcSquares[0], kAt, "the path starts on the cursor");
}

TEST_F(PathSearchTest, TheBestPathAndTheWorstForAHypnotisedPlayer) {
  Put({7, 12}, BOARDSQUARETYPE_FAVOR0);
  Put({7, 8}, BOARDSQUARETYPE_QUICKSAND);
  ExpectAt(Dest(0, 2), {7, 12}, "the favour");
  EXPECT_GT(b->BoardPlayerAiResult.Value, 250);
  ExpectAt(b->BoardPlayerAiResult.bcSquares[1], {7, 11}, "by the straight way");
  // The board is unchanged; this flag alone turns the choice from the highest score to the lowest.
  gi_->DudeHypnotizer[0] = 1;
  ExpectAt(Dest(0, 2), {7, 8}, "the quicksand");
  EXPECT_LT(b->BoardPlayerAiResult.Value, -900000);
}

TEST_F(PathSearchTest, APoorerPlayerIsAvoidedAndTheCurseSeeksTheNearest) {
  gi_->DudeInventory[0]->SetNumCredits(300);
  gi_->DudeInventory[1]->SetNumCredits(0);
  // North is the square that wins a tie, so the piece would go there if the poorer player cost
  // nothing.
  b->CurDudeCoords[1] = {6, 10};
  EXPECT_FALSE(Board_SameSquare(Dest(0, 1), {6, 10})) << "walking into a poorer player costs a duel";
  b->CurDudeCoords[1] = {-1, -1};
  // Player 2 is six columns to the east and player 3 eight to the west, so three moves east end on
  // column 13.
  b->CurDudeCoords[2] = {7, 16};
  b->CurDudeCoords[3] = {7, 2};
  gi_->CurCurseOwner = 0;
  const BOARDCOORDS d = Dest(0, 3);
  EXPECT_EQ(d.Row, 7);
  EXPECT_EQ(d.Col, 13) << "three squares toward the nearer player";
}

TEST_F(PathSearchTest, APortholeCollectorWalksOnOverItsPorthole) {
  // The character must be set before Board_SlotCharacter is asked for the slot's row in the data
  // table.
  gi_->CharIx[4] = static_cast<CHARIX>(8);
  const int ch = Board_SlotCharacter(4);
  const NPCBEHAVIOR was = Data_GetNPC_Behavior(ch);
  Data_SetNPC_Behavior(ch, NPCBEHAVIOR_PORTHOLES);
  Walker(4, kAt);
  Put({7, 11}, BOARDSQUARETYPE_PORTHOLE);
  b->GetBoardPlayerAiResult(4, 3);
  const BOARDPLAYERAIRESULT& r = b->BoardPlayerAiResult;
  bool over = false;
  // Square 0 is the start and the last square is left out, so stopping on the porthole would not
  // count: with three moves only squares 1 and 2 are looked at.
  for (int i = 1; i < r.NumMoves; ++i) over = over || Board_SameSquare(r.bcSquares[i], {7, 11});
  EXPECT_TRUE(over) << "the best path crosses the porthole and goes on";
  EXPECT_EQ(r.NumMoves, 3);
  // The behaviour table is shared with other tests. The checks above do not return early on
  // failure, so this line is reached.
  Data_SetNPC_Behavior(ch, was);
}

TEST_F(PathSearchTest, TheResultTableAndThePathsStayBounded) {
  // Nine moves with credit squares all round give far more paths than the
  // table holds, and longer ones than a path can record.
  for (int c = 3; c < 18; ++c) Put({7, c}, BOARDSQUARETYPE_CREDIT);
  b->GetBoardPlayerAiResult(0, 30);
  EXPECT_EQ(b->intAiResults, BOARD_AIMAXRESULTS);
  // Strictly less, because the start takes up square 0 of the path.
  EXPECT_LT(b->BoardPlayerAiResult.NumMoves, BOARD_AIPATHSQUARES);
  EXPECT_EQ(b->NumAIResultsHW, BOARD_AIMAXRESULTS);
  // Run straight after the full search, this also shows that the old best path does not linger.
  b->GetBoardPlayerAiResult(0, 0);
  EXPECT_EQ(b->BoardPlayerAiResult.NumMoves, 0) << "no move, no path";
}

}  // namespace
