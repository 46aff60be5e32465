// A player's cursor: two columns wide, between them, a little in front of
// the balls; its arrows pulse.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG00 {

class CURSOR : public JUX::OBJECT {
 public:
  CURSOR(int index, int col, int row);
  ~CURSOR() override;
  void Move(float dt) override;

  void PositionCursor();

  JUX::NODE* pModel = nullptr;
  JUX::OBJECT* pArrows[2] = {};
  JUX::VECTOR3 vPosition;
  float fScaleMod = 0.0f;
  float fScale[2] = {};
  int iIndex = 0;
  int iCursorRow = 0;  // 0 to 9
  int iCursorCol = 0;  // 0 to 2: covers this column and the next
};

}  // namespace MINIGAME_MG00
