// A drop target of Vadevave, one of four sets of four: a ball striking it
// sinks it for points that grow as its set goes down; the fourth starts the
// set's light show and the whole set stands up again 2 to 4 seconds later.
#pragma once
#include "MG19/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG19 {

class TARGET : public JUX::OBJECT {
 public:
  TARGET(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  ~TARGET() override;
  void Move(float dt) override;
  void TargetHit(int who);

  JUX::NODE* pModel = nullptr;
  JUX::NODE* pTargetCollision = nullptr;
  JUX::VECTOR3 vPosition, vTargetPos, vStartPos, vRotation;
  TARGET_TYPE eType = TT_LEFT;
  int bHit = 0;
  float fPopTimer = 0.0f;
  int iLight = 0;

 private:
  void Show(int who, int down);
  void SetDown();
};

}  // namespace MINIGAME_MG19
