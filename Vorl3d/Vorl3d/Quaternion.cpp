/*
 * Blends rotations by sine weights, or linearly when they nearly agree, and chains them with the
 * Hamilton product, in which order matters.
 */
#include "Vorl3d/Vorl3d/Quaternion.h"

#include <cmath>

namespace JUX {

QUATERNION QUATERNION::Slerp(const QUATERNION& q1, float t) const {
  if (t <= 0.0f) return *this;
  if (t >= 1.0f) return q1;
  float c = Dot(q1);
  float s = 1.0f;
  // A quaternion and its negative are the same rotation, so q1 is flipped through s: a dot of -0.5
  // becomes 0.5, an angle of 60 degrees rather than 120.
  if (c < 0.0f) {
    c = -c;
    s = -1.0f;
  }
  if (c < 0.999f) {
    float theta = acosf(c);
    float sinTheta = sinf(theta);
    float k0 = sinf((1.0f - t) * theta) / sinTheta;
    float k1 = s * sinf(t * theta) / sinTheta;
    return QUATERNION(x * k0 + q1.x * k1, y * k0 + q1.y * k1, z * k0 + q1.z * k1, w * k0 + q1.w * k1);
  }
  // Nearly the same rotation: a straight blend is accurate enough and avoids
  // dividing by a vanishing sine. Deliberately not renormalised.
  return QUATERNION(x + t * (s * q1.x - x), y + t * (s * q1.y - y), z + t * (s * q1.z - z),
                    w + t * (s * q1.w - w));
}

QUATERNION QUATERNION::operator*(const QUATERNION& b) const {
  return QUATERNION(w * b.x + x * b.w + y * b.z - z * b.y,
                    w * b.y - x * b.z + y * b.w + z * b.x,
                    w * b.z + x * b.y - y * b.x + z * b.w,
                    w * b.w - x * b.x - y * b.y - z * b.z);
}

QUATERNION& QUATERNION::operator*=(const QUATERNION& b) {
  *this = *this * b;
  return *this;
}

}  // namespace JUX
