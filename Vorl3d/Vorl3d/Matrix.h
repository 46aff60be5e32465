// 4x4 matrices of row vectors: a point p transforms as p x M, the translation is
// row 3, and A * B names the transform that applies B first, then A. Element
// (r, c) is row r, column c. Angles are radians; +Z is up.
#pragma once
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Vorl3d/Vorl3d/Quaternion.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

struct MATRIX {
  VECTOR4 m[4];  // the four rows; all zero when built without values

  MATRIX() = default;
  // A copy is its 64 bytes at once (the rows' own copies go a float at a
  // time), all read before any is written.
  MATRIX(const MATRIX& o) { CopyFrom(o); }
  MATRIX& operator=(const MATRIX& o) {
    CopyFrom(o);
    return *this;
  }
  MATRIX(const VECTOR4& r0, const VECTOR4& r1, const VECTOR4& r2, const VECTOR4& r3) {
    m[0] = r0;
    m[1] = r1;
    m[2] = r2;
    m[3] = r3;
  }

  VECTOR4& operator[](int row) { return m[row & 3]; }
  const VECTOR4& operator[](int row) const { return m[row & 3]; }
  float& operator()(int row, int col) { return m[row & 3][col]; }
  float operator()(int row, int col) const { return m[row & 3][col]; }

  static MATRIX Identity() {
    MATRIX r;
    r.SetIdentity();
    return r;
  }

  // Products. A * B applies B first, then A (the element product B x A).
  MATRIX operator*(const MATRIX& b) const;
  MATRIX& operator*=(const MATRIX& b);
  void Mul(const MATRIX& s1, const MATRIX& s2);  // this = s1 * s2

  VECTOR4 operator*(const VECTOR4& v) const;  // v x M
  VECTOR3 operator*(const VECTOR3& p) const;  // the point (x, y, z, 1) x M, w dropped
  VECTOR4 MulNoTrans(const VECTOR4& v) const;  // the 3x3 part only (w kept)
  VECTOR3 MulNoTrans(const VECTOR3& v) const;
  void Mul(VECTOR4* vdest, VECTOR4* vsrc) const;
  void Mul(VECTOR4* vdest, VECTOR4* vsrc, int num) const;

  // Builders and editors.
  void SetIdentity();
  void Scale(float s) { Scale(s, s, s); }
  void Scale(float sx, float sy, float sz);
  void Scale(const VECTOR3& s) { Scale(s.x, s.y, s.z); }
  void SetScale(float s) { SetScale(s, s, s); }
  void SetScale(float sx, float sy, float sz);
  void SetScale(const VECTOR3& s) { SetScale(s.x, s.y, s.z); }
  void RotateX(float a);  // turns +Y towards +Z
  void RotateY(float a);  // turns +Z towards +X
  void RotateZ(float a);  // turns +Y towards +X
  void Translate(float x, float y, float z) {
    m[3].x += x;
    m[3].y += y;
    m[3].z += z;
  }
  void Translate(const VECTOR3& t) { Translate(t.x, t.y, t.z); }
  void SetRotation(float x, float y, float z);
  void SetRotation(const VECTOR3& r) { SetRotation(r.x, r.y, r.z); }
  VECTOR3 GetRotation() const;
  void SetModelMatrix(const VECTOR3& Position, const VECTOR3& Orientation);
  void SetViewMatrix(const VECTOR3& Position, const VECTOR3& Orientation);
  void LookAt(const VECTOR3& Ve, const VECTOR3& Vt, const VECTOR3& Vu);
  void MakeFromQuaternion(const QUATERNION& q);

  void QuickInvert();  // rigid transforms only
  void FullInvert();   // refuses (leaves the matrix) when the determinant is below 1e-9
  float Determinant() const;
  void Transpose();
  void TransposeToGpMat(float (*gp)[4]) const;  // 3x4: gp[r][c] = M(c, r)

  // Projections.
  void SetPerspective(float l, float r, float b, float t, float znear, float zfar, float fov, float aspect);
  void SetPerspectiveDI(float l, float r, float b, float t, float znear, float zfar, float fov, float aspect);
  void SetOrtho(float l, float r, float b, float t, float n, float f);
  void SetClip(float w, float h, float znear, float zfar, float fov, float aspect);

