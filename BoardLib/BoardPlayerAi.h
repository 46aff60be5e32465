// The records of the computer's path search: one stack item per step of the
// path being tried, one result per path found. Fixed sizes, so a search
// allocates nothing inside its frame.
#pragma once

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
