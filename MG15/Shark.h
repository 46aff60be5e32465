// A shark circling under the water: it swims at 5 to 7, turning a fixed
// step a frame towards a heading it draws anew every 1.5 to 6.5 s, and turns
// straight back at the edge of the lagoon's square.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG15 {

class SHARK : public JUX::OBJECT {
 public:
  static constexpr float kEdge = 450.0f;

  SHARK(int Index, JUX::OBJECT* pModel);
  ~SHARK() override;
  void Move(float dt) override;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition, vRotation;
  CLANIM* pAnim = nullptr;
  float fRotAngle = 0.0f;
  float fTargetAngle = 0.0f;
  float fRotSpeed = 0.0f;
  float directionTime = 0.0f;
  float fMoveSpeed = 0.0f;

 private:
  void NewCourse();
};

}  // namespace MINIGAME_MG15
