// The marker of a square in Didod Uvore: the bunny of a called number marked
// (it scores by the place of the mark) or an X, dropped from above the square
// onto it in 0.3 s while fading in, with a sound on landing.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class MARKER : public JUX::OBJECT {
 public:
  MARKER(int player, int row, int column);
  ~MARKER() override;
  void Move(float dt) override;

  // motion 0: the player's marker with the score of place (0 first); 1: an X.
  void SetMotion(int motion, int place);
  void ResetMarker();

  int Index = 0;
  int iRow = 0, iCol = 0;
  int iMarkerMotion = -1;
  float moveTimer = 0.0f;
  float alphaVal = 0.0f;
  int bMoving = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vTargetPos;
  JUX::NODE* pFluzzMarker = nullptr;
  JUX::NODE* pXMarker = nullptr;
};

}  // namespace MINIGAME_MG22
