// The board's queries on a small fixture: deck 0 cleared of its icons, with
// the pieces, dangers and doors each case needs put on by hand.
#include <set>
#include <string>

#include "tests/board/BoardFixture.h"

namespace {

// Asks a BOARDMANAGER about emptiness, occupancy, moves, distances, winners, doors, cameras and
// prompts, and checks the answers. SetUp leaves a bare deck with every piece off it; a case then
// writes squares, CurDudeCoords, CurDudeNum or the gi_ flags directly and puts its questions. The
// answers depend on that shared state, and several on whose turn CurDudeNum names, so the order of
// writes and questions within a case matters. Coordinates are row first, then column, and sides
// are bits: north 1, east 2, south 4, west 8.
constexpr BOARDCOORDS kAt = {7, 10};  // open floor, the middle of deck 0's hall

class BoardQueriesTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    b = MakeBoard(0);
    // Doors and null squares keep their type because the door cases use deck 0's own doors, such
    // as the one at {2, 5} and the five of colour 0.
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        BOARDSQUARE* s = b->BoardSquare[r][c];
        if (s->GetType() != BOARDSQUARETYPE_DOOR && s->GetType() != BOARDSQUARETYPE_NULL)
          s->SetType(BOARDSQUARETYPE_EMPTY, -1);
      }
    // Slots 0 to 3 are the players, 4 and 5 the visitors. {-1, -1} matches no square of the board,
    // so the occupancy queries find just the pieces a case puts down.
    for (int slot = 0; slot < 6; ++slot) b->CurDudeCoords[slot] = {-1, -1};
    b->CurDudeNum = 0;
  }
  // Writes the type straight onto the square without any search for a free one, so a case can also
  // change a ring square or one with a piece on it. The square must be on the board.
  void Put(BOARDCOORDS s, BOARDSQUARETYPE t) { b->Square(s)->SetType(t, -1); }
  BOARDMANAGER* b = nullptr;
};

// On a board of 16 by 24 the ring is rows 0 and 15 and columns 0 and 23. Each ring square is set
// to the empty type first, so the refusal comes from its position and not from what it holds.
TEST_F(BoardQueriesTest, TheOuterRingIsNeverEmpty) {
  for (BOARDCOORDS s : {BOARDCOORDS{0, 5}, BOARDCOORDS{15, 5}, BOARDCOORDS{7, 0}, BOARDCOORDS{7, 23}}) {
    Put(s, BOARDSQUARETYPE_EMPTY);
    EXPECT_FALSE(b->IsEmptySquare(s, 0)) << s.Row << "," << s.Col;
  }
  EXPECT_TRUE(b->IsEmptySquare({1, 3}, 0));  // '.' just inside the ring
  EXPECT_FALSE(b->IsEmptySquare({-1, 3}, 0));
  EXPECT_FALSE(b->IsEmptySquare({3, 40}, 0));
}

// The second argument of IsEmptySquare decides whether a square beside a danger still counts as
// empty: with 1 it does not, with 0 it does. The danger at {6, 11} touches kAt only diagonally,
// which is enough.
TEST_F(BoardQueriesTest, EmptinessAndTheDangersRoundASquare) {
  EXPECT_TRUE(b->IsEmptySquare(kAt, 1));
  EXPECT_TRUE(b->IsEmptySquareArea(kAt, 1));
  Put({6, 11}, BOARDSQUARETYPE_DANGER);
  EXPECT_TRUE(b->SquareIsCaution(kAt));
  EXPECT_FALSE(b->IsEmptySquare(kAt, 1));
  EXPECT_TRUE(b->IsEmptySquare(kAt, 0));
  EXPECT_FALSE(b->IsEmptySquareArea({7, 12}, 0)) << "the danger itself is in the area";
  EXPECT_FALSE(b->IsNoWallNearby(kAt));
  // The penguin is known by bcPenguin alone; the square under it still has the empty type and is
  // refused all the same.
  b->bcPenguin[3] = {8, 8};
  EXPECT_FALSE(b->IsEmptySquare({8, 8}, 0));
}

