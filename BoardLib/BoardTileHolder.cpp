#include "BoardLib/BoardTileHolder.h"

#include <emmintrin.h>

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

}  // namespace

struct BOARDVIEWSIDES {
  JUX::MATRIX top;
  JUX::VECTOR4 sides[4];
  // The four sides in the frame under the top, by component (every side's
  // x, then y, z and w), so that a sphere is tested against them side by side.
  SIDES4 x, y, z, w;
  SIDES4 lengthSq;  // of each side's normal in the view's frame
  float stretch;    // of the top
  bool valid = false;
};

namespace {

// Whether two runs of four rows hold the same bits, compared side by side
// (the tests run a thousand times a frame; the library's memcmp is a call).
inline bool SameRows(const JUX::VECTOR4* a, const JUX::VECTOR4* b) {
  auto row = [](const JUX::VECTOR4* v, int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i)); };
  const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(row(a, 0), row(b, 0)), _mm_cmpeq_epi32(row(a, 1), row(b, 1))),
                                     _mm_and_si128(_mm_cmpeq_epi32(row(a, 2), row(b, 2)), _mm_cmpeq_epi32(row(a, 3), row(b, 3))));
  return _mm_movemask_epi8(same) == 0xFFFF;
}

// Kept in `s` for the top they were taken under.
const BOARDVIEWSIDES& SidesUnder(const JUX::MATRIX& top, BOARDVIEWSIDES& s) {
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

// The sides under the parents' tops (a group's, or the last holder's).
const BOARDVIEWSIDES& SidesUnder(const JUX::MATRIX& top) {
  static BOARDVIEWSIDES s;
  return SidesUnder(top, s);
}

// The sides as they stand, in the view's own frame: a holder that stands
// alone (a square's ring cursor) has a top of its own, and takes its one
// sphere into the view's frame rather than the four sides into its frame.
const BOARDVIEWSIDES& ViewFrameSides() {
  static BOARDVIEWSIDES s;
  return SidesUnder(JUX::MATRIX::Identity(), s);
}

// A wider sphere than the measured one for the test the other way: what is
// found wholly inside keeps its meshes a good way in from every side.
constexpr float kInsideMargin = 1.01f;

// Whether the distances d of a centre from the four sides each exceed the
// reach (by component, in the sides' frame) on the inner side.
inline bool WhollyInside(SIDES4 d, SIDES4 reach, const BOARDVIEWSIDES& s) {
  const MASK4 in = (d > Splat(0.0f)) & (d * d > reach * reach * s.lengthSq);
  return (in[0] & in[1] & in[2] & in[3]) != 0;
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
  ++PlacedSerial;
  Bounded = std::isfinite(Radius) && std::isfinite(Centre.x) && std::isfinite(Centre.y) && std::isfinite(Centre.z);
}

BOARDTILEHOLDER::VIEWPLACE BOARDTILEHOLDER::PlaceInView(unsigned int rflags) const {
  if (!Bounded || !JUX::gViewSidesOn || JUX::gRenderPass != 0 || (rflags & JUX::kRenderFlagShadowCaster))
    return VIEWPLACE_UNKNOWN;
  if (NodeFlags & kUnboundedFlags) return VIEWPLACE_UNKNOWN;
  if (!HoldsMeasured()) return VIEWPLACE_UNKNOWN;  // something added since the measure
  Place();
  const JUX::MATRIX& top = *JUX::gTransformStack->Top();
  return PlaceAmong(ViewFrameSides(), top * PlacedCentre, Stretch(top) * PlacedStretch);
}

// The test itself: the sphere's centre in the frame of the sides, and the
// stretch of the matrices that take it there.
BOARDTILEHOLDER::VIEWPLACE BOARDTILEHOLDER::PlaceAmong(const BOARDVIEWSIDES& s, const JUX::VECTOR3& c,
                                                       float stretch) const {
  const float r = Radius * stretch;
  if (!std::isfinite(r)) return VIEWPLACE_UNKNOWN;
  const SIDES4 d = s.x * Splat(c.x) + s.y * Splat(c.y) + s.z * Splat(c.z) + s.w;
  const MASK4 out = (d < Splat(0.0f)) & (d * d > Splat(r * r) * s.lengthSq);
  if (out[0] | out[1] | out[2] | out[3]) {
    // The walk leaves the world matrix of the last transform node it walked
    // for the nodes after it; skipped, this holder leaves the one before it.
    // Only a next node that sets its own first makes that harmless (the last
    // holder of a group is followed by what follows the group).
    const JUX::NODE* next = SiblingNode ? SiblingNode : FollowedBy;
    return (next ? SetsItsOwnFirst(next) : EndsItsSquare) ? VIEWPLACE_OUTSIDE : VIEWPLACE_UNKNOWN;
  }
  return WhollyInside(d, Splat(r * kInsideMargin), s) ? VIEWPLACE_INSIDE : VIEWPLACE_UNKNOWN;
}

// Walks the subtree; when it lies wholly inside the view, with the view's
// sides off, for each of its meshes would pass the test anyway.
void BOARDTILEHOLDER::RenderInside(unsigned int rflags, bool inside) {
  if (!inside || !JUX::gViewSidesOn) {
    JUX::OBJECT::Render(rflags);
    return;
  }
  JUX::gViewSidesOn = false;
  JUX::OBJECT::Render(rflags);
  JUX::gViewSidesOn = true;
}

// The sphere in the parent's frame, worked out again only when the holder's
// own matrix changed (the board's holders never move).
void BOARDTILEHOLDER::Place() const {
  if (PlacedValid && SameRows(PlacedFor.m, Transform.m)) return;
  PlacedFor = Transform;
  PlacedCentre = Transform * Centre;
  PlacedStretch = Stretch(Transform);
  PlacedValid = true;
  ++PlacedSerial;
}

// Each of these classes has its type's one record (their key functions are
// defined once), so the records' addresses tell them apart without comparing
// names. A group starts its walk with a holder: that sets its own first, or
// is skipped on the same terms.
bool BOARDTILEHOLDER::SetsItsOwnFirst(const JUX::NODE* next) {
  if (!next || (next->NodeFlags & JUX::NODEFLAG_HIDDEN)) return false;
  const std::type_info* t = &typeid(*next);
  if (t == &typeid(JUX::OBJECT) || t == &typeid(BOARDTILEHOLDER) || t == &typeid(BOARDSQUARE)) return true;
  if (t != &typeid(BOARDTILEGROUP)) return false;
  const JUX::NODE* first = next->ChildNode;
  return first && !(first->NodeFlags & JUX::NODEFLAG_HIDDEN) && typeid(*first) == typeid(BOARDTILEHOLDER);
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
  const VIEWPLACE place = CullingOn ? PlaceInView(rflags) : VIEWPLACE_UNKNOWN;
  if (place == VIEWPLACE_OUTSIDE) return;
  RenderInside(rflags, place == VIEWPLACE_INSIDE);
}

// A holder of a held group, walked by the group itself: it holds what it
// measured (so the Move walk passes it by) and was placed by the group's
// check this frame, and the sides under the group's parent (none: no test
// this walk) are the ones under it.
void BOARDTILEHOLDER::RenderHeld(unsigned int rflags, const BOARDVIEWSIDES* sides) {
  NodeFlags |= JUX::NODEFLAG_NOMOVE;
  const bool tests = sides && JUX::gViewSidesOn;
  const VIEWPLACE place = tests ? PlaceAmong(*sides, PlacedCentre, sides->stretch * PlacedStretch) : VIEWPLACE_UNKNOWN;
  if (place == VIEWPLACE_OUTSIDE) return;
  RenderInside(rflags, place == VIEWPLACE_INSIDE);
}

// ---- Groups of holders

// Whether every child is a holder that holds what it measured, bounded, each
// placed in the group's frame; the box round them worked out again whenever
// a holder was measured or placed anew since (the sum of their serials, each
// only ever growing, has grown), or the children changed.
bool BOARDTILEGROUP::Check() {
  uintptr_t sig = 0;
  unsigned long long serials = 0;
  int n = 0;
  for (const JUX::NODE* c = ChildNode; c; c = c->SiblingNode, ++n) {
    if (typeid(*c) != typeid(BOARDTILEHOLDER)) return false;
    const auto* h = static_cast<const BOARDTILEHOLDER*>(c);
    if (!h->HoldsMeasured() || (h->NodeFlags & kUnboundedFlags)) return false;
    h->Place();
    sig = sig * 31 + reinterpret_cast<uintptr_t>(h);
    serials += h->PlacedSerial;
  }
  if (!n) return false;
  if (BoxValid && sig == Signature && serials == Serials) return true;
  JUX::VECTOR3 lo(0, 0, 0), hi(0, 0, 0);
  bool first = true;
  for (const JUX::NODE* c = ChildNode; c; c = c->SiblingNode) {
    const auto* h = static_cast<const BOARDTILEHOLDER*>(c);
    const float r = h->Radius * h->PlacedStretch;
    for (int i = 0; i < 3; ++i) {
      const float a = h->PlacedCentre[i] - r, b = h->PlacedCentre[i] + r;
      lo[i] = first ? a : std::min(lo[i], a);
      hi[i] = first ? b : std::max(hi[i], b);
    }
    first = false;
  }
  Centre = (lo + hi) * 0.5f;
  // The same margin as a holder's sphere, for the rounding of the products.
  for (int i = 0; i < 3; ++i) Extent[i] = (hi[i] - lo[i]) * 0.5f * 1.001f + 0.01f;
  BoxValid = std::isfinite(Centre.x) && std::isfinite(Centre.y) && std::isfinite(Centre.z) &&
             std::isfinite(Extent.x) && std::isfinite(Extent.y) && std::isfinite(Extent.z);
  Signature = sig;
  Serials = serials;
  return BoxValid;
}

// Wholly outside one side: the side's value at the box's corner nearest the
// view is below zero (the sides taken into the group's frame, as a holder's).
BOARDTILEHOLDER::VIEWPLACE BOARDTILEGROUP::PlaceInView(const BOARDVIEWSIDES& s) const {
  const SIDES4 sign = Splat(-0.0f);
  auto abs = [&](SIDES4 v) {
    MASK4 bits;
    std::memcpy(&bits, &v, sizeof bits);
    MASK4 m;
    std::memcpy(&m, &sign, sizeof m);
    bits &= ~m;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  };
  const SIDES4 d = s.x * Splat(Centre.x) + s.y * Splat(Centre.y) + s.z * Splat(Centre.z) + s.w;
  const SIDES4 reach = abs(s.x) * Splat(Extent.x) + abs(s.y) * Splat(Extent.y) + abs(s.z) * Splat(Extent.z);
  const MASK4 out = d + reach < Splat(0.0f);
  if (out[0] | out[1] | out[2] | out[3]) {
    const JUX::NODE* next = SiblingNode ? SiblingNode : (Parent ? Parent->SiblingNode : nullptr);
    return BOARDTILEHOLDER::SetsItsOwnFirst(next) ? BOARDTILEHOLDER::VIEWPLACE_OUTSIDE
                                                  : BOARDTILEHOLDER::VIEWPLACE_UNKNOWN;
  }
  const MASK4 in = d > reach * Splat(kInsideMargin);
  return (in[0] & in[1] & in[2] & in[3]) ? BOARDTILEHOLDER::VIEWPLACE_INSIDE : BOARDTILEHOLDER::VIEWPLACE_UNKNOWN;
}

void BOARDTILEGROUP::Render(unsigned int rflags) {
  const bool held = BOARDTILEHOLDER::CullingOn && Check();
  // Holders that hold what they measured do nothing in the Move walk.
  if (held != ((NodeFlags & JUX::NODEFLAG_NOMOVE) != 0)) {
    if (held) SetNodeFlags(JUX::NODEFLAG_NOMOVE);
    else ClearNodeFlags(JUX::NODEFLAG_NOMOVE);
  }
  // The sides under the parent's top stand for every holder's test too: the
  // group pushes no matrix of its own.
  // (A copy: the one kept is the last top's.)
  BOARDVIEWSIDES under;
  const BOARDVIEWSIDES* sides = nullptr;
  if (held && JUX::gViewSidesOn && JUX::gRenderPass == 0 && !(rflags & JUX::kRenderFlagShadowCaster)) {
    under = SidesUnder(*JUX::gTransformStack->Top());
    sides = &under;
  }
  const BOARDTILEHOLDER::VIEWPLACE place = sides ? PlaceInView(*sides) : BOARDTILEHOLDER::VIEWPLACE_UNKNOWN;
  if (place == BOARDTILEHOLDER::VIEWPLACE_OUTSIDE) return;
  // Wholly inside: no holder of it, nor any mesh, need test itself.
  const bool sidesOff = place == BOARDTILEHOLDER::VIEWPLACE_INSIDE && JUX::gViewSidesOn;
  if (sidesOff) JUX::gViewSidesOn = false;
  JUX::NODE* tail = ChildNode;
  while (tail && tail->SiblingNode) tail = tail->SiblingNode;
  BOARDTILEHOLDER* last = nullptr;
  if (tail && typeid(*tail) == typeid(BOARDTILEHOLDER)) {
    last = static_cast<BOARDTILEHOLDER*>(tail);
    last->FollowedBy = SiblingNode ? SiblingNode : (Parent ? Parent->SiblingNode : nullptr);
  }
  if (held) {
    // Every child is a holder (Check): each walked as NODE::Render would,
    // the next one read first.
    for (JUX::NODE* c = ChildNode; c;) {
      JUX::NODE* next = c->SiblingNode;
      if (!(c->NodeFlags & JUX::NODEFLAG_HIDDEN)) static_cast<BOARDTILEHOLDER*>(c)->RenderHeld(rflags, sides);
      c = next;
    }
  } else {
    JUX::NODE::Render(rflags);
  }
  if (last) last->FollowedBy = nullptr;
  if (sidesOff) JUX::gViewSidesOn = true;
}
