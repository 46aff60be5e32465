// The compiled-in layouts and per-deck numbers, checked against what the
// set-up relies on: every row as wide as the deck, the door count each deck's
// numbers expect, open start squares, the quotas adding up, and the open
// sides of each cell kind.
#include <gtest/gtest.h>

#include <cstring>

#include "BoardLib/BoardLayouts.h"
#include "CommonLib/CL_DataNPC.h"

namespace {

// Decks 0 to 4 are the playing decks and deck 5 is the tutorial board, which has its own smaller
// size of 10 by 20. The sizes are repeated here by hand so that an edit to a layout has to be made
// in two places.
TEST(LayoutData, EveryRowHasTheDecksWidthAndOnlyKnownLetters) {
  const int rows[6] = {16, 16, 16, 16, 16, 10};
  const int cols[6] = {24, 28, 32, 34, 36, 20};
  for (int d = 0; d < 6; ++d) {
    ASSERT_EQ(BoardLayout_Rows(d), rows[d]);
    ASSERT_EQ(BoardLayout_Cols(d), cols[d]);
    for (int r = 0; r < rows[d]; ++r) {
      const char* row = BoardLayout_Row(d, r);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(static_cast<int>(std::strlen(row)), cols[d]) << "deck " << d << " row " << r;
      for (int c = 0; row[c]; ++c) EXPECT_NE(BoardTile_FromLetter(row[c]), BOARDTILE_NULL) << d << "," << r << "," << c;
    }
    // The row limit is the deck's own, not the largest deck's: row 10 is valid on deck 0 but must
    // give a null pointer on deck 5.
    EXPECT_EQ(BoardLayout_Row(d, rows[d]), nullptr);
  }
  EXPECT_EQ(BoardLayout_Rows(6), 0);
  EXPECT_EQ(BoardLayout_Row(-1, 0), nullptr);
}

// The loop stops before deck 5, so the tutorial board is not held to this rule.
TEST(LayoutData, DecksAreBorderedByRoomBlocks) {
  for (int d = 0; d < 5; ++d) {
    // The array has one fixed size for every deck and is larger than the widest, 16 by 36, so the
    // far border has to be found from the deck's own rows and columns.
    BOARDTILE t[18][40];
    BoardLayout_Fill(d, t);
    const int rows = BoardLayout_Rows(d), cols = BoardLayout_Cols(d);
    for (int c = 0; c < cols; ++c) EXPECT_TRUE(t[0][c] == BOARDTILE_R0 && t[rows - 1][c] == BOARDTILE_R0);
    for (int r = 0; r < rows; ++r) EXPECT_TRUE(t[r][0] == BOARDTILE_R0 && t[r][cols - 1] == BOARDTILE_R0);
  }
}

TEST(LayoutData, DoorCellsMatchEachDecksDoorCountAndQuotas) {
  // Each deck has four doors more than the one before it.
  const int doors[5] = {26, 30, 34, 38, 42};
  for (int d = 0; d < 5; ++d) {
    BOARDTILE t[18][40];
    BoardLayout_Fill(d, t);
    int n = 0;
    // This scan takes in the whole array, also the cells outside the deck, so the count relies on
    // BoardLayout_Fill leaving no door kind there.
    for (auto& row : t)
      for (BOARDTILE c : row) n += c >= BOARDTILE_D0 && c <= BOARDTILE_D3;
    EXPECT_EQ(n, doors[d]) << "deck " << d;
    EXPECT_EQ(GetBoardLayoutParm(BOARDLAYOUTPARM_TOTALNUMDOORS, d), doors[d]);
    // The door kinds' quotas add up to the doors, so the deal never stalls.
    const int favours = static_cast<int>(GetBoardLayoutParm(BOARDLAYOUTPARM_TOTALNUMTRINKETS, d));
    const int atm = static_cast<int>(GetBoardLayoutParm(BOARDLAYOUTPARM_NUMATMDOORS, d));
    // Favour doors come in multiples of three. What they and the ATM doors leave over may be zero
    // but not negative: on deck 0 the two quotas may use up at most 26.
    EXPECT_EQ(favours % 3, 0);
    EXPECT_GE(doors[d] - favours - atm, 0);
  }
  BOARDTILE t[18][40];
  BoardLayout_Fill(5, t);
  int n = 0;
  for (auto& row : t)
    for (BOARDTILE c : row) n += c >= BOARDTILE_D0 && c <= BOARDTILE_D3;
  EXPECT_EQ(n, 1) << "the tutorial board";
}

TEST(LayoutData, StartSquaresAreOpenFloor) {
  // Indexed by deck, then by player, each entry a row and a column.
  const BOARDCOORDS expected[5][4] = {{{7, 5}, {8, 9}, {7, 13}, {8, 18}},     {{6, 12}, {6, 15}, {10, 11}, {10, 14}},
                                      {{6, 11}, {6, 21}, {11, 11}, {11, 21}}, {{3, 9}, {3, 24}, {12, 9}, {12, 24}},
                                      {{4, 10}, {3, 19}, {12, 16}, {11, 25}}};
  for (int d = 0; d < 5; ++d) {
    BOARDTILE t[18][40];
    BoardLayout_Fill(d, t);
    for (int p = 0; p < 4; ++p) {
      const BOARDCOORDS s = BoardLayout_StartSquare(d, p);
      EXPECT_EQ(s.Row, expected[d][p].Row) << d << "/" << p;
      EXPECT_EQ(s.Col, expected[d][p].Col) << d << "/" << p;
      EXPECT_EQ(t[s.Row][s.Col], BOARDTILE_F0) << d << "/" << p;
    }
  }
  // The tutorial board has no start squares of its own here; a row of -1 says so.
  EXPECT_EQ(BoardLayout_StartSquare(5, 0).Row, -1);
}

TEST(LayoutData, OpenSidesOfEachCellKind) {
  // The sides are a sum of direction bits: 1 north, 2 east, 4 south, 8 west. So 7 is closed only
  // to the west and 14 only to the north, while a corner such as 6 opens east and south, and 9
  // north and west.
  const struct {
    char letter;
    int sides;
  } cases[] = {{'0', 7}, {'1', 14}, {'2', 13}, {'3', 11}, {'A', 7}, {'B', 14}, {'C', 13}, {'D', 11},
               {'a', 6}, {'b', 12}, {'c', 9},  {'d', 3},  {'.', 15}, {'_', 0}, {'x', 0}};
  for (const auto& c : cases) EXPECT_EQ(BoardTile_OpenSides(BoardTile_FromLetter(c.letter)), c.sides) << c.letter;
  EXPECT_EQ(BoardTile_OpenSides(BOARDTILE_W4), 0);
  EXPECT_EQ(BoardTile_OpenSides(BOARDTILE_NULL), 0);
}

TEST(LayoutData, CreateDataTurnsEachKindOntoItsModel) {
  const struct {
    BOARDTILE tile;
    BOARDTILEMODEL model;
    float rotation;
  } cases[] = {{BOARDTILE_F0, BOARDTILEMODEL_FLOOR0, 0},         {BOARDTILE_C0, BOARDTILEMODEL_CORNER0, -1.5707963f},
               {BOARDTILE_C3, BOARDTILEMODEL_CORNER0, 3.1415927f}, {BOARDTILE_W2, BOARDTILEMODEL_WALL0, 1.5707963f},
               {BOARDTILE_D1, BOARDTILEMODEL_DOOR0, 0},          {BOARDTILE_R0, BOARDTILEMODEL_RM_FLOOR0, 0},
               {BOARDTILE_E, BOARDTILEMODEL_NULL, 0}};
  // Comparing the row's own tile with the one asked for catches a table whose rows have slipped
  // against the enum. Rotations are in radians, a quarter turn either way or a half turn, hence
  // the tolerance.
  for (const auto& c : cases) {
    const BOARDTILECREATEDATA& d = GetBoardTileCreateData(c.tile);
    EXPECT_EQ(d.BoardTile, c.tile);
    EXPECT_EQ(d.BoardTileModel, c.model);
    EXPECT_NEAR(d.Rotation, c.rotation, 1e-5f);
  }
  // An unlisted kind gets row 0.
  EXPECT_EQ(GetBoardTileCreateData(BOARDTILE_W5).BoardTile, BOARDTILE_E);
}

TEST(LayoutData, ParameterTableAndItsEdges) {
  EXPECT_EQ(GetBoardLayoutParm(BOARDLAYOUTPARM_NUMTRINKETSTOWIN, 4), 7);
  EXPECT_EQ(GetBoardLayoutParm(BOARDLAYOUTPARM_LOSTANDFOUNDSEED, 5), 100);
  EXPECT_EQ(GetBoardLayoutParm(BOARDLAYOUTPARM_NUMWALLTILES, 2), 5);
  // The null parameter and a deck past the last both read as 0, so a caller cannot tell them from
  // a real zero.
  EXPECT_EQ(GetBoardLayoutParm(BOARDLAYOUTPARM_NULL, 0), 0);
  EXPECT_EQ(GetBoardLayoutParm(BOARDLAYOUTPARM_TRAVEXCREDITSMAX, 6), 0);
  EXPECT_EQ(StartingCamQuads[1][0], 2);
  EXPECT_EQ(StartingCamQuads[3][3], 1);
  EXPECT_EQ(SpecialLayoutParm[3][6], 2);
}

TEST(NpcData, RowsByCharacterAndTheirDefaults) {
  EXPECT_EQ(Data_GetNPC_MinMove(6), 4);
  EXPECT_EQ(Data_GetNPC_MaxMove(11), 4);
  EXPECT_EQ(Data_GetNPC_Behavior(13), NPCBEHAVIOR_WANDER);
  EXPECT_EQ(Data_GetNPC_Effect(12), 4);
  EXPECT_FLOAT_EQ(Data_GetNPC_Value(6), 150.0f);
  // Characters 5, 14 and -1 have no row. The defaults differ by getter: 0 for the moves, the null
  // behaviour, but -1 for the effect.
  EXPECT_EQ(Data_GetNPC(5), nullptr);
  EXPECT_EQ(Data_GetNPC_MinMove(5), 0);
  EXPECT_EQ(Data_GetNPC_Behavior(14), NPCBEHAVIOR_NULL);
  EXPECT_EQ(Data_GetNPC_Effect(-1), -1);
  Data_SetNPC_Behavior(8, NPCBEHAVIOR_ATTACK);
  EXPECT_EQ(Data_GetNPC_Behavior(8), NPCBEHAVIOR_ATTACK);
  // The setter changes the shared table, which outlives this test, so the attack behaviour must
  // not be left in it.
  Data_SetNPC_Behavior(8, NPCBEHAVIOR_AVOID);
  Data_SetNPC_Behavior(99, NPCBEHAVIOR_ATTACK);  // no row: nothing
}

}  // namespace
