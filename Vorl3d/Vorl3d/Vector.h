// The engine's vector value types. All arithmetic is single precision. Every
// type starts at zero when built without values so that no stale memory leaks
// into a transform.
#pragma once
#include <cmath>

namespace JUX {

// Supplies two-, three- and four-component float arithmetic on plain values, with no shared state.
// The plain operators build new vectors, while the compound ones change the left side and return
// it for chaining. Between two vectors, * is the dot product in VECTOR2 and VECTOR3 but a
// component-wise product in VECTOR4, which has Dot instead, so changing a variable's type can
// change what an expression means. Comparisons are exact, with no tolerance, and Length is the
// root of Length2.
struct VECTOR2 {
  float x = 0.0f;
  float y = 0.0f;

  VECTOR2() = default;
  VECTOR2(float X, float Y) : x(X), y(Y) {}

  // An index other than 0 selects y; there is no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  unsigned int operator==(const VECTOR2& o) const { return x == o.x && y == o.y; }
  unsigned int operator!=(const VECTOR2& o) const { return !(*this == o); }

  VECTOR2 operator+(const VECTOR2& o) const { return VECTOR2(x + o.x, y + o.y); }
  VECTOR2 operator-(const VECTOR2& o) const { return VECTOR2(x - o.x, y - o.y); }
  VECTOR2 operator-() const { return VECTOR2(-x, -y); }
  VECTOR2 operator*(const float& s) const { return VECTOR2(x * s, y * s); }
  VECTOR2 operator/(const float& s) const { return VECTOR2(x / s, y / s); }
  VECTOR2& operator+=(const VECTOR2& o) { x += o.x; y += o.y; return *this; }
  VECTOR2& operator-=(const VECTOR2& o) { x -= o.x; y -= o.y; return *this; }
  VECTOR2& operator*=(const float& s) { x *= s; y *= s; return *this; }
  VECTOR2& operator/=(const float& s) { x /= s; y /= s; return *this; }

  float operator*(const VECTOR2& o) const { return x * o.x + y * o.y; }  // dot product
  // Enough for comparing lengths without the cost of a root: (3, 4) gives 25 here and 5 from
  // Length.
  float Length2() const { return x * x + y * y; }
  float Length() const { return sqrtf(Length2()); }
};

// Three components with both vector products. The cross product is ^, which C++ binds more loosely
// than +, * and ==, so it needs parentheses inside larger expressions: a ^ b + c means a ^ (b +
// c).
struct VECTOR3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  VECTOR3() = default;
  VECTOR3(float X, float Y, float Z) : x(X), y(Y), z(Z) {}

  // Index 0 is x and 1 is y; other values fall through to z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  unsigned int operator==(const VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
  unsigned int operator!=(const VECTOR3& o) const { return !(*this == o); }

