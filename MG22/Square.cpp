/*
 * Keeps one card square in step with its digits and its marker. DealCards fills in the number and
 * hangs the digits on the square, SetMarker marks it once, and ResetSquare hands the digits back
 * for the next deal. The digits are held as pool row and slot and looked up through the live
 * MINIGAME at each use.
 */
#include "MG22/Square.h"

#include <initializer_list>

#include "MG22/Dude.h"
#include "MG22/Marker.h"
#include "MG22/MiniMain.h"

namespace MINIGAME_MG22 {

SQUARE::SQUARE(int player, int position, int row, int column)
    : Index(player & 3), iPos(position), iRow(row), iCol(column) {
  MINIGAME* mg = MINIGAME::Live();
  pMarker = new MARKER(Index, iRow, iCol);
  // The marker hangs on the scene root, not on the square.
  if (mg && mg->pRoots[0]) *mg->pRoots[0] += pMarker;
  vPosition = position >= 0 && position < kSide * kSide ? gSquareStartPos[position] : JUX::VECTOR3(0, 0, 0);
  Transform.SetTranslation(vPosition);
}

SQUARE::~SQUARE() {}

void SQUARE::Move(float dt) {
  if (IsCentre()) return;
  if (pMarker) pMarker->Move(dt);
}

JUX::OBJECT* SQUARE::LeftDigit() const {
  MINIGAME* mg = MINIGAME::Live();
  return mg ? mg->DigitObject(lRow, lCol) : nullptr;
}

JUX::OBJECT* SQUARE::RightDigit() const {
  MINIGAME* mg = MINIGAME::Live();
  return mg ? mg->DigitObject(rRow, rCol) : nullptr;
}

void SQUARE::HideDigits() {
  for (JUX::OBJECT* o : {LeftDigit(), RightDigit()})
    if (o) o->SetRender(0);
}

int SQUARE::SetMarker() {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  if (bXmarked || bBmarked) return iVal;
  DUDE* d = mg->pDude[Index];
  // 2, 3.
  if (d && iVal > 0 && iVal < kNumbers && d->ValidValues[iVal] == 1) {
    // An X takes no place, so the first valid mark gets place 0 even after another player's X.
    const int place = mg->SetPlace(iVal);
    if (pMarker) pMarker->SetMotion(0, place);
    HideDigits();
    bBmarked = 1;
  } else {
    if (pMarker) pMarker->SetMotion(1, -1);
    HideDigits();
    bXmarked = 1;
  }
  return iVal;
}

void SQUARE::SetNumInfo(int number) { iVal = number; }

void SQUARE::SetLeftNumInfo(int digit, int poolRow, int slot) {
  lVal = digit;
  lRow = poolRow;
  lCol = slot;
}

void SQUARE::SetRightNumInfo(int digit, int poolRow, int slot) {
  rVal = digit;
  rRow = poolRow;
  rCol = slot;
}

void SQUARE::ResetSquare(int) {
  MINIGAME* mg = MINIGAME::Live();
  // The digits go back under the root, where DealCards takes them from, before the rows and slots
  // become -1, since the lookup needs those.
  for (JUX::OBJECT* o : {LeftDigit(), RightDigit()}) {
    if (!o) continue;
    *this -= o;
    if (mg && mg->pRoots[0]) *mg->pRoots[0] += o;
  }
  lRow = lCol = rRow = rCol = -1;
  iVal = lVal = rVal = 0;
  bXmarked = bBmarked = 0;
  if (pMarker) pMarker->ResetMarker();
}

}  // namespace MINIGAME_MG22
