/*
 * Holds the fixed values of the table's elements, the shared particle types and small vector
 * helpers. The tables are read by element index or by type, so their order must agree with the
 * enums and with the node names used at set-up.
 */
#include "MG19/Tables.h"

namespace MINIGAME_MG19 {

const float fBlinkyLightSpeed[2] = {1.5f, 1.0f};
const float fAnimSpeeds[ANIM_NUMBER] = {1.5f, 1.0f, 1.6f};
const float fDudeHeights[6] = {12.0f, 14.5f, 13.0f, 13.0f, 15.0f, 13.0f};
const float fStartRot[kFlippers] = {2.00713f, 4.27606f};
const BUMPER_TYPE eBumperTypes[kBumpers] = {BT_TRIANGLE, BT_TRIANGLE, BT_ROUND, BT_ROUND};
const JUX::VECTOR3 vStartRot[kBumpers] = {JUX::VECTOR3(0, 0, 1.134464f), JUX::VECTOR3(0, MGB_PI, 5.148721f),
                                          JUX::VECTOR3(0, 0, 0), JUX::VECTOR3(0, 0, 0)};
// Sets of four in the order of TARGET_TYPE. TARGET works out its light as index - 4 * type, so a
// target moved out of its block would get a wrong light.
const TARGET_TYPE eTargetTypes[kTargets] = {TT_LEFT,  TT_LEFT,  TT_LEFT,  TT_LEFT,  TT_CENTER, TT_CENTER,
                                            TT_CENTER, TT_CENTER, TT_RIGHT, TT_RIGHT, TT_RIGHT,  TT_RIGHT,
                                            TT_NOTE,  TT_NOTE,  TT_NOTE,  TT_NOTE};
const HS_TYPE eHotSpotTypes[kHotSpots] = {HS_CATCHANDSHOOT, HS_CATCHANDSHOOT, HS_CATCHMOVEANDSHOOT, HS_VORTEX, HS_HOLD};
const float fHotSpotRadius[kHotSpots] = {1.0f, 1.0f, 15.0f, 5.0f, 2.0f};
// Listed by HS_TYPE, unlike the two tables above, which go by hot spot index.
const float fHotSpotHoldTimers[NUM_HS_TYPES] = {0.3f, 0.5f, 0.0f, 2.0f};

CLP_TYPE ParTypes[NUMPARTYPES];

JUX::VECTOR3 Turn(JUX::VECTOR3 v, float a) {
  v.RotateZ(a);
  return v;
}

JUX::VECTOR3 Unit(JUX::VECTOR3 v) {
  v.Normalize();
  return v;
}

JUX::VECTOR3 NearestOnSegment(JUX::VECTOR3 p, JUX::VECTOR3 a, JUX::VECTOR3 b, float* along) {
  JUX::VECTOR3 d = b - a;
  d.z = 0.0f;
  const float len = d.Length();
  // Two equal ends give a zero direction in place of a division by zero, and the result is then a.
  const JUX::VECTOR3 u = len > 0.0f ? d / len : JUX::VECTOR3(0, 0, 0);
  const float s = (p.x - a.x) * u.x + (p.y - a.y) * u.y;
  // The distance is stored before the ends are tested, so it can be negative or exceed the length.
  // For a segment from (0, 0) to (10, 0), the point (12, 3) gives 12 and returns b.
  if (along) *along = s;
  if (s < 0.0f) return a;
  if (s > len) return b;
  return a + u * s;
}

}  // namespace MINIGAME_MG19
