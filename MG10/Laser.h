// One of a player's ten laser shots in Zureruzu Rude: it flies straight at
// 500 per second, is tested each frame against the player's asteroids,
// fades out from 650 ahead and is gone beyond 800. A double-power shot shows
// the larger torpedo and counts as two hits.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG10 {

enum LASER_STATE { LA_NULL = 0, LA_SHOT = 1 };

class LASER : public JUX::OBJECT {
 public:
  LASER(int player, JUX::OBJECT* model, JUX::OBJECT* doubleModel);
  ~LASER() override;
  void Move(float dt) override;
  void Fire(JUX::VECTOR3 vStart, JUX::VECTOR3 vDir, JUX::VECTOR3 vRot, int doublePower);

  int iPlayerIndex = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pQTorpModel = nullptr;
  JUX::OBJECT* pGlare[2] = {};
  LASER_STATE eState = LA_NULL;
  JUX::VECTOR3 vPosition, vRotation, vVelocity;
  int bDoublePower = 0;
  float fScaleCounter = 0.0f;

 private:
  void Retire();
  float fGlareScale = 1.0f;
  float fGlareTurn = 0.0f;
};

}  // namespace MINIGAME_MG10
