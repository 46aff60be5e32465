/*
 * Turns speeds into points, turning, engine sound and particle delays, mostly along a straight
 * line between two end values, clamped so that a speed past either end holds that end. The
 * functions keep no state: the golden-ball counter belongs to the caller and changes through its
 * pointer. CalculateRotation makes a quaternion from a rotation matrix, and Slerp blends two that
 * must already have unit length.
 */
#include "MG23/Tables.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG23 {

// Each player's sounds come from the side of the screen where its quarter is.
const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
CLP_TYPE ParTypes[NUM_PARTYPES];
const char* const TireDummyNames[4] = {"tire_dummy0", "tire_dummy1", "tire_dummy2", "tire_dummy3"};
const char* const TireNames[4] = {"tire0", "tire1", "tire2", "tire3"};
const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED(0.3f, 0.3f, 0.3f);
const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED(0.3f, 0.3f, 0.3f);
const JUX::VECTOR3 CAMERA_WATCHFALL_EYE_CATCHUP_SPEED(0.01f, 0.01f, 0.01f);
const JUX::VECTOR3 CAMERA_WATCHFALL_TARGET_CATCHUP_SPEED(0.02f, 0.02f, 0.02f);

int HitPoints(float s, int golden) {
  // The cast drops the fraction before the doubling: a speed of 410 gives 5.5, so 5 points, or 10
  // for a golden ball.
  const int points = static_cast<int>(MGB_Clamp(1.0f + 9.0f * (s - 20.0f) / 780.0f, 1.0f, 10.0f));
  return golden ? 2 * points : points;
}

int HitRumble(int points) {
  // A golden hit can be worth 20 points; the clamp holds it at 125, the same as 10 points.
  return static_cast<int>(MGB_Clamp(95.0f + 30.0f * static_cast<float>(points - 1) / 9.0f, 95.0f, 125.0f));
}

int EdgePoints(int golden) { return golden ? 150 : 75; }

int NextBallIsGolden(int* counter) {
  int golden = 0;
  // From a counter of 0, six plain balls pass and the seventh finds 6 here. The counter drops to 0
  // and then counts the golden ball itself, so five plain balls come before the next golden one.
  if (*counter > 5) {
    golden = 1;
    *counter -= 6;
  }
  *counter += 1;
  return golden;
}

float TurnAcceleration(float speed) {
  constexpr float kPeak = 14.8353f, kTop = 11.3446f;
  if (speed <= 80.0f) return 0.0f;
  if (speed <= 266.4f) return MGB_Clamp(kPeak * (speed - 80.0f) / 186.4f, 0.0f, kPeak);
  return MGB_Clamp(kPeak + (kTop - kPeak) * (speed - 266.4f) / 533.6f, kTop, kPeak);
}

float DampYawRate(float rate, float hitGround, int handbrake, float dt) {
  float k = MGB_Clamp(0.15f + 0.1f * rate / kMaxYawRate, 0.15f, 0.25f);
  k *= hitGround;
  if (handbrake) k *= 0.5f;
  // k is the share lost in a sixtieth of a second: at half the top rate with hitGround 1 it is a
  // fifth. With hitGround 0 nothing is lost.
  rate -= rate * k * dt * 60.0f;
  return MGB_Clamp(rate, -kMaxYawRate, kMaxYawRate);
}

void EngineSound(int accelerating, float speed, float vz, float hitGround, float global, float* volume, float* rate) {
  // Flooring it in the air revs the engine to the top.
  const float revs = accelerating && hitGround < 0.1f
                         ? 640.0f
                         : (speed - std::fabs(0.85f * vz)) * (0.3f + 0.7f * (1.0f - hitGround));
  float v = MGB_Clamp(0.2f + 0.2f * revs / 640.0f, 0.2f, 0.4f) * global;
  float f = MGB_Clamp(18000.0f + 27000.0f * revs / 640.0f, 18000.0f, 45000.0f);
  if (!accelerating) {
    // This comes after the clamp, so coasting can go below 18000: 18000 becomes 16000 and 45000
    // becomes 34900.
    f -= (f - 18000.0f) * 0.3f + 2000.0f;
    v -= (v - 0.7f) * 0.5f + 0.05f;
  }
  *volume = v;
  *rate = f;
}

float DirtDelay(float pace) { return MGB_Clamp(0.2f - 0.15f * (pace - 80.0f) / 720.0f, 0.05f, 0.2f); }

float DustDelay(float pace) { return MGB_Clamp(0.27f - 0.205f * (pace - 80.0f) / 720.0f, 0.065f, 0.27f); }

void CalculateRotation(JUX::MATRIX m, JUX::QUATERNION& q) {
  const float m00 = m(0, 0), m11 = m(1, 1), m22 = m(2, 2);
  const float trace = 1.0f + m00 + m11 + m22;
  // The trace is four times w squared. Near a half turn it reaches zero and cannot be divided by,
  // so the largest diagonal term picks the component to solve first. A half turn about z takes the
  // last branch with s = 4 and z = 1.
  if (trace > 0.000001f) {
    const float s = 0.5f / std::sqrt(trace);
    q.w = 0.25f / s;
    q.x = (m(2, 1) - m(1, 2)) * s;
    q.y = (m(0, 2) - m(2, 0)) * s;
    q.z = (m(1, 0) - m(0, 1)) * s;
  } else if (m00 > m11 && m00 > m22) {
    const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
    q.x = s / 4.0f;
    q.y = (m(0, 1) + m(1, 0)) / s;
    q.z = (m(0, 2) + m(2, 0)) / s;
    q.w = (m(2, 1) - m(1, 2)) / s;
  } else if (m11 > m22) {
    const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
    q.x = (m(0, 1) + m(1, 0)) / s;
    q.y = s / 4.0f;
    q.z = (m(1, 2) + m(2, 1)) / s;
    q.w = (m(0, 2) - m(2, 0)) / s;
  } else {
    const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
    q.x = (m(0, 2) + m(2, 0)) / s;
    q.y = (m(1, 2) + m(2, 1)) / s;
    q.z = s / 4.0f;
    q.w = (m(1, 0) - m(0, 1)) / s;
  }
}

void Normalize(JUX::QUATERNION& q) {
  const float len = std::sqrt(q.Dot(q));
  // A zero quaternion has no direction to keep: it stays as it is.
  if (len <= 0.0f) return;
  q.x /= len;
  q.y /= len;
  q.z /= len;
  q.w /= len;
}

JUX::QUATERNION Slerp(const JUX::QUATERNION& a, const JUX::QUATERNION& b, float t) {
  float c = a.Dot(b);
  float sign = 1.0f;
  // q and -q are the same rotation, so flipping the sign takes the shorter way round.
  if (c < 0.0f) {
    c = -c;
    sign = -1.0f;
  }
  float wa, wb;
  // Nearly equal rotations blend linearly, because s would be close to zero as a divisor.
  if (c > 0.999f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    const float s = std::sqrt(1.0f - c * c);
    const float theta = std::atan2(s, c);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  wb *= sign;
  return JUX::QUATERNION(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

}  // namespace MINIGAME_MG23
