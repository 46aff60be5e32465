// A boost pick-up floating over the course: it spins, and once a plane
// takes it, it is gone for 3.5 s.
#pragma once
#include "MG26/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG26 {

class POWERUP : public JUX::OBJECT {
 public:
  POWERUP(JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  ~POWERUP() override;
  void Move(float dt) override;
  void Collected(int player);

  static constexpr float RESPAWN = 3.5f;

  JUX::NODE* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  POWERUP_TYPE eType = PT_SPEED;
  float fRespawnTimer = 0.0f;
  float fRotSpeed = 0.0f;

 private:
  void Place();
};

}  // namespace MINIGAME_MG26
