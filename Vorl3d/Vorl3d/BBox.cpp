/*
 * Decides from a box and its sphere whether the subtree needs visiting. Render tests the eight
 * corners in clip space and passes down the planes the box crosses, while Collide tests the
 * query's segment against the sphere. Both expect gWorldTransform to hold the box's frame already,
 * and go on to the NODE version when the subtree is kept.
 */
#include "Vorl3d/Vorl3d/BBox.h"

#include <cmath>

#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace JUX {

const RTTI BBOX::m_RTTI = {"BBOX", &NODE::m_RTTI};

namespace {
constexpr unsigned int kClipBits = 0x3f;
unsigned int SumBytes(unsigned int sum, const void* p, int n) {
  return Adler32(sum, static_cast<const unsigned char*>(p), n);
}
}  // namespace

// Min starts above Max, so the first point added sets both.
BBOX::BBOX()
    : Min(1e10f, 1e10f, 1e10f), Max(-1e10f, -1e10f, -1e10f), Center(0.0f, 0.0f, 0.0f), Radius(0.0f) {}
BBOX::~BBOX() = default;

const RTTI* BBOX::GetRTTI() const { return &m_RTTI; }

unsigned int BBOX::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  Sum = SumBytes(Sum, &Min, sizeof Min);
  Sum = SumBytes(Sum, &Max, sizeof Max);
  Sum = SumBytes(Sum, &Center, sizeof Center);
  return SumBytes(Sum, &Radius, sizeof Radius);
}

NODE* BBOX::Clone(int cflags) const {
  BBOX* copy = new BBOX;
  copy->NodeFlags = NodeFlags;
  copy->Min = Min;
  copy->Max = Max;
  copy->Center = Center;
  copy->Radius = Radius;
  copy->SetClone();
  CloneChildrenInto(copy, cflags);
  return copy;
}

NODE* BBOX::GetBoundingBox() { return this; }

// Center and Radius are not updated here, yet Collide depends on them, so they must be set
// separately.
void BBOX::AddPoint(const VECTOR3& p) {
  for (int i = 0; i < 3; ++i) {
    if (p[i] < Min[i]) Min[i] = p[i];
    if (p[i] > Max[i]) Max[i] = p[i];
  }
}

void BBOX::ClipCodes(const MATRIX& m, unsigned int* andCode, unsigned int* orCode) const {
  unsigned int all = kClipBits, any = 0;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 takes Max.x, Min.y and Max.z.
    const VECTOR4 c((i & 1) ? Max.x : Min.x, (i & 2) ? Max.y : Min.y, (i & 4) ? Max.z : Min.z, 1.0f);
    const VECTOR4 v = m * c;
    unsigned int code = 0;
    if (v.x < -v.w) code |= 1;
    if (v.x > v.w) code |= 2;
    if (v.y < -v.w) code |= 4;
    if (v.y > v.w) code |= 8;
    if (v.z < -v.w) code |= 16;
    if (v.z > v.w) code |= 32;
    all &= code;
    any |= code;
  }
  *andCode = all;
  *orCode = any;
}

void BBOX::Render(unsigned int rflags) {
  if (rflags != 0 && !gRenderFlags.Ortho && !(NodeFlags & BBOXFLAG_NOCULL)) {
    // The box's frame to clip space: the world transform first.
    const MATRIX m = gClipMatrix * gWorldTransform;
    unsigned int andCode, orCode;
    ClipCodes(m, &andCode, &orCode);
    if (andCode) return;  // wholly beyond one plane
    // This box's planes replace those passed from above. A box wholly inside passes no plane bits,
    // and if no other flag is set, a box receiving that 0 skips its own test.
    NODE::Render((rflags & ~kClipBits) | orCode);
    return;
  }
  NODE::Render(rflags);
}

void BBOX::Collide() {
  const MATRIX& w = gWorldTransform;
  VECTOR3 c = w * Center;
  float r = 0.0f;
  for (int j = 0; j < 3; ++j) {
    const float s = fabsf((w(0, j) + w(1, j) + w(2, j)) * Radius);
    if (s > r) r = s;
  }
  // Growing the sphere by the query's radius lets a moving sphere be tested as a plain segment.
  r += gCollideLocal.Radius;
  if (!Collide_RaySphere(&gCollideLocal.RayPos0, &gCollideLocal.RayPos1, &c, r)) return;
  NODE::Collide();
}

}  // namespace JUX