  // Small helpers.
  void SetTranslation(float x, float y, float z) {
    m[3].x = x;
    m[3].y = y;
    m[3].z = z;
  }
  void SetTranslation(const VECTOR3& t) { SetTranslation(t.x, t.y, t.z); }
  VECTOR3 GetTranslation() const { return VECTOR3(m[3].x, m[3].y, m[3].z); }
  VECTOR3 XFormRotScale(const VECTOR3& v) const { return MulNoTrans(v); }
  void Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
           float m21, float m22, float m23, float m30, float m31, float m32, float m33) {
    m[0] = VECTOR4(m00, m01, m02, m03);
    m[1] = VECTOR4(m10, m11, m12, m13);
    m[2] = VECTOR4(m20, m21, m22, m23);
    m[3] = VECTOR4(m30, m31, m32, m33);
  }
  void Copy(const MATRIX& o) { *this = o; }
  void Print() const {}
  void PrintGpMat() const {}

 private:
  void CopyFrom(const MATRIX& o) {
#if defined(__SSE__)
    const float* f = &o.m[0].x;
    const __m128 r0 = _mm_loadu_ps(f), r1 = _mm_loadu_ps(f + 4), r2 = _mm_loadu_ps(f + 8), r3 = _mm_loadu_ps(f + 12);
    float* t = &m[0].x;
    _mm_storeu_ps(t, r0);
    _mm_storeu_ps(t + 4, r1);
    _mm_storeu_ps(t + 8, r2);
    _mm_storeu_ps(t + 12, r3);
#else
    std::memmove(static_cast<void*>(m), static_cast<const void*>(o.m), sizeof m);
#endif
  }
};

// out = a x b in element terms (the rows of a through b), each element summed
// in the order written out term by term (((x b0 + y b1) + z b2) + w b3), so
// the vector form gives the same bits as the scalar one. Every input is read
// before out is written: out may be a or b.
[[gnu::always_inline]] inline void ElementProduct(MATRIX& out, const MATRIX& a, const MATRIX& b) {
#if defined(__GNUC__)
  typedef float FLOAT4 __attribute__((vector_size(16)));
  FLOAT4 br[4];
  std::memcpy(br, b.m, sizeof br);
  // Each row of a is read as one register and its four values spread from
  // there, one shuffle each (not a load and a shuffle each).
  auto row = [&](const VECTOR4& r) {
#if defined(__SSE2__)
    // pshufd copies and spreads a lane in one instruction.
    const __m128i v = _mm_castps_si128(_mm_loadu_ps(&r.x));
    const FLOAT4 x = (FLOAT4)_mm_castsi128_ps(_mm_shuffle_epi32(v, 0x00));
    const FLOAT4 y = (FLOAT4)_mm_castsi128_ps(_mm_shuffle_epi32(v, 0x55));
    const FLOAT4 z = (FLOAT4)_mm_castsi128_ps(_mm_shuffle_epi32(v, 0xAA));
    const FLOAT4 w = (FLOAT4)_mm_castsi128_ps(_mm_shuffle_epi32(v, 0xFF));
#else
    const FLOAT4 x{r.x, r.x, r.x, r.x}, y{r.y, r.y, r.y, r.y}, z{r.z, r.z, r.z, r.z}, w{r.w, r.w, r.w, r.w};
#endif
    return x * br[0] + y * br[1] + z * br[2] + w * br[3];
  };
  const FLOAT4 r[4] = {row(a.m[0]), row(a.m[1]), row(a.m[2]), row(a.m[3])};
  std::memcpy(static_cast<void*>(out.m), r, sizeof r);
#else
  MATRIX t;
  for (int i = 0; i < 4; ++i) {
    const VECTOR4& r = a.m[i];
    for (int j = 0; j < 4; ++j) t.m[i][j] = r.x * b.m[0][j] + r.y * b.m[1][j] + r.z * b.m[2][j] + r.w * b.m[3][j];
  }
  out = t;
#endif
}

inline void MATRIX::SetIdentity() {
  m[0] = VECTOR4(1, 0, 0, 0);
  m[1] = VECTOR4(0, 1, 0, 0);
  m[2] = VECTOR4(0, 0, 1, 0);
  m[3] = VECTOR4(0, 0, 0, 1);
}

inline void MATRIX::Scale(float sx, float sy, float sz) {
  for (int r = 0; r < 4; ++r) {
    m[r].x *= sx;
    m[r].y *= sy;
    m[r].z *= sz;
  }
}

inline MATRIX MATRIX::operator*(const MATRIX& b) const {
  MATRIX out;
  ElementProduct(out, b, *this);
  return out;
}

inline VECTOR3 MATRIX::operator*(const VECTOR3& p) const {
  return VECTOR3(p.x * m[0].x + p.y * m[1].x + p.z * m[2].x + m[3].x,
                 p.x * m[0].y + p.y * m[1].y + p.z * m[2].y + m[3].y,
                 p.x * m[0].z + p.y * m[1].z + p.z * m[2].z + m[3].z);
}

}  // namespace JUX
