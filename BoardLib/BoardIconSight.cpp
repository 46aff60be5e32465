// Whether an icon lies out of sight. Some seventy icons are walked a frame,
// most of them far outside the view, and each walk multiplies every matrix
// of its model and tests every mesh (and its shadow) only to draw nothing.
// The icons move and turn their pieces every frame, so no sphere measured
// once would do: the test works out, from the model as it stands, how far
// from the icon's place any of its meshes can reach. That reach holds however
// each piece is turned about its own origin (the bob, the spin, the credit
// wheels), and it is worked out afresh each frame from the pieces' offsets
// and scales, without a matrix product. An icon is passed by only when that
// ball and its shadow on the floor both lie wholly outside one side of the
// view, so every frame draws what it drew before.
#include <cmath>
#include <typeinfo>

#include "BoardLib/BoardCursor.h"
#include "BoardLib/BoardIcon.h"
#include "BoardLib/BoardTileHolder.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace {

inline float Larger(float a, float b) { return a > b ? a : b; }

constexpr u32 kUnbounded = JUX::NODEFLAG_BILLBOARD | JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE;

// An upper bound of how far the matrix's axes stretch any length: the
// largest eigenvalue of the rows' products with one another is at most the
// largest sum of one row's magnitudes (Gershgorin), which for a turn and a
// scale, whose rows stand square to one another, is the largest scale itself.
float Stretch(const JUX::MATRIX& m) {
  auto dot = [&](int a, int b) { return m.m[a].x * m.m[b].x + m.m[a].y * m.m[b].y + m.m[a].z * m.m[b].z; };
  const float g01 = std::fabs(dot(0, 1)), g02 = std::fabs(dot(0, 2)), g12 = std::fabs(dot(1, 2));
  const float s = Larger(Larger(dot(0, 0) + g01 + g02, dot(1, 1) + g01 + g12), dot(2, 2) + g02 + g12);
  // A little over, for the rounding of these sums.
  return std::sqrt(s) * 1.0001f;
}

// A model's reach kept by its icon (the model's copy never changes but for
// the turns of its pieces, which leave the reach as it is).
struct KEPT {
  const JUX::OBJECT* model;
  float far;
  bool casts;
};

struct REACH {
  float far = 0.0f;     // from the frame's origin, past which no mesh's sphere reaches
  bool casts = false;   // some mesh may cast a shadow onto the floor
  const KEPT* kept = nullptr;
};

