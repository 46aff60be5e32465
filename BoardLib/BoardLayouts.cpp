/*
 * Keeps every deck's board as rows of letters and turns them into tiles, along with the counts of
 * doors, trinkets and icons that go with each deck. BoardLayout_Fill takes rows from
 * BoardLayout_Row, which checks the deck and row, and passes each letter through
 * BoardTile_FromLetter into the caller's table. The resulting tile is the key for two further
 * lookups, its model and turn or the sides it can be left by. BOARDLAYOUTINFO::Init works
 * separately from the letters: it reads the count table first and then overwrites some counts when
 * every minigame is free. The tables are constant, so the deck number alone ties the parts
 * together.
 */
#include "BoardLib/BoardLayouts.h"

#include <cstring>

#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataParms.h"
#include "CommonLib/CL_GameInfo.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Room for 18 rows, as many as the table BoardLayout_Fill writes. The layouts fill fewer, and the
// pointers left over are null, so a row must be fetched within the limit BoardLayout_Rows gives.
struct LAYOUT {
  const char* Rows[18];
};

// One letter a cell: 0-3 walls on the west, north, east and south side, a-d the
// corners, A-D the doors in the west, north, east and south wall, '.' floor,
// '_' no square, 'x' a solid room block.
const LAYOUT kLayouts[BOARD_NUMLAYOUTS] = {
    // deck 0
    {{
        "xxxxxxxxxxxxxxxxxxxxxxxx",  // 0
        "xaB11bxxxa1B1bxxxxa11Bbx",  // 1
        "x0...Cxxx0...2xxxxA...2x",  // 2
        "xA...2xxxA...Cxxxx0...Cx",  // 3
        "xd...2xxx0...2xxxx0...cx",  // 4
        "xx0...1B1.....11B1...2xx",  // 5
        "xxA..................Cxx",  // 6
        "xx0..................2xx",  // 7
        "xx0..................2xx",  // 8
        "xxA..................Cxx",  // 9
        "xx0...3D3.....33D3...2xx",  // 10
        "xa...2xxx0...2xxxx0...bx",  // 11
        "xA...2xxxA...Cxxxx0...Cx",  // 12
        "x0...Cxxx0...2xxxxA...2x",  // 13
        "xdD33cxxxd3D3cxxxxd33Dcx",  // 14
        "xxxxxxxxxxxxxxxxxxxxxxxx",  // 15
    }},
    // deck 1
    {{
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 0
        "xa1B11B11bxxxxxxaBbxxxxxaBbx",  // 1
        "xA.......2xxxxxx0..1B1B1..2x",  // 2
        "x0........1B11B1..........2x",  // 3
        "x0........................Cx",  // 4
        "xA...33D3..........33D3...2x",  // 5
        "x0..2xxxx0........2xxxx0..2x",  // 6
        "x0..CxxxxA........Cxxxx0..Cx",  // 7
        "x0..2xxxx0........2xxxxA..2x",  // 8
        "xA..2xxxx0........2xxxx0..2x",  // 9
        "x0...11B1..........1B11...2x",  // 10
        "x0........................Cx",  // 11
        "xA.............3D3........2x",  // 12
        "x0...3D33D3...2xxx0..333..2x",  // 13
        "xdD3cxxxxxxdD3cxxxdDcxxxdDcx",  // 14
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 15
    }},
    // deck 2
    {{
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 0
        "xxxxxxaB1Bbxxxa1B1bxxxaB1Bbxxxxx",  // 1
        "xxxxxx0...2xxx0...2xxx0...2xxxxx",  // 2
        "xaB1B1.....1B1.....1B1.....1B1bx",  // 3
        "x0............................2x",  // 4
        "x0............................2x",  // 5
        "xA....33D3....33D33....3D33...Cx",  // 6
        "x0...2xxxx0..2xxxxx0..2xxxx0..2x",  // 7
        "x0...Cxxxx0..2xxxxx0..2xxxxA..2x",  // 8
        "xA...2xxxxA..2xxxxx0..Cxxxx0..Cx",  // 9
        "x0...2xxxx0..2xxxxx0..2xxxx0..2x",  // 10
        "x0....11B1....11B11....1B11...2x",  // 11
        "xA............................Cx",  // 12
        "x0............................2x",  // 13
        "xdD333D333D333D333D333D333D33Dcx",  // 14
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 15
    }},
    // deck 3
    {{
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 0
        "xa1B111111B111111B11111B111111B1bx",  // 1
        "x0..............................2x",  // 2
        "xA..............................Cx",  // 3
        "x0...3D3....3D3....3D3....3D3...2x",  // 4
        "x0..2xxx0..2xxx0..2xxx0..2xxx0..2x",  // 5
        "x0..CxxxA..CxxxA..CxxxA..CxxxA..2x",  // 6
        "x0..2xxx0..2xxx0..2xxx0..2xxx0..2x",  // 7
        "x0..2xxx0..2xxx0..2xxx0..2xxx0..2x",  // 8
        "x0..CxxxA..CxxxA..CxxxA..CxxxA..2x",  // 9
        "x0..2xxx0..2xxx0..2xxx0..2xxx0..2x",  // 10
        "x0...1B1....1B1....1B1....1B1...2x",  // 11
        "xA..............................Cx",  // 12
        "x0..............................2x",  // 13
        "xd3D333333D33333D333333D333333D3cx",  // 14
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 15
    }},
    // deck 4
    {{
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 0
        "xaB1111B1111B1111B1111B1111B1111B1bx",  // 1
        "x0................................2x",  // 2
        "xA................................Cx",  // 3
        "x0...3D3.....3D3....33D33333D33...2x",  // 4
        "x0..2xxx0...2xxx0..2xxxxxxxxxxx0..2x",  // 5
        "x0..CxxxA...CxxxA..CxxxxxxxxxxxA..2x",  // 6
        "x0..2xxxd3D3cxxx0..2xxxxxxxxxxx0..Cx",  // 7
        "xA..2xxxxxxxxxxx0..2xxxa1B1bxxx0..2x",  // 8
        "x0..CxxxxxxxxxxxA..CxxxA...CxxxA..2x",  // 9
        "x0..2xxxxxxxxxxx0..2xxx0...2xxx0..2x",  // 10
        "x0...11B11111B11....1B1.....1B1...2x",  // 11
        "xA................................Cx",  // 12
        "x0................................2x",  // 13
        "xdD3333D3333D3333D3333D3333D3333D3cx",  // 14
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",  // 15
    }},
    // the tutorial board
    {{
        "a1111b___a111111111b",  // 0
        "0....2___0.........2",  // 1
        "0....2___0.........2",  // 2
        "0....2___0.........2",  // 3
        "0.....1B1..........2",  // 4
        "0..................2",  // 5
        "0..................2",  // 6
        "0..................2",  // 7
        "0..................2",  // 8
        "d333333333333333333c",  // 9
    }},
};

}  // namespace

