/*
 * Eases a cloned star's alpha towards a target and rebuilds its pulse, spin and place. The fade
 * calls and MoveToPos only set values; Move applies them, so it must run for a change to show.
 */
#include "MG02/Sparkle.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG02 {

namespace {
constexpr float kFadeRate = 1.0f / 0.2f;
}

_SPARKLE::_SPARKLE(JUX::NODE* model, float scale) : fBaseScale(scale) {
  MGB_AttachClone(this, model);
  ZSortBias = -2000.0f;
  SetRender(0);
}

void _SPARKLE::SetPos(JUX::VECTOR3 at) { vPos = at; }
void _SPARKLE::FadeIn() { fTargetAlpha = 1.0f; }
void _SPARKLE::FadeOut() { fTargetAlpha = 0.0f; }

void _SPARKLE::MoveToPos(JUX::VECTOR3 at) {
  const JUX::VECTOR3 d = at - vPos;
  if (d.x * d.x + d.y * d.y + d.z * d.z > 1e-12f || !IsShown()) vPos = at;
  FadeIn();
}

void _SPARKLE::Move(float dt) {
  // fmin stops the rise exactly at the target, so the next test cannot pull it back.
  if (fAlpha < fTargetAlpha) fAlpha = std::fmin(fTargetAlpha, fAlpha + kFadeRate * dt);
  if (fAlpha > fTargetAlpha) fAlpha = std::fmax(fTargetAlpha, fAlpha - kFadeRate * dt);
  SetRender(fAlpha > 0.0f);
  fPulse += 6.0f * dt;
  fSpin += 2.0f * dt;
  // Swings between 0.6 and 1.4 times the base scale.
  const float s = fBaseScale * (1.0f + 0.4f * std::sin(fPulse));
  Transform.SetIdentity();
  Transform.SetScale(s);
  Transform.RotateZ(fSpin);
  Transform.SetTranslation(vPos);
  SetColorScaleAlpha(fAlpha);
}

}  // namespace MINIGAME_MG02