// The reach of a run of siblings in the frame they stand in, the walk of
// OBJECT::RenderWith followed by hand: `pivot` is the offset the nearest
// transform node gives its meshes' world matrix, `moved` whether a transform
// node has been walked since (a mesh after one draws with the world matrix
// that node left behind: not one this reach can place). Hidden nodes count as
// if walked, which only widens the reach. Engine classes only, with no place
// kept for anyone to read: a game class, an animation or a bone may do
// anything in its walk.
bool Reach(const JUX::NODE* first, const JUX::VECTOR3& pivot, bool& moved, REACH& out) {
  for (const JUX::NODE* n = first; n; n = n->SiblingNode) {
    // Each class has its type's one record: compared by address.
    const std::type_info* t = &typeid(*n);
    if (t == &typeid(JUX::OBJECT)) {
      const auto* o = static_cast<const JUX::OBJECT*>(n);
      if ((o->NodeFlags & kUnbounded) || o->GetWorldTransform()) return false;
      if (o->NodeFlags & JUX::NODEFLAG_SHADOWPASS) out.casts = true;
      REACH inner;
      inner.kept = out.kept;
      bool innerMoved = false;
      if (out.kept && o == out.kept->model) {
        inner.far = out.kept->far;
        inner.casts = out.kept->casts;
      } else if (!Reach(o->ChildNode, o->ObjTrans, innerMoved, inner)) {
        return false;
      }
      out.casts = out.casts || inner.casts;
      out.far = Larger(out.far, o->Transform.GetTranslation().Length() + Stretch(o->Transform) * inner.far);
      moved = true;
    } else if (t == &typeid(JUX::MESH)) {
      const auto* mesh = static_cast<const JUX::MESH*>(n);
      if (moved || mesh->IsSkinned() || mesh->BoundRadius < 0.0f) return false;
      out.far = Larger(out.far, (mesh->BoundCenter + pivot).Length() + mesh->BoundRadius);
      if (!Reach(n->ChildNode, pivot, moved, out)) return false;
    } else if (t == &typeid(JUX::NODE) || t == &typeid(JUX::BBOX)) {
      if (!Reach(n->ChildNode, pivot, moved, out)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Wholly outside one side of the view: the sides stand in the frame of the
// transform stack's root, as the meshes' own tests take them.
bool OutsideASide(const JUX::VECTOR3& c, float r) {
  for (const JUX::VECTOR4& s : JUX::gViewSides) {
    const float d = s.x * c.x + s.y * c.y + s.z * c.z + s.w;
    if (d < 0.0f && d * d > r * r * (s.x * s.x + s.y * s.y + s.z * s.z)) return true;
  }
  return false;
}

}  // namespace

bool BOARDICON::OutOfSight(unsigned int rflags) const {
  if (!BOARDTILEHOLDER::CullingOn || !JUX::gViewSidesOn || JUX::gRenderPass != 0) return false;
  if ((NodeFlags & kUnbounded) || GetWorldTransform() || !ChildNode) return false;
  // Passed by, the icon leaves the world matrix of the node before it for
  // the node after it: that one must set its own first (a transform node),
  // or the walk go on after the square, at a transform node too
  // (BoardSquare.cpp).
  const JUX::NODE* next = SiblingNode;
  while (next && (next->NodeFlags & JUX::NODEFLAG_HIDDEN)) next = next->SiblingNode;
  if (next) {
    const std::type_info* t = &typeid(*next);
    if (t != &typeid(JUX::OBJECT) && t != &typeid(BOARDCURSOR)) return false;
  }
  // The model's copy is measured once (its pieces only turn, its wheels
  // only scroll their textures); what holds it (the bob, the spin, the rise,
  // the pulse) is read as it stands.
  if (objIcon && (SightOf != objIcon || SightFirst != objIcon->ChildNode)) {
    SightOf = objIcon;
    SightFirst = objIcon->ChildNode;
    REACH model;
    bool moved = false;
    SightBounded = Reach(objIcon->ChildNode, objIcon->ObjTrans, moved, model) && std::isfinite(model.far);
    SightFar = model.far;
    SightCasts = model.casts;
  }
  if (objIcon && !SightBounded) return false;
  const KEPT kept{objIcon, SightFar, SightCasts};
  REACH inner;
  inner.casts = (rflags & JUX::kRenderFlagShadowCaster) || (NodeFlags & JUX::NODEFLAG_SHADOWPASS);
  inner.kept = objIcon ? &kept : nullptr;
  bool moved = false;
  if (!Reach(ChildNode, ObjTrans, moved, inner)) return false;
  const JUX::MATRIX& top = *JUX::gTransformStack->Top();
  // The icon's ball in the root's frame, with the margin the holders leave
  // for the rounding of the walk's own products.
  const float far = Transform.GetTranslation().Length() + Stretch(Transform) * inner.far;
  const float r = Stretch(top) * far * 1.001f + 0.01f;
  const JUX::VECTOR3 c = top.GetTranslation();
  if (!std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return false;
  if (!OutsideASide(c, r)) return false;
  if (!inner.casts) return true;
  // A shadow is the mesh flattened straight down onto the floor's height: it
  // lies within the ball's shadow, a ball as wide standing on the floor.
  const float floor = JUX::gCurrentRenderingViewport ? JUX::gCurrentRenderingViewport->ShadowZHeight : 0.0f;
  return OutsideASide(JUX::VECTOR3(c.x, c.y, floor), r);
}