// The middle value is a turn in radians that lets one model serve all four sides: a wall or door
// stands unturned for the north, at minus a quarter turn for the west, a quarter turn for the east
// and a half turn for the south. Corners follow the same steps, unturned for the north-east one.
const BOARDTILECREATEDATA BoardTileCreateData[18] = {
    {BOARDTILE_E, 0, BOARDTILEMODEL_NULL},
    {BOARDTILE_F0, 0, BOARDTILEMODEL_FLOOR0},
    {BOARDTILE_C0, -kPi / 2, BOARDTILEMODEL_CORNER0},
    {BOARDTILE_C1, 0, BOARDTILEMODEL_CORNER0},
    {BOARDTILE_C2, kPi / 2, BOARDTILEMODEL_CORNER0},
    {BOARDTILE_C3, kPi, BOARDTILEMODEL_CORNER0},
    {BOARDTILE_W0, -kPi / 2, BOARDTILEMODEL_WALL0},
    {BOARDTILE_W1, 0, BOARDTILEMODEL_WALL0},
    {BOARDTILE_W2, kPi / 2, BOARDTILEMODEL_WALL0},
    {BOARDTILE_W3, kPi, BOARDTILEMODEL_WALL0},
    {BOARDTILE_D0, -kPi / 2, BOARDTILEMODEL_DOOR0},
    {BOARDTILE_D1, 0, BOARDTILEMODEL_DOOR0},
    {BOARDTILE_D2, kPi / 2, BOARDTILEMODEL_DOOR0},
    {BOARDTILE_D3, kPi, BOARDTILEMODEL_DOOR0},
    {BOARDTILE_R0, 0, BOARDTILEMODEL_RM_FLOOR0},
    // Rows 15 to 17 are zero-filled.
    {BOARDTILE_W0, 0, BOARDTILEMODEL_FLOOR0},
    {BOARDTILE_W0, 0, BOARDTILEMODEL_FLOOR0},
    {BOARDTILE_W0, 0, BOARDTILEMODEL_FLOOR0},
};

