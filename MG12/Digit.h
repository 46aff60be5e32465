// One digit wheel of a counter in Daridu Zirer: ten digit models of which
// one shows; a new number rolls the wheel over about its x axis, swapping the
// number half-way round with a click.
#pragma once
#include "MG12/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG12 {

class DIGIT : public JUX::OBJECT {
 public:
  DIGIT(int index, int side);
  ~DIGIT() override;
  void Move(float dt) override;
  void SetDigit(int d) { dIndexN = d < 0 ? 0 : (d > 9 ? 9 : d); }
  void SetMotion(int moving) { Moving = moving; }
  void SetDirection(int direction) { iDirection = direction; }

  int Index = 0;
  int Side = GE_LT;
  int bSwitched = 1;  // the number was swapped in this roll; set at first, so the first roll is silent
  int iDirection = 1; // -1 rolls up (the number went up), 1 down
  int dIndexC = 0;    // shown
  int dIndexN = 0;    // to show
  int Moving = 0;
  float sineCounter = 0.0f;  // the roll's phase, 0 to pi
  JUX::NODE* pModel[10] = {};
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;

 private:
  void Show(int d, int on);
};

}  // namespace MINIGAME_MG12
