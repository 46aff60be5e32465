// A pole of the Vizaz Odaradi grid. Its glow is grey while no player holds
// it; marked by a player (standing on it, hopping to it, or with a trail wire
// anchored at it) it takes that player's colour, its jump ring shows and the
// glow runs up the pole.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG27 {

class POLE : public JUX::OBJECT {
 public:
  POLE(int row, int col, JUX::VECTOR3 position);
  ~POLE() override;
  void Move(float dt) override;
  // A player's colour, or grey again for a negative player.
  void MarkPole(int player);

  JUX::OBJECT* pJumpGlow = nullptr;
  JUX::OBJECT* pConnectGlow = nullptr;
  JUX::OBJECT* pPoleColor = nullptr;
  JUX::VECTOR3 vPosition;
  int iRow = 0;
  int iCol = 0;
  int iPlayer = -1;
};

}  // namespace MINIGAME_MG27
