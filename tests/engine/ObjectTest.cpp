/*
 * Checks the pooled values of transform nodes and the walks that carry transforms, colours and
 * flags down a tree. The pool and node tests count the used entries before and after a change, so
 * that a leaked or wrongly shared entry shows up. The walk tests hang a Probe below transform
 * nodes, start a walk at the root and read what the probe copied from the global state. Their
 * fixture sets up the stacks, camera and viewport first, and checks afterwards that the walk
 * restored the stacks and the sort bias.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vorl3d/Vorl3d/ManagedType.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/Tunables.h"

using JUX::MATRIX;
using JUX::NODE;
using JUX::OBJECT;
using JUX::VECTOR3;
using JUX::VECTOR4;

namespace {

void ExpectNear(const VECTOR3& a, const VECTOR3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Records what the walk hands to the geometry below a transform node.
class Probe : public NODE {
 public:
  // Copies the global state while the walk is at this node. By the time the outer Render returns,
  // the stacks have been popped and the values are gone.
  void Render(unsigned int rflags) override {
    ++renders;
    flags = rflags;
    world = JUX::gWorldTransform;
    top = *JUX::gTransformStack->Top();
    colour = *JUX::gColorStack->Top();
    texture = *JUX::gTextureStack->Top();
    bias = JUX::gZSortBias;
    clockwise = JUX::gRenderFlags.Clockwise;
  }
  void Pose() override { ++poses; }
  // Writes to the same world member as Render, so a test that runs both walks must read the
  // drawing matrix before it calls Collide.
  void Collide() override {
    ++collides;
    collideNode = JUX::gCollideLocal.CollideNode;
    world = JUX::gWorldTransform;
  }
  int renders = 0, poses = 0, collides = 0;
  unsigned int flags = 0;
  MATRIX world, top, texture;
  VECTOR4 colour;
  float bias = 0;
  unsigned int clockwise = 0;
  NODE* collideNode = nullptr;
};

// Gives the walk tests fresh stacks and a viewport whose camera sits at the origin. A test that
// needs another viewpoint moves camera_ before it renders.
class ObjectWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    JUX::InitRenderStacks();
    // Billboards face the camera of the viewport being drawn.
    viewport_.Camera = &camera_;
    camera_.Position = VECTOR3(0, 0, 0);
    // The global points into the fixture, so it is set again for each test and must not be used
    // once the fixture is gone.
    JUX::gCurrentRenderingViewport = &viewport_;
  }
  JUX::CAMERA camera_;
  JUX::VIEWPORT viewport_{-320, 320, -240, 240, 1, 1000, 1, 0, 1};
  // Runs after each walk test, so a push without its pop fails here even if the test body did not
  // look at that stack.
  void TearDown() override {
    // Every walk leaves the stacks as it found them.
    EXPECT_EQ(JUX::gTransformStack->GetCount(), 1);
    EXPECT_EQ(JUX::gColorStack->GetCount(), 1);
    EXPECT_EQ(JUX::gTextureStack->GetCount(), 1);
    EXPECT_EQ(JUX::gBlendStack1->GetCount(), 1);
    EXPECT_EQ(JUX::gBlendStack2->GetCount(), 1);
    EXPECT_EQ(JUX::gZSortBias, 0.0f);
  }
};

}  // namespace

TEST(ManagedType, TakeGiveAndGrowth) {
  JUX::MANAGEDTYPE<MATRIX> pool;
  pool.PreAllocate(1);
  EXPECT_EQ(pool.NumSets, 1u);
  MATRIX* taken[33];
  // A set holds 32 entries and marks each used one with a bit, so a full set reads 0xFFFFFFFF.
  for (int i = 0; i < 32; ++i) taken[i] = pool.Take();
  EXPECT_EQ(pool.NumSets, 1u);
  EXPECT_EQ(pool.Head->Bits, 0xFFFFFFFFu);
  taken[32] = pool.Take();  // the 33rd adds a second set
  EXPECT_EQ(pool.NumSets, 2u);
  // The new set is linked in after the head, and its first entry is handed out.
  EXPECT_EQ(taken[32], &pool.Head->Next->Member[0]);
  EXPECT_EQ(pool.CountUsed(), 33u);

  // A given-back entry is the next one taken.
  pool.Give(taken[5]);
  EXPECT_EQ(pool.CountUsed(), 32u);
  EXPECT_EQ(pool.Take(), taken[5]);

  // Pointers that are not entries change nothing.
  MATRIX outside;
  pool.Give(&outside);
  pool.Give(nullptr);
  // An address four bytes into an entry is inside the pool but is not the start of an entry, so it
  // must not free anything.
  pool.Give(reinterpret_cast<MATRIX*>(reinterpret_cast<char*>(taken[7]) + 4));
  EXPECT_EQ(pool.CountUsed(), 33u);

  // The ring stays whole: both sets are reachable both ways.
  EXPECT_EQ(pool.Head->Next->Next, pool.Head);
  EXPECT_EQ(pool.Head->Prev->Prev, pool.Head);

  JUX::MANAGEDTYPE<VECTOR4> empty;
  EXPECT_NE(empty.Take(), nullptr);  // an empty pool makes its first set on demand
  EXPECT_EQ(empty.NumSets, 1u);
}

// The optional values stay null until a setter or AddWorldTransform needs them, so a plain node
// costs the pools nothing.
TEST(Object, ConstructionTakesNothingFromThePools) {
  OBJECT o;
  EXPECT_EQ(o.ColorScaleP, nullptr);
  EXPECT_EQ(o.TextureMatrixP, nullptr);
  EXPECT_EQ(o.InvTransform, nullptr);
  EXPECT_EQ(o.WorldTransform, nullptr);
  EXPECT_TRUE(o.Transform[0] == VECTOR4(1, 0, 0, 0));
  EXPECT_TRUE(o.Transform[3] == VECTOR4(0, 0, 0, 1));
  EXPECT_EQ(o.NameHash, 0u);
  EXPECT_EQ(o.ZSortBias, 0.0f);
}

TEST(Object, ColourScaleIsPooledOnlyWhileNotWhite) {
  const u32 before = JUX::gVector4Mgr.CountUsed();
  OBJECT o;
  o.SetColorScaleAlpha(0.5f);
  ASSERT_NE(o.ColorScaleP, nullptr);
  // Without a colour scale the alpha setter takes an entry, fills it with white and then sets the
  // alpha.
  EXPECT_TRUE(o.GetColorScale() == VECTOR4(1, 1, 1, 0.5f));
  EXPECT_EQ(JUX::gVector4Mgr.CountUsed(), before + 1);

  o.SetColorScale(0.2f, 0.4f, 0.6f, 0.5f);
  // An alpha of 1 gives the entry back only when the colour is white too. Here it is not, so the
  // entry stays.
  o.SetColorScaleAlpha(1.0f);  // colour still not white: only alpha changes
  EXPECT_TRUE(o.GetColorScale() == VECTOR4(0.2f, 0.4f, 0.6f, 1.0f));

  // The difference of 5e-7 is below the limit, so this counts as white and the getters answer with
  // the default again.
  o.SetColorScale(1.0f, 1.0f, 1.0f + 5e-7f, 1.0f);  // white within 1e-6
  EXPECT_EQ(o.ColorScaleP, nullptr);
  EXPECT_TRUE(o.GetColorScale() == VECTOR4(1, 1, 1, 1));
  EXPECT_EQ(o.GetColorScaleAlpha(), 1.0f);
  EXPECT_EQ(JUX::gVector4Mgr.CountUsed(), before);

  o.SetColorScaleAlpha(1.0f);  // nothing to do without a colour scale
  EXPECT_EQ(o.ColorScaleP, nullptr);
  o.SetColorScale(VECTOR4(1, 1, 1, 0.25f));
  o.SetColorScaleAlpha(1.0f);  // back to white: the entry goes back
  EXPECT_EQ(o.ColorScaleP, nullptr);
  o.SetColorScale(VECTOR4(0.5f, 1, 1, 1));
  EXPECT_EQ(o.GetColorScaleAlpha(), 1.0f);
}

TEST(Object, TextureAndWorldMatrices) {
  OBJECT o;
  EXPECT_TRUE(o.GetTextureMatrix()[1] == VECTOR4(0, 1, 0, 0));
  EXPECT_EQ(o.GetTextureMatrixXOffset(), 0.0f);
  // Setting one offset on a node without a texture matrix first takes an identity, then writes the
  // offset to row 3. The other rows must therefore still read as identity.
  o.SetTextureMatrixYOffset(0.25f);
  ASSERT_NE(o.TextureMatrixP, nullptr);
  EXPECT_TRUE(o.GetTextureMatrix()[3] == VECTOR4(0, 0.25f, 0, 1));
  EXPECT_TRUE(o.GetTextureMatrix()[0] == VECTOR4(1, 0, 0, 0));
  // The first four values fill the 2x2 part in rows 0 and 1, and the last three are the offsets in
  // row 3.
  o.SetTextureMatrix(2, 3, 4, 5, 6, 7, 8);
  MATRIX t = o.GetTextureMatrix();
  EXPECT_TRUE(t[0] == VECTOR4(2, 3, 0, 0));
  EXPECT_TRUE(t[1] == VECTOR4(4, 5, 0, 0));
  EXPECT_TRUE(t[3] == VECTOR4(6, 7, 8, 1));
  EXPECT_EQ(o.GetTextureMatrixZOffset(), 8.0f);

  EXPECT_EQ(o.GetWorldTransform(), nullptr);
  MATRIX* w = o.AddWorldTransform();
  ASSERT_NE(w, nullptr);
  (*w)(3, 0) = 9;
  EXPECT_EQ(o.AddWorldTransform(), w);  // the same entry, reset to identity
  EXPECT_EQ((*w)(3, 0), 0.0f);
  o.RemoveWorldTransform();
  EXPECT_EQ(o.GetWorldTransform(), nullptr);
}

TEST(Object, CloneGetsPooledValuesOfItsOwn) {
  OBJECT src;
  src.Transform.Translate(1, 2, 3);
  src.NameHash = 77;
  src.ObjTrans = VECTOR3(4, 5, 6);
  src.ZSortBias = 2.5f;
  src.SetColorScale(0.5f, 0.5f, 0.5f, 1);
  src.SetTextureMatrixXOffset(0.5f);
  (*src.AddWorldTransform())(3, 2) = 42;
  src += new OBJECT;
  src += new NODE;

  OBJECT* copy = static_cast<OBJECT*>(src.Clone(0));
  EXPECT_TRUE(copy->_IsA(&OBJECT::m_RTTI));
  EXPECT_TRUE(copy->NodeFlags & JUX::NODEFLAG_CLONE);
  EXPECT_EQ(copy->NameHash, 77u);
  ExpectNear(copy->Transform.GetTranslation(), VECTOR3(1, 2, 3));
  ExpectNear(copy->ObjTrans, VECTOR3(4, 5, 6));
  EXPECT_EQ(copy->ZSortBias, 2.5f);
  ASSERT_NE(copy->WorldTransform, nullptr);
  // The pointers must differ while the values match. A shared entry would be given back twice,
  // once by each node.
  EXPECT_NE(copy->WorldTransform, src.WorldTransform);
  EXPECT_EQ((*copy->WorldTransform)(3, 2), 42.0f);
  EXPECT_NE(copy->ColorScaleP, src.ColorScaleP);
  EXPECT_TRUE(copy->GetColorScale() == src.GetColorScale());
  EXPECT_NE(copy->TextureMatrixP, src.TextureMatrixP);
  EXPECT_EQ(copy->GetTextureMatrixXOffset(), 0.5f);
  // The source has no inverse matrix, so the clone gets none either.
  EXPECT_EQ(copy->InvTransform, nullptr);
  ASSERT_EQ(copy->GetNumChildren(), 2);
  EXPECT_TRUE(copy->GetChild(0)->_IsA(&OBJECT::m_RTTI));
  EXPECT_TRUE(copy->GetChild(1)->_IsA(&NODE::m_RTTI));

  // Destroying the clone gives its own entries back and leaves the source's.
  const u32 used = JUX::gMatrixMgr.CountUsed();
  delete copy;
  // The clone held two matrices, its world and its texture matrix. Its colour scale belongs to the
  // vector pool and is not counted here.
  EXPECT_EQ(JUX::gMatrixMgr.CountUsed(), used - 2);
  EXPECT_EQ((*src.WorldTransform)(3, 2), 42.0f);
}

TEST_F(ObjectWalk, RenderPushesTheTransformAndFeedsTheGeometry) {
  OBJECT parent, child;
  parent.Transform.Translate(10, 0, 0);
  child.Transform.RotateZ(1.5707964f);
  child.ObjTrans = VECTOR3(0, 1, 0);
  child.AddWorldTransform();
  Probe* probe = new Probe;
  child += probe;
  parent += &child;
  parent.Render(3);
  // The child is a local that is destroyed before the parent. Without this detach the parent would
  // be left holding a pointer to a dead node.
  parent -= &child;
  EXPECT_EQ(probe->renders, 1);
  EXPECT_EQ(probe->flags, 3u);
  // The child's rotation applies first, then the parent's translation.
  ExpectNear(probe->top * VECTOR3(0, 1, 0), VECTOR3(11, 0, 0));
  // The node's own world matrix leaves ObjTrans out and stays at 10. The geometry's matrix
  // includes it: (0,1,0) turns to (1,0,0), and adding 10 gives 11.
  ExpectNear(child.WorldTransform->GetTranslation(), VECTOR3(10, 0, 0));
  // The geometry's matrix has its origin moved by ObjTrans through the node's matrix.
  ExpectNear(probe->world.GetTranslation(), VECTOR3(11, 0, 0));
  // ObjTrans moves only the origin; directions still turn by the node's rotation alone.
  ExpectNear(probe->world.MulNoTrans(VECTOR3(0, 1, 0)), VECTOR3(1, 0, 0));
}

TEST_F(ObjectWalk, HiddenChildrenAreSkippedByPoseAndRender) {
  OBJECT root;
  Probe* shown = new Probe;
  Probe* hidden = new Probe;
  // Clearing the render state stops both walks at this child, so it is not posed either.
  hidden->SetRender(0);
  EXPECT_FALSE(hidden->GetRender());
  root += shown;
  root += hidden;
  root.Render(0);
  root.Pose();
  EXPECT_EQ(shown->renders, 1);
  EXPECT_EQ(shown->poses, 1);
  EXPECT_EQ(hidden->renders, 0);
  EXPECT_EQ(hidden->poses, 0);
}

TEST_F(ObjectWalk, PoseFillsTheWorldMatrixWithoutDrawing) {
  OBJECT parent;
  OBJECT* child = new OBJECT;
  parent.Transform.Translate(0, 0, 5);
  child->Transform.Translate(1, 0, 0);
  // Gives the walk a place to store the result; the pointer is null without this call.
  child->AddWorldTransform();
  parent += child;
  parent.Pose();
  // The parent's (0,0,5) and the child's (1,0,0) add up, so Pose composes the transforms as Render
  // does.
  ExpectNear(child->WorldTransform->GetTranslation(), VECTOR3(1, 0, 5));
}

TEST_F(ObjectWalk, ColourTextureBiasAndFlagsReachTheSubtree) {
  OBJECT outer;
  OBJECT* inner = new OBJECT;
  outer.SetColorScale(0.5f, 1, 1, 0.5f);
  inner->SetColorScale(1, 0.5f, 1, 0.5f);
  inner->SetTextureMatrixXOffset(0.25f);
  outer.ZSortBias = 3;
  inner->ZSortBias = 4;
  // Both flags sit on the inner node and act on what lies below it: one sets the global winding
  // flag, the other adds a bit to the render flags passed down.
  inner->SetNodeFlags(JUX::NODEFLAG_CLOCKWISE | JUX::NODEFLAG_SHADOWPASS);
  Probe* probe = new Probe;
  *inner += probe;
  outer += inner;
  outer.Render(1);
  // The scales multiply down the tree, giving alpha 0.5 * 0.5 = 0.25, while the sort biases add
  // up, 3 + 4 = 7.
  EXPECT_TRUE(probe->colour == VECTOR4(0.5f, 0.5f, 1, 0.25f));
  EXPECT_EQ(probe->texture(3, 0), 0.25f);
  EXPECT_EQ(probe->bias, 7.0f);
  EXPECT_EQ(probe->clockwise, 1u);
  EXPECT_EQ(probe->flags, 1u | JUX::kRenderFlagShadowCaster);
  // The winding flag must be back at 0 after the walk, or later geometry would be drawn with the
  // wrong winding.
  EXPECT_EQ(JUX::gRenderFlags.Clockwise, 0u);
}

struct BillboardCase {
  // Becomes part of the test name, so it must be unique and may hold only letters and digits.
  const char* name;
  bool rotatedParent;
  VECTOR3 camera;
  VECTOR3 nodePos;
};

// Takes the parameter interface instead of TestWithParam, because ObjectWalk already brings in the
// test base class.
class Billboard : public ObjectWalk, public ::testing::WithParamInterface<BillboardCase> {};

TEST_P(Billboard, TurnsPlusYFromTheCameraTowardsTheNode) {
  const BillboardCase& c = GetParam();
  camera_.Position = c.camera;
  OBJECT parent;
  parent.Transform.Translate(2, 3, 0);
  // Turns the parent's translation as well, since the rotation is applied after it.
  if (c.rotatedParent) parent.Transform.RotateZ(0.7f);
  OBJECT* board = new OBJECT;
  board->SetNodeFlags(JUX::NODEFLAG_BILLBOARD);
  board->Transform.RotateX(1.0f);  // its own rotation and scale are ignored
  board->Transform.Scale(3.0f);
  // Set last, because the rotation and scale before it would have changed a translation already in
  // the matrix.
  board->Transform.SetTranslation(c.nodePos);
  Probe* probe = new Probe;
  *board += probe;
  parent += board;
  parent.Render(0);

  const VECTOR3 worldPos = parent.Transform * c.nodePos;
  // In the Plain case the node lies at (2,3,0) + (1,0,0) = (3,3,0), and the camera at (0,-10,0),
  // so the direction is (3,13,0) before normalising.
  VECTOR3 expected = worldPos - c.camera;
  expected.Normalize();
  VECTOR3 axisY = probe->top.MulNoTrans(VECTOR3(0, 1, 0));
  // The expected vector has unit length, so this also shows that the board's scale of 3 was
  // dropped.
  ExpectNear(axisY, expected, 1e-4f);
  ExpectNear(probe->top.GetTranslation(), worldPos, 1e-4f);

  // For collisions the +Y axis faces the camera instead.
  parent.Collide();
  EXPECT_EQ(probe->collides, 1);
  EXPECT_EQ(probe->collideNode, board);
  ExpectNear(probe->world.MulNoTrans(VECTOR3(0, 1, 0)), -expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Billboard,
                         ::testing::Values(BillboardCase{"Plain", false, {0, -10, 0}, {1, 0, 0}},
                                           BillboardCase{"Above", false, {5, 5, 20}, {0, 0, 1}},
                                           BillboardCase{"Rotated", true, {0, -10, 4}, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectWalk, SkeletonBonesCaptureTheBindPoseOnce) {
  OBJECT skeleton;
  OBJECT* bone = new OBJECT;
  bone->SetNodeFlags(JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE);
  bone->Transform.Translate(0, 2, 0);
  skeleton += bone;

  // An index of 0 or more tells the walk that it is inside a skin and where to store the next bone
  // matrix.
  JUX::gBlendMatrixIdx = 0;
  skeleton.Render(0);
  EXPECT_TRUE(bone->NodeFlags & JUX::NODEFLAG_BINDCAPTURED);
  ASSERT_NE(bone->InvTransform, nullptr);
  // The stored matrix is the inverse of the bone's placement at (0,2,0), hence the -2.
  ExpectNear(bone->InvTransform->GetTranslation(), VECTOR3(0, -2, 0));
  EXPECT_EQ(JUX::gBlendMatrixIdx, 1);
  // In the bind pose the skinning matrix is the identity.
  ExpectNear(JUX::gBlendMatrix[0] * VECTOR3(1, 1, 1), VECTOR3(1, 1, 1));

  // Once posed away from the bind pose, the skinning matrix carries the change.
  bone->Transform.Translate(0, 0, 3);
  // The previous walk advanced the index, so it is reset to make the bone write to entry 0 again.
  JUX::gBlendMatrixIdx = 0;
  skeleton.Render(0);
  EXPECT_EQ(JUX::gBlendMatrixIdx, 1);
  // The inverse takes the point down by 2, and the bone now moves it by (0,2,3). What remains is 3
  // along Z.
  ExpectNear(JUX::gBlendMatrix[0] * VECTOR3(1, 1, 1), VECTOR3(1, 1, 4));
  ExpectNear(bone->InvTransform->GetTranslation(), VECTOR3(0, -2, 0));  // captured once

  // Outside a skin nothing is stored.
  JUX::gBlendMatrixIdx = -1;
  skeleton.Render(0);
  EXPECT_EQ(JUX::gBlendMatrixIdx, -1);
  // Past the last entry nothing is stored either.
  JUX::gBlendMatrixIdx = JUX::kMaxBlendMatrices;
  skeleton.Render(0);
  // An index equal to the size is already outside the array, so the bone must neither write nor
  // advance it.
  EXPECT_EQ(JUX::gBlendMatrixIdx, JUX::kMaxBlendMatrices);
  // Puts back the value that means no skin, since the index is global and outlives this test.
  JUX::gBlendMatrixIdx = -1;
}

TEST_F(ObjectWalk, CollideSkipsFlaggedChildrenAndNamesTheNode) {
  OBJECT root;
  OBJECT* holder = new OBJECT;
  holder->Transform.Translate(0, 0, 7);
  holder->ObjTrans = VECTOR3(1, 0, 0);
  Probe* probe = new Probe;
  Probe* skipped = new Probe;
  skipped->SetNodeFlags(JUX::NODEFLAG_NOCOLLIDE);
  *holder += probe;
  *holder += skipped;
  root += holder;
  root.Collide();
  EXPECT_EQ(probe->collides, 1);
  EXPECT_EQ(skipped->collides, 0);
  // The node reported is the transform node directly above the geometry, not the root where the
  // walk began.
  EXPECT_EQ(probe->collideNode, holder);
  // The 7 comes from the holder's transform and the 1 from its ObjTrans, as in the drawing walk.
  ExpectNear(probe->world.GetTranslation(), VECTOR3(1, 0, 7));
}

TEST(StartUp, PoolsFillToTheTunablesAndRenderFlagsKeepTheirOrder) {
  EXPECT_EQ(gMatrixMgr_InitialSets, 8);
  EXPECT_EQ(gVector4Mgr_InitialSets, 8);
  // The tunables are global, so the old values are kept here and put back after the check.
  const u16 savedM = gMatrixMgr_InitialSets, savedV = gVector4Mgr_InitialSets;
  const u32 m = JUX::gMatrixMgr.NumSets, v = JUX::gVector4Mgr.NumSets;
  // The tunable is a total, not an amount to add. With m sets present, m + 3 makes the call add
  // three.
  gMatrixMgr_InitialSets = static_cast<u16>(m + 3);
  gVector4Mgr_InitialSets = static_cast<u16>(v + 2);
  JUX::PreAllocatePools();
  EXPECT_EQ(JUX::gMatrixMgr.NumSets, m + 3);
  EXPECT_EQ(JUX::gVector4Mgr.NumSets, v + 2);
  JUX::PreAllocatePools();  // already there: nothing more
  EXPECT_EQ(JUX::gMatrixMgr.NumSets, m + 3);
  gMatrixMgr_InitialSets = savedM;
  gVector4Mgr_InitialSets = savedV;

  JUX::InitRenderStacks();
  // Setting up the stacks also leaves the skin index at -1, so bones store nothing until a skin
  // begins.
  EXPECT_EQ(JUX::gBlendMatrixIdx, -1);
  EXPECT_EQ(JUX::gTransformStack->Max, 32);
  EXPECT_EQ(JUX::gColorStack->Max, 32);

  JUX::RENDERFLAGS f = {};
  f.Ortho = 1;
  u32 word;
  // The copy below is valid only if the flags fill exactly one 32-bit word.
  static_assert(sizeof f == sizeof word);
  std::memcpy(&word, &f, sizeof word);
  // Ortho takes the most significant bit, so setting it alone gives 0x80000000. Code that reads
  // the flags as one word depends on this placement.
  EXPECT_EQ(word, 0x80000000u);
}