// Columns: decks 0 to 4, then the tutorial board.
const float BoardLayoutParmsTable[BOARDLAYOUTPARM_NUMBEROF][BOARD_NUMLAYOUTS] = {
    {75, 75, 75, 75, 75, 0},        // TRAVEXCREDITSMAX
    {25, 25, 25, 25, 25, 0},        // TRAVEXCREDITSMIN
    {100, 100, 100, 100, 100, 0},   // TRAVEXCREDITSOPENDOOR
    {0, 0, 0, 100, 100, 100},       // LOSTANDFOUNDSEED
    {0, 0, 1, 2, 2, 1},             // NUMATMDOORS
    {3, 3, 3, 6, 9, 0},             // NUMAUCTIONTRINKETS
    {9, 12, 14, 16, 18, 0},         // NUMCREDITICONS
    {2, 3, 4, 5, 6, 0},             // NUMDANGERICONS
    {0, 0, 1, 2, 3, 0},             // NUMFAVORICONS
    {0, 1, 1, 2, 2, 1},             // NUMHYPNODISKICONS
    {0, 0, 0, 1, 2, 1},             // NUMLIFEPRESERVERICONS
    {0, 0, 0, 1, 1, 1},             // NUMLOSTANDFOUNDICON
    {0, 0, 0, 0, 1, 1},             // NUMNIGHTVISIONICONS
    {0, 1, 1, 1, 1, 1},             // NUMQUICKSANDICONS
    {1, 1, 1, 2, 2, 0},             // NUMROLLAGAINICONS
    {0, 0, 1, 1, 1, 1},             // NUMSEASICKICONS
    {4, 4, 4, 4, 4, 0},             // NUMTELEPORTHOLEICONS
    {0, 0, 0, 0, 1, 1},             // NUMTRADINGPOSTICONS
    {3, 4, 5, 6, 7, 0},             // NUMTRINKETSTOWIN
    {7, 7, 5, 5, 4, 0},             // NUMWALLTILES
    {26, 30, 34, 38, 42, 0},        // TOTALNUMDOORS
    {15, 18, 21, 24, 27, 0},        // TOTALNUMTRINKETS
};

// Columns: LostAndFoundSeed, NumATMDoors, NumHypnoDiscIcons,
// NumLifePreserverIcons, NumLostAndFoundIcons, NumNightVisionIcons,
// NumQuicksandIcons, NumSeasickIcons, NumTradingPostIcons.
const int SpecialLayoutParm[4][9] = {
    {100, 1, 1, 1, 1, 1, 1, 1, 1},
    {100, 1, 1, 1, 1, 1, 1, 1, 1},
    {100, 1, 1, 1, 1, 1, 1, 1, 1},
    {100, 2, 2, 1, 1, 1, 2, 1, 1},
};

