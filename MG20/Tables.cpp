/*
 * Holds the street and direction tables, and turns stick, time and distance into directions and
 * points without keeping any state.
 */
#include "MG20/Tables.h"

#include <cmath>

namespace MINIGAME_MG20 {

const float fVertPaths[kNumVertPaths] = {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f};
const float fHorizPaths[kNumHorizPaths] = {-226.5f, -75.5f, 75.5f, 226.5f};
const JUX::VECTOR3 vRots[DD_NUM] = {
    {0, 0, 4.71238898f},  // left
    {0, 0, 0.0f},         // up
    {0, 0, 1.57079633f},  // right
    {0, 0, 3.14159265f},  // down
};
const JUX::VECTOR3 vNormDirs[DD_NUM] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};

CLP_TYPE ParTypes[NUM_PARTYPES];

float DirHeading(int dir, float fallback) { return dir >= 0 && dir < DD_NUM ? vRots[dir].z : fallback; }

DUDE_DIR Opposite(DUDE_DIR dir) {
  if (dir < 0 || dir >= DD_NUM) return dir;
  // Opposites lie two apart in the enum: left 0 pairs with right 2, up 1 with down 3.
  return static_cast<DUDE_DIR>(dir <= DD_UP ? dir + 2 : dir - 2);
}

DUDE_DIR DirFromStick(JUX::VECTOR3 stick) {
  // A tie goes to the y axis, so (0.5, 0.5) gives up.
  if (std::fabs(stick.x) > std::fabs(stick.y)) return stick.x > 0.0f ? DD_RIGHT : DD_LEFT;
  if (stick.y > 0.0f) return DD_UP;
  if (stick.y < 0.0f) return DD_DOWN;
  return DD_NONE;
}

int DriverPoints(float secondsUnhit) {
  float p = 1.0f + 4.0f * secondsUnhit / 5.0f;
  // Written as a negated test so that NaN also ends at 1 and never reaches the cast. After 2.5 s p
  // is 3.
  if (!(p >= 1.0f)) p = 1.0f;
  if (p > 5.0f) p = 5.0f;
  return static_cast<int>(p);
}

float RangeFactor(JUX::VECTOR3 from, JUX::VECTOR3 target) {
  const float f = 2.0f * (target - from).Length() / 320.22492f;
  if (!(f >= 0.0f)) return 0.0f;
  return f > 2.0f ? 2.0f : f;
}

int ThrowPoints(float distance, float rangeFactor) {
  // Landing 15 away with factor 1.5: near is 50 - 10 = 40, which gives 60 points.
  float near = 50.0f - 50.0f * distance / 75.0f;
  if (!(near >= 0.0f)) near = 0.0f;
  if (near > 50.0f) near = 50.0f;
  return static_cast<int>(near * rangeFactor);
}

}  // namespace MINIGAME_MG20
