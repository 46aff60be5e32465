/*
 * Holds the corner discs and particle kinds the game shares, with its delivery points and panning.
 */
#include "MG06/Tables.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG06 {

const JUX::VECTOR3 gCornerCentres[4] = {
    {-kHalfSide, kHalfSide, 0}, {kHalfSide, kHalfSide, 0}, {kHalfSide, -kHalfSide, 0}, {-kHalfSide, -kHalfSide, 0}};

CLP_TYPE ParTypes[NUMPARTYPES];

int DeliveryPoints(float pointTimer) {
  if (pointTimer < 0.0f) return 25;
  // A clock of 5 gives 38; a full 10 gives 51, capped to 50.
  const int p = static_cast<int>(25.0f + (pointTimer / kPointClock) * (51.0f - 25.0f));
  return p > 50 ? 50 : p;
}

void PanByPlatformX(float x, float* left, float* right) { MGB_PanByX(x, kHalfSide, left, right); }

}  // namespace MINIGAME_MG06
