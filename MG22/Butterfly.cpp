/*
 * Moves a model about at random and lets a second object copy it. The flyer turns a little towards
 * a drawn heading each frame, steps forward and draws a new course when its timer runs out. The
 * copy reads the flyer through the live minigame, and both scroll their wing texture by the same
 * amount.
 */
#include "MG22/Butterfly.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "MG22/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG22 {

namespace {
constexpr float kBound = 25.0f;
// Course changes are decoration: they draw on the looks stream.
float NextCourseTime() { return 0.25f + JUX::LooksRandomF(0.25f); }
}  // namespace

BUTTERFLY::BUTTERFLY(int index, JUX::OBJECT* model) : Index(index), pModel(model) {
  if (pModel) *this += pModel;
  directionTime = NextCourseTime();
  vPosition = vStartPositions[index >= 0 && index < 5 ? index : 0];
  vRotation = JUX::VECTOR3(0, 0, 0);
  fMoveSpeed = 2.0f + JUX::LooksRandomF(0.75f);
  fRotAngle = 0.0f;
  fTargetAngle = JUX::LooksRandomF(MGB_TWOPI);
  fSpeed = 0.0f;
  fRotSpeed = MGB_PI / 200.0f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  AdjustSpeed();
}

BUTTERFLY::~BUTTERFLY() {}

// Maps the move speed range 2 to 2.75 onto 4 to 6, so fMoveSpeed must be set first.
void BUTTERFLY::AdjustSpeed() { fFlySpeed = 4.0f + 2.0f * (fMoveSpeed - 2.0f) / 0.75f; }

void BUTTERFLY::Fly(float dt) {
  // 1. A fixed turn per frame towards the target, by the shorter side.
  const float d = MGB_WrapTwoPi(fRotAngle - fTargetAngle);
  // d is how far the heading lies past the target, from 0 up to a full turn. Less than one step
  // snaps to the target, which stops the heading from swinging about it; from pi upwards, adding
  // is the shorter way.
  if (d < fRotSpeed)
    fRotAngle = fTargetAngle;
  else if (d >= MGB_PI)
    fRotAngle += fRotSpeed;
  else
    fRotAngle -= fRotSpeed;
  fRotAngle = MGB_WrapTwoPi(fRotAngle);
  vRotation = JUX::VECTOR3(0, 0, fRotAngle);
  Transform.SetRotation(vRotation);
  // 2.
  vPosition.x += std::sin(fRotAngle) * fMoveSpeed * dt * 5.0f;
  vPosition.y += std::cos(fRotAngle) * fMoveSpeed * dt * 5.0f;
  vPosition.z = 5.0f;
  // 3.
  if (directionTime <= 0.0f) {
    directionTime = NextCourseTime();
    fMoveSpeed = 2.0f + JUX::LooksRandomF(0.75f);
    fTargetAngle = JUX::LooksRandomF(MGB_TWOPI);
  } else {
    directionTime -= dt;
  }
  // 4. At the edge it keeps its last drawn place and turns back.
  if (vPosition.x <= -kBound || vPosition.x >= kBound || vPosition.y >= kBound || vPosition.y <= -kBound) {
    // Heading and target turn together, so the turn still to be made stays the same.
    fRotAngle = MGB_WrapTwoPi(fRotAngle + MGB_PI);
    fTargetAngle = MGB_WrapTwoPi(fTargetAngle + MGB_PI);
  } else {
    Transform.SetTranslation(vPosition);
  }
  // 5.
  fSpeed = fFlySpeed * dt;
}

void BUTTERFLY::Follow() {
  MINIGAME* mg = MINIGAME::Live();
  const BUTTERFLY* b = mg ? mg->pButterfly : nullptr;
  if (!b) return;
  vRotation = b->vRotation;
  // Only x and y are taken over; the copy keeps its own height just above the ground.
  vPosition = JUX::VECTOR3(b->vPosition.x, b->vPosition.y, 0.25f);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  fSpeed = b->fSpeed;
}

void BUTTERFLY::Move(float dt) {
  if (Index == 0)
    Fly(dt);
  else
    Follow();
  MGB_ScrollTexture(pModel, &fWings, fSpeed, 1.0f);
}

}  // namespace MINIGAME_MG22
