// A manhole of the maze floor: in the top-down view it catches a rider who
// rolls over it, bending the rider's course towards its centre until it has
// weakened (or the rider twists free), and glows while it is empty.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG03 {

class HOLE : public JUX::OBJECT {
 public:
  HOLE();
  ~HOLE() override;
  void Move(float dt) override;
  // The hole's pull, 1.0 fresh to 0.1 spent; the cover shows it red to green.
  void SetHoleStrength(float s);

  JUX::VECTOR3 vecPos;
  float fRadius = 8.0f;
  int iTrappedDudeIndex = -1;
  int iOldTrappedDudeIndex = -1;
  float fStrength = 1.0f;
  JUX::OBJECT* pManhole = nullptr;
  float fManholePulseOffset = 0.0f;

 private:
  void Glow(float dt);
};

}  // namespace MINIGAME_MG03
