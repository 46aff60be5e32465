// Whole board games of four computer players, headless: the tour, then turn
// after turn through the roll, the path search, the walk, the pick-ups and
// the dangers to the end of the turn.
#include "tests/board/BoardPlay.h"

namespace boardtest {
namespace {

class WholeGameTest : public BoardPlayTest {
 protected:
  // The books balance after every turn: credits within the inventory's
  // range, each colour's count that of the slots holding it, and no door
  // favour held by two players.
  void CheckBooks(const TurnRecord& t) {
    for (int p = 0; p < 4; ++p) {
      EXPECT_GE(t.Credits[p], 0);
      EXPECT_LE(t.Credits[p], 9999);
      const CL_DUDEINVENTORY* inv = gi_->DudeInventory[p];
      for (int c = 0; c < 3; ++c) {
        int held = 0;
        for (int s = 0; s < DUDEINVENTORY_NUMSLOTS; ++s) held += inv->GetTrinketColor(s) == c;
        EXPECT_EQ(t.Favors[p][c], held) << "player " << p << " colour " << c;
      }
    }
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        const BOARDSQUARE* sq = board_->BoardSquare[r][c];
        if (sq->GetType() != BOARDSQUARETYPE_DOOR || sq->GetDoorTrinketID() < 0) continue;
        int holders = 0;
        for (int p = 0; p < 4; ++p) holders += gi_->DudeInventory[p]->GetTrinketColor(sq->GetDoorTrinketID()) >= 0;
        EXPECT_LE(holders, 1) << "door favour " << sq->GetDoorTrinketID();
      }
    // Every player stands on the board, never on a wall or off it.
    for (int p = 0; p < 4; ++p) {
      const BOARDCOORDS at = t.Squares[p];
      if (gi_->DudeEffect[p] == DUDEEFFECT_WHIRLPOOL) continue;
      EXPECT_TRUE(Board_IsOnBoard(at.Row, at.Col)) << "player " << p;
    }
  }

  std::vector<TurnRecord> PlayDeck(int deck, bool skipTour) {
    StartGame(deck);
    EXPECT_EQ(board_->CursorState, BOARDMANAGER::CURSORSTATE_TUTORIAL);
    if (skipTour) {
      for (int f = 0; f < 30; ++f) Frame();
      Press(0, PAD_BUTTON_A);
      for (int f = 0; f < 6; ++f) Frame();
      EXPECT_NE(board_->CursorState, BOARDMANAGER::CURSORSTATE_TUTORIAL) << "A on pad 0 skips the tour";
      EXPECT_TRUE(Board_SameSquare(board_->CurDudeCoords[0], board_->StartDudeCoords[0]));
    }
    return PlayTurns(20, [&](const TurnRecord& t) { CheckBooks(t); });
  }
};

class WholeGameDeckTest : public WholeGameTest, public ::testing::WithParamInterface<int> {};

// Odd decks skip the tour with A on pad 0, even decks watch it to its end.
TEST_P(WholeGameDeckTest, FourComputersPlayTwentyTurnsEachTheSameWayTwice) {
  const int deck = GetParam();
  const bool skip = deck % 2 == 1;
  const std::vector<TurnRecord> first = PlayDeck(deck, skip);
  if (gi_->WinnerIx < 0) {
    ASSERT_GE(first.size(), 80u);
  }
  // The players go somewhere: each leaves its start square at least once.
  for (int p = 0; p < 4; ++p) {
    bool left = false;
    for (const TurnRecord& t : first) left |= !Board_SameSquare(t.Squares[p], board_->StartDudeCoords[p]);
    EXPECT_TRUE(left) << "player " << p;
  }
  FreeBoard();
  ForgetTheRun();
  const std::vector<TurnRecord> second = PlayDeck(deck, skip);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "turn " << i;
}

INSTANTIATE_TEST_SUITE_P(EachDeck, WholeGameDeckTest, ::testing::Range(0, 5));

}  // namespace
}  // namespace boardtest
