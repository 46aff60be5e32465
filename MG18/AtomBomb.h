// A freezing bomb of Teldor's Burners: thrown up and sideways by the sub-zero
// molecule, it falls back under gravity and breaks on the floor, past the
// field's sides, or on the first player (in index order) it comes within 13
// units of, freezing that player for a second.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG18 {

class ATOMBOMB : public JUX::OBJECT {
 public:
  explicit ATOMBOMB(int index);
  ~ATOMBOMB() override;
  void Move(float dt) override;
  void Spawn(JUX::VECTOR3 position);
  void Destroy();

  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pGlow = nullptr;
  CLANIM* pAnim = nullptr;
  int iIndex = 0;
  int bActive = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vRotSpeed;
  float fGlowTimer = 0.0f;
  // The scroll of the bomb's own texture.
  float fScroll = 0.0f;

 private:
  // 1 when a player within reach was frozen (the bomb is then gone).
  int FreezeAPlayer(JUX::VECTOR3 p);
};

}  // namespace MINIGAME_MG18
