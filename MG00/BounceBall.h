// The ball that tumbles out of a machine after a drop and bounces on the
// floor towards the camera for a few seconds.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG00 {

class BOUNCEBALL : public JUX::OBJECT {
 public:
  BOUNCEBALL();
  ~BOUNCEBALL() override;
  void Move(float dt) override;

  void Spawn(JUX::VECTOR3 position, JUX::VECTOR3 velocity, int colour, int player);

  JUX::NODE* pModel[4] = {};
  JUX::OBJECT* pShadow = nullptr;
  JUX::VECTOR3 vPosition, vRotation, vVelocity;
  float fTimeToDie = 0.0f;
  float fAccel = 0.0f;
  int bActive = 0;
  int bFalling = 0;  // still inside the machine

 private:
  void Hide();
};

}  // namespace MINIGAME_MG00
