// A hot spot of Vadevave that catches a ball, holds it and shoots it out:
// the two side kickers (they give the flippers), the launcher at the bottom
// (aimed by its swing, fired by its player), the vortex and the siren hole.
#pragma once
#include "MG19/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG19 {

class HOTSPOT : public JUX::OBJECT {
 public:
  HOTSPOT(int index, JUX::VECTOR3 position);
  ~HOTSPOT() override;
  void Move(float dt) override;
  void CaughtDude(int who);
  void LaunchDude();

  JUX::OBJECT* pModel = nullptr;
  HS_TYPE eType = HS_HOLD;
  JUX::VECTOR3 vPosition, vRotation;
  int iActive = -1;
  int iSFXKey = 0;
  float fRadius = 0.0f;
  float fRotSpeed = 0.0f;
  float fHoldDudeTimer = 0.0f;
  float fWaited = 0.0f;  // seconds the launcher has held its ball

 private:
  void Swing(float dt);
  void Place();
};

}  // namespace MINIGAME_MG19
