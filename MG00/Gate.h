// The swinging gate at the foot of a column: a ball falling out kicks it
// open and it swings back shut under a constant deceleration.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG00 {

class BRICK;

class GATE : public JUX::OBJECT {
 public:
  GATE(int index, JUX::VECTOR3 position);
  ~GATE() override;
  void Move(float dt) override;

  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;  // y is the swing angle
  float fAccel = 0.0f;     // angular speed, radians per second
  BRICK* pLastBall = nullptr;
  int iIndex = 0;
};

}  // namespace MINIGAME_MG00
