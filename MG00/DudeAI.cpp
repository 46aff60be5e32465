// The computer player of a gumball machine. It picks the colour that is
// misplaced in the most of the bottom four rows, picks a ball of that colour
// outside its column, and walks the cursor to it and swaps it across, one
// column per swap; it acts only while every ball of its tower is at rest.
#include "MG00/Brick.h"
#include "MG00/Cursor.h"
#include "MG00/Dude.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG00 {

namespace {
constexpr int kAIRows = 4;
}

void DUDE::FillAIController(float dt) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = bAction2 = 0;
  if (!TowerFullAndStill()) return;
  if (iAIBallCol == iAITargetCol) iAIBallCol = iAIBallRow = -1;  // arrived
  if (iAITargetCol < 0) FindAITargetColumn();
  if (iAIBallCol < 0 && iAIBallRow < 0) FindAITargetBall();
  AICursorLogic();
}

void DUDE::FindAITargetColumn() {
  int count[BT_NUM_TYPES] = {};
  int bottom[BT_NUM_TYPES] = {};
  for (int r = 0; r < kAIRows; ++r) {
    int seen[BT_NUM_TYPES] = {};
    for (int c = 0; c < kNumCols; ++c) {
      const BRICK* b = pTower[c][r];
      if (!b || b->eType == eBrickExits[c]) continue;
      if (!seen[b->eType]) ++count[b->eType];
      seen[b->eType] = 1;
      if (r == 0) bottom[b->eType] = 1;
    }
  }
  // Only a colour blocking a column's bottom counts; colour k is column k.
  iAITargetCol = 0;
  for (int k = 0; k < BT_NUM_TYPES; ++k) {
    if (!bottom[k]) count[k] = 0;
    if (count[k] > count[iAITargetCol]) iAITargetCol = k;
  }
}

void DUDE::FindAITargetBall() {
  const int T = iAITargetCol;
  if (T < 0 || T >= kNumCols) return;
  int cols[kNumCols * kAIRows], rows[kNumCols * kAIRows];
  int n = 0;
  for (int r = 0; r < kAIRows; ++r)
    for (int c = 0; c < kNumCols; ++c) {
      const BRICK* b = pTower[c][r];
      if (b && b->eType == T && c != T) cols[n] = c, rows[n] = r, ++n;
    }
  if (n == 0) {
    iAITargetCol = JUX::Random(4);
    return;
  }
  auto targetCellHasColour = [&](int row) {
    const BRICK* b = pTower[T][row];
    return b && b->eType == T;
  };
  for (int tries = 0; tries < 10; ++tries) {
    const int i = JUX::Random(n);
    iAIBallCol = cols[i];
    iAIBallRow = rows[i];
    if (!targetCellHasColour(iAIBallRow)) break;
  }
  // A ball in the bottom row gives way to one higher up that can go across.
  if (iAIBallRow == 0)
    for (int i = 0; i < n; ++i)
      if (rows[i] != 0 && !targetCellHasColour(rows[i])) {
        iAIBallCol = cols[i];
        iAIBallRow = rows[i];
        break;
      }
}

void DUDE::AICursorLogic() {
  if (!pCursor || iAIBallCol < 0 || iAIBallRow < 0) return;
  const int curRow = pCursor->iCursorRow, curCol = pCursor->iCursorCol;
  if (curRow != iAIBallRow) {
    vJoy.y = curRow > iAIBallRow ? -1.0f : 1.0f;
    return;
  }
  if (iAITargetCol - iAIBallCol < 1) {
    // Across to the left (or in place): the cursor's right half on the ball.
    if (curCol + 1 == iAIBallCol) {
      iAIBallCol = curCol;
      bAction1 = 1;
    } else {
      vJoy.x = curCol < iAIBallCol ? 1.0f : -1.0f;
    }
    return;
  }
  // Across to the right: the cursor's left half on the ball.
  if (curCol == iAIBallCol) {
    iAIBallCol += 1;
    bAction1 = 1;
  } else {
    vJoy.x = curCol < iAIBallCol ? 1.0f : -1.0f;
  }
}

}  // namespace MINIGAME_MG00
