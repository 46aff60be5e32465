/*
 * Builds, combines, applies and inverts 4x4 matrices for row vectors. Products go through
 * ElementProduct, which takes its factors in the order they apply. The rotations edit the matrix
 * in place as a step after what it holds already, and the orientation setters chain them from
 * identity. Each projection clears the matrix first; they differ in scale, depth range and viewing
 * direction.
 */
#include "Vorl3d/Vorl3d/Matrix.h"

#include <cmath>
#include <cstring>

namespace JUX {

namespace {
float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}
}  // namespace

MATRIX& MATRIX::operator*=(const MATRIX& b) {
  // The transform held already applies first and b second, so a *= b leaves the value of b * a.
  ElementProduct(*this, b, *this);
  return *this;
}

void MATRIX::Mul(const MATRIX& s1, const MATRIX& s2) { ElementProduct(*this, s2, s1); }

VECTOR4 MATRIX::operator*(const VECTOR4& v) const {
  return VECTOR4(v.x * m[0].x + v.y * m[1].x + v.z * m[2].x + v.w * m[3].x,
                 v.x * m[0].y + v.y * m[1].y + v.z * m[2].y + v.w * m[3].y,
                 v.x * m[0].z + v.y * m[1].z + v.z * m[2].z + v.w * m[3].z,
                 v.x * m[0].w + v.y * m[1].w + v.z * m[2].w + v.w * m[3].w);
}

VECTOR4 MATRIX::MulNoTrans(const VECTOR4& v) const {
  return VECTOR4(v.x * m[0].x + v.y * m[1].x + v.z * m[2].x, v.x * m[0].y + v.y * m[1].y + v.z * m[2].y,
                 v.x * m[0].z + v.y * m[1].z + v.z * m[2].z, v.w);
}

VECTOR3 MATRIX::MulNoTrans(const VECTOR3& v) const {
  return VECTOR3(v.x * m[0].x + v.y * m[1].x + v.z * m[2].x, v.x * m[0].y + v.y * m[1].y + v.z * m[2].y,
                 v.x * m[0].z + v.y * m[1].z + v.z * m[2].z);
}

void MATRIX::Mul(VECTOR4* vdest, VECTOR4* vsrc) const { *vdest = *this * *vsrc; }

// vdest may equal vsrc, as each result is complete before it is stored; arrays overlapping at an
// offset could read results as input.
void MATRIX::Mul(VECTOR4* vdest, VECTOR4* vsrc, int num) const {
  for (int i = 0; i < num; ++i) vdest[i] = *this * vsrc[i];
}

// Replaces the whole 3x3 part, so any rotation there is lost, while Scale multiplies into it. The
// translation stays.
void MATRIX::SetScale(float sx, float sy, float sz) {
  m[0].x = sx;
  m[0].y = 0;
  m[0].z = 0;
  m[1].x = 0;
  m[1].y = sy;
  m[1].z = 0;
  m[2].x = 0;
  m[2].y = 0;
  m[2].z = sz;
}

// Works on all four rows, so the translation in row 3 turns too. Both old values are read first
// because each new one needs the pair.
void MATRIX::RotateX(float a) {
  if (a == 0.0f) return;
  float c = cosf(a), s = sinf(a);
  for (int r = 0; r < 4; ++r) {
    float y = m[r].y, z = m[r].z;
    m[r].y = y * c - z * s;
    m[r].z = y * s + z * c;
  }
}

void MATRIX::RotateY(float a) {
  if (a == 0.0f) return;
  float c = cosf(a), s = sinf(a);
  for (int r = 0; r < 4; ++r) {
    float x = m[r].x, z = m[r].z;
    m[r].x = x * c + z * s;
    m[r].z = -x * s + z * c;
  }
}

void MATRIX::RotateZ(float a) {
  if (a == 0.0f) return;
  float c = cosf(a), s = sinf(a);
  for (int r = 0; r < 4; ++r) {
    float x = m[r].x, y = m[r].y;
    m[r].x = x * c + y * s;
    m[r].y = -x * s + y * c;
  }
}

