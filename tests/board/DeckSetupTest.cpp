// Each deck laid out from the fixed seed: the door kinds, auction doors and
// favour numbers, the icons dealt onto free squares, the tile models of walls
// and inner corners, the pieces on their starts, the same deal twice; and the
// tutorial layout refused.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CommonLib/CL_Trinket.h"
#include "tests/board/BoardFixture.h"

namespace {

using boardtest::BoardTest;

// Lays out the decks through MakeBoard and SetCurrentDeck and compares squares, tiles, pieces and
// scene nodes with the layout parameters or with an earlier layout. Snapshot copies the squares
// into a DEAL, so a layout can still be compared after the board has been laid out again;
// SceneCounts does the same for the scene by counting children. The minigame prices and the turn
// of the dangers are not tied to one board, so one case resets the prices when done and another
// starts from whatever danger comes first.
struct DEAL {
  std::vector<int> cells;  // type, value, door colour, flags, favour, minigame per square
  bool operator==(const DEAL&) const = default;
};

// Adds seven numbers per square in row order, the tile model last. Two snapshots are equal only if
// every square agrees in all seven, so a changed wall model counts as a different deal just as a
// moved icon does.
DEAL Snapshot(const BOARDMANAGER& b) {
  DEAL d;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) {
      const BOARDSQUARE* s = b.BoardSquare[r][c];
      const DOORINFO i = s->GetDoorInfo();
      d.cells.insert(d.cells.end(), {s->GetType(), s->GetValue(), i.Color, i.DoorFlags, i.TrinketID, i.MinigameIndex,
                                     s->GetBoardTileModelIndex()});
    }
  return d;
}

// Adds the comparison itself, which is 1 for a match and 0 otherwise.
int CountType(const BOARDMANAGER& b, BOARDSQUARETYPE t) {
  int n = 0;
  for (int r = 0; r < g_NumBoardRows; ++r)
    for (int c = 0; c < g_NumBoardCols; ++c) n += b.BoardSquare[r][c]->GetType() == t;
  return n;
}

class DeckSetupTest : public BoardTest {};

