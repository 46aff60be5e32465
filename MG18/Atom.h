// A molecule of Teldor's Burners: it drifts along its row, speeding up a
// little every three seconds, wraps from one end of the field to the other
// and shrinks near the ends. A fireball explodes it: it shrinks and cannot
// be hit for a while. A top-row molecule that wraps may turn sub-zero (only
// one at a time): it glows, lights the scene with the one omni light, scores
// nothing and drops freezing bombs until it next wraps.
#pragma once
#include "MG18/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG18 {

class ATOM : public JUX::OBJECT {
 public:
  ATOM(int type, JUX::VECTOR3 position);
  ~ATOM() override;
  void Move(float dt) override;
  // A fireball hit it.
  void Destroy();
  void MakeSpecial();
  void MakeNormal();
  void SpawnAtomBomb();
  // Sub-zero: its special model shows (the normal model is hidden).
  int IsSpecial() const;
  // Where a fireball meets it: the world position of the models' carrier
  // (for the middle row the circling model, not the row's centre), posed now.
  JUX::VECTOR3 HitCentre();

  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pSpecialModel = nullptr;
  JUX::OBJECT* pSpiralObject = nullptr;
  JUX::VECTOR3 vSpiralPosition;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  ATOM_TYPE eType = AT_BIG;
  float fScale = 1.0f;
  float fTargetScale = 1.0f;
  float fSpeedTimer = 0.0f;
  float fSpeed = 0.0f;
  float fRotSpeed = 0.0f;
  float fImmune = 0.0f;
  float fSpawnAtomBomb = 0.0f;
  CLANIM* pAnim = nullptr;
  CLANIM* pSpecialAnim = nullptr;
  // The scroll of the sub-zero model's texture.
  float fSpecialScroll = 0.0f;

 private:
  void ApplyTransform();
  void Wrap();
};

}  // namespace MINIGAME_MG18
