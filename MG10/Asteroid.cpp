/*
 * Runs one rock through an endless round. Spawn puts it on its path, Move advances it, bounces it
 * off its neighbours and tests it against the ship and the camera, and Place copies the result to
 * the scene. Touching the ship, passing the camera, a second laser hit and Explode all end in
 * Spawn, so the object is reused rather than deleted. The particle types in ParTypes are shared,
 * so their velocity and spread are set just before use.
 */
#include "MG10/Asteroid.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG10/Dude.h"
#include "MG10/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG10 {

// The rock starts hidden and in AS_NULL, so Move returns at once until the first Spawn.
ASTEROID::ASTEROID(int player, int index, JUX::OBJECT* model) : Index(index), iPlayerIndex(player & 3), pModel(model) {
  if (pModel) {
    *this += pModel;
    pModel->Transform.SetScale(1.0f);
  }
  vStartColor = vTargetColor = JUX::VECTOR3(1, 1, 1);
  SetRender(0);
  Place();
}

ASTEROID::~ASTEROID() {}

// Linear in y with the fraction dropped: 800 gives 10, 400 gives 17 (from 17.5) and 0 gives 25.
int ASTEROID::Points(float y) { return static_cast<int>((800.0f - y) / 800.0f * 15.0f + 10.0f); }

void ASTEROID::Place() {
  if (pModel) pModel->Transform.SetScale(fScale);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void ASTEROID::Spawn(JUX::VECTOR3 vShipPos, float fPercentTraveled) {
  eState = AS_FLYING;
  iHitCount = 0;
  SetRender(1);
  const float rx = JUX::RandomFS(400.0f), rz = JUX::RandomFS(300.0f);
  const JUX::VECTOR3 start = vShipPos + JUX::VECTOR3(rx, 800, rz);
  // The sideways offset shrinks to 0.8 of itself by the ship's plane: a rock starting 100 to the
  // side crosses at 80.
  const JUX::VECTOR3 aim = vShipPos + JUX::VECTOR3(0.8f * rx, 0, 0.8f * rz);
  const JUX::VECTOR3 d = aim - start;
  vPosition = start + d * fPercentTraveled;
  vVelocity = Unit(d) * 150.0f;
  // Separate draws keep the random sequence in a fixed order; C++ does not fix the order in which
  // constructor arguments are evaluated.
  const float a = JUX::RandomFS(MGB_PI), b = JUX::RandomFS(MGB_PI), c = JUX::RandomFS(MGB_PI);
  vRotation = JUX::VECTOR3(a, b, c);
  const float sx = JUX::RandomFS(MGB_PI / 2), sz = JUX::RandomFS(MGB_PI / 2);
  vRotVel = JUX::VECTOR3(sx, 0, sz);
  fScale = 0.4f + JUX::RandomF(0.4f);
  fColor = 0.0f;
  SetObjectColorFromRGBA(static_cast<JUX::OBJECT*>(this), 0, 0, 0, 0);
  vStartColor = vTargetColor = JUX::VECTOR3(1, 1, 1);
  fColorTimer = fColorTimerMax = 0.0f;
  Place();
}

void ASTEROID::Bounces() {
  MINIGAME* mg = MINIGAME::Live();
  for (ASTEROID* b : mg->pAsteroid[iPlayerIndex]) {
    if (!b || b == this) continue;
    const JUX::VECTOR3 s = b->vPosition - vPosition;
    const float c = (kAsteroidRadius * fScale + kAsteroidRadius * b->fScale) * 1.1f;
    // The component tests are a cheap first rejection; the squared distance decides.
    if (!(s.y < c && s.x < c && s.z < c) || s.Length2() >= c * c) continue;
    const float L = s.Length(), V = vVelocity.Length();
    if (L <= 0.0f) continue;
    const JUX::VECTOR3 u = s / L;
    if (V > 0.0f) {
      const float angle = std::acos(MGB_Clamp(vVelocity * s / (V * L), -1.0f, 1.0f));
      // 1 when heading straight at the other rock, 0.5 at 45 degrees, 0 at a right angle and
      // negative when moving away, which transfers nothing. At speed 150 and 45 degrees, 75 * 1.05
      // = 78.75 passes to the other rock.
      const float k = 1.0f - angle / (MGB_PI / 2);
      if (k >= 0.0f && k <= 1.0f) {
        const JUX::VECTOR3 p = u * (V * k);
        vVelocity -= p * 1.05f;
        b->vVelocity += p * 1.05f;
      }
    }
    const JUX::VECTOR3 m = (vPosition + b->vPosition) * 0.5f;
    // Each rock is set 1.01 of its own radius from the midpoint, which ends any overlap.
    vPosition = m - u * (kAsteroidRadius * fScale * 1.01f);
    b->vPosition = m + u * (kAsteroidRadius * b->fScale * 1.01f);
  }
}

void ASTEROID::Colour(float dt) {
  JUX::OBJECT* self = this;
  if (fColor < 1.0f) {
    // The fade-in takes 1 / 0.75 = 1.33 seconds. Until it is done the early return keeps the flash
    // timer from running.
    fColor = fColor + 0.75f * dt > 1.0f ? 1.0f : fColor + 0.75f * dt;
    SetObjectColorFromRGBA(self, fColor, fColor, fColor, fColor);
    return;
  }
  if (fColorTimer <= 0.0f) return;
  fColorTimer -= dt;
  if (fColorTimer >= 0.0f) {
    // Runs from 0 to 1 as the timer runs out: 0.025 left of 0.1 gives 0.75. The test avoids
    // dividing by a zero duration.
    const float w = std::fabs(fColorTimerMax) < 1e-6f ? 0.0f : (fColorTimer - fColorTimerMax) / (0.0f - fColorTimerMax);
    const JUX::VECTOR3 c = vStartColor + (vTargetColor - vStartColor) * w;
    SetObjectColorFromRGBA(self, c.x, c.y, c.z, 1.0f);
  } else if (vStartColor.x == 1.0f && vStartColor.y == 1.0f && vStartColor.z == 1.0f) {
    // The flash fades back.
    const JUX::VECTOR3 t = vStartColor;
    // A white start marks the outward half of the flash. After the swap the start is no longer
    // white, so the next expiry settles on plain white.
    vStartColor = vTargetColor;
    vTargetColor = t;
    fColorTimer = fColorTimerMax = 1.25f;
  } else {
    SetObjectColorFromRGBA(self, 1, 1, 1, 1);
  }
}

void ASTEROID::Move(float dt) {
  if (eState != AS_FLYING) return;
  MINIGAME* mg = MINIGAME::Live();
  DUDE* ship = mg->pDude[iPlayerIndex];
  // 1, 2.
  vPosition += vVelocity * dt;
  vRotation += vRotVel * dt;
  Bounces();
  // 3. Touching the ship.
  if (std::fabs(vPosition.y - ship->vPosition.y) < 144.0f * fScale) {
    const JUX::VECTOR3 c = MGB_WorldPosition(ship->pCenter);
    const float reach = kAsteroidRadius * fScale + 20.0f;
    if (ship->pCenter && (c - vPosition).Length2() < reach * reach) {
      ship->AsteroidHit(vPosition);
      CLP_TYPE& hit = ParTypes[AST_HITSHIP];
      hit.vStartBaseVel = Unit(vPosition - ship->vPosition) * 100.0f + vVelocity * 2.0f;
      hit.fMaxPosRandom = kAsteroidRadius * fScale;
      if (mg->pParticles[iPlayerIndex]) mg->pParticles[iPlayerIndex]->Spawn(hit, vPosition, 8);
      // Must follow the burst, because Spawn overwrites the position, velocity and scale that the
      // burst reads.
      Spawn(ship->vPosition, 0.0f);
      return;
    }
  }
  // 4. Past the camera.
  const JUX::CAMERA* cam = mg->pCameras[0];
  const float eyeY = cam ? cam->Position.y : -110.0f;
  if (vPosition.y < eyeY - 36.0f) {
    Spawn(ship->vPosition, 0.0f);
    return;
  }
  // 5, 6.
  Colour(dt);
  Place();
}

void ASTEROID::Burst(JUX::VECTOR3 vel) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_TYPE& boom = ParTypes[AST_BOOM];
  boom.vStartBaseVel = vel;
  boom.fMaxPosRandom = kAsteroidRadius * fScale;
  if (CLP_MANAGER* m = mg->pParticles[iPlayerIndex]) {
    m->Spawn(boom, vPosition, 8);
    m->Spawn(ParTypes[BLASTRING], vPosition, 1);
  }
}