// Doors are sorted into five kinds: 0 to 2 are the colours, 3 mystery doors and 4 cash machines.
// The expected numbers are read from the layout parameters of the same deck, so a change to those
// tables needs no change here.
TEST_F(DeckSetupTest, EachDeckMeetsItsQuotas) {
  for (int deck = 0; deck < 5; ++deck) {
    SCOPED_TRACE(deck);
    BOARDMANAGER* b = MakeBoard(deck);
    ASSERT_EQ(b->GetCurrentDeck(), deck);
    const auto p = [deck](BOARDLAYOUTPARM parm) { return static_cast<int>(GetBoardLayoutParm(parm, deck)); };
    const int favours = p(BOARDLAYOUTPARM_TOTALNUMTRINKETS);
    int kinds[5] = {}, auctions = 0;
    std::vector<int> ids;
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        const BOARDSQUARE* s = b->BoardSquare[r][c];
        if (s->GetType() != BOARDSQUARETYPE_DOOR) continue;
        if (s->GetDoorIsMystery()) {
          ++kinds[3];
          EXPECT_EQ(s->GetDoorColor(), -1);
        } else if (s->GetDoorIsATM()) {
          ++kinds[4];
        } else {
          // Fatal on purpose: the colour is the index into kinds on the next line, and -1 would
          // write in front of the array.
          ASSERT_GE(s->GetDoorColor(), 0);
          ++kinds[s->GetDoorColor()];
          ids.push_back(s->GetDoorTrinketID());
          EXPECT_GE(s->GetDoorMinigameIndex(), 0);
          EXPECT_EQ(s->GetBoardIconPointer()->GetType(), BOARDICONTYPE_CREDIT) << "the door pays when opened";
          EXPECT_EQ(s->GetValue(), 100);
        }
        auctions += s->GetDoorIsAuction() != 0;
        EXPECT_TRUE(!s->GetDoorIsAuction() || s->GetDoorColor() >= 0) << "auctions sell coloured doors' favours";
      }
    // The favours are split evenly over the three colours, so their total has to be a multiple of
    // three. Mystery doors are what remains of all doors after the coloured ones and the cash
    // machines.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(kinds[k], favours / 3);
    EXPECT_EQ(kinds[3], p(BOARDLAYOUTPARM_TOTALNUMDOORS) - favours - p(BOARDLAYOUTPARM_NUMATMDOORS));
    EXPECT_EQ(kinds[4], p(BOARDLAYOUTPARM_NUMATMDOORS));
    EXPECT_EQ(auctions, p(BOARDLAYOUTPARM_NUMAUCTIONTRINKETS));
    // The ids come in board order, so they are sorted first; a repeated or skipped id then shows
    // as a mismatch with i + 1.
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < favours; ++i) EXPECT_EQ(ids[i], i + 1) << "favour ids run 1 to " << favours;
    EXPECT_EQ(b->NumDoorTrinkets, favours);

    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_CREDIT), p(BOARDLAYOUTPARM_NUMCREDITICONS));
    for (int r = 0; r < g_NumBoardRows; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c)
        if (b->BoardSquare[r][c]->GetType() == BOARDSQUARETYPE_CREDIT) {
          EXPECT_GE(b->BoardSquare[r][c]->GetValue(), 25);
          EXPECT_LE(b->BoardSquare[r][c]->GetValue(), 75);
        }
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_DANGER), p(BOARDLAYOUTPARM_NUMDANGERICONS));
    // The one danger parameter sets two counts: that many squares of type DANGER and as many again
    // of DANGER_ANY.
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_DANGER_ANY), p(BOARDLAYOUTPARM_NUMDANGERICONS));
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_PORTHOLE), p(BOARDLAYOUTPARM_NUMTELEPORTHOLEICONS));
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_ROLLAGAIN), p(BOARDLAYOUTPARM_NUMROLLAGAINICONS));
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_HYPNO), p(BOARDLAYOUTPARM_NUMHYPNODISKICONS));
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_TRADE), p(BOARDLAYOUTPARM_NUMTRADINGPOSTICONS));
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_NVISION), p(BOARDLAYOUTPARM_NUMNIGHTVISIONICONS));
    EXPECT_EQ(CountType(*b, BOARDSQUARETYPE_LOSTANDFOUND), p(BOARDLAYOUTPARM_NUMLOSTANDFOUNDICON));

    // One favour per colour far out from the centre on the decks that have any.
    const BOARDCOORDS centre = {g_NumBoardRows / 2, g_NumBoardCols / 2};
    // Adding k to FAVOR0 needs the three favour types to stay next to each other in the
    // enumeration, in colour order.
    for (int k = 0; k < 3; ++k) {
      const BOARDSQUARETYPE t = static_cast<BOARDSQUARETYPE>(BOARDSQUARETYPE_FAVOR0 + k);
      EXPECT_EQ(CountType(*b, t), deck >= 2 ? 1 : 0);
      for (int r = 0; r < g_NumBoardRows; ++r)
        for (int c = 0; c < g_NumBoardCols; ++c)
          if (b->BoardSquare[r][c]->GetType() == t) {
            // The centre is {8, 12}, so within its own row only column 0 is as far as 12. The
            // favours therefore end up towards the corners.
            EXPECT_GE(BOARDMANAGER::Distance({r, c}, centre), 12.0f);
          }
      // NumFavorIcons holds what is still to come: the favour already laid out on decks 2 to 4 has
      // been taken off the parameter, while decks 0 and 1 keep the full number.
      EXPECT_EQ(b->BoardLayoutInfo.NumFavorIcons[k], p(BOARDLAYOUTPARM_NUMFAVORICONS) - (deck >= 2 ? 1 : 0));
    }
  }
}

TEST_F(DeckSetupTest, TheSameSeedDealsTheSameBoard) {
  for (int deck : {0, 4}) {
    // The snapshot is taken before the second MakeBoard because it holds values; a pointer to the
    // first board would be no use for the comparison.
    const DEAL first = Snapshot(*MakeBoard(deck));
    const DEAL second = Snapshot(*MakeBoard(deck));
    EXPECT_TRUE(first == second) << "deck " << deck;
  }
}

