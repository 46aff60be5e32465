#include "BoardLib/BoardTileHolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "BoardLib/BoardSquare.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

bool BOARDTILEHOLDER::CullingOn = true;

namespace {

struct SPHERE {
  JUX::VECTOR3 c;
  float r;
};

// An upper bound of how far the matrix stretches any length (its Frobenius
// norm, over the three axes).
float Stretch(const JUX::MATRIX& m) {
  float s = 0.0f;
  for (int i = 0; i < 3; ++i) s += m.m[i].x * m.m[i].x + m.m[i].y * m.m[i].y + m.m[i].z * m.m[i].z;
  return std::sqrt(s);
}

constexpr u32 kUnboundedFlags =
    JUX::NODEFLAG_BILLBOARD | JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE | JUX::NODEFLAG_SHADOWPASS;

// The walk of OBJECT::RenderWith, followed by hand: `top` is the transform
// stack's top under the nearest transform node, `world` the world matrix the
// meshes under it draw with, `moved` whether a transform node has been walked
// since (the walk leaves its world matrix behind for later meshes: a mesh
// after one is not one this measure can place). Engine classes only: a game
// class may do anything in its walk.
bool Gather(const JUX::NODE* first, const JUX::MATRIX& top, const JUX::MATRIX& world, bool& moved,
            std::vector<SPHERE>& out) {
  for (const JUX::NODE* n = first; n; n = n->SiblingNode) {
    const std::type_info& t = typeid(*n);
    if (t == typeid(JUX::OBJECT)) {
      const auto* o = static_cast<const JUX::OBJECT*>(n);
      if ((o->NodeFlags & kUnboundedFlags) || o->GetWorldTransform()) return false;
      const JUX::MATRIX m = top * o->Transform;
      JUX::MATRIX w = m;
      w.SetTranslation(m * o->ObjTrans);
      bool inner = false;
      if (!Gather(o->ChildNode, m, w, inner, out)) return false;
      moved = true;
    } else if (t == typeid(JUX::MESH)) {
      const auto* mesh = static_cast<const JUX::MESH*>(n);
      if (moved || mesh->IsSkinned() || mesh->BoundRadius < 0.0f) return false;
      out.push_back({world * mesh->BoundCenter, mesh->BoundRadius * Stretch(world)});
      if (!Gather(n->ChildNode, top, world, moved, out)) return false;
    } else if (t == typeid(JUX::NODE) || t == typeid(JUX::BBOX)) {
      if (!Gather(n->ChildNode, top, world, moved, out)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The view's sides taken into the frame under the transform stack's top: the
// holders of one parent all stand under one top, so each of them tests its
// sphere in its parent's frame without taking it through the top first. The
// distances differ from those in the view's frame by the rounding of a few
// products only, far inside the margin Measure leaves round the sphere: a
// holder skipped lies wholly outside the view either way.
typedef float SIDES4 __attribute__((vector_size(16)));
typedef int MASK4 __attribute__((vector_size(16)));
inline SIDES4 Splat(float v) { return SIDES4{v, v, v, v}; }

struct LOCALSIDES {
  JUX::MATRIX top;
  JUX::VECTOR4 sides[4];
  // The four sides in the frame under the top, by component (every side's
  // x, then y, z and w), so that a sphere is tested against them side by side.
  SIDES4 x, y, z, w;
  SIDES4 lengthSq;  // of each side's normal in the view's frame
  float stretch;    // of the top
  bool valid = false;
};

// Whether two runs of four rows hold the same bits, compared side by side
// (the tests run a thousand times a frame; the library's memcmp is a call).
inline bool SameRows(const JUX::VECTOR4* a, const JUX::VECTOR4* b) {
  MASK4 same = MASK4{-1, -1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    MASK4 x, y;
    std::memcpy(&x, &a[i], sizeof x);
    std::memcpy(&y, &b[i], sizeof y);
    same &= x == y;
  }
  return (same[0] & same[1] & same[2] & same[3]) != 0;
}

const LOCALSIDES& SidesUnder(const JUX::MATRIX& top) {
  static LOCALSIDES s;
  if (s.valid && SameRows(s.top.m, top.m) && SameRows(s.sides, JUX::gViewSides)) return s;
  s.top = top;
  for (int i = 0; i < 4; ++i) s.sides[i] = JUX::gViewSides[i];
  for (int i = 0; i < 4; ++i) {
    const JUX::VECTOR4& n = s.sides[i];
    auto along = [&](int row) { return top.m[row].x * n.x + top.m[row].y * n.y + top.m[row].z * n.z; };
    s.x[i] = along(0);
    s.y[i] = along(1);
    s.z[i] = along(2);
    s.w[i] = along(3) + n.w;
    s.lengthSq[i] = n.x * n.x + n.y * n.y + n.z * n.z;
  }
  s.stretch = Stretch(top);
  s.valid = true;
  return s;
}

}  // namespace

void BOARDTILEHOLDER::Measure() {
  MeasuredChild = ChildNode;
  PlacedValid = false;
  Bounded = false;
  if (!ChildNode || ChildNode->SiblingNode) return;
  std::vector<SPHERE> spheres;
  JUX::MATRIX world = JUX::MATRIX::Identity();
  world.SetTranslation(ObjTrans);
  bool moved = false;
  if (!Gather(ChildNode, JUX::MATRIX::Identity(), world, moved, spheres)) return;
  if (spheres.empty()) return;
  JUX::VECTOR3 lo = spheres[0].c, hi = spheres[0].c;
  for (const SPHERE& s : spheres)
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], s.c[i] - s.r);
      hi[i] = std::max(hi[i], s.c[i] + s.r);
    }
  Centre = (lo + hi) * 0.5f;
  float r = 0.0f;
  for (const SPHERE& s : spheres) r = std::max(r, (s.c - Centre).Length() + s.r);
  // A margin for the rounding of the walk's own products.
  Radius = r * 1.001f + 0.01f;
  Bounded = std::isfinite(Radius) && std::isfinite(Centre.x) && std::isfinite(Centre.y) && std::isfinite(Centre.z);
}

bool BOARDTILEHOLDER::OutsideView(unsigned int rflags) const {
  if (!Bounded || !JUX::gViewSidesOn || JUX::gRenderPass != 0 || (rflags & JUX::kRenderFlagShadowCaster)) return false;
  if (NodeFlags & kUnboundedFlags) return false;
  // The walk leaves the world matrix of the last transform node it walked for
  // the nodes after it; skipped, this holder leaves the one before it. Only a
  // next sibling that sets its own first makes that harmless.
  const JUX::NODE* next = SiblingNode;
  if (!next || (next->NodeFlags & JUX::NODEFLAG_HIDDEN)) return false;
  // Each of these classes has its type's one record (their key functions are
  // defined once), so the records' addresses tell them apart without
  // comparing names.
  const std::type_info* t = &typeid(*next);
  if (t != &typeid(JUX::OBJECT) && t != &typeid(BOARDTILEHOLDER) && t != &typeid(BOARDSQUARE)) return false;
  if (!HoldsMeasured()) return false;  // something added since the measure
  const LOCALSIDES& s = SidesUnder(*JUX::gTransformStack->Top());
  // The sphere in the parent's frame, worked out again only when the
  // holder's own matrix changed (the board's holders never move).
  if (!PlacedValid || !SameRows(PlacedFor.m, Transform.m)) {
    PlacedFor = Transform;
    PlacedCentre = Transform * Centre;
    PlacedStretch = Stretch(Transform);
    PlacedValid = true;
  }
  const JUX::VECTOR3 c = PlacedCentre;
  const float r = Radius * s.stretch * PlacedStretch;
  if (!std::isfinite(r)) return false;
  const SIDES4 d = s.x * Splat(c.x) + s.y * Splat(c.y) + s.z * Splat(c.z) + s.w;
  const MASK4 out = (d < Splat(0.0f)) & (d * d > Splat(r * r) * s.lengthSq);
  return (out[0] | out[1] | out[2] | out[3]) != 0;
}

// A bounded subtree holds engine nodes only, none of which acts in the walk.
void BOARDTILEHOLDER::Move(float UpdateDelta) {
  if (CullingOn && HoldsMeasured()) return;
  JUX::NODE::Move(UpdateDelta);
}

void BOARDTILEHOLDER::Render(unsigned int rflags) {
  // While the holder holds what it measured, the parent's Move walk passes it
  // by without a call (the board walks some thousand of them each frame).
  // Whoever adds to a holder later takes that back at once (a square's
  // overlay tile); the drawing walk sets it again once the holder holds
  // only what it measured.
  bool still = false;
  if (CullingOn) {
    if (ChildNode != MeasuredChild) Measure();
    still = HoldsMeasured();
  }
  if (still != ((NodeFlags & JUX::NODEFLAG_NOMOVE) != 0)) {
    if (still) SetNodeFlags(JUX::NODEFLAG_NOMOVE);
    else ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  }
  if (CullingOn && OutsideView(rflags)) return;
  JUX::OBJECT::Render(rflags);
}
