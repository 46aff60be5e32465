/*
 * Integrates one gate's swing about y from the speed in fAccel, and stops it at the closed angle
 * of zero, where it also forgets its last ball.
 */
#include "MG00/Gate.h"

#include "MG00/MiniMain.h"

namespace MINIGAME_MG00 {

namespace {
constexpr float kGateCloseRate = 104.71976f;  // radians per second squared
}

GATE::GATE(int index, JUX::VECTOR3 position) : vPosition(position), iIndex(index) {
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->pGateModel) *this += mg->pGateModel;
  const JUX::VECTOR3& c = gGateColors[index & 3];
  SetColorScale(c.x, c.y, c.z, 1.0f);
  Transform.SetTranslation(vPosition);
}

GATE::~GATE() {}

void GATE::Move(float dt) {
  // Speed drops before the angle moves, so a gate at rest dips below zero and is clamped again.
  fAccel -= kGateCloseRate * dt;
  vRotation.y += fAccel * dt;
  if (vRotation.y < 0.0f) {
    vRotation.y = 0.0f;
    fAccel = 0.0f;
    pLastBall = nullptr;
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG00