// Each row holds the single bits 1, 2, 4 and 8 once, in one of two orders. The table is sized by
// BOARD_NUMDECKS, not BOARD_NUMLAYOUTS, so the index must be checked against the smaller set of
// decks.
const int StartingCamQuads[BOARD_NUMDECKS][4] = {
    {4, 2, 8, 1}, {2, 4, 1, 8}, {4, 2, 8, 1}, {4, 2, 8, 1}, {2, 4, 1, 8},
};

// Deck, row, column.
const int Data_BoardLayout_Special[12][3] = {
    {0, 0, 3}, {0, 0, 6}, {0, 0, 18}, {0, 0, 30}, {0, 0, 33}, {0, 15, 3},
    {0, 15, 6}, {0, 15, 18}, {0, 15, 30}, {0, 15, 33}, {1, 2, 22}, {1, 2, 12},
};

// The row count has to agree with the strings in kLayouts, as it is the limit that keeps readers
// off the null rows. A deck out of range has 0 rows, so a loop over it does nothing.
int BoardLayout_Rows(int deck) {
  if (deck < 0 || deck >= BOARD_NUMLAYOUTS) return 0;
  return deck == BOARD_TUTORIALDECK ? 10 : 16;
}

int BoardLayout_Cols(int deck) {
  // These widths must match the string lengths above. A width too small would cut off the right
  // edge of the board, and none may exceed the 40 columns of the table BoardLayout_Fill writes;
  // the widest here is 36.
  static const int kCols[BOARD_NUMLAYOUTS] = {24, 28, 32, 34, 36, 20};
  return deck >= 0 && deck < BOARD_NUMLAYOUTS ? kCols[deck] : 0;
}

const char* BoardLayout_Row(int deck, int row) {
  // This one test covers the deck as well: a bad deck has 0 rows, so every row number fails and
  // kLayouts is never indexed with it.
  if (row < 0 || row >= BoardLayout_Rows(deck)) return nullptr;
  return kLayouts[deck].Rows[row];
}

// A letter outside the key gives BOARDTILE_NULL, while '_' gives BOARDTILE_E, a known cell without
// a square. Both have no open sides and end up with the same creation data.
BOARDTILE BoardTile_FromLetter(char c) {
  switch (c) {
    case '0': return BOARDTILE_W0;
    case '1': return BOARDTILE_W1;
    case '2': return BOARDTILE_W2;
    case '3': return BOARDTILE_W3;
    case 'a': return BOARDTILE_C0;
    case 'b': return BOARDTILE_C1;
    case 'c': return BOARDTILE_C2;
    case 'd': return BOARDTILE_C3;
    case 'A': return BOARDTILE_D0;
    case 'B': return BOARDTILE_D1;
    case 'C': return BOARDTILE_D2;
    case 'D': return BOARDTILE_D3;
    case '.': return BOARDTILE_F0;
    case '_': return BOARDTILE_E;
    case 'x': return BOARDTILE_R0;
    default: return BOARDTILE_NULL;
  }
}

void BoardLayout_Fill(int deck, BOARDTILE table[18][40]) {
  // The size is spelled out because an array parameter is really a pointer, and sizeof(table)
  // would clear only part of it. The caller must pass the full 18 by 40 cells. Cells past the
  // deck's own rows and columns stay zero, which does not mark them as empty, so readers should
  // keep to BoardLayout_Rows and BoardLayout_Cols.
  std::memset(table, 0, sizeof(BOARDTILE) * 18 * 40);
  const int cols = BoardLayout_Cols(deck);
  for (int r = 0; r < BoardLayout_Rows(deck); ++r) {
    const char* row = BoardLayout_Row(deck, r);
    // The test on row[c] ends the copy at the string's terminator, should a row be shorter than
    // the deck's width.
    for (int c = 0; c < cols && row[c]; ++c) table[r][c] = BoardTile_FromLetter(row[c]);
  }
}

