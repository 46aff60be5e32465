/*
 * Holds the race's tables and its rules as functions that work from their arguments: gate
 * progress, lap pay, speed and turning, contact angles and knocks, and the choice of a respawn
 * point. They keep no state, so the caller has to store the gate and lap results. Gates and
 * respawn points are judged by their bearing around the origin, so both rely on a course that
 * circles it.
 */
#include "MG26/Tables.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"

namespace MINIGAME_MG26 {

CLP_TYPE ParTypes[NUMPARTYPES];

const float fDudeVolumes[kPlayers][2] = {{1.0f, 0.25f}, {0.25f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};

const JUX::VECTOR3 vTextCoords[kPlayers] = {{-160, 15, 0}, {160, 15, 0}, {-160, -205, 0}, {160, -205, 0}};

const float fLavaRadii[kVolcanoes] = {10.0f, 150.0f, 200.0f, 250.0f};

int NextGate(int gate, JUX::VECTOR3 before, int crossed, int* lap) {
  if (lap) *lap = 0;
  const float a = GetZAngle(before.x, before.y);
  // The quarters are centred on 0, pi/2, pi and 3 pi/2, so this first one wraps past 0 and needs
  // an "or". Each quarter moves only its own gate on, which means the lap line counts only at gate
  // 3, after the other three in order.
  if (a > 5.497787f || a < 0.7853982f) {
    if (before.x > 50.0f && gate == 0) return 1;  // north
  } else if (a > 0.7853982f && a < 2.3561945f) {
    if (before.y < 0.0f && gate == 1) return 2;  // east
  } else if (a > 2.3561945f && a < 3.9269907f) {
    if (before.x < 50.0f && gate == 2) return 3;  // south
  } else if (a > 3.9269907f && a < 5.497787f) {
    if (crossed && gate == 3) {  // west: the lap line
      if (lap) *lap = 1;
      return 0;
    }
  }
  return gate;
}

int LapPoints(float lost) {
  // `lost` comes in negative: -40.5 leaves 109.5, which is cut to 109.
  const int points = static_cast<int>(150.0f + lost);
  return points < 0 ? 0 : points;
}

float Speed(float height, float bank, float pitch, float accel, float dt) {
  // Level at height 600 without boost this gives 800 - 450 x 600 / 1200 = 575; a slightly negative
  // pitch adds speed.
  return 800.0f - 450.0f * height / 1200.0f + accel * dt * 60.0f - std::fabs(std::sin(bank) * 700.0f) * dt +
         std::sin(-pitch) * 2700.0f * dt;
}

float TurnRate(float bank) { return -1.1f + (bank + 1.43117f) / 2.86234f * 2.2f; }

float KnockShare(float a) {
  const float d = a * 0.017453292f - kPi / 2;
  return std::fabs(d) < 1e-6f ? 0.0f : (a - kPi / 2) / d;
}

namespace {

float Elevation(JUX::VECTOR3 v) { return kPi / 2 - GetZAngle(std::sqrt(v.x * v.x + v.y * v.y), v.z); }

}  // namespace

float ContactAngle(JUX::VECTOR3 velocity, JUX::VECTOR3 normal) {
  velocity.Normalize();
  // Rounding can push the product of two unit vectors just past 1, where acos gives no number,
  // hence the clamp. The normal must come in at unit length; flying straight against it gives 0.
  return std::acos(MGB_Clamp(-(velocity * normal), -1.0f, 1.0f));
}

JUX::VECTOR3 Deflection(JUX::VECTOR3 rotation, JUX::VECTOR3 normal, float a) {
  JUX::VECTOR3 r(SignedAngleDiff(rotation.x, Elevation(normal)) * 0.35f, 0.0f,
                 SignedAngleDiff(rotation.z, GetZAngle(normal.x, normal.y)) * 0.35f);
  return r * (10.0f + 10.0f * KnockShare(a));
}

JUX::VECTOR3 Knock(JUX::VECTOR3 rotation, JUX::VECTOR3 v, JUX::VECTOR3 u) {
  JUX::VECTOR3 r(SignedAngleDiff(rotation.x, Elevation(v)) * 0.25f, 0.0f,
                 SignedAngleDiff(rotation.z, GetZAngle(v.x, v.y)) * 0.25f);
  return r * (5.0f + 10.0f * KnockShare(AngleDiff(GetZAngle(u.x, u.y), GetZAngle(v.x, v.y))));
}

namespace {

float Flat2(JUX::VECTOR3 a, JUX::VECTOR3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

int RespawnPoint(const JUX::VECTOR3 points[kSpawnPoints], JUX::VECTOR3 n, int lapRule, float lapAngle) {
  const float an = GetZAngle(n.x, n.y);
  int best = -1;
  float bestD = 0.0f;
  for (int i = 0; i < kSpawnPoints; ++i) {
    if (SignedAngleDiff(an, GetZAngle(points[i].x, points[i].y)) >= 0.0f) continue;
    const float d = Flat2(points[i], n);
    if (best < 0 || d < bestD) {
      best = i;
      bestD = d;
    }
  }
  if (best < 0) best = 0;
  if (!lapRule) return best;
  // Not back over the lap line it has just passed.
  const float ap = GetZAngle(points[best].x, points[best].y);
  // With the line at 4.7, a plane down at 4.9 and the chosen point at 4.5, the test holds and
  // another point is taken.
  if (!(lapAngle < an && lapAngle > ap)) return best;
  int other = -1;
  float otherD = 0.0f;
  for (int i = 0; i < kSpawnPoints; ++i) {
    if (i == best) continue;
    const float d = Flat2(points[i], n);
    if (other < 0 || d < otherD) {
      other = i;
      otherD = d;
    }
  }
  return other < 0 ? best : other;
}

}  // namespace MINIGAME_MG26
