#include "MG03/Tables.h"

#include <cmath>

namespace MINIGAME_MG03 {

const int iStartNode[4] = {10, 16, 53, 60};
const float fStartHeading[4] = {3 * kPi / 4, 5 * kPi / 4, kPi / 4, 7 * kPi / 4};
CLP_TYPE ParTypes[7];

float WrapAngle(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0f ? a + kTwoPi : a;
}

}  // namespace MINIGAME_MG03