// SquareOccupiedBy and IsEmptySquare look past a piece in a whirlpool, while WhoIsOnSquare goes on
// reporting it. Swapping one query for the other would therefore change which squares are free.
TEST_F(BoardQueriesTest, APieceInAWhirlpoolLeavesItsSquareFree) {
  b->CurDudeCoords[1] = kAt;
  EXPECT_EQ(b->SquareOccupiedBy(kAt), 1);
  EXPECT_FALSE(b->IsEmptySquare(kAt, 0));
  gi_->DudeEffect[1] = DUDEEFFECT_WHIRLPOOL;
  EXPECT_EQ(b->SquareOccupiedBy(kAt), -1);
  EXPECT_TRUE(b->IsEmptySquare(kAt, 0));
  EXPECT_EQ(b->WhoIsOnSquare(kAt.Row, kAt.Col), 1);
  // A slot without a character does not count either.
  gi_->DudeEffect[1] = DUDEEFFECT_NONE;
  gi_->SetCharIx(1, CHARIX_NONE);
  EXPECT_EQ(b->SquareOccupiedBy(kAt), -1);
  b->CurDudeCoords[5] = {9, 9};
  EXPECT_EQ(b->NPCIsOnSquare(9, 9), 5);
  // Player 1 still has kAt as its coordinates here, yet the visitor query answers -1, since it
  // looks for visitors only.
  EXPECT_EQ(b->NPCIsOnSquare(kAt.Row, kAt.Col), -1);
  EXPECT_EQ(b->WhoIsOnSquare(-1, 3), -1);
}

// Passing over a square and having to stop on it are separate matters: credits, roll again,
// immunity, night vision and lettuce let the move go on. The table runs with player 0 to move and
// reuses one square, each type replacing the last.
TEST_F(BoardQueriesTest, WhatStopsAMove) {
  const struct {
    BOARDSQUARETYPE type;
    bool stops;
  } cases[] = {
      {BOARDSQUARETYPE_EMPTY, false},     {BOARDSQUARETYPE_CREDIT, false},       {BOARDSQUARETYPE_ROLLAGAIN, false},
      {BOARDSQUARETYPE_IMMUNE, false},    {BOARDSQUARETYPE_NVISION, false},      {BOARDSQUARETYPE_TRADE, true},
      {BOARDSQUARETYPE_LOSTANDFOUND, true}, {BOARDSQUARETYPE_QUICKSAND, true},   {BOARDSQUARETYPE_SEASICK, true},
      {BOARDSQUARETYPE_PORTHOLE, true},   {BOARDSQUARETYPE_HYPNO, true},         {BOARDSQUARETYPE_FAVOR1, true},
      {BOARDSQUARETYPE_DANGER, true},     {BOARDSQUARETYPE_KUVO_PENGUIN, true},  {BOARDSQUARETYPE_KUVO_LETTUCE, false},
      {BOARDSQUARETYPE_DANGER_WHIRLPOOL, true}, {BOARDSQUARETYPE_DANGER_ANY, true},
  };
  for (const auto& c : cases) {
    Put(kAt, c.type);
    EXPECT_EQ(b->SquareIsCursorStopper(kAt) != 0, c.stops) << c.type;
  }
  // Active dangers: not for an immune player, never for a visiting character.
  Put(kAt, BOARDSQUARETYPE_DANGER_TYPHOON);
  gi_->DudeImmune[0] = 1;
  EXPECT_FALSE(b->SquareIsCursorStopper(kAt));
  gi_->DudeImmune[0] = 0;
  // Immunity is switched off again first, so the change of slot alone explains why the danger no
  // longer stops the move.
  b->CurDudeNum = 4;
  EXPECT_FALSE(b->SquareIsCursorStopper(kAt));
  // A door stops everyone but its last opener.
  const BOARDCOORDS door = {2, 5};  // 'C' on deck 0
  ASSERT_EQ(b->GetBoardSquareType(door.Row, door.Col), BOARDSQUARETYPE_DOOR);
  b->CurDudeNum = 2;
  b->Square(door)->SetDoorLastOpener(2, nullptr);
  EXPECT_FALSE(b->SquareIsCursorStopper(door));
  b->Square(door)->SetDoorLastOpener(1, nullptr);
  EXPECT_TRUE(b->SquareIsCursorStopper(door));
}

