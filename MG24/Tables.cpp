/*
 * Turns a speed, heading, height or distance into a rule's answer through small functions, with
 * the constants they share. The functions keep no state: apart from the random part of
 * AIDecisionDelay, a result follows from the arguments and constants alone. ParTypes is the one
 * table here that can be written at run time.
 */
#include "MG24/Tables.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG24 {

// Players 0 and 2 sound on the left, 1 and 3 on the right.
const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
// Players 0 and 1 face +x, players 2 and 3 face -x.
const float gDudeStartAngle[kPlayers] = {kPi / 2, kPi / 2, -kPi / 2, -kPi / 2};
const float fAnimSpeeds[ANIM_NUMBER] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 1.2f};
CLP_TYPE ParTypes[NUMPARTYPES];

const float TUNING::MAXACC = 16.5f;
const float TUNING::MINACC = 0.0f;
const float TUNING::LAND_FRICTION = 0.018f;
const float TUNING::WATER_FRICTION = 0.02f;
const float TUNING::RAMP_FRICTION = 0.024f;
const float TUNING::MAX_VEL = 22.0f;
const float TUNING::STATIONARY_ROT = 0.5f;
const float TUNING::MIN_ROT = 1.15f;
const float TUNING::MAX_ROT = 1.5f;
const float TUNING::MAX_ROT_VEL = 22.0f * 0.45f;
const float TUNING::WEIGHT = 9.0f;
const float TUNING::INCLINE_MERGE_SPEED = 7.0f;
const float TUNING::MAX_Y_LEAN = 0.436332f;
const float TUNING::MAX_X_LEAN = 0.401426f;
const float TUNING::MIN_AI_ANGLE = 0.0523599f;
const float TUNING::MIN_WALL_RADIUS = 33.0f;
const float TUNING::MAX_WALL_RADIUS = 57.0f;

// Takes the normal's own climb from a quarter turn: (0, 0.6, 0.8) climbs 0.927, so the slope is
// 0.644. A level normal gives 0.
float SlopeOf(const JUX::VECTOR3& n) {
  const float flat = std::sqrt(n.x * n.x + n.y * n.y);
  if (flat <= 0.0f) return 0.0f;
  const float t = std::atan(n.z / flat);
  if (t > 0.0f && t <= kPi / 2) return kPi / 2 - t;
  if (t < 0.0f && t >= -kPi / 2) return -kPi / 2 - t;
  return 0.0f;
}

float WallRadius(float heading) {
  const float lo = TUNING::MIN_WALL_RADIUS, hi = TUNING::MAX_WALL_RADIUS;
  // Each quarter turn runs between 57 (along y) and 33 (along x).
  const float t = MGB_WrapTwoPi(heading) / (kPi / 2);
  // Even quarters fall from 57 to 33 and odd ones climb back: a heading of 3/4 pi gives quarter 1,
  // q 0.5 and radius 45.
  const float quarter = std::floor(t), q = t - quarter;
  return static_cast<int>(quarter) % 2 == 0 ? hi + (lo - hi) * q : lo + (hi - lo) * q;
}

float TurnRate(float s1, float joyX, int inAir) {
  if (inAir) {
    if (std::fabs(joyX) <= 0.01f) return 0.0f;
    return joyX > 0.0f ? TUNING::MIN_ROT * 0.25f : -TUNING::MIN_ROT * 0.25f;
  }
  float r;
  // 0.5 at rest, 1.5 at 9.9 and 1.15 from 22 up; halfway to the peak, at 4.95, it is 1.0.
  if (s1 < TUNING::MAX_ROT_VEL)
    r = MGB_Clamp(TUNING::STATIONARY_ROT + (s1 / TUNING::MAX_ROT_VEL) * (TUNING::MAX_ROT - TUNING::STATIONARY_ROT),
                  TUNING::STATIONARY_ROT, TUNING::MAX_ROT);
  else
    r = MGB_Clamp(TUNING::MAX_ROT + ((s1 - TUNING::MAX_ROT_VEL) / (TUNING::MAX_VEL - TUNING::MAX_ROT_VEL)) *
                                        (TUNING::MIN_ROT - TUNING::MAX_ROT),
                  TUNING::MIN_ROT, TUNING::MAX_ROT);
  return r * joyX;
}

int BalloonPoints(float z) {
  if (z < kGreenHeight) return 10;
  if (z < kBlueHeight) return 20;
  return 50;
}

int BalloonRumble(int points) {
  return static_cast<int>(MGB_Clamp(95.0f + static_cast<float>(points) / 100.0f * 30.0f, 95.0f, 125.0f));
}

float AIDecisionDelay(float d) {
  // With the 1.1 added below, 0 gives 2.1 seconds and 2500 gives 6.35; how far beyond 5000 no
  // longer counts.
  const float t = d > 5000.0f ? 8.0f + JUX::RandomF(2.0f) : 1.0f + (d / 5000.0f) * 8.5f;
  return t + 1.1f;
}

float AITurn(float x, float y, float offBy) {
  if (offBy >= kPi) return x > 0.0f ? 1.0f : -1.0f;
  float joy = x > 0.0f ? -1.0f : 1.0f;
  // Below half a turn off, x and y both above 0, or neither, give +1; otherwise -1.
  if (y > 0.0f) joy = -joy;
  return joy;
}

JUX::VECTOR3 TowardsMiddle(JUX::VECTOR3 p, float by) {
  // A step longer than x crosses the middle: 3 moved by 5 becomes -2.
  p.x += p.x >= 0.0f ? -by : by;
  return p;
}

}  // namespace MINIGAME_MG24
