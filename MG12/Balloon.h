// A party balloon of Daridu Zirer, placed at a dummy of the room that drifts
// and sways gently; the first six sway twice as far and two and a half
// times as fast as the others.
#pragma once
#include "MG12/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG12 {

class BALLOON : public JUX::OBJECT {
 public:
  BALLOON(int index, int color);
  ~BALLOON() override;
  void Move(float dt) override;

  int Index = 0;
  int iColor = BN_GREEN;
  float sineCounter = 0.0f;
  JUX::NODE* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
};

}  // namespace MINIGAME_MG12
