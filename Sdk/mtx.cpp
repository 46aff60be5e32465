// Matrix helpers: plain single-precision code (the console's paired-single
// versions give the same results within rounding).
#include "Sdk/mtx.h"

#include <cmath>
#include <cstring>

void PSMTXIdentity(Mtx m) {
  std::memset(m, 0, sizeof(Mtx));
  m[0][0] = m[1][1] = m[2][2] = 1.0f;
}

void PSMTXCopy(const Mtx src, Mtx dst) {
  // Both parameters are pointers, so this compares addresses; memmove also copes with a partial
  // overlap.
  if (src != dst) std::memmove(dst, src, sizeof(Mtx));
}

namespace {
typedef f32 F32X4 __attribute__((vector_size(16)));
// Copies the row with memcpy because a matrix row need not be aligned to 16 bytes.
F32X4 Load4(const f32* p) {
  F32X4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
}  // namespace

// A row at a time, each element summed in the order written out term by term
// (the translation column adds a's own, the others add zero).
void PSMTXConcat(const Mtx a, const Mtx b, Mtx ab) {
  // All of b is read before anything is written and the product is built in t, which is what lets
  // ab be a or b.
  const F32X4 b0 = Load4(b[0]), b1 = Load4(b[1]), b2 = Load4(b[2]);
  F32X4 t[3];
  for (int i = 0; i < 3; ++i) {
    // The missing fourth row of b counts as 0, 0, 0, 1, so a's translation goes into the last
    // column only.
    const F32X4 last = {0.0f, 0.0f, 0.0f, a[i][3]};
    t[i] = a[i][0] * b0 + a[i][1] * b1 + a[i][2] * b2 + last;
  }
  std::memcpy(ab, t, sizeof(Mtx));
}

u32 PSMTXInverse(const Mtx src, Mtx inv) {
  const f32 a = src[0][0], b = src[0][1], c = src[0][2];
  const f32 d = src[1][0], e = src[1][1], f = src[1][2];
  const f32 g = src[2][0], h = src[2][1], i = src[2][2];
  // The determinant, expanded along the first row. Only an exact 0 is refused below.
  f32 det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (det == 0.0f) return 0;
  f32 r = 1.0f / det;
  Mtx t;
  // The 3 x 3 part is the transposed cofactor matrix divided by the determinant.
  t[0][0] = (e * i - f * h) * r;
  t[0][1] = (c * h - b * i) * r;
  t[0][2] = (b * f - c * e) * r;
  t[1][0] = (f * g - d * i) * r;
  t[1][1] = (a * i - c * g) * r;
  t[1][2] = (c * d - a * f) * r;
  t[2][0] = (d * h - e * g) * r;
  t[2][1] = (b * g - a * h) * r;
  t[2][2] = (a * e - b * d) * r;
  for (int k = 0; k < 3; ++k) {
    // The new translation is the old one taken through the inverted 3 x 3 part and negated: a
    // scale of 2 with a translation of 6 becomes 0.5 and -3. It needs the rows of t filled in
    // above.
    t[k][3] = -(t[k][0] * src[0][3] + t[k][1] * src[1][3] + t[k][2] * src[2][3]);
  }
  std::memcpy(inv, t, sizeof(Mtx));
  return 1;
}

u32 PSMTXInvXpose(const Mtx src, Mtx invX) {
  // A local result keeps invX untouched when the matrix is singular. The transpose then drops the
  // inverse's translation.
  Mtx inv;
  if (!PSMTXInverse(src, inv)) return 0;
  PSMTXTranspose(inv, invX);
  return 1;
}

void PSMTXTranspose(const Mtx src, Mtx xPose) {
  Mtx t;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t[i][j] = src[j][i];
    t[i][3] = 0.0f;
  }
  std::memcpy(xPose, t, sizeof(Mtx));
}

void PSMTXMultVec(const Mtx m, const Vec* src, Vec* dst) {
  // The copy lets dst be the same vector as src; otherwise the new x would enter the sums for y
  // and z.
  Vec s = *src;
  dst->x = m[0][0] * s.x + m[0][1] * s.y + m[0][2] * s.z + m[0][3];
  dst->y = m[1][0] * s.x + m[1][1] * s.y + m[1][2] * s.z + m[1][3];
  dst->z = m[2][0] * s.x + m[2][1] * s.y + m[2][2] * s.z + m[2][3];
}

