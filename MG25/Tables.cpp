/*
 * Holds the names, models and tuning values of the minigame and its small rules for points and
 * hoops. CrossesHoop compares two results of HoopSide, and a tentacle hands the points of RimPoint
 * both to it and to PushOff. Apart from ParTypes nothing here keeps state between calls.
 */
#include "MG25/Tables.h"

#include <cmath>

namespace MINIGAME_MG25 {

const char* const RingNames[kRings] = {"Dummy01", "Dummy02", "Dummy03", "Dummy04", "Dummy05", "Dummy06",
                                       "Dummy07", "Dummy08", "Dummy09", "Dummy10", "Dummy11", "Dummy12",
                                       "Dummy13", "Dummy14", "Dummy15", "Dummy16"};
const char* const ArrowNames[kArrows] = {"marker01", "marker02", "marker03", "marker04", "marker05", "marker06",
                                         "marker07", "marker08", "marker09", "marker10", "marker11", "marker12"};
const char* const gDudeStartNames[kPlayers] = {"start01", "start02", "start03", "start04"};
const int JunkModels[kJunkModels] = {BMG25_DATA_JUNK1 + 1, BMG25_DATA_JUNK1 + 2, BMG25_DATA_JUNK1 + 3,
                                     BMG25_DATA_JUNK1 + 4};
// Each sound comes from the side of the screen where its player's view is.
const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED(0.1f, 0.1f, 0.1f);
const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED(0.1f, 0.1f, 0.1f);
CLP_TYPE ParTypes[NUM_PARTYPES];

void DecayPoints(float* points, float* delay, float dt) {
  *delay -= dt;
  // The delay runs on below zero, so once it is spent the fall from 50 to 20 takes 15 seconds.
  if (*delay >= 0.0f) return;
  *points -= 2.0f * dt;
  if (*points < kLeastPoints) *points = kLeastPoints;
}

float HoopSide(const HOOP& hoop, JUX::VECTOR3 p, JUX::VECTOR3 q) {
  JUX::VECTOR3 d = p - q;
  d.RotateZ(-hoop.fHeading);
  return d.y;
}

int CrossesHoop(const HOOP& hoop, JUX::VECTOR3 q, JUX::VECTOR3 a, JUX::VECTOR3 b) {
  return (HoopSide(hoop, a, q) >= 0.0f) != (HoopSide(hoop, b, q) >= 0.0f);
}

JUX::VECTOR3 RimPoint(const HOOP& hoop, int k) {
  JUX::VECTOR3 o(0, 0, kHoopRadius);
  // The turns about y come first, while the point is still in the xz plane; k = 4 gives (0, 0,
  // -35).
  for (int i = 0; i < k; ++i) o.RotateY(3.14159265f / 4.0f);
  o.RotateZ(hoop.fHeading);
  return hoop.vCentre + o;
}

// The distance is not tested here: a body farther off than reach would be pulled in, so TouchDiver
// checks first.
JUX::VECTOR3 PushOff(JUX::VECTOR3 from, float reach, JUX::VECTOR3* p, JUX::VECTOR3* v) {
  JUX::VECTOR3 d = *p - from;
  const float len = d.Length();
  // A body on the point itself has no direction to go: it stays.
  if (len <= 0.0f) return JUX::VECTOR3(0, 0, 0);
  d /= len;
  *p = from + d * reach;
  *v -= d * (*v * d);
  *v -= *v * 0.04f;
  return d;
}

}  // namespace MINIGAME_MG25
