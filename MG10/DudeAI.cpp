// The ship's aim and its computer player: the aim point 140 ahead of the
// guns, the reticle of the asteroid best lined up with them, and the
// computer that steers the one onto the other, shoots, and breaks off to fly
// through missile power-ups that come near.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG10/Asteroid.h"
#include "MG10/Dude.h"
#include "MG10/MiniMain.h"
#include "MG10/Missile.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG10 {

namespace {
constexpr float kAimRadius = 140.0f;
}

void DUDE::Aim() {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 front = MGB_WorldPosition(pCenterFront), back = MGB_WorldPosition(pCenterBack);
  const JUX::VECTOR3 f = Unit(front - back);
  // 1.
  pCursor->Transform.SetTranslation(front + f * kAimRadius);
  // 2. The lock goes to the asteroid nearest the line of the guns, measured
  // against a cone widening from 10 at the ship to 150 at 800 ahead.
  float best = 0.0f;
  int index = 0;
  for (int k = 0; k < kAsteroids; ++k) {
    const ASTEROID* a = mg->pAsteroid[Index][k];
    if (!a || a->vPosition.y < 0.0f || a->vPosition.y > 800.0f) continue;
    JUX::VECTOR3 p = a->vPosition, from = front, to = front + f * 10000.0f, closest;
    const float d = Collide_ClosestPointOnLine(&closest, &p, &from, &to);
    const JUX::VECTOR3 t = a->vPosition - front;
    const float r = t.y / 800.0f * kAimRadius + 10.0f;
    const float lock = std::fabs(r) < 1e-6f ? 0.0f : MGB_Clamp(1.0f - d / r, 0.0f, 1.0f);
    if (lock > best && t.y > 0.0f) {
      best = lock;
      index = k;
    }
    pTargetCursors[k]->Transform.SetTranslation(front + Unit(t) * kAimRadius);
  }
  // 3, 4.
  for (JUX::OBJECT* t : pTargetCursors) t->SetRender(0);
  if (best > 0.0f) pTargetCursors[index]->SetRender(1);
  if (iAITarget != index) {
    iAITarget = index;
    iAIShots = 0;
  }
  // 5. The nearest missile power-up of this scene, seen on the aim sphere.
  const JUX::VECTOR3 centre = MGB_WorldPosition(pCenter);
  float nearest = 10000000.0f;
  int found = 0;
  for (const MISSILE* m : mg->pMissile) {
    if (!m || m->iViewport != Index || m->eState != MS_POWERUP) continue;
    const float d2 = (m->vPosition - centre).Length2();
    if (d2 < nearest) {
      nearest = d2;
      found = 1;
      vAIMissile = front + Unit(m->vPosition - centre) * kAimRadius;
    }
  }
  fAIDistToMissile = found ? std::sqrt(nearest) : 10000.0f;
}

void DUDE::FillAIController(float dt) {
  const JUX::VECTOR3 aim = pCursor->Transform.GetTranslation();
  auto stick = [&](const JUX::VECTOR3& m) {
    vJoy = JUX::VECTOR3(0.1f * m.x, -0.1f * m.z, 0.0f);
    if (vJoy.Length2() > 1.0f) vJoy.Normalize();
  };
  if (eAIState == AI_ASTEROID_HUNTING) {
    const JUX::VECTOR3 m = pTargetCursors[iAITarget]->Transform.GetTranslation() - aim;
    if (m.Length2() < 9.0f) bAction1 = 1;
    if (iAIShots > 4) bAction1 = 0;
    if (fLaserHeat < 0.5f) bAction1 = 1;
    stick(m);
    bAction2 = 0;
    if (fAIMissileTimer > 0.0f) {
      fAIMissileTimer -= dt;
      if (fAIMissileTimer <= 0.0f) bAction2 = 1;
    }
    if (fAIDistToMissile < 300.0f) eAIState = AI_MISSILE_COLLECTING;
    return;
  }
  stick(vAIMissile - aim);
  bAction1 = 0;
  if (fAIDistToMissile > 400.0f) {
    eAIState = AI_ASTEROID_HUNTING;
    fAIMissileTimer = 1.0f + JUX::RandomF(2.0f);
  }
}

}  // namespace MINIGAME_MG10
