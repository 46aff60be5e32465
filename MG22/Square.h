// One square of a card in Didod Uvore: its number with the digit objects
// that show it, and its marker. Marking it gives the player's marker when
// its number counts as called for the player, else an X.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class MARKER;

class SQUARE : public JUX::OBJECT {
 public:
  SQUARE(int player, int position, int row, int column);
  ~SQUARE() override;
  void Move(float dt) override;

  // Marks the square (nothing when it is marked already); returns its number.
  int SetMarker();
  void SetNumInfo(int number);
  void SetLeftNumInfo(int digit, int poolRow, int slot);
  void SetRightNumInfo(int digit, int poolRow, int slot);
  void ResetSquare(int unused);
  // The digit objects of the square; null for none.
  JUX::OBJECT* LeftDigit() const;
  JUX::OBJECT* RightDigit() const;
  int IsCentre() const { return iRow == 2 && iCol == 2; }

  int Index = 0;
  int iPos = 0;
  int iRow = 0, iCol = 0;
  int lRow = -1, lCol = -1;
  int rRow = -1, rCol = -1;
  int iVal = 0;
  int lVal = 0, rVal = 0;
  int bXmarked = 0;
  int bBmarked = 0;
  JUX::VECTOR3 vPosition;
  MARKER* pMarker = nullptr;

 private:
  void HideDigits();
};

}  // namespace MINIGAME_MG22
