// A lit part of the arena (a beam, a spot, a shadow, a barrel) whose colour
// fades to a goal over a time after a delay.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG04 {

class COLORSHIFT : public JUX::OBJECT {
 public:
  COLORSHIFT(JUX::OBJECT* part, float alpha);  // white with that alpha
  COLORSHIFT(JUX::OBJECT* part, JUX::VECTOR4 colour);
  ~COLORSHIFT() override;
  void AlphaTo(float alpha, float time, float delay);
  void ColorTo(JUX::VECTOR4 colour, float time, float delay);
  void Move(float dt) override;

  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR4 vColor, vTargetColor, vStartColor;
  float fTimer = 0.0f;
  float fTotalTime = 0.0f;

 private:
  void Apply();
};

}  // namespace MINIGAME_MG04
