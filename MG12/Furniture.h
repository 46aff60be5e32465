// The couch and the two dressers of Daridu Zirer: they stand still, carry a
// hidden collision box the pigs are stopped by, and play a short stretch of
// their wobble each time a pig bumps them (never wound back: a piece bumped
// often enough stays at the end of its track).
#pragma once
#include "MG12/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG12 {

class FURNITURE : public JUX::OBJECT {
 public:
  FURNITURE(int index, JUX::OBJECT* object);
  ~FURNITURE() override;
  void Move(float dt) override;
  // A pig bumped it: the stretch of its wobble starts (again).
  void Shove() { iMotionRandom = 1; }

  int Index = 0;          // 0 the couch, 1 the left dresser, 2 the right
  int iMotionRandom = 0;  // frames of the running bump; 0 at rest
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pFurnitureCollision = nullptr;
  JUX::VECTOR3 vPosition;
};

}  // namespace MINIGAME_MG12