TEST_F(DeckSetupTest, WithEveryMinigameOpenTheFirstDecksTakeTheirSpecialCounts) {
  // The prices have to be 0 before MakeBoard, since the counts are settled while the deck is laid
  // out.
  for (int mg = 0; mg < 30; ++mg) Data_SetMinigamePrice(mg, 0);
  BOARDMANAGER* b = MakeBoard(0);
  EXPECT_EQ(b->BoardLayoutInfo.NumATMDoors, 1);
  EXPECT_EQ(b->BoardLayoutInfo.LostAndFoundSeed, 100);
  for (BOARDSQUARETYPE t : {BOARDSQUARETYPE_HYPNO, BOARDSQUARETYPE_IMMUNE, BOARDSQUARETYPE_LOSTANDFOUND,
                            BOARDSQUARETYPE_NVISION, BOARDSQUARETYPE_QUICKSAND, BOARDSQUARETYPE_SEASICK,
                            BOARDSQUARETYPE_TRADE})
    EXPECT_EQ(CountType(*b, t), 1) << t;
  // Deck 4 keeps its own column.
  EXPECT_EQ(MakeBoard(4)->BoardLayoutInfo.NumHypnoDiscIcons, 2);
  Data_ResetMinigamePrices();
}

// Works out the model each square should have from BoardTileTable and compares it with the one on
// the square. The first and last rows are left out, and tiles that match none of the branches go
// unchecked.
TEST_F(DeckSetupTest, WallAndInnerCornerModels) {
  for (int deck = 0; deck < 5; ++deck) {
    SCOPED_TRACE(deck);
    BOARDMANAGER* b = MakeBoard(deck);
    const int walls = b->BoardLayoutInfo.NumWallTiles;
    // Answers BOARDTILE_NULL outside the board, so the neighbour checks at columns 0 and 23 need
    // no bounds test of their own.
    auto tile = [b](int r, int c) { return Board_IsOnBoard(r, c) ? b->BoardTileTable[r][c] : BOARDTILE_NULL; };
    auto isWall = [&](int r, int c) { return GetBoardTileCreateData(tile(r, c)).BoardTileModel == BOARDTILEMODEL_WALL0; };
    for (int r = 1; r < g_NumBoardRows - 1; ++r)
      for (int c = 0; c < g_NumBoardCols; ++c) {
        const BOARDTILEMODEL m = b->BoardSquare[r][c]->GetBoardTileModelIndex();
        const BOARDTILE t = tile(r, c);
        if (isWall(r, c)) {
          EXPECT_GE(m, BOARDTILEMODEL_WALL0);
          EXPECT_LE(m, BOARDTILEMODEL_WALL0 + walls - 1);
          // The first wall model is allowed only where no wall lies to the east, south or
          // southeast. The check runs one way: a wall standing alone like that may still have
          // another model.
          if (m == BOARDTILEMODEL_WALL0) {
            EXPECT_FALSE(isWall(r, c + 1) || isWall(r + 1, c) || isWall(r + 1, c + 1));
          }
        } else if (t == BOARDTILE_R0) {
          EXPECT_EQ(m, BOARDTILEMODEL_RM_FLOOR0);
        } else if (t == BOARDTILE_F0) {
          // A floor tile is an inner corner when a wall above or below it meets a matching wall or
          // corner piece at its side. With W2 below and W3 to the east it gets FLOORCORNER0; with
          // W2 below and plain floor on both sides it stays FLOOR0.
          const BOARDTILE n = tile(r - 1, c), s = tile(r + 1, c), e = tile(r, c + 1), w = tile(r, c - 1);
          const bool inner = (s == BOARDTILE_W2 && (e == BOARDTILE_W3 || e == BOARDTILE_C2)) ||
                             (s == BOARDTILE_W0 && (w == BOARDTILE_W3 || w == BOARDTILE_C3)) ||
                             (n == BOARDTILE_W2 && (e == BOARDTILE_W1 || e == BOARDTILE_C1)) ||
                             (n == BOARDTILE_W0 && (w == BOARDTILE_W1 || w == BOARDTILE_C0));
          EXPECT_EQ(m, inner ? BOARDTILEMODEL_FLOORCORNER0 : BOARDTILEMODEL_FLOOR0) << r << "," << c;
        } else if (t >= BOARDTILE_D0 && t <= BOARDTILE_D3) {
          EXPECT_EQ(m, b->BoardSquare[r][c]->GetDoorIsATM() ? BOARDTILEMODEL_ATM : BOARDTILEMODEL_DOOR0);
        }
      }
  }
}

