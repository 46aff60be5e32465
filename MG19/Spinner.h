// A spinner of Vadevave: a plate a passing ball sets spinning; every full
// turn scores 4 for the player who last spun it.
#pragma once
#include "MG19/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG19 {

class SPINNER : public JUX::OBJECT {
 public:
  SPINNER(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  ~SPINNER() override;
  void Move(float dt) override;
  void Spin(int who, JUX::VECTOR3 velocity);
  // Where balls are tested against it.
  JUX::VECTOR3 Centre();

  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pSpinnerCollision = nullptr;
  JUX::VECTOR3 vPosition, vRotation;
  int iLastTouchedBy = 0;
  float fSpinVelocity = 0.0f;
};

}  // namespace MINIGAME_MG19