// The result is a set of bits, 1 for north, 2 for east, 4 for south and 8 for west, with a bit
// cleared where a wall stands. A west wall gives 15 - 8 = 7, and the corner 'a', walled on west
// and north, gives 15 - 8 - 1 = 6, open to east and south. Doors count as closed, just like the
// wall they stand in. Room blocks, empty cells and unknown tiles give 0.
int BoardTile_OpenSides(BOARDTILE tile) {
  switch (tile) {
    case BOARDTILE_W0:
    case BOARDTILE_D0: return 7;
    case BOARDTILE_W1:
    case BOARDTILE_D1: return 14;
    case BOARDTILE_W2:
    case BOARDTILE_D2: return 13;
    case BOARDTILE_W3:
    case BOARDTILE_D3: return 11;
    case BOARDTILE_C0: return 6;
    case BOARDTILE_C1: return 12;
    case BOARDTILE_C2: return 9;
    case BOARDTILE_C3: return 3;
    case BOARDTILE_F0: return 15;
    default: return 0;
  }
}

const BOARDTILECREATEDATA& GetBoardTileCreateData(BOARDTILE tile) {
  // The first match wins, and the order of the rows matters for it: BOARDTILE_W0 is found at row 6
  // with its quarter turn, before the zero-filled rows at the end that carry the same tile with a
  // floor model.
  for (const BOARDTILECREATEDATA& d : BoardTileCreateData)
    if (d.BoardTile == tile) return d;
  // A tile without a row, such as BOARDTILE_NULL, gets the row of BOARDTILE_E, which has no model.
  // The caller always receives a reference into the constant table, never a null.
  return BoardTileCreateData[0];
}

// The table is read only where it has a value: an out-of-range parameter or
// deck is 0, not whatever memory lies beyond.
float GetBoardLayoutParm(BOARDLAYOUTPARM parm, int deck) {
  // The parameter picks the row and the deck the column, so the enum's order must stay that of the
  // table's rows. The tutorial board is accepted here as the last column.
  if (parm < 0 || parm >= BOARDLAYOUTPARM_NUMBEROF || deck < 0 || deck >= BOARD_NUMLAYOUTS) return 0.0f;
  return BoardLayoutParmsTable[parm][deck];
}

// Only the numbered decks have start squares, so the tutorial board, like any player outside 0 to
// 3, gets {-1, -1}, which callers must tell from a real square.
BOARDCOORDS BoardLayout_StartSquare(int deck, int player) {
  if (deck < 0 || deck >= BOARD_NUMDECKS || player < 0 || player > 3) return {-1, -1};
  // Each deck takes 8 consecutive parameters, a pair for each of 4 players. Deck 2, player 3 lies
  // 16 + 6 = 22 past the first.
  const int x = DATAPARMS_DECK0_PSTART0_X + 8 * deck + 2 * player;
  // The pair is stored X first but returned the other way round, with the value at x + 1 in front.
  return {GetDataParmsInt(x + 1), GetDataParmsInt(x)};
}

