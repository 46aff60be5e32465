// The records of the computer's path search: one stack item per step of the
// path being tried, one result per path found. Fixed sizes, so a search
// allocates nothing inside its frame.
#pragma once

#include "BoardLib/BoardEnums.h"
#include "BoardLib/BoardTypes.h"

#define BOARD_AISTACKSIZE 128
#define BOARD_AIMAXRESULTS 8192
#define BOARD_AIPATHSQUARES 32

struct BOARDSQUARESTACKITEM {
  BOARDCOORDS bcSquare;
  int intNumMovesLeft;
  int CurValue;
  int DoubleCredits;  // a lettuce square on the way; the search does not read it
};

struct BOARDPLAYERAIRESULT {
  BOARDCOORDS bcDest;
  BOARDCOORDS bcSquares[BOARD_AIPATHSQUARES];  // entry 0 is the start square
  int CurSqCount;  // the walker's position on the path
  int NumMoves;
  int Value;
};

// What a search asks of each square again and again, remembered for the one
// search (the board stands still while it runs): the open directions from
// it, who stands on it, whether a danger lies beside it (kUnknown until
// first asked); and whether the path being tried already holds it.
struct BOARDAIMEMO {
  static constexpr signed char kUnknown = -2;
  signed char Dirs[BOARD_MAXROWS][BOARD_MAXCOLS];
  signed char Occupant[BOARD_MAXROWS][BOARD_MAXCOLS];
  signed char Caution[BOARD_MAXROWS][BOARD_MAXCOLS];
  bool OnPath[BOARD_MAXROWS][BOARD_MAXCOLS];
};
