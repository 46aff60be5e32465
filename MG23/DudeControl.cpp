// The buggy's virtual controller, filled by the pad or by the computer
// driver, and the chase camera of its quarter of the screen.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG23/Ball.h"
#include "MG23/Dude.h"
#include "MG23/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG23 {

namespace {

constexpr float kHalfPi = 1.5708f;

}  // namespace

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD);
  // The framework counts MG2 as the same button as MG3.
  bAction2 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG3, MGB_BS_HELD);
  bHandbrake = mg->GetButtonState(Index, CONTROLLERBUTTON_T2, MGB_BS_HELD);
}

void DUDE::FillAIController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1. The handbrake is only ever a one-frame tap.
  fAIChangeMindDelay -= dt;
  bHandbrake = 0;
  // 2. The nearest ball in play that at most one other computer driver is after.
  const BALL* current = iAITarget >= 0 && iAITarget < kBalls ? mg->pBalls[iAITarget] : nullptr;
  if (iAITarget < 0 || (current && current->fTimer < 0.0f)) {
    float best = 10000000.0f;
    for (int b = 0; b < kBalls; ++b) {
      const BALL* ball = mg->pBalls[b];
      if (!ball) continue;
      const float dx = ball->vPosition.x - vPosition.x, dy = ball->vPosition.y - vPosition.y;
      const float d2 = dx * dx + dy * dy;
      if (!(d2 < best) || ball->fTimer < 0.0f) continue;
      int chasers = 0;
      for (int p = 0; p < kPlayers; ++p)
        if (mg->pDude[p] && !mg->bPlayerIsHuman[p] && mg->pDude[p]->iAITarget == b) ++chasers;
      if (chasers <= 1) {
        iAITarget = b;
        best = d2;
      }
    }
  }
  // 3. Without a target the controller keeps last frame's values.
  const BALL* target = iAITarget >= 0 && iAITarget < kBalls ? mg->pBalls[iAITarget] : nullptr;
  if (!target) return;
  // 4.
  const JUX::VECTOR3 d = target->vPosition - vPosition;
  const float e = SignedAngleDiff(vRotation.z, GetZAngle(d.x, d.y));
  const float k = MGB_Clamp(0.8f + 0.2f * std::fabs(e) / kHalfPi, 0.8f, 1.0f);
  vJoy.x = e > 0.0f ? k : -k;
  // 5. Backs up when the ball is behind, or near and well off the nose.
  if (fAIChangeMindDelay <= 0.0f) {
    const float len = d.Length();
    if (std::fabs(e) > kHalfPi || (len < 1200.0f && d * vForward < 0.7f * len)) {
      fAIChangeMindDelay = 0.8f;
      bAction1 = 0;
      bAction2 = 1;
    } else {
      bAction1 = 1;
      bAction2 = 0;
      if (JUX::Random(4) == 0) bHandbrake = 1;
      fAIChangeMindDelay = 1.0f;
    }
  }
  // 6. A reversing buggy turns the other way: its nose still swings to the ball.
  if (bAction2) vJoy.x = -vJoy.x;
}

void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::CAMERA* camera = mg ? mg->pCameras[Index] : nullptr;
  if (eCamState == CS_WATCHFALL) {
    // Up over the platform, a fifth of the way back to the middle.
    vCamEyeT = vPosition * 0.8f;
    vCamEyeT.z = 800.0f;
    MGB_Approach(&vCamEye, vCamEyeT, CAMERA_WATCHFALL_EYE_CATCHUP_SPEED, dt);
    vCamLookT = vPosition;
    MGB_Approach(&vCamLook, vCamLookT, CAMERA_WATCHFALL_TARGET_CATCHUP_SPEED, dt);
  } else {
    // 1 to 3. Reversing pulls the camera back and up, to three times.
    const JUX::VECTOR3 back(-vForward.x, -vForward.y, 0.0f);
    const float s = vVelocity * vForward;
    float distance = 400.0f, height = 170.0f;
    if (s < 0.0f) {
      const float f = MGB_Clamp(1.0f + 2.0f * std::fabs(s) / kTopSpeed, 1.0f, 3.0f);
      distance *= f;
      height *= f;
    }
    const float lift = Index < 2 ? 65.0f : 55.0f;
    // 4 to 6.
    const JUX::VECTOR3 goal = vPosition + back * distance + JUX::VECTOR3(0, 0, height);
    vCamEyeT = (vCamEyeT * 14.0f + goal) / 15.0f;
    MGB_Approach(&vCamEye, vCamEyeT, CAMERA_EYE_CATCHUP_SPEED, dt);
    vCamLookT = vPosition + JUX::VECTOR3(0, 0, lift);
    MGB_Approach(&vCamLook, vCamLookT, CAMERA_TARGET_CATCHUP_SPEED, dt);
    // 7. A snap behind the buggy.
    if (dt == 0.0f) {
      vCamEyeT = vCamEye = vPosition + back * 400.0f + JUX::VECTOR3(0, 0, 170.0f);
      vCamLook = vCamLookT;
    }
  }
  if (camera) {
    camera->Position = vCamEye;
    camera->LookVector = vCamLook;
  }
}

}  // namespace MINIGAME_MG23