  VECTOR3 operator+(const VECTOR3& o) const { return VECTOR3(x + o.x, y + o.y, z + o.z); }
  VECTOR3 operator-(const VECTOR3& o) const { return VECTOR3(x - o.x, y - o.y, z - o.z); }
  VECTOR3 operator-() const { return VECTOR3(-x, -y, -z); }
  VECTOR3 operator*(float s) const { return VECTOR3(x * s, y * s, z * s); }
  // The caller keeps s away from zero; the division is done as given, without the test that
  // Normalize makes.
  VECTOR3 operator/(float s) const { return VECTOR3(x / s, y / s, z / s); }
  VECTOR3& operator+=(const VECTOR3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  VECTOR3& operator-=(const VECTOR3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  VECTOR3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  VECTOR3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  // Dot product.
  float operator*(const VECTOR3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Cross product.
  VECTOR3 operator^(const VECTOR3& o) const {
    // Operand order matters: (1, 0, 0) ^ (0, 1, 0) is (0, 0, 1), and swapping the two flips the
    // sign.
    return VECTOR3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
  }

  float Length2() const { return x * x + y * y + z * z; }
  float Length() const { return sqrtf(Length2()); }

  // A zero vector stays as it is rather than turning into NaNs.
  VECTOR3& Normalize() {
    float len = Length();
    // A tiny vector whose squares underflow to zero, such as (1e-30, 0, 0), also counts as zero
    // here and is left unscaled.
    if (len != 0.0f) {
      x /= len;
      y /= len;
      z /= len;
    }
    return *this;
  }

  // In-place rotations with the same senses as the matrix rotations.
  void RotateX(float a) {
    if (a == 0.0f) return;
    float c = cosf(a), s = sinf(a);
    // The angle is in radians. Both results are computed before either is stored, because nz still
    // needs the old y. A quarter turn takes (0, 1, 0) to (0, 0, 1).
    float ny = y * c - z * s;
    float nz = y * s + z * c;
    y = ny;
    z = nz;
  }
  void RotateY(float a) {
    if (a == 0.0f) return;
    float c = cosf(a), s = sinf(a);
    // A quarter turn takes (0, 0, 1) to (1, 0, 0).
    float nx = x * c + z * s;
    float nz = -x * s + z * c;
    x = nx;
    z = nz;
  }
  void RotateZ(float a) {
    if (a == 0.0f) return;
    float c = cosf(a), s = sinf(a);
    // Here the minus sits on the x term of ny, so a quarter turn takes (1, 0, 0) to (0, -1, 0).
    float nx = x * c + y * s;
    float ny = -x * s + y * c;
    x = nx;
    y = ny;
  }
};

inline VECTOR3 operator*(float s, const VECTOR3& v) { return v * s; }

// Four floats, read as a position (x, y, z, w) or as a colour (r, g, b, a).
struct VECTOR4 {
  // One storage under three sets of names: x, r and v[0] are the same float, so writing a colour
  // field changes the position field as well.
  union {
    struct {
      float x, y, z, w;
    };
    struct {
      float r, g, b, a;
    };
    float v[4];
  };

  VECTOR4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
  VECTOR4(float X, float Y, float Z, float W) : x(X), y(Y), z(Z), w(W) {}
  VECTOR4(const VECTOR3& o, float W) : x(o.x), y(o.y), z(o.z), w(W) {}
  VECTOR4(const VECTOR4& o) : x(o.x), y(o.y), z(o.z), w(o.w) {}
  VECTOR4& operator=(const VECTOR4& o) {
    x = o.x;
    y = o.y;
    z = o.z;
    w = o.w;
    return *this;
  }

  // The index wraps into 0..3 rather than being checked: 4 gives x and -1 gives w.
  float& operator[](int i) { return v[i & 3]; }
  float operator[](int i) const { return v[i & 3]; }

  unsigned int operator==(const VECTOR4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  unsigned int operator!=(const VECTOR4& o) const { return !(*this == o); }

  VECTOR4 operator+(const VECTOR4& o) const { return VECTOR4(x + o.x, y + o.y, z + o.z, w + o.w); }
  VECTOR4 operator-(const VECTOR4& o) const { return VECTOR4(x - o.x, y - o.y, z - o.z, w - o.w); }
  VECTOR4 operator-() const { return VECTOR4(-x, -y, -z, -w); }
  VECTOR4& operator+=(const VECTOR4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  VECTOR4& operator-=(const VECTOR4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }

  // Component-wise (colour) product and quotient.
  VECTOR4 operator*(const VECTOR4& o) const { return VECTOR4(x * o.x, y * o.y, z * o.z, w * o.w); }
  VECTOR4& operator*=(const VECTOR4& o) { x *= o.x; y *= o.y; z *= o.z; w *= o.w; return *this; }
  VECTOR4 operator/(const VECTOR4& o) const { return VECTOR4(x / o.x, y / o.y, z / o.z, w / o.w); }
  VECTOR4& operator/=(const VECTOR4& o) { x /= o.x; y /= o.y; z /= o.z; w /= o.w; return *this; }
  VECTOR4 operator*(float s) const { return VECTOR4(x * s, y * s, z * s, w * s); }
  VECTOR4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  VECTOR4 operator/(float s) const { return VECTOR4(x / s, y / s, z / s, w / s); }
  VECTOR4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  float Dot(const VECTOR4& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  float Length2() const { return x * x + y * y + z * z + w * w; }
  float Length() const { return sqrtf(Length2()); }

  // Divides x, y and z by the length of all four components; w is kept.
  VECTOR4& Normalize() {
    // Since w counts towards the length, x, y and z come out as a unit vector only when w is 0:
    // (3, 0, 4, 0) becomes (0.6, 0, 0.8, 0), but (3, 0, 4, 12) is divided by 13.
    float len = Length();
    if (len != 0.0f) {
      x /= len;
      y /= len;
      z /= len;
    }
    return *this;
  }

  // This becomes the straight blend from a (t = 0) to b (t = 1).
  void Interpolate(const VECTOR4& from, const VECTOR4& to, float t) {
    // t is not clamped: between 2 and 10, 0.25 gives 4 and 1.5 gives 14. Each component reads only
    // its own pair before it is written, so from or to may be this vector itself.
    x = from.x + (to.x - from.x) * t;
    y = from.y + (to.y - from.y) * t;
    z = from.z + (to.z - from.z) * t;
    w = from.w + (to.w - from.w) * t;
  }

  // Drops w without dividing by it.
  VECTOR3 xyz() const { return VECTOR3(x, y, z); }
};

}  // namespace JUX
