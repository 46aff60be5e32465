/*
 * The walks for drawing, posing and colliding push the node's local matrix onto gTransformStack,
 * run the children under the product and pop it, so each push needs its pop before the walk
 * returns. Rendering does the same with the colour, texture and blend stacks. Optional values come
 * from pools, and a null pointer stands for the neutral value. Billboards are built in the shared
 * matrices ScrMat1 and ScrMat2, which hold their contents only until the next use. The Move walk
 * is cut short by an answer cached against gTreeSerial.
 */
#include "Vorl3d/Vorl3d/Object.h"

#include <cmath>
#include <typeinfo>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "Vorl3d/Vorl3d/Anim.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace JUX {

const RTTI OBJECT::m_RTTI = {"OBJECT", &NODE::m_RTTI};

namespace {
constexpr float kWhiteTolerance = 1e-6f;

bool IsOne(float v) { return fabsf(v - 1.0f) <= kWhiteTolerance; }

// Null when there is no source or the pool has no entry to give; the copy then simply goes without
// the value.
MATRIX* TakeMatrixCopy(const MATRIX* src) {
  if (!src) return nullptr;
  MATRIX* m = gMatrixMgr.Take();
  if (m) *m = *src;
  return m;
}

// The rotation that turns +Y along d, placed at p.
void BillboardMatrix(MATRIX& out, const VECTOR3& d, const VECTOR3& p) {
  // Only the direction of d counts, so it need not be normalised. For d = (0, 0, 1) the angles are
  // 90 and 0 degrees, for d = (1, 0, 0) they are 0 and 90.
  out.SetIdentity();
  out.RotateX(atan2f(d.z, sqrtf(d.x * d.x + d.y * d.y)));
  out.RotateZ(atan2f(d.x, d.y));
  out.SetTranslation(p);
}

// The camera in the frame of a node at p under the current top.
VECTOR3 CameraInNodeFrame(const VECTOR3& p, const MATRIX& top) {
  // Overwrites both scratch matrices. The node sits at the origin of its own frame, so the result
  // is also the vector from the node to the camera.
  ScrMat2.SetIdentity();
  ScrMat2.SetTranslation(p);
  ScrMat1 = top * ScrMat2;
  ScrMat1.FullInvert();
  return ScrMat1 * RenderingCameraPosition();
}

// Sets gWorldTransform to top with its translation moved by objTrans. The stack itself is left
// alone, so the offset shifts the node's own geometry but not the transform nodes below.
void SetWorldFromTop(const MATRIX& top, const VECTOR3& objTrans) {
#if defined(__SSE2__)
  // The rows at once: the translation's three sums are top * objTrans's,
  // each in its order, side by side.
  const float* f = &top.m[0].x;
  const __m128 r0 = _mm_loadu_ps(f), r1 = _mm_loadu_ps(f + 4), r2 = _mm_loadu_ps(f + 8), r3 = _mm_loadu_ps(f + 12);
  const __m128 t = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(objTrans.x), r0),
                                                    _mm_mul_ps(_mm_set1_ps(objTrans.y), r1)),
                                         _mm_mul_ps(_mm_set1_ps(objTrans.z), r2)),
                              r3);
  // The fourth lane of t is a sum over the w column, so the w of top is kept here and put back
  // after the row is stored.
  const float w = top.m[3].w;
  float* o = &gWorldTransform.m[0].x;
  _mm_storeu_ps(o, r0);
  _mm_storeu_ps(o + 4, r1);
  _mm_storeu_ps(o + 8, r2);
  _mm_storeu_ps(o + 12, t);
  gWorldTransform.m[3].w = w;
#else
  gWorldTransform = top;
  gWorldTransform.SetTranslation(top * objTrans);
#endif
}
}  // namespace

OBJECT::OBJECT()
    : NameHash(0),
      ColorScaleP(nullptr),
      TextureMatrixP(nullptr),
      InvTransform(nullptr),
      WorldTransform(nullptr),
      Transform(MATRIX::Identity()),
      ObjTrans(0.0f, 0.0f, 0.0f),
      ZSortBias(0.0f) {}

const RTTI* OBJECT::GetRTTI() const { return &m_RTTI; }

// WorldTransform goes back to gMatrixMgr too, so a matrix handed to SetWorldTransform must be an
// entry of that pool.
OBJECT::~OBJECT() {
  if (ColorScaleP) gVector4Mgr.Give(ColorScaleP);
  if (TextureMatrixP) gMatrixMgr.Give(TextureMatrixP);
  if (InvTransform) gMatrixMgr.Give(InvTransform);
  if (WorldTransform) gMatrixMgr.Give(WorldTransform);
  ColorScaleP = nullptr;
  TextureMatrixP = InvTransform = WorldTransform = nullptr;
}

