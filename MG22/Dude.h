// A player's card in Didod Uvore: the seat's card with its letters B, I, N,
// G and O, forty-one flowers and the icon of the player's character, the 25
// squares and the cursor. It brings the icon in at the start, bobs and
// pulses the letters, finds a bingo and tells whether it is blocked.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class CURSOR;
class SQUARE;

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int player, int character, JUX::OBJECT* flower, JUX::OBJECT* icon, JUX::OBJECT* decoration);
  ~DUDE() override;
  void Move(float dt) override;

  int GetVal(int row, int column) const;
  void SetVal(int row, int column);
  // 1 when each of the twelve lines holds an X.
  int CheckDudeStuck() const;
  void ResetDude();
  // The first complete line in the order row, column, diagonal, other
  // diagonal, scanning the squares in reading order; 0 when there is none.
  // *kind is 0 row, 1 column, 2 diagonal, 3 other diagonal, and *which the
  // row or column.
  int FindLine(int* kind, int* which) const;
  // The square of the k-th letter on a line of that kind.
  SQUARE* LineSquare(int kind, int which, int k) const;

  int Index = 0;
  int iCharIndex = 0;
  int bingoVals[kSide][kSide] = {};
  int iScaleUp = 0;
  int ValidValues[kNumbers] = {};
  float ValidTimeStamps[kNumbers] = {};
  float fBingoTimer = -0.1f;
  float pulseCounter[kSide] = {};
  JUX::VECTOR3 vPulseVector[kSide];
  float fBaseVel = 0.0f;
  JUX::VECTOR3 vPlayerPos, vPlayerStart, vPlayerMid, vPlayerFinish;
  JUX::VECTOR3 vBingoStartPos[kSide], vBingoPos[kSide], vBingoTargetPos[kSide], vBingoRot[kSide];
  JUX::VECTOR3 vIconScale;
  JUX::OBJECT* pFlowerModel = nullptr;
  JUX::OBJECT* pPlayerIcon = nullptr;
  JUX::OBJECT* pPlayerCards = nullptr;
  JUX::NODE* pDude = nullptr;
  JUX::OBJECT* pLetter[kSide] = {};
  SQUARE* pSquare[kSide][kSide] = {};
  CURSOR* pCursor = nullptr;
  JUX::OBJECT* pFlowers[kFlowers] = {};

 private:
  void MoveIntroduction();
  void CallBingo(int kind, int which);
  void MoveLetters(float dt);
  void PlaceFlowers();
};

}  // namespace MINIGAME_MG22
