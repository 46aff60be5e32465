// Level-of-detail, bounding-box, line-strip and matrix nodes: which children
// each walk reaches, with what render flags and stack tops.
#include <gtest/gtest.h>

#include <vector>

#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/LineStrip.h"
#include "Vorl3d/Vorl3d/Lod.h"
#include "Vorl3d/Vorl3d/MatrixNodes.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "tests/render/RenderFixture.h"

namespace {

using JUX::MATRIX;
using JUX::NODE;
using JUX::VECTOR3;
using JUX::VECTOR4;

// Records what reaches it.
class Probe : public NODE {
 public:
  // Neither override calls the base class, so a probe counts its own visits and passes nothing on
  // to children.
  void Move(float) override { ++moves; }
  void Render(unsigned int rflags) override {
    ++renders;
    flags = rflags;
    // The stack tops are copied, since the nodes above pop their entries once this draw returns.
    colour = *JUX::gColorStack->Top();
    texture = *JUX::gTextureStack->Top();
  }
  int moves = 0, renders = 0;
  unsigned int flags = 0;
  VECTOR4 colour;
  MATRIX texture;
};

class SceneNodesTest : public ::testing::Test {
 protected:
  // The walks read these globals, so each test starts from a perspective view with identity
  // matrices and is not affected by what an earlier one left behind.
  void SetUp() override {
    rtest::StartPlatform();
    JUX::gRenderFlags.Ortho = 0;
    JUX::gWorldTransform = MATRIX::Identity();
    JUX::gClipMatrix = MATRIX::Identity();
  }
  void TearDown() override {
    for (NODE* n : roots_) n->Delete();
  }
  // Registers a node for TearDown to delete. Nodes hung under a kept one are left to their parent
  // and not registered, except for a box that is kept first and given a parent later.
  template <class T>
  T* Keep(T* n) {
    roots_.push_back(n);
    return n;
  }
  std::vector<NODE*> roots_;
};

TEST_F(SceneNodesTest, LevelOfDetailDrawsOneChildAndMovesAll) {
  auto* lod = Keep(new JUX::LOD);
  Probe* level[3];
  for (auto*& p : level) {
    p = new Probe;
    *lod += p;
  }
  level[1]->SetRender(0);  // the chosen level is drawn even when hidden
  // The caller picks the level from the viewing distance.
  for (float distance : {5.0f, 50.0f, 500.0f}) {
    // The distances 5, 50 and 500 choose levels 0, 1 and 2 in turn, so after three passes each
    // child has been drawn once but moved three times.
    lod->SetLod(distance < 10 ? 0 : distance < 100 ? 1 : 2);
    lod->Move(0.1f);
    lod->Render(1);
  }
  for (Probe* p : level) {
    EXPECT_EQ(p->moves, 3);
    EXPECT_EQ(p->renders, 1);
  }
  EXPECT_EQ(level[1]->flags, 1u);

  lod->SetLod(7);  // no such child: nothing is drawn
  lod->Render(1);
  for (Probe* p : level) EXPECT_EQ(p->renders, 1);

  // A level other than 0 is chosen before cloning, so that a clone which merely started at 0 would
  // be noticed.
  lod->SetLod(1);
  auto* copy = Keep(JUX::CheckedCast<JUX::LOD>(lod->Clone(0)));
  EXPECT_EQ(copy->Which, 1);
  EXPECT_EQ(copy->GetNumChildren(), 3);
  EXPECT_TRUE(copy->GetNodeFlags() & JUX::NODEFLAG_CLONE);
}

// One box and what its child should see. childFlags is compared only when a draw is expected,
// because a culled child never receives any flags.
struct BoxCase {
  const char* name;
  VECTOR3 min, max;
  unsigned int rflags;
  bool ortho;
  u32 nodeFlags;
  int renders;
  unsigned int childFlags;
};

// With identity matrices the side planes lie at x = -1 and x = 1, so a box from -3 to -2 is wholly
// outside and one from -2 to 0 crosses the left plane. The low bits passed down name just the
// crossed planes: 0x13f comes in and 0x101 goes on, since only the left plane (1) is still
// undecided for the children. Where no test is made, the flags pass through unchanged.
TEST_F(SceneNodesTest, BoundingBoxesCullAndPassTheCrossedPlanes) {
  const BoxCase cases[] = {
      {"inside", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0x100, false, 0, 1, 0x100},
      {"wholly left", {-3, -0.5f, -0.5f}, {-2, 0.5f, 0.5f}, 0x100, false, 0, 0, 0},
      {"straddling the left plane", {-2, -0.5f, -0.5f}, {0, 0.5f, 0.5f}, 0x13f, false, 0, 1, 0x101},
      {"crossing left, top and far", {-2, 0, 0}, {0, 2, 2}, 0x100, false, 0, 1, 0x100 | 1 | 8 | 32},
      {"wholly above", {-1, 2, -1}, {1, 3, 1}, 0x100, false, 0, 0, 0},
      {"left, under an orthographic view", {-3, -0.5f, -0.5f}, {-2, 0.5f, 0.5f}, 0x100, true, 0, 1, 0x100},
      {"left, with its test off", {-3, -0.5f, -0.5f}, {-2, 0.5f, 0.5f}, 0x100, false, JUX::BBOXFLAG_NOCULL, 1, 0x100},
      {"left, with render flags 0", {-3, -0.5f, -0.5f}, {-2, 0.5f, 0.5f}, 0, false, 0, 1, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = Keep(new JUX::BBOX);
    // Two opposite corners are enough to span the box.
    box->AddPoint(c.min);
    box->AddPoint(c.max);
    box->NodeFlags |= c.nodeFlags;
    auto* probe = new Probe;
    *box += probe;
    JUX::gRenderFlags.Ortho = c.ortho;
    box->Render(c.rflags);
    EXPECT_EQ(probe->renders, c.renders);
    if (c.renders) {
      EXPECT_EQ(probe->flags, c.childFlags);
    }
  }
  JUX::gRenderFlags.Ortho = 0;
}

TEST_F(SceneNodesTest, BoundingBoxesCullInTheirWorldFrame) {
  auto* box = Keep(new JUX::BBOX);
  box->AddPoint(VECTOR3(-0.5f, -0.5f, -0.5f));
  box->AddPoint(VECTOR3(0.5f, 0.5f, 0.5f));
  auto* probe = new Probe;
  *box += probe;
  // The box now runs from 4.5 to 5.5 in x, past the right plane at 1.
  JUX::gWorldTransform.SetTranslation(5, 0, 0);
  box->Render(0x100);
  EXPECT_EQ(probe->renders, 0) << "moved off to the right";
  // The world must go back to the origin first; otherwise its +5 and the clip matrix's -5 would
  // cancel and the box would be visible.
  JUX::gWorldTransform.SetTranslation(0, 0, 0);
  JUX::gClipMatrix.SetTranslation(-5, 0, 0);
  box->Render(0x100);
  EXPECT_EQ(probe->renders, 0) << "the clip matrix moves it off to the left";
  JUX::gClipMatrix = MATRIX::Identity();
  box->Render(0x100);
  EXPECT_EQ(probe->renders, 1);

  // A box answers with itself. A plain node searches its children in order, passing over the empty
  // node and never reaching the second box.
  EXPECT_EQ(box->GetBoundingBox(), box);
  auto* holder = Keep(new NODE);
  auto* other = new JUX::BBOX;
  *holder += new NODE;
  *holder += box;
  *holder += other;
  EXPECT_EQ(holder->GetBoundingBox(), box) << "the search stops at the first box";
  auto* copy = Keep(JUX::CheckedCast<JUX::BBOX>(box->Clone(0)));
  EXPECT_EQ(copy->Min, box->Min);
  EXPECT_EQ(copy->Max, box->Max);
}

TEST_F(SceneNodesTest, MatrixNodesChangeTheirSubtreeOnly) {
  auto* tex = Keep(new JUX::TEXTUREMATRIX);
  tex->Matrix.SetTranslation(0.25f, 0.5f, 0);
  auto* col = new JUX::COLORMATRIX;
  // The diagonal scales the colour channel by channel: white becomes (0.5, 0.25, 1, 1), the
  // entries not set here staying 1.
  col->Matrix(0, 0) = 0.5f;
  col->Matrix(1, 1) = 0.25f;
  col->Matrix(0, 1) = 9.0f;  // off the diagonal: not used
  auto* probe = new Probe;
  *col += probe;
  *tex += col;
  // Depths are compared before and after because each node must pop what it pushed; a leftover
  // entry would tint or shift whatever is drawn next.
  const int texDepth = JUX::gTextureStack->GetCount();
  const int colDepth = JUX::gColorStack->GetCount();
  tex->Render(0);
  EXPECT_EQ(probe->texture(3, 0), 0.25f);
  EXPECT_EQ(probe->texture(3, 1), 0.5f);
  EXPECT_EQ(probe->colour, VECTOR4(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(JUX::gTextureStack->GetCount(), texDepth);
  EXPECT_EQ(JUX::gColorStack->GetCount(), colDepth);
}

TEST_F(SceneNodesTest, LineStripsDrawTheirPointsAndNothingWhenEmpty) {
  rtest::StartGraphics(GX_DEBUG_RECORDING);
  JUX::VIEWPORT v(-320, 320, -240, 240, 1, 1000, 1.0f, JUX::VIEWPORT_ORTHO, 1.0f);
  // The strips are rendered directly and not through the display, so the test supplies the current
  // viewport itself.
  JUX::gCurrentRenderingViewport = &v;
  VECTOR4 red(1, 0, 0, 1);
  auto* line = Keep(new JUX::LINESTRIP(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), red));
  // End points given with three components are stored with w = 1.
  EXPECT_EQ(line->Point[1].w, 1.0f);
  // This form only sets the number of points; the caller fills in positions and colours.
  auto* strip = Keep(new JUX::LINESTRIP(5));
  for (int i = 0; i < 5; ++i) {
    strip->Point[i] = VECTOR4(static_cast<float>(i), 0, 0, 1);
    strip->Color[i] = VECTOR4(0, 1, 0, 1);
  }
  auto* child = new Probe;
  *strip += child;
  auto* empty = Keep(new JUX::LINESTRIP(0));
  // Clearing the record here lets the draws below be indexed from 0. Three strips give two
  // entries, because the empty one must not issue a draw at all.
  GXDebugClearDraws();
  line->Render(0);
  strip->Render(0);
  empty->Render(0);
  const auto& draws = GXDebugDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].vertexCount, 2u);
  EXPECT_EQ(draws[0].lines, 1u);
  EXPECT_EQ(draws[1].vertexCount, 5u);
  // Each point is joined to the next, so n points give n - 1 segments.
  EXPECT_EQ(draws[1].lines, 4u);
  EXPECT_EQ(child->renders, 0) << "a line strip draws no children";
  // v is local to this test, so the global must not go on pointing at it.
  JUX::gCurrentRenderingViewport = nullptr;
}

// Children are drawn in the order they were added; a node added to a parent
// that already holds it is left as it is (a second link would loop the list
// and the walk would never end), while a shared model root goes in wrapped,
// once for each time it is added.
TEST_F(SceneNodesTest, ChildrenKeepTheirOrderAndANodeAlreadyThereIsNotAddedAgain) {
  NODE* parent = Keep(new NODE);
  Probe* kid[4];
  for (Probe*& k : kid) {
    k = new Probe;
    *parent += k;
  }
  *parent += kid[2];  // already there
  *parent += kid[0];
  EXPECT_EQ(parent->GetNumChildren(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(parent->GetChild(i), kid[i]) << i;
  // The refused add must not take a reference either, or the node would outlive its parent.
  EXPECT_EQ(kid[2]->RefCount, 1);
  parent->Render(0);
  for (Probe* k : kid) EXPECT_EQ(k->renders, 1);

  NODE* model = new Probe;
  model->NodeFlags |= JUX::NODEFLAG_MODELROOT;
  *parent += model;
  *parent += model;
  ASSERT_EQ(parent->GetNumChildren(), 6);
  // What the parent holds is a wrapper with the model as its child. Each add makes a new wrapper,
  // so the model has two references and is drawn twice in one walk, while the list of siblings
  // stays free of loops.
  EXPECT_EQ(parent->GetChild(5)->Child(), model);
  EXPECT_NE(parent->GetChild(4), parent->GetChild(5));
  EXPECT_EQ(model->RefCount, 2);
  parent->Render(0);
  EXPECT_EQ(static_cast<Probe*>(model)->renders, 2);

  // An instance node takes the model root itself, and only once.
  NODE* instance = Keep(new NODE);
  instance->NodeFlags |= JUX::NODEFLAG_INSTANCE;
  *instance += model;
  *instance += model;
  // Here the model is linked without a wrapper, so the second add is ignored as it is for an
  // ordinary child.
  EXPECT_EQ(instance->GetNumChildren(), 1);
  EXPECT_EQ(model->Sibling(), nullptr);
  // Two references come from the wrappers and one from the instance node. Removing the model from
  // the instance gives back only that last one.
  EXPECT_EQ(model->RefCount, 3);
  *instance -= model;
  EXPECT_EQ(model->RefCount, 2);
}

}  // namespace