// Built apart in rot so that the turns don't swing this matrix's translation; only the 3x3 part is
// copied back, replacing any scale.
void MATRIX::SetRotation(float x, float y, float z) {
  MATRIX rot;
  rot.SetIdentity();
  rot.RotateY(y);
  rot.RotateX(x);
  rot.RotateZ(z);
  for (int r = 0; r < 3; ++r) {
    m[r].x = rot.m[r].x;
    m[r].y = rot.m[r].y;
    m[r].z = rot.m[r].z;
  }
}

// After SetRotation, row 1 is (cos x * sin z, cos x * cos z, sin x). The turn about Y leaves no
// trace there, so y comes back as 0, and x is recovered only within a quarter turn either way.
VECTOR3 MATRIX::GetRotation() const {
  const VECTOR4& r1 = m[1];
  return VECTOR3(atan2f(r1.z, sqrtf(r1.x * r1.x + r1.y * r1.y)), 0.0f, atan2f(r1.x, r1.y));
}

void MATRIX::SetModelMatrix(const VECTOR3& Position, const VECTOR3& Orientation) {
  SetIdentity();
  RotateY(Orientation.y);
  RotateX(Orientation.x);
  RotateZ(Orientation.z);
  // Added last, so the rotations don't turn Position.
  Translate(Position);
}

// Undoes SetModelMatrix for the same arguments: each step is negated and the order reversed.
void MATRIX::SetViewMatrix(const VECTOR3& Position, const VECTOR3& Orientation) {
  SetIdentity();
  Translate(-Position);
  RotateZ(-Orientation.z);
  RotateX(-Orientation.x);
  RotateY(-Orientation.y);
}

// Gives a placement, not a view matrix: local X, Y and Z map to r, u and f, and the origin to Ve.
// Vu must not be parallel to the line of sight, or r has no direction.
void MATRIX::LookAt(const VECTOR3& Ve, const VECTOR3& Vt, const VECTOR3& Vu) {
  VECTOR3 f = Vt - Ve;
  f.Normalize();
  VECTOR3 r = f ^ Vu;
  r.Normalize();
  VECTOR3 u = r ^ f;
  m[0] = VECTOR4(r, 0.0f);
  m[1] = VECTOR4(u, 0.0f);
  m[2] = VECTOR4(f, 0.0f);
  m[3] = VECTOR4(Ve, 1.0f);
}

// q must have unit length, or the rows are not a pure rotation. With z = w = 0.7071 and x = y = 0,
// row 1 is (1, 0, 0), so +Y goes to +X.
void MATRIX::MakeFromQuaternion(const QUATERNION& q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  m[0] = VECTOR4(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y), 0.0f);
  m[1] = VECTOR4(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x), 0.0f);
  m[2] = VECTOR4(2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f);
  m[3] = VECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void MATRIX::QuickInvert() {
  // Transpose the 3x3 part.
  float t;
  t = m[0].y; m[0].y = m[1].x; m[1].x = t;
  t = m[0].z; m[0].z = m[2].x; m[2].x = t;
  t = m[1].z; m[1].z = m[2].y; m[2].y = t;
  // The translation becomes -t through the transposed 3x3.
  float tx = m[3].x, ty = m[3].y, tz = m[3].z;
  // Uses the 3x3 part as already transposed, so the swaps must come first.
  m[3].x = -(tx * m[0].x + ty * m[1].x + tz * m[2].x);
  m[3].y = -(tx * m[0].y + ty * m[1].y + tz * m[2].y);
  m[3].z = -(tx * m[0].z + ty * m[1].z + tz * m[2].z);
}

float MATRIX::Determinant() const {
  const MATRIX& a = *this;
  return a(0, 0) * Det3(a(1, 1), a(1, 2), a(1, 3), a(2, 1), a(2, 2), a(2, 3), a(3, 1), a(3, 2), a(3, 3)) -
         a(0, 1) * Det3(a(1, 0), a(1, 2), a(1, 3), a(2, 0), a(2, 2), a(2, 3), a(3, 0), a(3, 2), a(3, 3)) +
         a(0, 2) * Det3(a(1, 0), a(1, 1), a(1, 3), a(2, 0), a(2, 1), a(2, 3), a(3, 0), a(3, 1), a(3, 3)) -
         a(0, 3) * Det3(a(1, 0), a(1, 1), a(1, 2), a(2, 0), a(2, 1), a(2, 2), a(3, 0), a(3, 1), a(3, 2));
}

