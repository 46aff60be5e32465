/*
 * Defines the lookup tables and shared arrays of the minigame, with small rules for pocket values,
 * the bar's bounce, the table's bounds and the burst size. The functions depend only on their
 * arguments and constants. vPocketPos, vBallStartPos and ParTypes get no values here, so other
 * code has to fill them before they are of use.
 */
#include "MG07/Tables.h"

#include <cmath>

namespace MINIGAME_MG07 {

const char* const BallStartNames[4] = {"ball_start00", "ball_start01", "ball_start02", "ball_start03"};
const int BallModelNames[6] = {BMG07_DATA_BALL0 + 1, BMG07_DATA_BALL0 + 2, BMG07_DATA_BALL0 + 3,
                               BMG07_DATA_BALL0 + 4, BMG07_DATA_BALL0 + 5, BMG07_DATA_BALL0 + 6};
const char* const PocketNames[kPockets] = {"hole_01", "hole_02", "hole_03", "hole_04",
                                           "hole_05", "hole_06", "hole_07", "hole_08"};
JUX::VECTOR3 vPocketPos[kPockets];
JUX::VECTOR3 vBallStartPos[4];
// Clockwise from the upper left, in screen units about the centre.
const JUX::VECTOR3 vFontPos[kPockets] = {{-83, 160, 0},  {83, 160, 0},    {163, 94, 0},  {187, -79, 0},
                                         {107, -170, 0}, {-107, -170, 0}, {-187, -79, 0}, {-163, 94, 0}};
CLP_TYPE ParTypes[NUMPARTYPES];

int DropTargetValue(int value, int floor) {
  --value;
  return value < floor ? floor : value;
}

int DropPlainValue(int value) {
  --value;
  return value < kPlainFloor ? kPlainFloor : value;
}

JUX::VECTOR3 DeflectorBounce(JUX::VECTOR3 v, JUX::VECTOR3 n, float rate, float along) {
  // n must have unit length for this split to hold. With v (3, -4, 0), n (0, 1, 0) and rate 0 the
  // result is (3, 3.92, 0).
  const JUX::VECTOR3 normal = n * (v * n);
  const JUX::VECTOR3 rest = v - normal;
  return rest - normal * 0.98f + n * (rate * std::fabs(along));
}

int OverTable(float x, float y) {
  JUX::VECTOR3 p(x, y, 0);
  // Turning by 45 degrees lines the strips up with the axes: (30, 30) lands on an axis 42.4 out
  // and is inside, while (50, 0) lands 35.4 out on both and is outside.
  p.RotateZ(MGB_PI / 4);
  const float ax = std::fabs(p.x), ay = std::fabs(p.y);
  return (ax < 53.0f && ay < 17.0f) || (ay < 53.0f && ax < 17.0f);
}

float EntryBurstSize(int isTarget, int inFlash, int value, float start, float floor) {
  if (!isTarget) return 0.3f;
  if (inFlash) return 0.0f;
  // Equal start and floor would divide by zero below. With start 20 and floor 10, a value of 15
  // gives 0.7.
  if (std::fabs(start - floor) < 1e-6f) return 0.5f;
  const float s = 0.5f + 0.4f * (static_cast<float>(value) - floor) / (start - floor);
  return s < 0.5f ? 0.5f : (s > 0.9f ? 0.9f : s);
}

}  // namespace MINIGAME_MG07
