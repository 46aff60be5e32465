// The counter over a player of Daridu Zirer: two rolling digits in the
// colour of the player's character, hung at the figure's "center". It
// follows the player's count; each digit rolls over to its new number.
#pragma once
#include "MG12/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG12 {

class DIGIT;

class GAUGE : public JUX::OBJECT {
 public:
  GAUGE(int index, JUX::VECTOR3 position);
  ~GAUGE() override;
  void Move(float dt) override;

  int Index = 0;
  int countPos[4][2] = {};  // the tens and ones last shown; only row Index is used
  JUX::OBJECT* pModel = nullptr;
  DIGIT* pDigit[2] = {};    // the tens (left), the ones (right)
  JUX::VECTOR3 vPosition;

 private:
  void Roll(int side, int value);
};

}  // namespace MINIGAME_MG12
