#include "MG15/Shark.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG15/Tables.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG15 {

SHARK::SHARK(int index, JUX::OBJECT* model) : Index(index), pModel(model) {
  directionTime = 1.5f + JUX::RandomF(5.0f);
  vPosition = vStartPositions[index >= 0 && index < 5 ? index : 4];
  fMoveSpeed = 5.0f + JUX::RandomF(2.0f);
  fTargetAngle = MGB_WrapTwoPi(JUX::RandomF(MGB_TWOPI));
  fRotSpeed = MGB_PI / 360.0f;
  if (pModel) *this += pModel;
  pAnim = MGB_NewModelAnim(pModel, 1);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 0.5f);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

SHARK::~SHARK() {}

void SHARK::NewCourse() {
  directionTime = 1.5f + JUX::RandomF(5.0f);
  fMoveSpeed = 5.0f + JUX::RandomF(2.0f);
  fTargetAngle = MGB_WrapTwoPi(JUX::RandomF(MGB_TWOPI));
}

void SHARK::Move(float dt) {
  // The turn is a fixed step each frame, the shorter way round.
  const float d = MGB_WrapTwoPi(fRotAngle - fTargetAngle);
  if (d >= fRotSpeed)
    fRotAngle += d >= MGB_PI ? fRotSpeed : -fRotSpeed;
  else
    fRotAngle = fTargetAngle;
  fRotAngle = MGB_WrapTwoPi(fRotAngle);
  vRotation.z = fRotAngle;
  Transform.SetRotation(vRotation);

  const JUX::VECTOR3 was = vPosition;
  vPosition += JUX::VECTOR3(std::sin(fRotAngle), std::cos(fRotAngle), 0) * (fMoveSpeed * 10.0f * dt);
  directionTime -= dt;
  if (directionTime <= 0.0f) NewCourse();
  // At the edge it turns straight back from where it was, so it is never
  // outside the square, not even for a frame.
  if (!(vPosition.x > -kEdge && vPosition.x < kEdge && vPosition.y > -kEdge && vPosition.y < kEdge)) {
    fRotAngle = MGB_WrapTwoPi(fRotAngle + MGB_PI);
    fTargetAngle = MGB_WrapTwoPi(fTargetAngle + MGB_PI);
    vPosition = was;
  } else {
    Transform.SetTranslation(vPosition);
  }
  pAnim->Update(dt);
}

}  // namespace MINIGAME_MG15
