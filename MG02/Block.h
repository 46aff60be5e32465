// An ice cube: a clone of the cube prototype that knows its colour at once
// (eColor, what the scoring reads) and shows it with a blend, and that is
// lifted and set down along straight lines. The linear mover is shared with
// the cursor.
#pragma once
#include "MG02/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG02 {

// A straight move from where the object stands to a target over an interval,
// after a wait; an interval of 0 or less places it at once.
struct LINEARMOVE {
  int bMoving = 0;
  float fMoveWait = 0.0f, fMoveTimer = 0.0f, fMoveInterval = 0.0f;
  JUX::VECTOR3 vOldPos, vCurPos, vTargetPos;

  void Start(JUX::VECTOR3 target, float interval, float wait);
  // Advances by dt; the position to show.
  JUX::VECTOR3 Step(float dt);
};

class BLOCK : public JUX::OBJECT {
 public:
  explicit BLOCK(MG02_COLOR color);
  void Move(float dt) override;

  void SetColor(MG02_COLOR color, float interval, float wait);
  void MoveLinear(JUX::VECTOR3 target, float interval, float wait);
  // Neither moving nor blending.
  int IsIdle() const { return !Motion.bMoving && !bColoring; }
  // Idle and set down at the rest height.
  int IsAtRest() const { return IsIdle() && Motion.vCurPos.z == kRestHeight; }
  JUX::VECTOR3 Position() const { return Motion.vCurPos; }

  int bStuckFlag = 0;  // the computer player skips it until its next colour
  int bColoring = 0;
  float fColorWait = 0.0f, fColorTimer = 0.0f, fColorInterval = 0.0f;
  JUX::VECTOR4 OldColor, CurColor, TargetColor;
  MG02_COLOR eColor = CLEAR;
  LINEARMOVE Motion;

 private:
  void Show();
};

}  // namespace MINIGAME_MG02
