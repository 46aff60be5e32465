/*
 * Runs one battery through its cycle of waiting, coming out, being collected or shrinking away.
 * Move drives it with two timers: fTimeDelay counts down to the next appearance, and fTimeActive
 * is positive while the battery is out and negative while it is not. Appear starts both timers at
 * a new spot, and Taken hands the boost straight to a car by writing its fPowerUpTime.
 */
#include "MG21/Battery.h"

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG21/Dude.h"
#include "MG21/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG21 {

namespace {
MINIGAME* pMG = nullptr;
}  // namespace

BATTERY::BATTERY(int index, JUX::OBJECT* model, JUX::OBJECT* shadowModel) : Index(index & 1) {
  pMG = MINIGAME::Live();
  // 1.
  pModel = model;
  pShadowModel = shadowModel;
  pShadow = new JUX::OBJECT;
  if (pShadowModel) *pShadow += pShadowModel;
  if (pModel) *this += pModel;
  *this += pShadow;
  // 2. Battery 0 cycles through spots 0 to 3, battery 1 through 4 to 7.
  fTimeDelay = TIME_DELAY;
  fTimeActive = -1.0f;
  // Appear steps on before it reads the spot, so the first spots used are 1 and 5.
  iLastPos = Index == 0 ? 0 : 4;
  fRandRotSpeed = 0.0f;
  // 3. Unseen until it first comes out.
  vRotation = JUX::VECTOR3(0, kPi / 4, 0);
  vPosition = JUX::VECTOR3(0, 0, 0);
  SetScale(0.0f);
  Transform.SetTranslation(vPosition);
  if (pModel) pModel->Transform.SetRotation(vRotation);
  if (pShadowModel) pShadowModel->Transform.SetRotation(vRotation - JUX::VECTOR3(0, kPi / 4, 0));
}

BATTERY::~BATTERY() {}

void BATTERY::SetScale(float s) {
  Transform.SetScale(s);
  pShadow->Transform.SetScale(s);
}

void BATTERY::Appear() {
  ++iLastPos;
  if (Index == 0 && iLastPos > 3) iLastPos = 0;
  if (Index == 1 && iLastPos > 7) iLastPos = 4;
  // The delay keeps running while the battery is out, so one taken after 2 s comes back 5 s later.
  fTimeDelay = TIME_DELAY;
  // A spot the scene lacks is passed over: the battery waits for the next.
  const JUX::OBJECT* spot = pMG ? pMG->pBatterySpots[iLastPos] : nullptr;
  if (!spot) return;
  vPosition = spot->Transform.GetTranslation() + JUX::VECTOR3(0, 0, 5);
  fRandRotSpeed = 2.0f + JUX::RandomF(1.75f);
  fTimeActive = TIME_ACTIVE;
}

void BATTERY::Taken() {
  if (!pMG) return;
  for (int i = 0; i < kPlayers; ++i) {
    DUDE* d = pMG->pDude[i];
    if (!d || d->iLaps >= kFinished) continue;
    const float dx = d->vPosition.x - vPosition.x, dy = d->vPosition.y - vPosition.y;
    // 265.69 is 16.3 squared. Height is left out of the distance.
    if (dx * dx + dy * dy >= 265.69f) continue;
    if (d->fPowerUpTime > 0.0f) {
      // A running boost is extended. A spent timer may lie below 0, so the other branch sets it
      // instead of adding.
      d->fPowerUpTime += POWER;
    } else {
      if (d->pFlame) d->pFlame->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
      d->fPowerUpTime = POWER;
    }
    pMG->PlaySound(BMG21A_AUDIO_POWERUP, 1.0f, 1.0f);
    pMG->DoCollEffect(pMG->pParticles[0], vPosition, 1.0f, pMG->iCharacter[i], -1000.0f, 1.0f);
    fTimeActive = -1.0f;
    return;
  }
}

void BATTERY::Move(float dt) {
  // 1.
  fTimeDelay -= dt;
  if (fTimeDelay < 0.0f && fTimeActive < 0.0f) {
    Appear();
  } else if (fTimeActive > 0.0f) {
    // 2. Grows in over its first quarter, shrinks away over its last.
    const float r = fTimeActive / TIME_ACTIVE;
    // With r at 0.875 or at 0.125 the scale is 0.5.
    SetScale(r > 0.75f ? (1.0f - r) / 0.25f : (r < 0.25f ? r / 0.25f : 1.0f));
    vRotation.z += fRandRotSpeed * dt;
    Taken();
    fTimeActive -= dt;
    // Taken sets the timer to -1, so a collected battery also vanishes here, in the same frame.
    if (fTimeActive < 0.0f) SetScale(0.0f);
  }
  // 3.
  if (pModel) pModel->Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  if (pShadowModel) pShadowModel->Transform.SetRotation(0.0f, 0.0f, vRotation.z);
  pShadow->Transform.SetTranslation(0.0f, 0.0f, -5.0f);
}

}  // namespace MINIGAME_MG21
