// The dust devil: a whirlwind that sweeps once along a curved path over the
// south-west corner whenever the best-scoring car on the leading lap comes
// along the south of the track. It fades in, catches the nearest car (one at
// a time, and not the same car twice in a row) and spins it, fades out and
// hides where it ended.
#pragma once
#include "MG21/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG21 {

class DUSTDEVIL : public JUX::OBJECT {
 public:
  DUSTDEVIL(int index, JUX::OBJECT* model, JUX::OBJECT* shadowModel);
  ~DUSTDEVIL() override;
  void Move(float dt) override;

  static const float MIN_TIME;
  static const float DUST_DELAY;
  static const float MAX_TIME;

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pShadowModel = nullptr;
  JUX::OBJECT* pShadowModelHolder = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 v3BasePts[4];
  JUX::VECTOR3 v3AttackPts[4];
  float fTime = 0.0f;
  int bActive = 0;
  int iDudeToTwirl = -1;
  float fDustTimer = -1.0f;

  // The sweep's alpha at phase t: in over its first seventh, out over its last.
  static float FadeAt(float t);

 private:
  void Idle();
  void StartSweep();
  void Sweep(float dt);
  void Catch();
  void Place();
  float fScroll = 0.0f;
};

}  // namespace MINIGAME_MG21
