/*
 * Moves cubes and blends their colours over time, each with its own wait and interval. Callers
 * start a motion with MoveLinear and a blend with SetColor; Move advances both every frame,
 * independently, so a blend given a longer wait can follow a lift. An interval of 0 or less takes
 * effect at once.
 */
#include "MG02/Block.h"

#include <cmath>

namespace MINIGAME_MG02 {

void LINEARMOVE::Start(JUX::VECTOR3 target, float interval, float wait) {
  vTargetPos = target;
  if (interval <= 0.0f) {
    vOldPos = vCurPos = target;
    bMoving = 0;
    return;
  }
  vOldPos = vCurPos;
  fMoveInterval = fMoveTimer = interval;
  fMoveWait = wait;
  bMoving = 1;
}

JUX::VECTOR3 LINEARMOVE::Step(float dt) {
  if (!bMoving) return vCurPos;
  if (fMoveWait > 0.0f) {
    fMoveWait -= dt;
    return vCurPos;
  }
  fMoveTimer -= dt;
  if (fMoveTimer <= 0.0f) {
    // Takes the target itself, not an interpolated value, because IsAtRest compares the height
    // with ==.
    vCurPos = vTargetPos;
    bMoving = 0;
    return vCurPos;
  }
  // With an interval of 0.17 s and 0.0425 s left, k is 0.75.
  const float k = 1.0f - fMoveTimer / fMoveInterval;
  vCurPos = vOldPos + (vTargetPos - vOldPos) * k;
  return vCurPos;
}

BLOCK::BLOCK(MG02_COLOR color) {
  eColor = color;
  CurColor = TargetColor = OldColor = Colors[color];
  Show();
}

void BLOCK::Show() { SetColorScale(CurColor); }

void BLOCK::SetColor(MG02_COLOR color, float interval, float wait) {
  if (color < 0 || color >= MG02_COLOR_NUMBEROF) return;
  eColor = color;
  TargetColor = Colors[color];
  if (interval <= 0.0f) {
    CurColor = OldColor = TargetColor;
    bColoring = 0;
    Show();
    return;
  }
  // A blend restarted midway goes on from the colour now shown, without a jump.
  OldColor = CurColor;
  fColorInterval = fColorTimer = interval;
  fColorWait = wait;
  bColoring = 1;
}

void BLOCK::MoveLinear(JUX::VECTOR3 target, float interval, float wait) {
  Motion.Start(target, interval, wait);
  Transform.SetTranslation(Motion.vCurPos);
}

void BLOCK::Move(float dt) {
  Transform.SetTranslation(Motion.Step(dt));
  if (!bColoring) return;
  if (fColorWait > 0.0f) {
    fColorWait -= dt;
    return;
  }
  fColorTimer -= dt;
  if (fColorTimer <= 0.0f) {
    CurColor = TargetColor;
    bColoring = 0;
  } else {
    const float k = 1.0f - fColorTimer / fColorInterval;
    CurColor = JUX::VECTOR4(OldColor.r + (TargetColor.r - OldColor.r) * k, OldColor.g + (TargetColor.g - OldColor.g) * k,
                            OldColor.b + (TargetColor.b - OldColor.b) * k, OldColor.a + (TargetColor.a - OldColor.a) * k);
  }
  Show();
}

}  // namespace MINIGAME_MG02