// GetNonWallDirections looks at the walls alone, so the door square {6, 2} gives 1 + 2 + 4 = 7
// with west missing. GetPossibleDirections starts from the same bits and takes away what the mover
// may not enter.
TEST_F(BoardQueriesTest, PossibleDirectionsLeaveOutWallsDangersAndTheWayBack) {
  EXPECT_EQ(b->GetNonWallDirections(7, 10), 15);
  EXPECT_EQ(b->GetNonWallDirections(6, 2), 7);  // 'A': door in the west wall
  EXPECT_EQ(b->GetNonWallDirections(0, 0), 0);
  EXPECT_EQ(b->GetNonWallDirections(-1, 0), 0);
  EXPECT_EQ(b->GetPossibleDirections(0, kAt.Row, kAt.Col), 15);
  Put({6, 10}, BOARDSQUARETYPE_DANGER);
  // NumPreviousCursors must be set along with the coordinates for the way back to count. With the
  // danger north (1) and the previous square east (2), 15 falls to 4 + 8.
  b->PrevCursorCoords[0] = {7, 11};
  b->NumPreviousCursors = 1;
  EXPECT_EQ(b->GetPossibleDirections(0, kAt.Row, kAt.Col), 4 | 8);
  // The piece that tagged this one blocks its side.
  b->LastDudeWhoTaggedMe[0] = 3;
  b->CurDudeCoords[3] = {8, 10};
  EXPECT_EQ(b->GetPossibleDirections(0, kAt.Row, kAt.Col), 8);
  // A visiting character keeps off squares holding anything, and off pieces.
  b->NumPreviousCursors = 0;
  b->LastDudeWhoTaggedMe[0] = -1;
  gi_->CharIx[4] = static_cast<CHARIX>(13);  // wanders
  b->CurDudeNum = 4;
  Put({7, 9}, BOARDSQUARETYPE_CREDIT);
  // East is open again now that the previous squares are forgotten. The danger blocks north, the
  // piece at {8, 10} south and the credit west, which leaves 2; the next character accepts the
  // credit and gains 8.
  EXPECT_EQ(b->GetPossibleDirections(4, kAt.Row, kAt.Col), 2);
  gi_->CharIx[4] = static_cast<CHARIX>(7);  // goes for credits
  EXPECT_EQ(b->GetPossibleDirections(4, kAt.Row, kAt.Col), 2 | 8);
}

// Slots 0 and 2 both stand two columns from kAt, and the tie goes to slot 2. Excluding 2 leaves 0,
// and when immune players are skipped as well slot 1 is next, being six rows and nine columns off
// against seven and ten for slot 3.
TEST_F(BoardQueriesTest, ClosestPlayerTiesGoToTheHigherSlot) {
  b->CurDudeCoords[0] = {7, 8};
  b->CurDudeCoords[1] = {1, 1};
  b->CurDudeCoords[2] = {7, 12};
  b->CurDudeCoords[3] = {14, 20};
  const BOARDCOORDS s = b->FindClosestPlayer(-1, kAt, -1);
  EXPECT_TRUE(Board_SameSquare(s, {7, 12}));
  EXPECT_EQ(b->FindClosestPlayerIx(-1, kAt, -1, 0), 2);
  EXPECT_EQ(b->FindClosestPlayerIx(2, kAt, -1, 0), 0);
  gi_->DudeImmune[0] = 1;
  EXPECT_EQ(b->FindClosestPlayerIx(2, kAt, -1, 1), 1);
  EXPECT_EQ(b->FindClosestPlayerIx(0, kAt, 1, 0), 2);
  // The range includes its limit: the two pieces exactly 2 away are counted.
  EXPECT_EQ(b->GetNumPlayersWithinRange(kAt, 2.0f), 2);
}

