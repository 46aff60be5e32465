// The power boat's computer player, its chase camera, and its spray and mud:
// the engine's splash, the wakes of a slow or turning boat, the mud tracks
// and dirt on land, the drips of a boat in the air and the splash of one
// coming down into the water.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG24/Dude.h"
#include "MG24/Goody.h"
#include "MG24/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG24 {

namespace {

CLP_MANAGER* Particles() {
  MINIGAME* mg = MINIGAME::Live();
  return mg ? mg->pParticles[0] : nullptr;
}

void Spawn(PARTICLETYPE kind, JUX::VECTOR3 at, int count) {
  if (CLP_MANAGER* m = Particles())
    if (count > 0) m->Spawn(ParTypes[kind], at, count);
}

int NonZero(const JUX::VECTOR3& v) {
  return std::fabs(v.x) > 0.000001f || std::fabs(v.y) > 0.000001f || std::fabs(v.z) > 0.000001f;
}

}  // namespace

void DUDE::FillAIController(float dt) {
  fAIForwardTimer -= dt;
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  if (fAIForwardTimer < 0.0f) {
    bAction1 = 1;
    bAction2 = 0;
    if (bAIFirstTime) {
      // 2. Straight ahead at full throttle for about nine and a half seconds.
      bAIFirstTime = 0;
      vJoy = JUX::VECTOR3(0, 0, 0);
      fAIForwardTimer = 9.3f + JUX::RandomF(0.4f);
    } else {
      // 3.1 The farthest ramp whose balloon is still there.
      int found = -1;
      float best = 0.0f;
      for (int i = 0; i < kRampBeads; ++i) {
        const GOODY* g = mg->pGoody[i];
        if (!g || !g->bActive) continue;
        const float dx = mg->v3RampBead[i].x - vPosition.x, dy = mg->v3RampBead[i].y - vPosition.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (found < 0 || d > best) {
          found = i;
          best = d;
        }
      }
      // 3.2 Aimed short of it, towards the middle; a third of the time at
      // the middle row's outer ramps instead.
      if (found >= 0) {
        v3AITarget = TowardsMiddle(mg->v3RampBead[found], 1000.0f);
        if (JUX::Random(100) <= 32)
          v3AITarget = TowardsMiddle(mg->v3RampBead[v3AITarget.x <= 0.0f ? 0 : 4], 900.0f);
      }
      // 3.3, 3.4.
      fAIForwardTimer = AIDecisionDelay(found >= 0 ? best : 0.0f);
      vJoy.x = AITurn(vPosition.x, vPosition.y, AngleDiff(vRotation.z, GetZAngle(v3AITarget.x, v3AITarget.y)));
    }
  }
  // 5. Pointing at the target, the stick falls away and the boat runs straight.
  if (NonZero(v3AITarget)) {
    const float a = GetZAngle(v3AITarget.x - vPosition.x, v3AITarget.y - vPosition.y);
    if (std::fabs(AngleDiff(vRotation.z, a)) < MIN_AI_ANGLE) vJoy *= 0.1f;
  }
}

void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::VECTOR3 f(Transform[1].x, Transform[1].y, Transform[1].z);
  f.Normalize();
  // Backing up pulls the camera back, up to 590 at full reverse.
  float distance = 140.0f;
  if (fAcceleration < 0.0f) distance += 450.0f * (-fAcceleration / MAXACC);
  vCamEyeT = vPosition - f * distance + JUX::VECTOR3(0, 0, 69);
  vCamLookT = vPosition + JUX::VECTOR3(0, 0, 37.0f + (Index < 2 ? 3.5f : 5.0f));
  if (dt == 0.0f) {
    vCamEye = vCamEyeT;
    vCamLook = vCamLookT;
  } else {
    MGB_Approach(&vCamEye, vCamEyeT, JUX::VECTOR3(0.047f, 0.047f, 0.047f), dt);
    MGB_Approach(&vCamLook, vCamLookT, JUX::VECTOR3(0.055f, 0.055f, 0.055f), dt);
  }
  if (JUX::CAMERA* camera = mg ? mg->pCameras[Index] : nullptr) {
    camera->Position = vCamEye;
    camera->LookVector = vCamLook;
  }
}