// A start is recorded in several places that must agree: the current and the start coordinates,
// the direction, the model's position and the camera quadrant of each player.
TEST_F(DeckSetupTest, PiecesStandOnTheirStartsFacingTheNearerSide) {
  BOARDMANAGER* b = MakeBoard(0);
  const int facing[4] = {BOARDDIR_NORTH, BOARDDIR_SOUTH, BOARDDIR_NORTH, BOARDDIR_SOUTH};
  for (int p = 0; p < 4; ++p) {
    const BOARDCOORDS s = BoardLayout_StartSquare(0, p);
    EXPECT_TRUE(Board_SameSquare(b->CurDudeCoords[p], s));
    EXPECT_TRUE(Board_SameSquare(b->StartDudeCoords[p], s));
    EXPECT_EQ(b->CurDudeDirection[p], facing[p]) << p;
    const JUX::VECTOR3 at = b->DudeManager->GetDudePosition(p);
    const JUX::VECTOR3 want = Board_SquarePosition(s);
    EXPECT_FLOAT_EQ(at.x, want.x);
    EXPECT_FLOAT_EQ(at.y, want.y);
    EXPECT_EQ(b->CurCameraQuadrant[p], StartingCamQuads[0][p]);
  }
  // The size is pinned because tests elsewhere write ring squares and columns as plain numbers.
  EXPECT_EQ(g_NumBoardRows, 16);
  EXPECT_EQ(g_NumBoardCols, 24);
}

// A refused deck number returns 0 and must leave the current layout as it was, which the snapshot
// confirms square by square.
TEST_F(DeckSetupTest, TheTutorialLayoutIsRefused) {
  BOARDMANAGER* b = MakeBoard(2);
  const DEAL before = Snapshot(*b);
  EXPECT_EQ(b->SetCurrentDeck(5), 0);
  EXPECT_EQ(b->SetCurrentDeck(-1), 0);
  EXPECT_EQ(b->GetCurrentDeck(), 2);
  EXPECT_TRUE(Snapshot(*b) == before);
  // A game asked for on it is laid out on the first deck instead.
  b = MakeBoard(5);
  EXPECT_EQ(b->GetCurrentDeck(), 0);
  EXPECT_EQ(gi_->CurrentDeck, 0);
}

// Counts direct children only, by going to the first child and then along its siblings;
// grandchildren are not included. A null node counts as having none.
int CountChildren(const JUX::NODE* n) {
  int k = 0;
  for (const JUX::NODE* c = n ? n->ChildNode : nullptr; c; c = c->SiblingNode) ++k;
  return k;
}

// What each parent of the board's scene holds: the 55 tree parents (squares
// and their tiles), then the board's parent (the railing among it).
std::vector<int> SceneCounts(const BOARDMANAGER& b) {
  // The order is fixed, tree parents first and BoardParent last, so two lists can be compared
  // entry by entry and a tile moved to another parent shows even when the total is the same.
  std::vector<int> n;
  for (const auto& row : b.BoardSquareTreeParents)
    for (const JUX::OBJECT* p : row) n.push_back(CountChildren(p));
  n.push_back(CountChildren(b.BoardParent));
  return n;
}

// A deck laid over another takes every tile and piece of railing of the last
// one off the parent it hung under: back on the first deck, each parent
// holds what it held before.
TEST_F(DeckSetupTest, ADeckChangeLeavesNoTileOfTheLastDeckBehind) {
  BOARDMANAGER* b = MakeBoard(4);
  const std::vector<int> first = SceneCounts(*b);
  // Uses SetCurrentDeck on the same board, because a new board from MakeBoard would not show what
  // a change of deck leaves behind.
  ASSERT_EQ(b->SetCurrentDeck(0), 1);
  // If both decks had the same counts, the last comparison would prove nothing, so they must
  // differ here.
  EXPECT_NE(SceneCounts(*b), first);
  ASSERT_EQ(b->SetCurrentDeck(4), 1);
  EXPECT_EQ(SceneCounts(*b), first);
}

// The types are 1 to 4, and first % 4 + 1 gives the successor: 3 leads to 4, and 4 back to 1.
// Eight steps go round twice, so the wrap is tested whatever the starting type.
TEST_F(DeckSetupTest, DangerTypesComeInTurnAcrossTheRun) {
  BOARDMANAGER* b = MakeBoard(0);
  // Whatever came before, the cycle is fishtail, whirlpool, waterspout, typhoon.
  DANGERTYPE first = b->ChooseDangerType({0, 0});
  for (int i = 1; i < 9; ++i) {
    const DANGERTYPE next = b->ChooseDangerType({0, 0});
    EXPECT_EQ(next, first % 4 + 1);
    first = next;
  }
}

}  // namespace
