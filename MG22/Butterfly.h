// The butterfly of Didod Uvore (index 0) flutters over the scene within the
// square from -25 to 25, changing course now and then; its shadow (index 1)
// follows it on the ground.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class BUTTERFLY : public JUX::OBJECT {
 public:
  BUTTERFLY(int index, JUX::OBJECT* model);
  ~BUTTERFLY() override;
  void Move(float dt) override;
  void AdjustSpeed();

  int Index = 0;
  float directionTime = 0.0f;
  float fTargetAngle = 0.0f;
  float fRotAngle = 0.0f;
  float fRotSpeed = MGB_PI / 200.0f;
  float fMoveSpeed = 2.0f;
  float fFlySpeed = 4.0f;
  float fSpeed = 0.0f;
  float fWings = 0.0f;  // the wing texture's position
  JUX::VECTOR3 vRotation, vPosition;
  JUX::OBJECT* pModel = nullptr;

 private:
  void Fly(float dt);
  void Follow();
};

}  // namespace MINIGAME_MG22
