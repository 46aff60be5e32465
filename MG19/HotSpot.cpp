/*
 * Holds one ball at a time, in iActive, and lets it go again. DUDE::CatchIn calls CaughtDude,
 * which starts the effects of the spot's type; LaunchDude ends those that last only for the hold,
 * gives the ball its velocity and clears both sides of the catch. The release comes from Move,
 * when the hold time or the launcher's patience runs out, or from DUDE::MoveHeld when the
 * launcher's player fires.
 */
#include "MG19/HotSpot.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "MG19/Dude.h"
#include "MG19/Flipper.h"
#include "MG19/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG19 {

namespace {
constexpr float kShot = 1000.0f;
constexpr float kDrop = 150.0f;
constexpr float kSwingLo = 0.2617994f;   // 15 degrees
constexpr float kSwingHi = 6.0213857f;   // 345 degrees
}  // namespace

HOTSPOT::HOTSPOT(int index, JUX::VECTOR3 position) {
  MINIGAME* mg = MINIGAME::Live();
  const int i = index < 0 ? 0 : (index >= kHotSpots ? kHotSpots - 1 : index);
  eType = eHotSpotTypes[i];
  fRadius = fHotSpotRadius[i];
  vPosition = position;
  vRotation = JUX::VECTOR3(0, 0, 0);
  iActive = -1;
  fRotSpeed = 0.0f;
  iSFXKey = 0;
  fHoldDudeTimer = 0.0f;
  if (eType == HS_CATCHMOVEANDSHOOT && mg) {
    pModel = MGB_CloneObject(mg->pHotSpotModel);
    MGB_Attach(this, pModel);
  }
  Place();
}

HOTSPOT::~HOTSPOT() {}

void HOTSPOT::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void HOTSPOT::CaughtDude(int who) {
  MINIGAME* mg = MINIGAME::Live();
  who &= 3;
  DUDE* d = mg->pDude[who];
  // 1.
  iActive = who;
  fRotSpeed = 0.0f;
  fHoldDudeTimer = fHotSpotHoldTimers[eType];
  fWaited = 0.0f;
  if (d && d->pCursor) d->pCursor->SetRender(0);
  // 2.
  switch (eType) {
    case HS_CATCHANDSHOOT:
      // LaunchDude leaves the owner and the colour in place, so the player still has the flippers
      // while his ball rolls.
      mg->iFlipperPerson = who;
      for (FLIPPER* f : mg->pFlipper)
        if (f && f->pFlipTop) SetObjectToCharacterColor(f->pFlipTop, mg->iCharacter[who]);
      break;
    case HS_HOLD:
      mg->bSirenActive = 1;
      if (mg->pSirenGlow) mg->pSirenGlow->SetRender(1);
      if (d && d->pModelHolder) d->pModelHolder->Transform.SetScale(1.1f);
      mg->Score(who, 20, vPosition + JUX::VECTOR3(0, 0, 25));
      {
        float l, r;
        MGB_PanByX(vPosition.x, kStereoHalfWidth, &l, &r);
        // Kept because LaunchDude needs the key to stop the loop.
        iSFXKey = mg->PlaySoundLoop(BMG19A_AUDIO_SIREN, l, r);
      }
      break;
    case HS_CATCHMOVEANDSHOOT:
      if (pModel) SetObjectToCharacterColor(pModel, mg->iCharacter[who]);
      if (d && d->pModel) d->pModel->Transform.SetRotation(0, 0, 0);
      mg->bFlameLightOn = 1;
      fRotSpeed = JUX::Random(100) <= 49 ? 1.2f : -1.2f;
      break;
    default:
      mg->fForceActive = fHoldDudeTimer - 0.5f;
      mg->Score(who, 75, vPosition + JUX::VECTOR3(0, 0, 15));
      if (mg->pSun) SetObjectColorFromRGBA(mg->pSun, 1.0f, 1.0f, 1.0f, 1.0f);
      break;
  }
}