unsigned int OBJECT::Checksum(unsigned int Sum) const {
  Sum = NODE::Checksum(Sum);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&Transform), sizeof Transform);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&NameHash), sizeof NameHash);
  Sum = Adler32(Sum, reinterpret_cast<const unsigned char*>(&ObjTrans), sizeof ObjTrans);
  return Adler32(Sum, reinterpret_cast<const unsigned char*>(&ZSortBias), sizeof ZSortBias);
}

// Expects a fresh copy: its pool pointers are overwritten without being given back. MoveShape is
// not copied and stays 0, so the copy works out its own answer. A captured bone passes on both its
// flag and its inverse bind matrix.
void OBJECT::CopyObjectInto(OBJECT* copy) const {
  copy->NodeFlags = NodeFlags;
  copy->Transform = Transform;
  copy->NameHash = NameHash;
  copy->ObjTrans = ObjTrans;
  copy->ZSortBias = ZSortBias;
  if (ColorScaleP) {
    copy->ColorScaleP = gVector4Mgr.Take();
    if (copy->ColorScaleP) *copy->ColorScaleP = *ColorScaleP;
  }
  copy->TextureMatrixP = TakeMatrixCopy(TextureMatrixP);
  copy->InvTransform = TakeMatrixCopy(InvTransform);
  copy->WorldTransform = TakeMatrixCopy(WorldTransform);
}

NODE* OBJECT::Clone(int cflags) const {
  OBJECT* copy = new OBJECT;
  CopyObjectInto(copy);
  // Comes after CopyObjectInto, which assigns the whole of NodeFlags and would wipe out a flag set
  // earlier.
  copy->SetClone();
  CloneChildrenInto(copy, cflags);
  return copy;
}

NODE* OBJECT::FindName(const char* name) { return FindNameHash(MakeNameHash(name), name); }

NODE* OBJECT::FindNameHash(unsigned int hashcode, const char* checkname) {
  // The hash alone decides here; checkname is not compared, only handed on to the children's
  // search.
  if (NameHash == hashcode) return this;
  return NODE::FindNameHash(hashcode, checkname);
}

// Colour scale.

void OBJECT::SetColorScale(float r, float g, float b, float a) {
  if (IsOne(r) && IsOne(g) && IsOne(b) && IsOne(a)) {
    if (ColorScaleP) gVector4Mgr.Give(ColorScaleP);
    ColorScaleP = nullptr;
    return;
  }
  if (!ColorScaleP) ColorScaleP = gVector4Mgr.Take();
  if (ColorScaleP) *ColorScaleP = VECTOR4(r, g, b, a);
}

// Alpha 1 frees the entry only if the other channels are white: (1, 1, 1, 0.5) is given back,
// while (0.5, 1, 1, 0.5) stays and becomes (0.5, 1, 1, 1).
void OBJECT::SetColorScaleAlpha(float a) {
  if (IsOne(a)) {
    if (!ColorScaleP) return;
    if (IsOne(ColorScaleP->r) && IsOne(ColorScaleP->g) && IsOne(ColorScaleP->b)) {
      gVector4Mgr.Give(ColorScaleP);
      ColorScaleP = nullptr;
    } else {
      ColorScaleP->a = a;
    }
    return;
  }
  if (!ColorScaleP) {
    ColorScaleP = gVector4Mgr.Take();
    if (!ColorScaleP) return;
    *ColorScaleP = VECTOR4(1.0f, 1.0f, 1.0f, a);
  } else {
    ColorScaleP->a = a;
  }
}

VECTOR4 OBJECT::GetColorScale() const {
  return ColorScaleP ? *ColorScaleP : VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}

float OBJECT::GetColorScaleAlpha() const { return ColorScaleP ? ColorScaleP->a : 1.0f; }

// Texture matrix.

MATRIX* OBJECT::TakeTextureMatrix() {
  if (!TextureMatrixP) {
    TextureMatrixP = gMatrixMgr.Take();
    if (TextureMatrixP) TextureMatrixP->SetIdentity();
  }
  return TextureMatrixP;
}

void OBJECT::SetTextureMatrix(const MATRIX& m) {
  if (MATRIX* t = TakeTextureMatrix()) *t = m;
}

void OBJECT::SetTextureMatrix(float a, float b, float c, float d, float e, float f, float g) {
  MATRIX* t = TakeTextureMatrix();
  if (!t) return;
  // The matrix may hold earlier values, and the seven arguments fill only the upper 2x2 block and
  // the translation row.
  t->SetIdentity();
  (*t)(0, 0) = a;
  (*t)(0, 1) = b;
  (*t)(1, 0) = c;
  (*t)(1, 1) = d;
  (*t)(3, 0) = e;
  (*t)(3, 1) = f;
  (*t)(3, 2) = g;
}