void PSMTXMultVecSR(const Mtx m, const Vec* src, Vec* dst) {
  Vec s = *src;
  dst->x = m[0][0] * s.x + m[0][1] * s.y + m[0][2] * s.z;
  dst->y = m[1][0] * s.x + m[1][1] * s.y + m[1][2] * s.z;
  dst->z = m[2][0] * s.x + m[2][1] * s.y + m[2][2] * s.z;
}

void PSMTXScale(Mtx m, f32 x, f32 y, f32 z) {
  std::memset(m, 0, sizeof(Mtx));
  m[0][0] = x;
  m[1][1] = y;
  m[2][2] = z;
}

void PSMTXTrans(Mtx m, f32 x, f32 y, f32 z) {
  PSMTXIdentity(m);
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
}

void PSMTXRotRad(Mtx m, char axis, f32 rad) {
  f32 s = std::sin(rad), c = std::cos(rad);
  // Starting from the identity leaves only four elements to set, and an unknown axis letter gives
  // no rotation. With 'z' and a quarter turn, (1, 0, 0) goes to (0, 1, 0).
  PSMTXIdentity(m);
  switch (axis) {
    case 'x':
    case 'X':
      m[1][1] = c;
      m[1][2] = -s;
      m[2][1] = s;
      m[2][2] = c;
      break;
    case 'y':
    case 'Y':
      m[0][0] = c;
      m[0][2] = s;
      m[2][0] = -s;
      m[2][2] = c;
      break;
    case 'z':
    case 'Z':
      m[0][0] = c;
      m[0][1] = -s;
      m[1][0] = s;
      m[1][1] = c;
      break;
    default:
      break;
  }
}

void PSMTXRotAxisRad(Mtx m, const Vec* axis, f32 rad) {
  Vec n;
  // The formula below needs a unit axis, so the length passed in does not matter: (0, 0, 5) gives
  // the same matrix as PSMTXRotRad about 'z'.
  PSVECNormalize(axis, &n);
  f32 s = std::sin(rad), c = std::cos(rad), t = 1.0f - c;
  m[0][0] = t * n.x * n.x + c;
  m[0][1] = t * n.x * n.y - s * n.z;
  m[0][2] = t * n.x * n.z + s * n.y;
  m[1][0] = t * n.x * n.y + s * n.z;
  m[1][1] = t * n.y * n.y + c;
  m[1][2] = t * n.y * n.z - s * n.x;
  m[2][0] = t * n.x * n.z - s * n.y;
  m[2][1] = t * n.y * n.z + s * n.x;
  m[2][2] = t * n.z * n.z + c;
  m[0][3] = m[1][3] = m[2][3] = 0.0f;
}

void PSMTXQuat(Mtx m, const Quaternion* q) {
  f32 x = q->x, y = q->y, z = q->z, w = q->w;
  f32 n = x * x + y * y + z * z + w * w;
  // Dividing by the squared length lets the quaternion be of any length: (0, 0, 2, 2) has n = 8
  // and s = 0.25, so m[0][0] is 0 and m[1][0] is 1, a quarter turn about z. An all-zero one gets s
  // = 0 and yields the identity.
  f32 s = n > 0.0f ? 2.0f / n : 0.0f;
  m[0][0] = 1 - s * (y * y + z * z);
  m[0][1] = s * (x * y - w * z);
  m[0][2] = s * (x * z + w * y);
  m[1][0] = s * (x * y + w * z);
  m[1][1] = 1 - s * (x * x + z * z);
  m[1][2] = s * (y * z - w * x);
  m[2][0] = s * (x * z - w * y);
  m[2][1] = s * (y * z + w * x);
  m[2][2] = 1 - s * (x * x + y * y);
  m[0][3] = m[1][3] = m[2][3] = 0.0f;
}

void C_MTXLookAt(Mtx m, const Point3d* camPos, const Vec* camUp, const Point3d* target) {
  Vec look, right, up;
  // Points from the target back to the camera, because the view looks down negative z.
  Vec d = {camPos->x - target->x, camPos->y - target->y, camPos->z - target->z};
  PSVECNormalize(&d, &look);
  PSVECCrossProduct(camUp, &look, &right);
  // camUp need not be a unit vector or at right angles to the view, so right is normalised here;
  // up then comes from two perpendicular unit vectors and needs no such step.
  PSVECNormalize(&right, &right);
  PSVECCrossProduct(&look, &right, &up);
  const Vec* rows[3] = {&right, &up, &look};
  for (int i = 0; i < 3; ++i) {
    m[i][0] = rows[i]->x;
    m[i][1] = rows[i]->y;
    m[i][2] = rows[i]->z;
    // This offset moves camPos to the origin of view space.
    m[i][3] = -PSVECDotProduct(rows[i], camPos);
  }
}