void HOTSPOT::LaunchDude() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* d = iActive >= 0 && iActive < kPlayers ? mg->pDude[iActive] : nullptr;
  // With no ball to release, the spot is just marked free again.
  if (!d) {
    iActive = -1;
    return;
  }
  // 1.
  switch (eType) {
    case HS_CATCHANDSHOOT:
      d->vVelocity = JUX::VECTOR3(0, kShot, 0);
      mg->SetVibration(iActive, 0, 0.0f, 95, 0.2f);
      break;
    case HS_CATCHMOVEANDSHOOT:
      if (pModel) ClearObjectColor(pModel);
      // Angle 0 is straight up, +y. At 15 degrees the shot is about (259, 966).
      d->vVelocity = JUX::VECTOR3(std::sin(vRotation.z), std::cos(vRotation.z), 0.0f) * kShot;
      mg->SetVibration(iActive, 0, 0.0f, 95, 0.2f);
      mg->bFlameLightOn = 0;
      mg->fFlameScroll = 0.0f;
      MGB_SetTexturePosition(mg->pFlameLight, 0.0f);
      break;
    case HS_VORTEX:
      d->vVelocity = JUX::VECTOR3(0, -kDrop, 0);
      if (mg->pSun) SetObjectColorFromRGBA(mg->pSun, 0.5f, 0.5f, 0.5f, 1.0f);
      break;
    default:
      d->vVelocity = JUX::VECTOR3(0, -kDrop, 0);
      mg->StopSound(iSFXKey);
      mg->bSirenActive = 0;
      if (mg->pSirenGlow) mg->pSirenGlow->SetRender(0);
      if (d->pModelHolder) d->pModelHolder->Transform.SetScale(1.5f);
      break;
  }
  // 2.
  if (d->pAnim) d->pAnim->SwitchToTrack(ANIM_ROLL, 1.0f);
  if (d->pCursor) d->pCursor->SetRender(1);
  if (d->pModel) d->pModel->Transform.SetRotation(0, 0, MGB_PI);
  // Ball and spot are freed together; if only one were, the ball would stay held or the spot would
  // refuse the next ball.
  d->iCaughtBy = -1;
  d->vTargetPos = JUX::VECTOR3(0, 0, 0);
  d->fHotSpotCheck = 0.4f;
  // Cleared only now, since the vibration calls above still need the player's number.
  iActive = -1;
  fRotSpeed = 0.0f;
  fHoldDudeTimer = 0.0f;
}

void HOTSPOT::Swing(float dt) {
  float& a = vRotation.z;
  a = MGB_WrapTwoPi(a + fRotSpeed * dt);
  // The allowed swing straddles zero, from 345 through 0 to 15 degrees, so after wrapping the
  // forbidden part is the middle of the range. Testing the direction as well picks the end that
  // was crossed: rising to 0.27 is set back to 0.2618, falling to 6.01 is set to 6.0214.
  if (fRotSpeed > 0.0f && a > kSwingLo && a < kSwingHi) {
    a = kSwingLo;
    fRotSpeed = -fRotSpeed;
  } else if (fRotSpeed < 0.0f && a < kSwingHi && a > kSwingLo) {
    a = kSwingHi;
    fRotSpeed = -fRotSpeed;
  }
}

void HOTSPOT::Move(float dt) {
  if (iActive < 0) return;
  // 1. The launcher holds its ball until its player fires, or until its
  // patience runs out.
  if (fHoldDudeTimer > 0.0f) {
    fHoldDudeTimer -= dt;
    if (fHoldDudeTimer < 0.0f) LaunchDude();
  } else if (eType == HS_CATCHMOVEANDSHOOT) {
    fWaited += dt;
    if (fWaited >= kLauncherPatience) LaunchDude();
  }
  // 2, 3.
  Swing(dt);
  // After a launch fRotSpeed is 0, so the launcher stays at the angle it fired at and the next
  // swing starts from there.
  Place();
}

}  // namespace MINIGAME_MG19
