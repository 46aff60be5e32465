#include "MG12/Gauge.h"

#include "MG12/Digit.h"
#include "MG12/Dude.h"
#include "MG12/MiniMain.h"

namespace MINIGAME_MG12 {

GAUGE::GAUGE(int index, JUX::VECTOR3 position) : Index(index & 3), vPosition(position) {
  for (int side = GE_LT; side <= GE_RT; ++side) {
    pDigit[side] = new DIGIT(Index, side);
    *this += pDigit[side];
  }
  Transform.SetTranslation(vPosition);
}

GAUGE::~GAUGE() {}

// A digit that changes rolls up (-1) when its number went up, else down.
void GAUGE::Roll(int side, int value) {
  int& shown = countPos[Index][side];
  if (value == shown) return;
  pDigit[side]->SetDirection(shown < value ? -1 : 1);
  pDigit[side]->SetDigit(value);
  pDigit[side]->SetMotion(1);
  shown = value;
}

void GAUGE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* dude = mg->pDude[Index];
  const int n = dude ? dude->GetCount() : 0;
  // Two digits show 0 to 99; a count of 100 keeps the last number shown.
  if (n >= 0 && n <= 99) {
    Roll(GE_RT, n % 10);
    Roll(GE_LT, n / 10);
  }
  pDigit[GE_RT]->Move(dt);
  pDigit[GE_LT]->Move(dt);
}

}  // namespace MINIGAME_MG12
