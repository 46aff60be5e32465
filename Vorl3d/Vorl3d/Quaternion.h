// Quaternions; unit quaternions are rotations.
#pragma once

namespace JUX {

struct QUATERNION {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  QUATERNION() = default;
  QUATERNION(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  unsigned int operator==(const QUATERNION& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  unsigned int operator!=(const QUATERNION& o) const { return !(*this == o); }
  QUATERNION operator-() const { return QUATERNION(-x, -y, -z, -w); }

  float Dot(const QUATERNION& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

  // Spherical blend from this (t <= 0) to q1 (t >= 1), along the shorter arc.
  QUATERNION Slerp(const QUATERNION& q1, float t) const;

  // Hamilton product this x b.
  QUATERNION operator*(const QUATERNION& b) const;
  QUATERNION& operator*=(const QUATERNION& b);
};

}  // namespace JUX