void BOARDLAYOUTINFO::Init(int deck) {
  // The table holds floats and the fields are whole numbers, so any fraction put in the table
  // would be dropped here. A deck out of range sets every count to 0.
  auto p = [deck](BOARDLAYOUTPARM parm) { return static_cast<int>(GetBoardLayoutParm(parm, deck)); };
  TotalNumTrinkets = p(BOARDLAYOUTPARM_TOTALNUMTRINKETS);
  NumAuctionTrinkets = p(BOARDLAYOUTPARM_NUMAUCTIONTRINKETS);
  // An even split over three colours: 15 trinkets on deck 0 make 5 of each, 27 on deck 4 make 9.
  // Totals in the table should stay multiples of 3, or the division loses the rest.
  NumTrinketsPerColor = TotalNumTrinkets / 3;
  NumTrinketsToWin = p(BOARDLAYOUTPARM_NUMTRINKETSTOWIN);
  // The shared game info gets the same winning count, if it exists by then. The override further
  // down leaves this number alone, so the two stay equal.
  if (CL_GameInfo) CL_GameInfo->NumTrinketsToWin = NumTrinketsToWin;
  NumATMDoors = p(BOARDLAYOUTPARM_NUMATMDOORS);
  TotalNumDoors = p(BOARDLAYOUTPARM_TOTALNUMDOORS);
  NumDangerIcons = p(BOARDLAYOUTPARM_NUMDANGERICONS);
  NumCreditIcons = p(BOARDLAYOUTPARM_NUMCREDITICONS);
  NumTradingPostIcons = p(BOARDLAYOUTPARM_NUMTRADINGPOSTICONS);
  NumTeleportholeIcons = p(BOARDLAYOUTPARM_NUMTELEPORTHOLEICONS);
  NumRollAgainIcons = p(BOARDLAYOUTPARM_NUMROLLAGAINICONS);
  NumQuicksandIcons = p(BOARDLAYOUTPARM_NUMQUICKSANDICONS);
  NumNightVisionIcons = p(BOARDLAYOUTPARM_NUMNIGHTVISIONICONS);
  NumLostAndFoundIcons = p(BOARDLAYOUTPARM_NUMLOSTANDFOUNDICON);
  NumLifePreserverIcons = p(BOARDLAYOUTPARM_NUMLIFEPRESERVERICONS);
  NumHypnoDiscIcons = p(BOARDLAYOUTPARM_NUMHYPNODISKICONS);
  NumSeasickIcons = p(BOARDLAYOUTPARM_NUMSEASICKICONS);
  // Each entry gets the whole count, not a share of it: on deck 4 every entry is 3.
  for (int& n : NumFavorIcons) n = p(BOARDLAYOUTPARM_NUMFAVORICONS);
  NumWallTiles = p(BOARDLAYOUTPARM_NUMWALLTILES);
  TravexCreditsMin = p(BOARDLAYOUTPARM_TRAVEXCREDITSMIN);
  TravexCreditsMax = p(BOARDLAYOUTPARM_TRAVEXCREDITSMAX);
  TravexCreditsOpenDoor = p(BOARDLAYOUTPARM_TRAVEXCREDITSOPENDOOR);
  LostAndFoundSeed = p(BOARDLAYOUTPARM_LOSTANDFOUNDSEED);

  // Counts the minigames whose price is 0. A single one with a price is enough to keep the counts
  // read from the table.
  int open = 0;
  for (int mg = 0; mg < 30; ++mg)
    if (Data_GetMinigamePrice(mg) == 0) ++open;
  // The limit on the deck matches the four rows of SpecialLayoutParm; deck 4 and the tutorial
  // board keep their table values even when all 30 are free.
  if (open == 30 && deck >= 0 && deck <= 3) {
    // This must come after the table reads, which would otherwise undo it. On deck 0 the
    // lost-and-found seed goes from 0 to 100 and the ATM doors from 0 to 1; on deck 3 the ATM
    // doors stay at 2 while the quicksand icons go from 1 to 2. The indices follow the column
    // order of SpecialLayoutParm, so a column moved there must be moved here too.
    const int* s = SpecialLayoutParm[deck];
    LostAndFoundSeed = s[0];
    NumATMDoors = s[1];
    NumHypnoDiscIcons = s[2];
    NumLifePreserverIcons = s[3];
    NumLostAndFoundIcons = s[4];
    NumNightVisionIcons = s[5];
    NumQuicksandIcons = s[6];
    NumSeasickIcons = s[7];
    NumTradingPostIcons = s[8];
  }
}
