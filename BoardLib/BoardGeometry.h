// The current deck's size and where its squares stand in the world: 36 units
// a square, x growing with the column, y shrinking with the row, the board
// centred on the origin.
#pragma once

#include "BoardLib/BoardTypes.h"
#include "Vorl3d/Vorl3d/Vector.h"

// 0 until a deck is set; every loop over the board runs over these.
extern int g_NumBoardRows;
extern int g_NumBoardCols;

inline JUX::VECTOR3 Board_SquarePosition(int row, int col) {
  return JUX::VECTOR3(36.0f * col - 18.0f * g_NumBoardCols, 18.0f * g_NumBoardRows - 36.0f * row, 0.0f);
}
inline JUX::VECTOR3 Board_SquarePosition(BOARDCOORDS s) { return Board_SquarePosition(s.Row, s.Col); }
inline bool Board_IsOnBoard(int row, int col) {
  return row >= 0 && col >= 0 && row < g_NumBoardRows && col < g_NumBoardCols;
}
inline bool Board_SameSquare(BOARDCOORDS a, BOARDCOORDS b) { return a.Row == b.Row && a.Col == b.Col; }