MATRIX OBJECT::GetTextureMatrix() const { return TextureMatrixP ? *TextureMatrixP : MATRIX::Identity(); }

// The offset setters change one element and keep the rest. Even an offset of 0 takes a pool entry
// if the node had none.
void OBJECT::SetTextureMatrixXOffset(float v) {
  if (MATRIX* t = TakeTextureMatrix()) (*t)(3, 0) = v;
}
void OBJECT::SetTextureMatrixYOffset(float v) {
  if (MATRIX* t = TakeTextureMatrix()) (*t)(3, 1) = v;
}
void OBJECT::SetTextureMatrixZOffset(float v) {
  if (MATRIX* t = TakeTextureMatrix()) (*t)(3, 2) = v;
}
float OBJECT::GetTextureMatrixXOffset() const { return TextureMatrixP ? (*TextureMatrixP)(3, 0) : 0.0f; }
float OBJECT::GetTextureMatrixYOffset() const { return TextureMatrixP ? (*TextureMatrixP)(3, 1) : 0.0f; }
float OBJECT::GetTextureMatrixZOffset() const { return TextureMatrixP ? (*TextureMatrixP)(3, 2) : 0.0f; }

// World matrix.

MATRIX* OBJECT::AddWorldTransform() {
  if (!WorldTransform) WorldTransform = gMatrixMgr.Take();
  // Also resets a matrix that was already there; it reads as identity until the next Pose or
  // Render.
  if (WorldTransform) WorldTransform->SetIdentity();
  return WorldTransform;
}

// Pointers obtained earlier from AddWorldTransform or GetWorldTransform must not be used after
// this.
void OBJECT::RemoveWorldTransform() {
  if (WorldTransform) gMatrixMgr.Give(WorldTransform);
  WorldTransform = nullptr;
}

// Walks.