void ASTEROID::LaserHit() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* ship = mg->pDude[iPlayerIndex];
  ++iHitCount;
  if (iHitCount <= 1) {
    vStartColor = JUX::VECTOR3(1, 1, 1);
    vTargetColor = JUX::VECTOR3(0.6f, 0.6f, 1.0f);
    fColorTimer = fColorTimerMax = 0.1f;
    return;
  }
  // Burst, points and popup all use the place of the break-up, so they come before Spawn moves the
  // rock.
  Burst(Unit(vPosition - ship->vPosition) * 100.0f + vVelocity * 2.5f);
  const int points = Points(vPosition.y);
  mg->AddScore(iPlayerIndex, points);
  if (POPUPSCOREMANAGER* pop = mg->pPopUpScoreManager[iPlayerIndex])
    pop->Spawn(ParTypes[SCORE], vPosition, points, static_cast<CHARIX>(mg->iCharacter[iPlayerIndex]));
  Spawn(ship->vPosition, 0.0f);
  mg->PlaySound(BMG10A_AUDIO_ASTROIDDESTROY, fDudeVolumes[iPlayerIndex][0], fDudeVolumes[iPlayerIndex][1]);
}

void ASTEROID::Explode() {
  MINIGAME* mg = MINIGAME::Live();
  Burst(JUX::VECTOR3(0, 25, 0));
  Spawn(mg->pDude[iPlayerIndex]->vPosition, 0.0f);
}

}  // namespace MINIGAME_MG10
