// A player's cursor: the glow over the cube it points at, sliding from cube
// to cube.
#pragma once
#include "MG02/Block.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG02 {

class CURSOR : public JUX::OBJECT {
 public:
  explicit CURSOR(JUX::NODE* model);
  void Move(float dt) override;
  void MoveLinear(JUX::VECTOR3 target, float interval, float wait);

  LINEARMOVE Motion;
};

}  // namespace MINIGAME_MG02