void DUDE::DoWaterFx(float dt, float speed, float turn) {
  const JUX::VECTOR3& v = v3Velocity;
  const float h = vRotation.z;
  // 1. The engine's splash, two a frame at full throttle.
  fSplashTimer -= dt;
  if (fSplashTimer < 0.0f) {
    const float thrust = std::fabs(fAcceleration);
    ParTypes[ENGINE_SPLASH].vStartBaseVel = JUX::VECTOR3(v.x, v.y, -5.0f);
    Spawn(ENGINE_SPLASH, WorldPos(pRear), static_cast<int>((thrust - MINACC) / (MAXACC - MINACC) * 2.5f));
    fSplashTimer = 0.2f * (1.0f - thrust / MAXACC);
  }
  // 2. Wakes, only below the fastest turning speed.
  fWakeTurnTimer -= dt;
  if (!(fWakeTurnTimer < 0.0f && speed < MAX_ROT_VEL)) return;
  CLP_TYPE& wake = ParTypes[WAKE_TURN];
  auto right = [&](float k) {
    wake.vStartBaseRot = JUX::VECTOR3(0, 0, h + kPi / 2);
    wake.vStartBaseVel = JUX::VECTOR3(v.y, -v.x, 0) * k;
    Spawn(WAKE_TURN, WorldPos(pMiddleRight), 1);
  };
  auto left = [&](float k) {
    wake.vStartBaseRot = JUX::VECTOR3(0, 0, h - kPi / 2);
    wake.vStartBaseVel = JUX::VECTOR3(-v.y, v.x, 0) * k;
    Spawn(WAKE_TURN, WorldPos(pMiddleLeft), 1);
  };
  if (speed < 0.1f * MAX_ROT_VEL) {
    right(1.01f);
    left(1.01f);
    fWakeTurnTimer = 1.5f + JUX::RandomF(0.33f);
  } else if (turn > 0.015f) {
    right(1.0f);
    fWakeTurnTimer = 0.22f + JUX::RandomF(0.1f);
  } else if (turn < -0.015f) {
    left(1.0f);
    fWakeTurnTimer = 0.22f + JUX::RandomF(0.1f);
  }
}

void DUDE::Mud(float s0, float dt) {
  fMudTrackTimer -= dt;
  fMudDirtTimer -= dt;
  // Only up on the land, moving, and away from the middle.
  if (!(vPosition.z > 5.0f && s0 > 0.0f) || (std::fabs(vPosition.x) <= 1000.0f && std::fabs(vPosition.y) <= 1000.0f))
    return;
  if (fMudTrackTimer < 0.0f) {
    ParTypes[MUD_TRACK_LONG].vStartBaseRot = vRotation;
    Spawn(MUD_TRACK_LONG, WorldPos(pRear) - JUX::VECTOR3(0, 0, 3), 1);
    fMudTrackTimer = 0.22f * (1.0f - s0 / MAX_VEL);
  }
  if (fMudDirtTimer < 0.0f) {
    Spawn(DIRT, WorldPos(pPropellerSpot), 3);
    fMudDirtTimer = 0.18f * (1.0f - s0 / MAX_VEL);
  }
}

void DUDE::Drips(float dt) {
  fDripTimer -= dt;
  if (fDripTimer >= 0.0f) return;
  ParTypes[DRIP].vStartBaseVel = JUX::VECTOR3(v3Velocity.x, v3Velocity.y, 0);
  const int rear = 2 + JUX::Random(2);
  const float rx = JUX::RandomF(70.0f) - 35.0f;
  const float ry = JUX::RandomF(70.0f) - 35.0f;
  Spawn(DRIP, WorldPos(pRear) + JUX::VECTOR3(rx, ry, 0), rear);
  const int prop = 2 + JUX::Random(2);
  const float px = JUX::RandomF(6.0f) - 3.0f;
  const float py = JUX::RandomF(8.0f) - 4.0f;
  Spawn(DRIP, WorldPos(pPropellerSpot) + JUX::VECTOR3(px, py, 0), prop);
  fDripTimer = 0.1f;
}

void DUDE::Splash(float s0) {
  const float t = s0 / MAX_VEL;
  JUX::VECTOR3 r = WorldPos(pMiddleRight), l = WorldPos(pMiddleLeft);
  r.z = std::fmax(r.z, 1.0f);
  l.z = std::fmax(l.z, 1.0f);
  const JUX::VECTOR3 up(v3Velocity.x, v3Velocity.y, 35.0f + 3.3f * s0);
  ParTypes[SPLASH_IMPACT].vStartBaseVel = up;
  const int n = static_cast<int>(8.0f + 14.0f * t);
  Spawn(SPLASH_IMPACT, r, n + JUX::Random(3));
  Spawn(SPLASH_IMPACT, l, n + JUX::Random(3));
  if (!(s0 > 0.1f * MAX_VEL)) return;
  const int m = static_cast<int>(3.0f + 11.0f * t);
  ParTypes[SPLASH_IMPACT_GROUP].vStartBaseVel = up;
  ParTypes[SPLASH_IMPACT_GROUP2].vStartBaseVel = up;
  Spawn(SPLASH_IMPACT_GROUP, r, m + JUX::Random(2));
  Spawn(SPLASH_IMPACT_GROUP, l, m + JUX::Random(3));
  Spawn(SPLASH_IMPACT_GROUP2, r, m + JUX::Random(3));
  Spawn(SPLASH_IMPACT_GROUP2, l, m + JUX::Random(2));
}

}  // namespace MINIGAME_MG24
