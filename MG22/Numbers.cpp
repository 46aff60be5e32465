// Didod Uvore's numbers: one card of numbers for all four players at every
// deal, shown with digit objects from a pool, and the order of the 75 calls,
// made so that every three calls in a row hold exactly one number of the card.
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "MG22/Cursor.h"
#include "MG22/Dude.h"
#include "MG22/MiniMain.h"
#include "MG22/Square.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG22 {

namespace {
// Random(n) stays below n, so every column has fourteen values to draw from, B giving 1 to 14.
int Draw(int column) { return BINGO_MIN[column] + JUX::Random(BINGO_MAX[column] - BINGO_MIN[column]); }

template <int N>
void Swap(int (&a)[N], int i, int j) {
  if (i < 0 || j < 0 || i >= N || j >= N) return;
  const int t = a[i];
  a[i] = a[j];
  a[j] = t;
}
}  // namespace

// Redraws a square until it differs from the rows above it in its column. The columns' ranges do
// not overlap, so no other column needs checking, and fourteen values for five rows always leave
// one free.
void MINIGAME::CheckNums(int row, int column) {
  if (row < 1 || row >= kSide || column < 0 || column >= kSide) return;
  for (;;) {
    int clash = 0;
    for (int r = 0; r < row; ++r) clash |= iMainBingoVals[r][column] == iMainBingoVals[row][column];
    if (!clash) return;
    iMainBingoVals[row][column] = Draw(column);
  }
}

void MINIGAME::SetNumbers() {
  // 1.
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      iMainBingoVals[r][c] = Draw(c);
      if (r >= 1) CheckNums(r, c);
      // Flagged after CheckNums, so a number that was redrawn leaves no flag behind. The centre's
      // number is flagged too, which makes the 25 that SetEggNums shares out. Flags are only added
      // here, so those of the last deal must be cleared before.
      bBingoNums[iMainBingoVals[r][c]] = 1;
    }
  // 2.
  for (int c = 0; c < kSide; ++c)
    for (int r = 0; r < kSide - 1; ++r) {
      // A selection sort leaves each column rising from top to bottom; the flags go by value and
      // are not affected.
      int low = r;
      for (int k = r + 1; k < kSide; ++k)
        if (iMainBingoVals[k][c] < iMainBingoVals[low][c]) low = k;
      if (low != r) {
        const int t = iMainBingoVals[r][c];
        iMainBingoVals[r][c] = iMainBingoVals[low][c];
        iMainBingoVals[low][c] = t;
      }
    }
  // 3.
  DealCards();
}

// Claims the first free object of a digit through bDigitSet; with none left the slot stays -1.
JUX::OBJECT* MINIGAME::TakeDigit(int digit, int* slot) {
  *slot = -1;
  if (digit < 0 || digit > 9) return nullptr;
  for (int k = 0; k < kDigitSlots; ++k) {
    if (bDigitSet[digit][k] || !pDigitPool[digit][k]) continue;
    bDigitSet[digit][k] = 1;
    *slot = k;
    return pDigitPool[digit][k];
  }
  return nullptr;
}

void MINIGAME::DealCards() {
  for (DUDE* d : pDude) {
    if (!d) continue;
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        SQUARE* s = d->pSquare[r][c];
        const int v = iMainBingoVals[r][c];
        d->bingoVals[r][c] = v;
        if (!s) continue;
        if (s->IsCentre()) {
          s->SetRender(0);
          d->bingoVals[r][c] = -1;
          continue;
        }
        s->SetNumInfo(v);
        int slot;
        const int tens = v / 10, ones = v % 10;
        // 47 shows 4 at -0.55 and 7 at 0.55 from the square's middle. 8 takes a single digit,
        // centred and kept as the right one, and the left info stays as it was.
        if (v > 9) {
          if (JUX::OBJECT* o = TakeDigit(tens, &slot)) {
            *pRoots[0] -= o;
            *s += o;
            o->Transform.SetTranslation(-0.55f, 0.0f, 0.0f);
            s->SetLeftNumInfo(tens, tens, slot);
          }
        }
        if (JUX::OBJECT* o = TakeDigit(ones, &slot)) {
          *pRoots[0] -= o;
          *s += o;
          o->Transform.SetTranslation(v > 9 ? 0.55f : 0.0f, 0.0f, 0.0f);
          s->SetRightNumInfo(ones, ones, slot);
        }
      }
  }
}

void MINIGAME::SetEggNums() {
  // 1.
  iCurValidCnt = iCurInValidCnt = 0;
  // Splits 1 to 75 by the card's flags, so SetNumbers has to run first.
  for (int v = 1; v < kNumbers; ++v) {
    if (bBingoNums[v]) {
      if (iCurValidCnt < 25) iValid[iCurValidCnt++] = v;
    } else if (iCurInValidCnt < 50) {
      iInValid[iCurInValidCnt++] = v;
    }
  }
  // 2.
  for (int k = 0; k < 50; ++k) {
    if (k < 25) Swap(iValid, k, JUX::Random(25));
    Swap(iInValid, k, JUX::Random(50));
  }
  // 3.
  iCurValidCnt = iCurInValidCnt = 0;
  // The counts now serve as read positions. Group t fills entries 3t + 1 to 3t + 3: for t = 2 and
  // s = 1, entry 8 gets a number of the card, 7 and 9 get others.
  for (int t = 0; t < 25; ++t) {
    const int s = JUX::Random(kCallGroup);
    for (int p = 0; p < kCallGroup; ++p) {
      int& entry = iRandomEggVals[kCallGroup * t + 1 + p];
      if (p == s)
        entry = iCurValidCnt < 25 ? iValid[iCurValidCnt++] : -1;
      else
        entry = iCurInValidCnt < 50 ? iInValid[iCurInValidCnt++] : -1;
    }
  }
  // 4.
  iCurEggIndex = 1;
}

int MINIGAME::NextCall() {
  // After the 75th call the order is entered again at a random place from 1 to 74, so numbers then
  // repeat.
  if (iCurEggIndex > 75 || iCurEggIndex < 1) iCurEggIndex = 1 + JUX::Random(74);
  return iRandomEggVals[iCurEggIndex++];
}

void MINIGAME::SetVisible() {
  bResetFinished = 0;
  for (int d = 0; d < 10; ++d)
    for (int k = 0; k < kDigitSlots; ++k) {
      JUX::OBJECT* o = pDigitPool[d][k];
      if (!bDigitSet[d][k] || !o) continue;
      o->SetRender(1);
      o->Transform.SetScale(0.01f, 0.01f, 1.0f);
      SetObjectColorFromRGBA(o, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

int MINIGAME::SetPlace(int number) {
  if (number < 0 || number >= kNumbers) return 0;
  // The players share this count: the first to mark a number gets 0, the fourth 3.
  return iBingoPlaces[number]++;
}

JUX::OBJECT* MINIGAME::DigitObject(int digit, int slot) const {
  // A square without a digit passes -1 and gets null.
  if (digit < 0 || digit > 9 || slot < 0 || slot >= kDigitSlots) return nullptr;
  return pDigitPool[digit][slot];
}

}  // namespace MINIGAME_MG22