// Three trinkets bring both players to the target, and the higher slot is returned and stored in
// WinnerIx.
TEST_F(BoardQueriesTest, TheLastPlayerAtTheTargetWins) {
  EXPECT_EQ(b->CheckForGameWinner(), -1);
  for (int p : {1, 3})
    for (int i = 0; i < 3; ++i) gi_->DudeInventory[p]->AddTrinket(-1, 0);
  EXPECT_EQ(b->CheckForGameWinner(), 3);
  EXPECT_EQ(b->WinnerIx, 3);
  // The inventories are counted afresh on each call, so a stored winner who loses a trinket gives
  // way to player 1.
  gi_->DudeInventory[3]->RemoveTrinket(-1);
  EXPECT_EQ(b->CheckForGameWinner(), 1);
}

// With no empty square left, each search has to end and return {-1, -1}. Callers must test for
// that before using the result as an index.
TEST_F(BoardQueriesTest, SearchesOnABoardWithNoFreeSquareGiveUp) {
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c)
      if (b->GetBoardSquareType(r, c) == BOARDSQUARETYPE_EMPTY) Put({r, c}, BOARDSQUARETYPE_CREDIT);
  const BOARDCOORDS none = {-1, -1};
  EXPECT_TRUE(Board_SameSquare(b->FindEmptySquare(), none));
  EXPECT_TRUE(Board_SameSquare(b->FindEmptySquareArea(), none));
  EXPECT_TRUE(Board_SameSquare(b->FindEmptySquareFartherThan(kAt, 5.9f), none));
  EXPECT_TRUE(Board_SameSquare(b->FindEmptySquareWithinRing(kAt, 5.9f, 14.1f), none));
  // The cash machine finds the first square of the kind in row order.
  Put({9, 4}, BOARDSQUARETYPE_QUICKSAND);
  Put({12, 2}, BOARDSQUARETYPE_QUICKSAND);
  // Row order puts {9, 4} ahead of {12, 2} although its column is higher.
  EXPECT_TRUE(Board_SameSquare(b->FindSquareTypeForATM(BOARDSQUARETYPE_QUICKSAND), {9, 4}));
  EXPECT_TRUE(Board_SameSquare(b->FindSquareTypeForATM(BOARDSQUARETYPE_SEASICK), none));
}

// Both limits are checked over twenty picks, as a single one could meet them by luck. The near
// square must also pass the stricter emptiness test that refuses squares beside a danger.
TEST_F(BoardQueriesTest, DistanceSearchesKeepTheirDistance) {
  for (int i = 0; i < 20; ++i) {
    const BOARDCOORDS far = b->FindEmptySquareFartherThan(kAt, 8.0f);
    EXPECT_GE(BOARDMANAGER::Distance(far, kAt), 8.0f);
    const BOARDCOORDS near = b->FindEmptySquareCloserThan(kAt, 3.0f);
    EXPECT_LE(BOARDMANAGER::Distance(near, kAt), 3.0f);
    EXPECT_TRUE(b->IsEmptySquare(near, 1));
  }
  // Row 7 runs east to the wall cell at column 21, which is walkable too.
  EXPECT_EQ(b->GetNumSqsUntilStop(kAt, BOARDDIR_EAST), 11);
  const BOARDCOORDS end = b->FindBCLongestStraight(kAt);
  EXPECT_TRUE(Board_SameSquare(end, {7, 21}));
}

