/*
 * Turns the speed of a passing ball into a spin about the plate's y axis and pays for the turns.
 * Spin records the player and sets the velocity; Move then slows it by friction, adds it to the
 * angle and scores when the angle leaves the range of one turn. The points go to the last player
 * who touched the plate, even if an earlier one gave it most of its speed.
 */
#include "MG19/Spinner.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "MG19/MiniMain.h"

namespace MINIGAME_MG19 {

namespace {
constexpr float kMaxSpin = 40.0f;
// A ball at 750, the top speed of a ball, gives the full spin of 40; one at 375 gives 20.
constexpr float kSpinPerSpeed = 40.0f / 750.0f;
// Speed lost per second: a full spin of 40 dies out in 5 seconds.
constexpr float kFriction = 8.0f;
}  // namespace

SPINNER::SPINNER(int, JUX::VECTOR3 position, JUX::VECTOR3 rotation) {
  MINIGAME* mg = MINIGAME::Live();
  pModel = MGB_CloneObject(mg ? mg->pSpinnerModel : nullptr);
  MGB_Attach(this, pModel);
  pSpinnerCollision = MGB_FindObject(pModel, "center");
  if (pSpinnerCollision) pSpinnerCollision->AddWorldTransform();
  vPosition = position;
  vRotation = rotation;
  iLastTouchedBy = 0;
  fSpinVelocity = 0.0f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

SPINNER::~SPINNER() {}

JUX::VECTOR3 SPINNER::Centre() {
  // Without a collision node the spinner's own place stands in for it.
  if (!pSpinnerCollision) return vPosition;
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    Pose();
  }
  return MGB_WorldPosition(pSpinnerCollision, vPosition);
}

void SPINNER::Spin(int who, JUX::VECTOR3 velocity) {
  iLastTouchedBy = who;
  const float k = velocity.Length() * kSpinPerSpeed;
  // A touch against the spin replaces it instead of braking it.
  if (velocity.y > 0.0f) {
    // The sign follows the ball's direction along y. A touch with the spin adds to it, up to
    // kMaxSpin: at -30, another -20 gives -40, not -50.
    const float w = -k;
    fSpinVelocity = fSpinVelocity > 0.0f ? w : fSpinVelocity + w;
    if (fSpinVelocity < -kMaxSpin) fSpinVelocity = -kMaxSpin;
  } else {
    const float w = k;
    fSpinVelocity = fSpinVelocity < 0.0f ? w : fSpinVelocity + w;
    if (fSpinVelocity > kMaxSpin) fSpinVelocity = kMaxSpin;
  }
}

void SPINNER::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  const float slow = kFriction * dt;
  // The slowing stops at exactly zero, so friction can't turn the plate backwards.
  if (fSpinVelocity > 0.0f)
    fSpinVelocity = fSpinVelocity > slow ? fSpinVelocity - slow : 0.0f;
  else if (fSpinVelocity < 0.0f)
    fSpinVelocity = fSpinVelocity < -slow ? fSpinVelocity + slow : 0.0f;
  // 2, 3. At most one full turn is counted a frame.
  vRotation.y += fSpinVelocity * dt;
  if (vRotation.y > MGB_TWOPI) {
    mg->Score(iLastTouchedBy, 4, vPosition + JUX::VECTOR3(0, 0, 10));
    mg->PlayAt(BMG19A_AUDIO_HITSPINNER, vPosition.x);
    // One turn is taken off and the rest kept, so no motion is lost: 6.5 becomes about 0.22.
    vRotation.y -= MGB_TWOPI;
  } else if (vRotation.y < 0.0f) {
    mg->Score(iLastTouchedBy, 4, vPosition + JUX::VECTOR3(0, 0, 10));
    vRotation.y += MGB_TWOPI;
  }
  // 4.
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG19
