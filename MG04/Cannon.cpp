/*
 * Raises a player's cannon out of its sunk place, hands over to the crosshair for aiming and
 * lowers it again. Raise() and Lower() only set the state and timer; Move() then works out height
 * and pitch from the time left, and Place() writes them to the transforms. Recoil moves the inner
 * model holder, so the cannon's own position stays untouched.
 */
#include "MG04/Cannon.h"

#include "CommonLib/CL_MGHelpers.h"
#include "MG04/Crosshair.h"
#include "MG04/Dude.h"
#include "MG04/MiniMain.h"

namespace MINIGAME_MG04 {

namespace {
constexpr float kRiseTime = 1.5f;
constexpr float kBlendTime = 1.05f;  // the barrel swings up over the last part of the rise
constexpr float kLowestPitch = -0.9599311f;
}  // namespace

CANNON::CANNON(JUX::OBJECT* prototype, JUX::VECTOR3 position, JUX::VECTOR3 rotation, int player) : iPlayer(player) {
  pModelHolder = new JUX::OBJECT;
  *this += pModelHolder;
  pModel = MGB_CloneInHolder(prototype);
  *pModelHolder += pModel;
  pBarrel = MGB_FindObject(pModel, "cannon");
  pSeat = MGB_FindObject(pModel, "ch_dummy");
  vPosition = position;
  // The z part is zero, so the rise adds no turn to the heading.
  vStartRot = JUX::VECTOR3(rotation.x, rotation.y, 0);
  // The heading is the cannon's own; the aim adds to it.
  vRotation = JUX::VECTOR3(0, 0, rotation.z);
  Transform.SetTranslation(vPosition);
  if (pBarrel) pBarrel->Transform.SetRotation(vStartRot.x, vStartRot.y, 0);
  Transform.SetRotation(0, 0, vRotation.z);
  Transform.SetTranslation(vPosition);
}

CANNON::~CANNON() {}

void CANNON::Raise() {
  eState = CS_RISINGUP;
  fTimer = kRiseTime;
  vVelocity = JUX::VECTOR3(0, 0, 0);
  fCrosshairRot = 0.0f;
  pModelHolder->Transform.SetTranslation(0, 0, 0);
}

void CANNON::Lower() {
  // Borrows the timer and recoil resets, so the state has to be set afterwards.
  Raise();
  eState = CS_LOWERINGDOWN;
}

void CANNON::BounceBack() { vVelocity.y = -20.0f; }

void CANNON::Place() {
  if (pBarrel) {
    // Saved and put back around the rotation, so the barrel stays on its mount.
    const JUX::VECTOR3 t = pBarrel->Transform.GetTranslation();
    pBarrel->Transform.SetRotation(vRotation.x, vRotation.y, 0);
    pBarrel->Transform.SetTranslation(t);
  }
  Transform.SetRotation(0, 0, vRotation.z + fCrosshairRot);
  Transform.SetTranslation(vPosition);
}

void CANNON::Move(float dt) {
  if (eState == CS_IDLE) return;
  if (eState == CS_RISINGUP) {
    fTimer -= dt;
    if (fTimer > 0.0f) {
      vPosition.z = kSunkZ + (kRisenZ - kSunkZ) * (kRiseTime - fTimer) / kRiseTime;
      // The barrel waits for the first 0.45 s; with 0.525 s left it has reached half its start
      // pitch.
      if (fTimer < kBlendTime) {
        const float f = (kBlendTime - fTimer) / kBlendTime;
        vRotation.x = vStartRot.x * f;
        fCrosshairRot = vStartRot.z * f;
      }
    } else {
      // The exact end values are written because the last step may overshoot the timer.
      vRotation.x = vStartRot.x;
      fCrosshairRot = vStartRot.z;
      vPosition.z = kRisenZ;
      eState = CS_AIMINGUPDOWN;
      MINIGAME* mg = MINIGAME::Live();
      if (mg && mg->pDude[iPlayer] && mg->pDude[iPlayer]->pCrosshair) {
        CROSSHAIR* ch = mg->pDude[iPlayer]->pCrosshair;
        ch->eState = CH_MOVING_UD;
        ch->SetRender(1);
      }
    }
  } else if (eState == CS_LOWERINGDOWN) {
    fTimer -= dt;
    if (fTimer > 0.0f) {
      const float along = kLowestPitch * fTimer / kRiseTime;
      // The limit climbs from the lowest pitch to 0 and pushes the barrel up only once it passes
      // it: a barrel at -0.5 holds still until about 0.78 s are left.
      if (along > vRotation.x) vRotation.x = along;
      if (fTimer < kBlendTime) vPosition.z = kRisenZ + (kSunkZ - kRisenZ) * (kBlendTime - fTimer) / kBlendTime;
    } else {
      // Place() still runs this frame and writes the final pose; later frames return early.
      eState = CS_IDLE;
      vRotation.x = 0.0f;
      vPosition.z = kSunkZ;
    }
  }
  pModelHolder->Transform.Translate(vVelocity * dt);
  Place();
}

JUX::MATRIX CANNON::SeatTransform() const {
  // Without a seat node the cannon's own transform is the answer.
  JUX::MATRIX m = Transform;
  if (pSeat) MGB_TransformOf(pModelHolder, pSeat, Transform, &m);
  return m;
}

}  // namespace MINIGAME_MG04
