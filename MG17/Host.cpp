// The host of Zadezozo Zedezavur walks beside the belt from its start to the
// middle, the end, the middle and back, at 20 units a second, standing a
// moment at each; a blown-up beaker makes it stop, turn to the belt and play
// its reaction before it walks on.
#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG17/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG17 {

namespace {
enum HOST_ANIM { HOST_IDLE = 0, HOST_WALK = 1, HOST_REACT = 2 };
constexpr float kHostSpeed = 20.0f;
constexpr float kArrived2 = 400.0f;  // within 20 units of a waypoint
constexpr float kTurnRate = 0.085f;

JUX::VECTOR3 Flat(JUX::VECTOR3 v) {
  v.z = 0.0f;
  v.Normalize();
  return v;
}
}  // namespace

// The way along the current leg: forward start, middle, end; back the same.
JUX::VECTOR3 MINIGAME::HostLegDirection() const {
  const JUX::VECTOR3 start = ScenePoint(pZorvelStartPos), middle = ScenePoint(pZorvelMiddlePos),
                     end = ScenePoint(pZorvelEndPos);
  if (bMoveForward) return Flat(bMoveToMiddle ? middle - start : end - middle);
  return Flat(bMoveToMiddle ? middle - end : start - middle);
}

void MINIGAME::ManageZorvelDude(float dt) {
  if (!pZorvelDude || !pZorvelAnim) return;
  CLANIM* anim = pZorvelAnim;
  const JUX::VECTOR3 start = ScenePoint(pZorvelStartPos), middle = ScenePoint(pZorvelMiddlePos),
                     end = ScenePoint(pZorvelEndPos);
  // At a waypoint the host turns onto the next leg and stands a moment.
  const JUX::VECTOR3 target = bMoveToMiddle ? middle : (bMoveForward ? end : start);
  if ((v3ZorvelPos - target).Length2() < kArrived2) {
    const int forward = bMoveForward;
    JUX::VECTOR3 dir;
    if (forward && bMoveToMiddle) {
      dir = end - middle;
      bMoveToMiddle = 0;
    } else if (forward) {
      dir = middle - end;
      bMoveToMiddle = 1;
      bMoveForward = 0;
    } else if (bMoveToMiddle) {
      dir = start - middle;
      bMoveToMiddle = 0;
    } else {
      dir = middle - start;
      bMoveToMiddle = 1;
      bMoveForward = 1;
    }
    v3ZorvelVel = Flat(dir);
    fZorvelIdleTimer = forward ? 1.2f + JUX::LooksRandomF(1.0f) : 0.5f + JUX::LooksRandomF(1.5f);
  }
  // Walking.
  if (fZorvelIdleTimer < 0.0f && !bExplosion) {
    if (v3ZorvelVel.x != 0.0f || v3ZorvelVel.y != 0.0f)
      v3ZorvelTargetRot.z = GetZAngle(v3ZorvelVel.x, v3ZorvelVel.y);
    else
      v3ZorvelTargetRot = v3ZorvelRot;
    v3ZorvelPos += v3ZorvelVel * (dt * kHostSpeed);
    if (!anim->bBlending && anim->iCurTrack != HOST_WALK) anim->BlendToTrack(HOST_WALK, 0.4f, 0.3f);
  }
  // Standing.
  if (fZorvelIdleTimer >= 0.0f && !bExplosion)
    if (!anim->bBlending && anim->iCurTrack != HOST_IDLE) anim->BlendToTrack(HOST_IDLE, 1.0f, 0.2f);
  // A beaker blew up: it looks at the belt, reacts, then walks on.
  if (bExplosion && !anim->bBlending) {
    if (anim->iCurTrack != HOST_REACT) {
      anim->BlendToTrack(HOST_REACT, 1.1f, 0.7f);
      v3ZorvelTargetRot.z = GetZAngle(-v3ZorvelPos.x, -v3ZorvelPos.y);
    } else if (anim->bWrapped) {
      v3ZorvelVel = HostLegDirection();
      bExplosion = 0;
    }
  }
  v3ZorvelRot.z =
      MGB_WrapTwoPi(v3ZorvelRot.z + SignedAngleDiff(v3ZorvelRot.z, v3ZorvelTargetRot.z) * kTurnRate * dt * 60.0f);
  pZorvelDude->Transform.SetRotation(v3ZorvelRot);
  pZorvelDude->Transform.SetTranslation(v3ZorvelPos);
  fZorvelIdleTimer -= dt;
  anim->Update(dt);
}

}  // namespace MINIGAME_MG17
