// A hint star over a cube: fades in and out in 0.2 s, pulses and spins.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG02 {

class _SPARKLE : public JUX::OBJECT {
 public:
  _SPARKLE(JUX::NODE* model, float scale);
  void Move(float dt) override;

  void SetPos(JUX::VECTOR3 at);
  void FadeIn();
  void FadeOut();
  // Jumps there, fading in when hidden; a place within 1e-6 keeps it still.
  void MoveToPos(JUX::VECTOR3 at);
  int IsShown() const { return fTargetAlpha > 0.0f || fAlpha > 0.0f; }

  JUX::VECTOR3 vPos;
  float fBaseScale = 1.0f;
  float fAlpha = 0.0f, fTargetAlpha = 0.0f;
  float fPulse = 0.0f, fSpin = 0.0f;
};

}  // namespace MINIGAME_MG02
