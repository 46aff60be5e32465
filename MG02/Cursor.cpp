/*
 * Hangs a clone of the given model under the cursor and slides it with the LINEARMOVE the cubes
 * use.
 */
#include "MG02/Cursor.h"

#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG02 {

CURSOR::CURSOR(JUX::NODE* model) {
  MGB_AttachClone(this, model);
}

void CURSOR::MoveLinear(JUX::VECTOR3 target, float interval, float wait) {
  Motion.Start(target, interval, wait);
  Transform.SetTranslation(Motion.vCurPos);
}

void CURSOR::Move(float dt) { Transform.SetTranslation(Motion.Step(dt)); }

}  // namespace MINIGAME_MG02
