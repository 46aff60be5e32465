/*
 * Fades the colour scale of one model in a straight line to a goal once a delay has passed; a new
 * goal starts from the colour held at that moment, so it may interrupt a running fade.
 */
#include "MG04/ColorShift.h"

namespace MINIGAME_MG04 {

COLORSHIFT::COLORSHIFT(JUX::OBJECT* part, float alpha) : COLORSHIFT(part, JUX::VECTOR4(1, 1, 1, alpha)) {}

COLORSHIFT::COLORSHIFT(JUX::OBJECT* part, JUX::VECTOR4 colour) : pModel(part) {
  vColor = vStartColor = vTargetColor = colour;
  Apply();
}

COLORSHIFT::~COLORSHIFT() {}

void COLORSHIFT::Apply() {
  if (pModel) pModel->SetColorScale(vColor);
}

void COLORSHIFT::AlphaTo(float alpha, float time, float delay) { ColorTo(JUX::VECTOR4(1, 1, 1, alpha), time, delay); }

void COLORSHIFT::ColorTo(JUX::VECTOR4 colour, float time, float delay) {
  vStartColor = vColor;
  vTargetColor = colour;
  // The delay is the part of the timer above fTotalTime: AlphaTo(0.5, 1, 1) starts at 2 and holds
  // until 1.
  fTimer = time + delay;
  fTotalTime = time;
}

void COLORSHIFT::Move(float dt) {
  fTimer -= dt;
  if (fTimer <= 0.0f) {
    vColor = vTargetColor;
  } else if (fTimer < fTotalTime) {
    // The delay passes first with no change.
    const float f = (fTotalTime - fTimer) / fTotalTime;
    for (int i = 0; i < 4; ++i) vColor[i] = vStartColor[i] + (vTargetColor[i] - vStartColor[i]) * f;
  }
  Apply();
}

}  // namespace MINIGAME_MG04