void MATRIX::FullInvert() {
  float det = Determinant();
  // Mirror transforms (negative determinants) count as too small on purpose.
  if (det < 1e-9f) return;
  // The cofactors need the old elements while m is being overwritten, hence the copy.
  const MATRIX a = *this;
  float inv = 1.0f / det;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Cofactor of element (c, r), giving the adjugate's (r, c).
      float minor[9];
      int k = 0;
      for (int i = 0; i < 4; ++i) {
        if (i == c) continue;
        for (int j = 0; j < 4; ++j) {
          if (j == r) continue;
          minor[k++] = a(i, j);
        }
      }
      float cof = Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6], minor[7], minor[8]);
      if ((r + c) & 1) cof = -cof;
      m[r][c] = cof * inv;
    }
  }
}

void MATRIX::Transpose() {
  for (int r = 0; r < 4; ++r) {
    // Starting past the diagonal swaps each pair once; from 0 it would swap them back.
    for (int c = r + 1; c < 4; ++c) {
      float t = m[r][c];
      m[r][c] = m[c][r];
      m[c][r] = t;
    }
  }
}

void MATRIX::TransposeToGpMat(float (*gp)[4]) const {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) gp[r][c] = m[c][r];
  }
}

void MATRIX::SetPerspective(float l, float r, float b, float t, float znear, float zfar, float fov, float aspect) {
  *this = MATRIX();
  // Looks down -Z, with depth -1 at the near plane and 0 at the far one. For 1 and 101, q is -0.01
  // and m[3].z is -1.01: z = -1 gives -1 / 1, and z = -101 gives 0.
  float q = -znear / (zfar - znear);
  float h = tanf(fov * 0.5f);
  m[0].x = (2.0f / h) * aspect * 1.3203125f;
  m[1].y = (2.0f / h) * 1.3020834f * ((r - l) / (t - b)) / 1.3333334f;
  m[2].z = q;
  m[2].w = -1.0f;
  m[3].z = q * zfar;
}

void MATRIX::SetPerspectiveDI(float l, float r, float b, float t, float znear, float zfar, float fov,
                              float aspect) {
  *this = MATRIX();
  float h = tanf(fov * 0.5f);
  m[0].x = (r - l) / h;
  m[1].y = (t - b) / h;
  // Looks down +Z, with depth 0 at znear and 1 at zfar after the divide by w = z.
  m[2].z = zfar / (zfar - znear);
  m[2].w = 1.0f;
  m[3].z = -znear * zfar / (zfar - znear);
}

void MATRIX::SetOrtho(float l, float r, float b, float t, float n, float f) {
  const float xscale = 1.0f, yscale = 1.0f, xoffset = 0.0f, yoffset = 0.0020833334f;
  *this = MATRIX();
  // The divisor l - r mirrors X: l maps to +1 and r to -1. Depth runs from -1 at z = -n to 0 at z
  // = -f.
  m[0].x = 2.0f * xscale / (l - r);
  m[1].y = 2.0f * yscale / (t - b);
  m[2].z = -1.0f / (f - n);
  m[3].x = xoffset - (l + r) / (l - r);
  m[3].y = yoffset - (t + b) / (t - b);
  m[3].z = -f / (f - n);
  m[3].w = 1.0f;
}

void MATRIX::SetClip(float w, float h, float znear, float zfar, float fov, float aspect) {
  *this = MATRIX();
  float ht = tanf(fov * 0.5f);
  m[0].x = 2.0f / ht;
  m[1].y = (2.0f / ht) * (w / h) * aspect;
  // Depth runs from -1 to 1 along +Z: for 1 and 3 it is (2z - 3) / z.
  m[2].z = (zfar + znear) / (zfar - znear);
  m[2].w = 1.0f;
  m[3].z = -2.0f * zfar * znear / (zfar - znear);
}

}  // namespace JUX
