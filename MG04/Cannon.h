// A cannon of one player's arena: it rises out of the floor with its owner in
// it, its barrel follows the crosshair while the owner aims, it recoils when
// fired and sinks back once the owner has flown.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG04 {

enum CANNONSTATE {
  CS_IDLE = 0,
  CS_RISINGUP = 1,
  CS_AIMINGUPDOWN = 2,
  CS_AIMINGLEFTRIGHT = 3,
  CS_FIRING = 4,
  CS_LOWERINGDOWN = 5,
};

class CANNON : public JUX::OBJECT {
 public:
  CANNON(JUX::OBJECT* prototype, JUX::VECTOR3 position, JUX::VECTOR3 rotation, int player);
  ~CANNON() override;
  void Raise();
  void Lower();
  void BounceBack();
  void Move(float dt) override;
  // The aim the barrel blends to while the cannon rises: pitch and yaw.
  void SetAim(float pitch, float yaw) {
    vStartRot.x = pitch;
    vStartRot.z = yaw;
  }
  // Where the seat "ch_dummy" is in the arena, and its turn.
  JUX::MATRIX SeatTransform() const;

  int iPlayer = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelHolder = nullptr;
  JUX::OBJECT* pBarrel = nullptr;
  JUX::OBJECT* pSeat = nullptr;
  CANNONSTATE eState = CS_IDLE;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;  // x the barrel's pitch, z the cannon's heading
  JUX::VECTOR3 vVelocity;  // the recoil, moving the model holder
  float fCrosshairRot = 0.0f;
  float fTimer = 0.0f;
  JUX::VECTOR3 vStartRot;

 private:
  void Place();
};

}  // namespace MINIGAME_MG04
