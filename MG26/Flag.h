// The lap line: a flag on its pole at the line's inner end; the line runs
// 2000 units west of it along the flag's y.
#pragma once
#include "MG26/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG26 {

class FLAG : public JUX::OBJECT {
 public:
  FLAG(JUX::VECTOR3 position, JUX::VECTOR3 rotation, JUX::OBJECT* model);
  ~FLAG() override;
  void Move(float dt) override;
  // 1 when the player's plane crosses the line going from its position to
  // `next` this frame.
  int FinishLap(int player, JUX::VECTOR3 next);
  // The crossing itself, from `from` to `to`.
  int Crosses(JUX::VECTOR3 from, JUX::VECTOR3 to) const;

  static constexpr float LENGTH = 2000.0f;

  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;

 private:
  void Place();
};

}  // namespace MINIGAME_MG26
