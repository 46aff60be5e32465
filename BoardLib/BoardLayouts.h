// The compiled-in deck layouts and the per-deck numbers the board set-up reads:
// the six tile layouts (five decks and the tutorial board), which tile model and
// turn each cell kind takes, the column of counts per deck, the counts used
// once every minigame is open, the wall squares with fixed models, the start
// squares and the starting camera quadrants.
#pragma once

#include "BoardLib/BoardEnums.h"
#include "BoardLib/BoardTypes.h"

#define BOARD_NUMLAYOUTS 6

struct BOARDTILECREATEDATA {
  BOARDTILE BoardTile;
  float Rotation;  // radians about z
  BOARDTILEMODEL BoardTileModel;
};

extern const BOARDTILECREATEDATA BoardTileCreateData[18];
extern const float BoardLayoutParmsTable[BOARDLAYOUTPARM_NUMBEROF][BOARD_NUMLAYOUTS];
extern const int SpecialLayoutParm[4][9];
extern const int StartingCamQuads[BOARD_NUMDECKS][4];
extern const int Data_BoardLayout_Special[12][3];

// Rows and columns of layout d (0 when d is not a layout).
int BoardLayout_Rows(int deck);
int BoardLayout_Cols(int deck);
// The layout as the letters it is written in, row by row; null outside 0..5
// or past the layout's rows.
const char* BoardLayout_Row(int deck, int row);
// The cell kind of a layout letter (BOARDTILE_NULL for any other character).
BOARDTILE BoardTile_FromLetter(char c);
// The whole layout as cells, the unused part of the 18 by 40 table zero; the
// table is left all zero outside 0..5.
void BoardLayout_Fill(int deck, BOARDTILE table[18][40]);

// The open sides of a cell kind (direction bits: 1 north, 2 east, 4 south,
// 8 west); 0 for cells with no square.
int BoardTile_OpenSides(BOARDTILE tile);
// The first create-data row for the tile, row 0 when none matches.
const BOARDTILECREATEDATA& GetBoardTileCreateData(BOARDTILE tile);
// The table's value for the deck; 0 outside the table.
float GetBoardLayoutParm(BOARDLAYOUTPARM parm, int deck);
// Player p's start square on deck d (0..4), from the data parameters;
// (-1, -1) outside.
BOARDCOORDS BoardLayout_StartSquare(int deck, int player);

// A deck's counts, the table's values truncated.
struct BOARDLAYOUTINFO {
  int TotalNumTrinkets;
  int NumAuctionTrinkets;
  int NumTrinketsPerColor;
  int NumTrinketsToWin;
  int NumATMDoors;
  int TotalNumDoors;
  int NumDangerIcons;
  int NumCreditIcons;
  int NumTradingPostIcons;
  int NumTeleportholeIcons;
  int NumRollAgainIcons;
  int NumQuicksandIcons;
  int NumNightVisionIcons;
  int NumLostAndFoundIcons;
  int NumLifePreserverIcons;
  int NumHypnoDiscIcons;
  int NumSeasickIcons;
  int NumFavorIcons[3];
  int NumWallTiles;
  int TravexCreditsMin;
  int TravexCreditsMax;
  int TravexCreditsOpenDoor;
  int LostAndFoundSeed;

  // Fills the counts of the deck (copying the favours to win into the game
  // state when there is one); with every minigame open, decks 0 to 3 take
  // their row of SpecialLayoutParm for nine of them.
  void Init(int deck);
};
