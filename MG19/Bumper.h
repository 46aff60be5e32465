// A bumper of Vadevave: the two kickers (triangles) that kick a ball
// striking their face, and the two round bumpers that light up when hit.
#pragma once
#include "MG19/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG19 {

class BUMPER : public JUX::OBJECT {
 public:
  BUMPER(int index, JUX::VECTOR3 position);
  ~BUMPER() override;
  void Move(float dt) override;

  // Lights a round bumper for a moment after a hit.
  void Light();
  // Sets a kicker's kick going.
  void Kick();

  JUX::OBJECT* pModel = nullptr;
  JUX::NODE* pBumperCollision = nullptr;
  JUX::VECTOR3 vPosition, vRotation;
  BUMPER_TYPE eType = BT_ROUND;
  int bLeftOrRight = 0;
  float fBouncyness = 300.0f;
  float fLitTimer = 0.0f;
  CLANIM* pAnim = nullptr;
};

}  // namespace MINIGAME_MG19
