// A fireball of Teldor's Burners: it flies straight up from its shooter's
// burner and explodes the first molecule it meets (rows bottom to top, each
// left to right), passing through exploded ones and between the others; a
// normal molecule scores for the shooter by its row, a sub-zero one nothing.
// It is gone above the field's top.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG18 {

class ATOM;

class FIREBALL : public JUX::OBJECT {
 public:
  static constexpr float kSpeed = 280.0f;
  static constexpr float kTop = 300.0f;

  explicit FIREBALL(int index);
  ~FIREBALL() override;
  void Move(float dt) override;
  void Setup(int who);
  void Destroy();
  // The molecule it meets where it stands, null when none; *row gets its row.
  ATOM* FindHit(int* row);

  int iIndex = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity;
  int iWhoBall = 0;
  int bActive = 0;
};

}  // namespace MINIGAME_MG18
