/*
 * Carries a pooled shot through its life: Fire poses and shows an idle one, Move flies it and
 * tests it against its player's asteroids, and Retire hides it and frees it again.
 * MINIGAME::FireLaser looks for a slot whose eState is LA_NULL. Nothing is created per shot, so
 * Fire must reset what the last flight changed.
 */
#include "MG10/Laser.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG10/Asteroid.h"
#include "MG10/Dude.h"
#include "MG10/MiniMain.h"

namespace MINIGAME_MG10 {

LASER::LASER(int player, JUX::OBJECT* model, JUX::OBJECT* doubleModel)
    : iPlayerIndex(player & 3), pModel(model), pQTorpModel(doubleModel) {
  for (JUX::OBJECT* o : {pModel, pQTorpModel})
    if (o) {
      *this += o;
      o->SetRender(0);
    }
  pGlare[0] = MGB_FindObject(pModel, "Glare01");
  pGlare[1] = MGB_FindObject(pModel, "Glare02");
  if (pQTorpModel) pQTorpModel->Transform.SetScale(90.0f);
  SetRender(0);
}

LASER::~LASER() {}

void LASER::Fire(JUX::VECTOR3 vStart, JUX::VECTOR3 vDir, JUX::VECTOR3 vRot, int doublePower) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  bDoublePower = doublePower != 0;
  // The slot may last have shown the other model, so both are hidden before one is chosen.
  for (JUX::OBJECT* o : {pModel, pQTorpModel})
    if (o) o->SetRender(0);
  if (JUX::OBJECT* shown = bDoublePower ? pQTorpModel : pModel) shown->SetRender(1);
  // 2.
  vPosition = vStart;
  vRotation = vRot;
  vVelocity = Unit(vDir) * 500.0f;
  // Undoes the fade left by an earlier flight past 650.
  SetObjectAlpha(static_cast<JUX::OBJECT*>(this), 1.0f);
  // 3. The muzzle flash travels with the ship.
  CLP_TYPE& flash = ParTypes[bDoublePower ? DOUBLELASERFLASH : LASERFLASH];
  flash.vStartBaseVel = mg->pDude[iPlayerIndex]->vVelocity;
  if (mg->pParticles[iPlayerIndex]) mg->pParticles[iPlayerIndex]->Spawn(flash, vStart + Unit(vDir) * 20.0f, 1);
  // 4.
  eState = LA_SHOT;
  SetRender(1);
}

void LASER::Retire() {
  eState = LA_NULL;
  SetRender(0);
}

void LASER::Move(float dt) {
  if (eState == LA_NULL) return;
  MINIGAME* mg = MINIGAME::Live();
  // 1.1.
  vPosition += vVelocity * dt;
  // 1.2 The first asteroid touched in pool order takes the shot.
  for (ASTEROID* a : mg->pAsteroid[iPlayerIndex]) {
    if (!a) continue;
    const JUX::VECTOR3 s = a->vPosition - vPosition;
    const float r = kAsteroidRadius * a->fScale * (bDoublePower ? 1.2f : 1.0f);
    if (!(s.y < r && s.x < r && s.z < r)) continue;
    // Both ends of this frame's step are handed over, so a fast shot is not judged by its end
    // point alone.
    if (!Collide_SphereSphere(vPosition - vVelocity * dt, vPosition, a->vPosition, 10.0f, kAsteroidRadius * a->fScale))
      continue;
    if (bDoublePower) ++a->iHitCount;
    a->LaserHit();
    Retire();
    break;
  }
  // 1.3, 1.4.
  if (eState == LA_SHOT) {
    // At 725 the alpha is 1 - 75 / 150 = 0.5; the distance is the scene's y, not the length flown.
    if (vPosition.y > 800.0f)
      Retire();
    else if (vPosition.y > 650.0f)
      SetObjectAlpha(static_cast<JUX::OBJECT*>(this), 1.0f - (vPosition.y - 650.0f) / 150.0f);
    fScaleCounter += 50.0f * dt;
    // The cosine swings the scale between 0.75 and 1.25.
    fGlareScale = 0.75f + (std::cos(fScaleCounter) + 1.0f) / 2.0f * 0.5f;
  }
  // 2. The glares pulse and turn against each other.
  ScrollTexture(pQTorpModel, dt);
  fGlareTurn += 5.0f * dt;
  for (int k = 0; k < 2; ++k)
    if (pGlare[k]) {
      // The place is read first and written back last, so that scaling and turning leave the glare
      // where it sits.
      const JUX::VECTOR3 at = pGlare[k]->Transform.GetTranslation();
      pGlare[k]->Transform.SetScale(fGlareScale);
      pGlare[k]->Transform.RotateY(k ? -fGlareTurn : fGlareTurn);
      pGlare[k]->Transform.SetTranslation(at);
    }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG10
