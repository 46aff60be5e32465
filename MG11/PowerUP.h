// A drink standing on the road of one team's course, spinning. The team's car
// driving over it (its centre within 30 in x and y) drinks it: two seconds of
// boost for the car, a gulp and a burst in the pusher's colour; the drink is
// gone for the rest of the game.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG11 {

class POWERUP : public JUX::OBJECT {
 public:
  POWERUP(int team, int index, JUX::OBJECT* model);
  ~POWERUP() override;
  void Move(float dt) override;

  int Index = 0;
  int ViewPort = 0;
  int bRefill = 0;  // taken (never cleared)
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
};

}  // namespace MINIGAME_MG11
