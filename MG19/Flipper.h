// A flipper of Vadevave (0 left, 1 right): a blade 60 long from its pivot.
// It flicks on its owner's request, returns, and while it moves it pushes
// the balls along it away, the harder the farther from the pivot.
#pragma once
#include "MG19/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG19 {

class FLIPPER : public JUX::OBJECT {
 public:
  FLIPPER(int index, JUX::VECTOR3 pivot);
  ~FLIPPER() override;
  void Move(float dt) override;

  // The blade's tip.
  JUX::VECTOR3 Tip() const;

  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pFlipTop = nullptr;
  JUX::VECTOR3 vPosition, vRotation;
  int iIndex = 0;
  float fRotVelocity = 0.0f;
  FLIPPER_STATE eState = FS_IDLE;

 private:
  void Turn(float dt);
  void Flick();
  void Push();
};

}  // namespace MINIGAME_MG19