TEST_F(BoardQueriesTest, ColourDoorsPreferThoseNeverOpened) {
  std::set<std::pair<int, int>> red;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c)
      if (b->GetBoardSquareType(r, c) == BOARDSQUARETYPE_DOOR && b->BoardSquare[r][c]->GetDoorColor() == 0)
        red.insert({r, c});
  ASSERT_EQ(red.size(), 5u);
  // All but one opened by someone: that one is always chosen.
  auto it = red.begin();
  // Copied before the iterator moves on, as the loop below starts at the second door and leaves
  // this one unopened.
  const auto fresh = *it;
  for (++it; it != red.end(); ++it) b->BoardSquare[it->first][it->second]->SetDoorLastOpener(1, nullptr);
  for (int i = 0; i < 10; ++i) {
    const BOARDCOORDS s = b->FindRandomUnoccupiedColorDoor(0);
    EXPECT_EQ(std::make_pair(s.Row, s.Col), fresh);
  }
  // A piece on it sends the search on to the others.
  b->CurDudeCoords[2] = {fresh.first, fresh.second};
  // The preference for unopened doors gives way to occupancy: with the fresh door taken, an opened
  // one is returned, not {-1, -1}.
  const BOARDCOORDS s = b->FindRandomUnoccupiedColorDoor(0);
  EXPECT_TRUE(red.count({s.Row, s.Col}) && !(s.Row == fresh.first && s.Col == fresh.second));
  EXPECT_TRUE(Board_SameSquare(b->FindRandomUnoccupiedColorDoor(5), {-1, -1})) << "no door of that colour";
}

// A price of 0 makes a minigame opened and 1 closes it. With all thirty closed there is nothing to
// deal, and both the single pick and the list give -1. The prices outlive the board, so they are
// reset at the end.
TEST_F(BoardQueriesTest, MinigameDealWithFewOrNoOpenedGames) {
  for (int mg = 0; mg < 30; ++mg) Data_SetMinigamePrice(mg, 1);
  EXPECT_EQ(b->GetRandomMinigameToPlay(0), -1);
  b->AssignMinigamesToPlay();
  EXPECT_EQ(b->MinigamesToPlay[0], -1);
  std::set<int> opened;
  for (int mg = 0; mg < 30 && opened.size() < 6; ++mg)
    if (Data_GetMinigameInBG(mg)) {
      Data_SetMinigamePrice(mg, 0);
      opened.insert(mg);
    }
  b->AssignMinigamesToPlay();
  // Six entries that form the same set as six opened games must hold each of them once; repeats
  // may start from the seventh entry on.
  std::set<int> first(b->MinigamesToPlay, b->MinigamesToPlay + 6);
  EXPECT_EQ(first, opened);
  for (int i = 6; i < 64; ++i) EXPECT_TRUE(opened.count(b->MinigamesToPlay[i])) << "entry " << i << " repeats";
  Data_ResetMinigamePrices();
}

// A current quadrant that the square allows is kept. Otherwise the choice depends on the old one:
// at {2, 1}, 1 becomes 8 but 2 becomes 4, in each case its neighbour in the ring 1, 2, 4, 8. A
// current value of 0 on open floor gives 1.
TEST_F(BoardQueriesTest, CameraQuadrantFollowsTheOpenSides) {
  // (7, 10) open floor allows all; (1, 1) the corner 'a' allows 8; (2, 1) the
  // wall '0' allows 4 and 8.
  const struct {
    int current;
    BOARDCOORDS at;
    int result;
  } cases[] = {
      {0, kAt, 1}, {4, kAt, 4}, {1, {1, 1}, 8}, {2, {1, 1}, 8}, {4, {1, 1}, 8}, {8, {1, 1}, 8},
      {1, {2, 1}, 8}, {2, {2, 1}, 4}, {4, {2, 1}, 4}, {8, {2, 1}, 8},
  };
  for (const auto& c : cases) {
    b->CurCameraQuadrant[0] = c.current;
    EXPECT_EQ(b->GetCameraQuadrant(c.at.Row, c.at.Col), c.result) << c.current << " at " << c.at.Row << "," << c.at.Col;
  }
}