namespace {
// Whether every node under n is of a kind whose Move only walks its children:
// told by the exact type (a kind derived from one of them may move itself, and
// may not give its own RTTI record). A transform node below keeps its answer.
bool NothingMovesUnder(const NODE* n) {
  for (NODE* c = n->ChildNode; c; c = c->SiblingNode) {
    const std::type_info* t = &typeid(*c);
    if (t == &typeid(OBJECT) || t == &typeid(ANIM)) {
      // Going through the cached answer means each transform node's subtree is searched at most
      // once per tree serial.
      if (!static_cast<OBJECT*>(c)->NothingMovesBelow()) return false;
    } else if (t == &typeid(MESH) || t == &typeid(NODE) || t == &typeid(SKIN)) {
      if (c->ChildNode && !NothingMovesUnder(c)) return false;
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

bool OBJECT::NothingMovesBelow() {
  // The serial moves by two, which leaves the lowest bit free for the answer. At serial 6 a still
  // subtree stores 7; once a link changes the serial is 8, 7 no longer matches, and the search
  // runs again.
  if ((MoveShape & ~1u) != gTreeSerial) MoveShape = gTreeSerial | (NothingMovesUnder(this) ? 1u : 0u);
  return (MoveShape & 1u) != 0;
}

void OBJECT::Move(float UpdateDelta) {
  // One compare checks both that the answer is current and that it is yes: at serial 6 only 7
  // skips the walk.
  if (MoveShape == (gTreeSerial | 1u)) return;
  NODE::Move(UpdateDelta);
  // After the walk: the children's own Moves may have changed the tree.
  NothingMovesBelow();
}

void OBJECT::Pose() { PoseWith(Transform); }

void OBJECT::PoseWith(const MATRIX& local) {
  // No matrix of its own to keep and nothing under it to place: the product
  // would go unread.
  if (!WorldTransform && !ChildNode) return;
  gTransformStack->PushMultiply(local);
  if (WorldTransform) *WorldTransform = *gTransformStack->Top();
  PoseChildren();
  gTransformStack->Pop();
}

void OBJECT::Render(unsigned int rflags) { RenderWith(Transform, rflags, false); }

namespace {
// The billboard's transform pushed: it keeps only its position and turns its
// +Y axis along the line from the camera to itself. Apart from the common
// walk, which then keeps a small frame of its own.
[[gnu::noinline]] void PushBillboard(const MATRIX& local) {
  const MATRIX& top = *gTransformStack->Top();
  const VECTOR3 p = local.GetTranslation();
  VECTOR3 d;
  // A rotation with ones all along its diagonal does not turn at all, so a plain difference of
  // positions will do and the inversion is saved.
  if (top(0, 0) == 1.0f && top(1, 1) == 1.0f && top(2, 2) == 1.0f) {
    d = p + top.GetTranslation() - RenderingCameraPosition();
  } else {
    // Negated to run from the camera to the node, as in the branch above.
    d = -CameraInNodeFrame(p, top);
  }
  BillboardMatrix(ScrMat1, d, p);
  gTransformStack->PushMultiply(ScrMat1);
}
}  // namespace

// A skeleton bone's blend matrices: the bind pose is captured at the first render.
void OBJECT::PushBone(const MATRIX& local, bool animated) {
  const u32 flags = NodeFlags;
  // Each path pushes gBlendStack2 once, matching the single pop in RenderWith. gBlendStack1 is
  // pushed only while the bind pose is still to be captured, by the caller if the node is
  // animated.
  if ((flags & NODEFLAG_BINDCAPTURED) || animated) {
    gBlendStack2->PushMultiply(local);
    if ((flags & NODEFLAG_SKINBONE) && InvTransform) StoreBlendMatrix(*gBlendStack2->Top() * *InvTransform);
    return;
  }
  gBlendStack1->PushMultiply(local);
  gBlendStack2->PushMultiply(local);
  if (flags & NODEFLAG_SKINBONE) {
    if (!InvTransform) InvTransform = gMatrixMgr.Take();
    if (InvTransform) {
      *InvTransform = *gBlendStack1->Top();
      // Where both stacks have the same top, the blend matrix comes out as the identity and the
      // skin keeps its bind shape.
      InvTransform->QuickInvert();
      StoreBlendMatrix(*gBlendStack2->Top() * *InvTransform);
    }
  }
}

void OBJECT::RenderWith(const MATRIX& local, unsigned int rflags, bool animated) {
  const u32 flags = NodeFlags;

  // 1. The transform.
  if ((flags & NODEFLAG_BILLBOARD) && !animated)
    PushBillboard(local);
  else
    gTransformStack->PushMultiply(local);
  const MATRIX& top = *gTransformStack->Top();

  // 2, 3. The world matrices.
  if (WorldTransform) *WorldTransform = top;
  // WorldTransform above keeps the plain product; only gWorldTransform includes ObjTrans.
  SetWorldFromTop(top, ObjTrans);

  // 4. Skeleton bones.
  const bool bone = (flags & NODEFLAG_BONE) != 0;
  const bool captured = (flags & NODEFLAG_BINDCAPTURED) != 0;
  if (bone) PushBone(local, animated);

  // 5, 6. Colour and texture.
  if (ColorScaleP) gColorStack->PushMultiply(*ColorScaleP);
  if (TextureMatrixP) gTextureStack->PushMultiply(*TextureMatrixP);

  // 7, 8. Render flags, sort bias and the children.
  const RENDERFLAGS savedFlags = gRenderFlags;
  // Set, not toggled: a clockwise node under another one stays clockwise. The saved flags bring
  // back the old winding for the siblings.
  if (flags & NODEFLAG_CLOCKWISE) gRenderFlags.Clockwise = 1;
  unsigned int childFlags = rflags;
  if ((flags & NODEFLAG_SHADOWPASS) && !animated) childFlags |= kRenderFlagShadowCaster;
  // Biases add up down the tree: a node with 2 under one with 3 draws its children at 5.
  gZSortBias += ZSortBias;
  RenderChildren(childFlags);
  gRenderFlags = savedFlags;
  gZSortBias -= ZSortBias;

  // 9. Bones.
  if (bone) {
    if (!captured) {
      // Set only now because PushBone reads the flag to decide on capturing. The bones below also
      // needed this node's entry on gBlendStack1 for their own bind matrices, so it is popped
      // after them.
      NodeFlags |= NODEFLAG_BINDCAPTURED;
      gBlendStack1->Pop();
    }
    gBlendStack2->Pop();
  }

  // 10.
  if (ColorScaleP) gColorStack->Pop();
  if (TextureMatrixP) gTextureStack->Pop();
  gTransformStack->Pop();
}

void OBJECT::Collide() { CollideWith(Transform, true); }

void OBJECT::CollideWith(const MATRIX& local, bool billboard) {
  gCollideLocal.CollideNode = this;
  if (billboard && (NodeFlags & NODEFLAG_BILLBOARD)) {
    // For collisions the +Y axis faces the camera.
    const VECTOR3 p = local.GetTranslation();
    // Not negated, unlike in PushBillboard, so +Y points from the node to the camera.
    VECTOR3 d = CameraInNodeFrame(p, *gTransformStack->Top());
    BillboardMatrix(ScrMat1, d, p);
    gTransformStack->PushMultiply(ScrMat1);
  } else {
    gTransformStack->PushMultiply(local);
  }
  SetWorldFromTop(*gTransformStack->Top(), ObjTrans);
  NODE::Collide();
  gTransformStack->Pop();
}

}  // namespace JUX
