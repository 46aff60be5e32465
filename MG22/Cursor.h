// A player's cursor on his card in Didod Uvore: it steps from square to
// square, marks the square it stands on (cancelling the earlier calls the
// player skipped), lights the digits under it, plays the reveal of a new
// card's numbers along a snake from the player's corner, and for a computer
// player walks to a number of an egg in play.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class SQUARE;

class CURSOR : public JUX::OBJECT {
 public:
  explicit CURSOR(int player);
  ~CURSOR() override;
  void Move(float dt) override;

  void ResetCursor();
  void FillHumanController();
  void FillAIController();
  void AIsetVals(int number, int row, int column);

  // The snake of the reveal, by rule (0 to 3): the square after [row][col]
  // (0 when there is none) and the rule's last square.
  static int NextSquare(int rule, int row, int col, int* nextRow, int* nextCol);
  static int IsLastSquare(int rule, int row, int col);
  // The rule that takes over when [row][col] finishes popping up (the rule
  // itself when it goes on).
  static int RowEndRule(int rule, int row, int col);

  int Index = 0;
  int iRow = 2, iCol = 2;
  int iVal = 0;
  int iSet = 0;
  int sqVal = 0;
  int targetRow = 2, targetCol = 2;
  int iResetIndex = 0;
  int bStartScale[kSide][kSide] = {};
  int bScaleDown[kSide][kSide] = {};
  int bNumberSet = 0;
  int bScaleColorL[kSide][kSide] = {};
  int bScaleColorR[kSide][kSide] = {};
  int bMoving = 0;
  int bPos[kSide][kSide] = {};
  int bGo = 1;
  float squareTimer = 0.0f;
  float sineCounter = 0.0f;
  float fDelayTimer = 0.0f;
  float fTimeL[kSide][kSide] = {};
  float fTimeR[kSide][kSide] = {};
  JUX::OBJECT* pCursor = nullptr;
  JUX::VECTOR3 vPosition, vStartPos, vTargetPos;
  JUX::VECTOR3 vColorStart, vColorTarget;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int bActionMoving = 0;

 private:
  void ClearSquares();
  void Reveal(float dt);
  void RevealUp(int r, int c, float dt);
  void RevealDown(int r, int c, float dt);
  void Light(int row, int col, float dt);
  void Mark();
  void Step();
  void MoveStep(float dt);
  void Hop(float dt);
  SQUARE* Square(int row, int col) const;
};

}  // namespace MINIGAME_MG22