// SetUp removed the deck's own credits, so finding exactly ten shows that no new icon landed on
// another. Each must also lie at least 5.4 from the square passed in.
TEST_F(BoardQueriesTest, EconomyOperationsMoveIconsAndPieces) {
  for (int i = 0; i < 10; ++i) {
    b->SetNewBoardIconLocation(kAt, BOARDSQUARETYPE_CREDIT, -1);
  }
  int credits = 0;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDSQUARE* s = b->BoardSquare[r][c];
      if (s->GetType() != BOARDSQUARETYPE_CREDIT) continue;
      ++credits;
      EXPECT_GE(s->GetValue(), 25);
      EXPECT_LE(s->GetValue(), 75);
      EXPECT_GE(BOARDMANAGER::Distance({r, c}, kAt), 5.4f);
    }
  EXPECT_EQ(credits, 10);
  b->SetNewBoardIconLocation(kAt, BOARDSQUARETYPE_SEASICK, -1);
  const BOARDCOORDS sick = b->FindSquareTypeForATM(BOARDSQUARETYPE_SEASICK);
  EXPECT_EQ(b->Square(sick)->GetType(), BOARDSQUARETYPE_SEASICK);
  EXPECT_EQ(b->Square(sick)->GetCursorType(), BOARDCURSORTYPE_NASTY);
  // Teleporting has to change both the board coordinates and the position of the model, or the
  // piece would be drawn on one square and play from another.
  b->TeleportDude(2, sick);
  EXPECT_TRUE(Board_SameSquare(b->CurDudeCoords[2], sick));
  EXPECT_FLOAT_EQ(b->DudeManager->GetDudePosition(2).x, Board_SquarePosition(sick).x);
  EXPECT_EQ(b->SquareOccupiedBy(sick), 2);
  // The cash machine empties the square it sends its victim to.
  b->Square(sick)->SetType(BOARDSQUARETYPE_EMPTY, -1);
  // Setting the type to empty also clears the icon, so no separate call is needed.
  EXPECT_EQ(b->Square(sick)->GetBoardIconPointer()->GetType(), BOARDICONTYPE_NONE);
}

}  // namespace

namespace {

// A visitor's turn is announced by character, a hypnotized player's by naming the hypnotizer
// first. The expected names use slot numbers 1 and 2 as character numbers, which relies on the
// fixture's line-up.
TEST_F(BoardQueriesTest, PromptsNameWhoseMoveItIs) {
  b->CurDudeNum = 4;
  gi_->CharIx[4] = static_cast<CHARIX>(6);
  b->CheckShowMovePrompt();
  EXPECT_EQ(std::string(b->strRegularPrompt), std::string("There goes\n") + gi_->GetCharacterName(6) + "!");
  b->CurDudeNum = 1;
  gi_->DudeHypnotizer[1] = 2;
  b->CheckShowMovePrompt();
  EXPECT_EQ(std::string(b->strRegularPrompt),
            std::string(gi_->GetCharacterName(2)) + ", move " + gi_->GetCharacterName(1) + "!");
  // A timed line runs out after a second and a half.
  b->SetTimedPrompt("%s", "Roll again!");
  EXPECT_FLOAT_EQ(b->TimedPromptTime, 1.5f);
  // 1.5 less 1.0 leaves 0.5, and a further 0.6 takes the time below zero, so expiry must be tested
  // with <= 0 and not with equality.
  b->UpdatePrompt(1.0f);
  EXPECT_GT(b->TimedPromptTime, 0.0f);
  b->UpdatePrompt(0.6f);
  EXPECT_LE(b->TimedPromptTime, 0.0f);
  b->SetRegularPromptImmediate("%d", 7);
  EXPECT_STREQ(b->strRegularPrompt, "7");
}

}  // namespace
