// The diver's controls (a person's pad or the computer player) and its chase
// camera.
#include <cmath>
#include <utility>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG25/Dude.h"
#include "MG25/MiniMain.h"
#include "MG25/Ring.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Collide.h"

namespace MINIGAME_MG25 {

namespace {
constexpr float kAimAbove = 0.08726646f;     // 5 degrees over the hoop's middle
constexpr float kYawWindow = 0.34906584f;    // 20 degrees
constexpr float kPitchWindow = 0.17453292f;  // 10 degrees
constexpr float kRetarget = 10.0f;
}  // namespace

void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1. Along the nose, its climb halved.
  JUX::VECTOR3 b(0, 1, 0);
  if (const JUX::MATRIX* w = pXRot ? pXRot->GetWorldTransform() : nullptr) b = JUX::VECTOR3(w->m[1].x, w->m[1].y, w->m[1].z);
  b.z *= 0.5f;
  b.Normalize();
  // 2.
  vCamEyeT = vPosition - b * 100.0f + JUX::VECTOR3(0, 0, 30);
  vCamLookT = vPosition + JUX::VECTOR3(0, 0, Index < 2 ? 23.5f : 16.5f);
  // 3.
  if (dt == 0.0f) {
    vCamEye = vCamEyeT;
    vCamLook = vCamLookT;
  } else {
    MGB_Approach(&vCamEye, vCamEyeT, CAMERA_EYE_CATCHUP_SPEED, dt);
    MGB_Approach(&vCamLook, vCamLookT, CAMERA_TARGET_CATCHUP_SPEED, dt);
  }
  // 4.
  if (JUX::CAMERA* cam = mg ? mg->pCameras[Index] : nullptr) {
    cam->Position = vCamEye;
    cam->LookVector = vCamLook;
  }
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD);
  bAction2 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_HELD);
}

void DUDE::FillAIController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1. A target that starts to sink stays the target until it is down.
  fAISinceTargetted += dt;
  const RING* target = iAITarget >= 0 && iAITarget < kRings ? mg->pRings[iAITarget] : nullptr;
  if (!target || target->eState == RS_NULL || fAISinceTargetted >= kRetarget) {
    AI_PickTarget(iAITarget);
    fAISinceTargetted = 0.0f;
    target = iAITarget >= 0 ? mg->pRings[iAITarget] : nullptr;
  }
  // 2. Without a target: nose up, sinking.
  vJoy = JUX::VECTOR3(0, -1, 0);
  bAction1 = bAction2 = 0;
  if (!target) return;
  // 3. Turn and pitch towards a point a little over the hoop's middle; swim
  // only while roughly facing it.
  const JUX::VECTOR3 d = target->Hoop().vCentre - vPosition;
  const float e1 = SignedAngleDiff(vRotation.z, GetZAngle(d.x, d.y));
  const float flat = std::sqrt(d.x * d.x + d.y * d.y);
  const float e2 = SignedAngleDiff(vRotation.x, std::atan2(d.z, flat) + kAimAbove);
  bAction1 = std::fabs(e1) < kYawWindow && std::fabs(e2) < kPitchWindow;
  const float sx = 0.4f + 0.6f * std::fabs(e1) / MGB_PI;
  const float sy = 0.25f + 0.75f * std::fabs(e2) / MGB_PI;
  vJoy.x = e1 > 0.0f ? sx : -sx;
  vJoy.y = e2 > 0.0f ? -sy : sy;
}

void DUDE::AI_PickTarget(int current) {
  MINIGAME* mg = MINIGAME::Live();
  // 1. Nearest first; a later one is swapped in only when strictly nearer.
  int order[kRings];
  float dist[kRings];
  for (int i = 0; i < kRings; ++i) {
    order[i] = i;
    dist[i] = mg->pRings[i] ? (mg->pRings[i]->Hoop().vCentre - vPosition).Length2() : 1e30f;
  }
  for (int i = 0; i < kRings; ++i) {
    int best = i;
    for (int j = i + 1; j < kRings; ++j)
      if (dist[j] < dist[best]) best = j;
    std::swap(dist[i], dist[best]);
    std::swap(order[i], order[best]);
  }
  // 2. The first one standing, other than the current, in a straight clear
  // line.
  iAITarget = -1;
  for (int i = 0; i < kRings; ++i) {
    const RING* r = mg->pRings[order[i]];
    if (!r || r->eState == RS_NULL || r->eState == RS_FALLING || order[i] == current) continue;
    JUX::COLLIDE hit;
    if (mg->SweepArena(vPosition, r->Hoop().vCentre, &hit)) continue;
    iAITarget = order[i];
    return;
  }
}

}  // namespace MINIGAME_MG25