void C_MTXOrtho(Mtx44 m, f32 t, f32 b, f32 l, f32 r, f32 n, f32 f) {
  std::memset(m, 0, sizeof(Mtx44));
  m[0][0] = 2.0f / (r - l);
  m[0][3] = -(r + l) / (r - l);
  m[1][1] = 2.0f / (t - b);
  m[1][3] = -(t + b) / (t - b);
  // Depth runs from -1 at z = -n to 0 at z = -f: with n = 1 and f = 11 the terms are -0.1 and
  // -1.1, so z = -1 gives 0.1 - 1.1 = -1.
  m[2][2] = -1.0f / (f - n);
  m[2][3] = -f / (f - n);
  m[3][3] = 1.0f;
}

void C_MTXFrustum(Mtx44 m, f32 t, f32 b, f32 l, f32 r, f32 n, f32 f) {
  std::memset(m, 0, sizeof(Mtx44));
  m[0][0] = 2.0f * n / (r - l);
  m[0][2] = (r + l) / (r - l);
  m[1][1] = 2.0f * n / (t - b);
  m[1][2] = (t + b) / (t - b);
  // The last row makes w equal to -z, so these two terms give -w at z = -n and 0 at z = -f.
  m[2][2] = -n / (f - n);
  m[2][3] = -(f * n) / (f - n);
  m[3][2] = -1.0f;
}

void C_MTXPerspective(Mtx44 m, f32 fovY, f32 aspect, f32 n, f32 f) {
  // Half the angle, turned into radians. A fovY of 90 gives a cotangent of 1, and an aspect of 4/3
  // then makes m[0][0] 0.75.
  f32 cot = 1.0f / std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
  std::memset(m, 0, sizeof(Mtx44));
  m[0][0] = cot / aspect;
  m[1][1] = cot;
  m[2][2] = -n / (f - n);
  m[2][3] = -(f * n) / (f - n);
  m[3][2] = -1.0f;
}

void C_MTXLightOrtho(Mtx m, f32 t, f32 b, f32 l, f32 r, f32 scaleS, f32 scaleT, f32 transS, f32 transT) {
  std::memset(m, 0, sizeof(Mtx));
  m[0][0] = 2.0f * scaleS / (r - l);
  // With scaleS and transS both 0.5, x = l maps to 0 and x = r to 1.
  m[0][3] = -scaleS * (r + l) / (r - l) + transS;
  m[1][1] = 2.0f * scaleT / (t - b);
  m[1][3] = -scaleT * (t + b) / (t - b) + transT;
  // The third coordinate is a constant 1, so dividing by it changes nothing.
  m[2][3] = 1.0f;
}

void C_MTXLightPerspective(Mtx m, f32 fovY, f32 aspect, f32 scaleS, f32 scaleT, f32 transS, f32 transT) {
  f32 cot = 1.0f / std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
  std::memset(m, 0, sizeof(Mtx));
  m[0][0] = cot / aspect * scaleS;
  // The third coordinate is -z, so after the division by it this term comes out as plain transS;
  // the t row works the same way.
  m[0][2] = -transS;
  m[1][1] = cot * scaleT;
  m[1][2] = -transT;
  m[2][2] = -1.0f;
}

void PSVECAdd(const Vec* a, const Vec* b, Vec* ab) { *ab = {a->x + b->x, a->y + b->y, a->z + b->z}; }
void PSVECSubtract(const Vec* a, const Vec* b, Vec* a_b) { *a_b = {a->x - b->x, a->y - b->y, a->z - b->z}; }
// The braces build a whole temporary before the assignment, so dst may be src; C_MTXLookAt relies
// on this when it normalises right in place.
void PSVECScale(const Vec* src, Vec* dst, f32 s) { *dst = {src->x * s, src->y * s, src->z * s}; }
f32 PSVECMag(const Vec* v) { return std::sqrt(PSVECDotProduct(v, v)); }
void PSVECNormalize(const Vec* src, Vec* unit) {
  f32 m = PSVECMag(src);
  // A zero vector has no direction and stays zero instead of being divided by 0.
  f32 r = m > 0.0f ? 1.0f / m : 0.0f;
  PSVECScale(src, unit, r);
}
f32 PSVECDotProduct(const Vec* a, const Vec* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }
void PSVECCrossProduct(const Vec* a, const Vec* b, Vec* axb) {
  Vec r = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
  *axb = r;
}
