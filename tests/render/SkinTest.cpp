// CPU skinning of meshes between bones, and the skin node's walk.
#include <cmath>
#include <cstring>

#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "tests/render/RenderFixture.h"

namespace {

float BE(const float* p) {
  u8 b[4];
  std::memcpy(b, p, 4);
  u32 u = static_cast<u32>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

JUX::VECTOR3 Out(const JUX::MESH& m, float* const* buffers, int v) {
  const float* p = buffers[m.Which] + v * 3;
  return JUX::VECTOR3(BE(p), BE(p + 1), BE(p + 2));
}

class SkinTest : public rtest::RenderTest {
 protected:
  // A skinned mesh loaded from a model file of one mesh record.
  JUX::MESH* Load(const mdl::MeshDef& def) {
    mdl::MaterialListDef l;
    l.name = "SkinList";
    l.materials.push_back({"M", {mdl::LayerDef{}}});
    PutFile("skin.lst", mdl::WriteMaterialList(l));
    list_.reset(new JUX::MATERIALLIST(const_cast<char*>("skin.lst")));
    PutFile("skin.mdl", mdl::WriteModel("SkinList", mdl::Mesh(def)));
    return JUX::DynamicCast<JUX::MESH>(JUX::LoadModel(const_cast<char*>("skin.mdl"), 0));
  }
  void TearDown() override {
    list_.reset();
    RenderTest::TearDown();
  }
  std::unique_ptr<JUX::MATERIALLIST> list_;
};

mdl::MeshDef Vertices(int weights, std::vector<std::vector<float>> w, std::vector<std::vector<uint8_t>> b) {
  mdl::MeshDef m;
  m.material = 0;
  m.skinned = true;
  m.numWeights = weights;
  m.weights = std::move(w);
  m.bones = std::move(b);
  for (size_t i = 0; i < m.bones.size(); ++i) {
    m.positions.push_back({1, 0, 0});
    m.normals.push_back({0, 0, 2});  // not unit length: shows whether it was normalised
  }
  m.triangles = {0, 0, 0};
  return m;
}

void SetBones() {
  // Bone 0 moves by +10 in x, bone 1 by +20 in y, bone 2 by +40 in z.
  for (int i = 0; i < JUX::kMaxBones; ++i) JUX::gBlendMatrix[i].SetIdentity();
  JUX::gBlendMatrix[0].SetTranslation(10, 0, 0);
  JUX::gBlendMatrix[1].SetTranslation(0, 20, 0);
  JUX::gBlendMatrix[2].SetTranslation(0, 0, 40);
}

TEST_F(SkinTest, VerticesBlendBetweenBonesByTheirWeights) {
  JUX::MESH* m = Load(Vertices(2, {{0.25f, 0.75f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {0.5f, 0.25f}},
                               {{0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {0, 1, 2}}));
  ASSERT_NE(m, nullptr);
  SetBones();
  m->ReSkin();
  struct {
    JUX::VECTOR3 pos;
  } want[] = {
      {{1 + 2.5f, 15, 0}},   // 0.25 bone 0, 0.75 bone 1, the remainder 0 stops there
      {{1 + 5, 10, 0}},      // 0.5 and 0.5: the third bone is not touched
      {{1, 20, 0}},          // first weight exactly 1: bone 1 alone
      {{1 + 5, 5, 10}},      // 0.5, 0.25 and the remaining 0.25 on bone 2
  };
  for (int v = 0; v < 4; ++v) {
    JUX::VECTOR3 p = Out(*m, m->SkinnedPosition, v);
    EXPECT_NEAR(p.x, want[v].pos.x, 1e-5) << v;
    EXPECT_NEAR(p.y, want[v].pos.y, 1e-5) << v;
    EXPECT_NEAR(p.z, want[v].pos.z, 1e-5) << v;
  }
  // Blended normals are normalised; a first weight of 1 keeps the rest length.
  EXPECT_NEAR(Out(*m, m->SkinnedNormal, 0).z, 1.0f, 1e-5);
  EXPECT_NEAR(Out(*m, m->SkinnedNormal, 2).z, 2.0f, 1e-5);
  m->Delete();
}

TEST_F(SkinTest, OneWeightPutsTheRemainderOnTheSecondBone) {
  JUX::MESH* m = Load(Vertices(1, {{0.25f}}, {{0, 1}}));
  ASSERT_NE(m, nullptr);
  SetBones();
  m->ReSkin();
  JUX::VECTOR3 p = Out(*m, m->SkinnedPosition, 0);
  EXPECT_NEAR(p.x, 1 + 2.5f, 1e-5);
  EXPECT_NEAR(p.y, 15.0f, 1e-5);
  m->Delete();
}

TEST_F(SkinTest, RendersAlternateTheBuffersAndClonesDeformOnTheirOwn) {
  JUX::MESH* m = Load(Vertices(0, {}, {{0}}));
  ASSERT_NE(m, nullptr);
  SetBones();
  const u32 first = m->Which;
  m->ReSkin();
  EXPECT_NE(m->Which, first);
  EXPECT_NEAR(Out(*m, m->SkinnedPosition, 0).x, 11.0f, 1e-5);
  JUX::gBlendMatrix[0].SetTranslation(100, 0, 0);
  m->ReSkin();
  EXPECT_EQ(m->Which, first);
  EXPECT_NEAR(Out(*m, m->SkinnedPosition, 0).x, 101.0f, 1e-5);

  JUX::MESH* c = JUX::DynamicCast<JUX::MESH>(m->Clone(0));
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->SkinnedPosition[0], m->SkinnedPosition[0]);
  EXPECT_EQ(c->Position, m->Position);
  JUX::gBlendMatrix[0].SetTranslation(-5, 0, 0);
  c->ReSkin();
  EXPECT_NEAR(Out(*c, c->SkinnedPosition, 0).x, -4.0f, 1e-5);
  EXPECT_NEAR(Out(*m, m->SkinnedPosition, 0).x, 101.0f, 1e-5);
  c->Delete();  // frees only its own buffers
  m->ReSkin();
  EXPECT_NEAR(Out(*m, m->SkinnedPosition, 0).x, -4.0f, 1e-5);
  m->Delete();
}

TEST_F(SkinTest, SkinnedMeshesDrawnStraightFromTheWalkAreSkinnedFirst) {
  rtest::StartGraphics(GX_DEBUG_RECORDING);
  JUX::MESH* m = Load(Vertices(0, {}, {{0}}));
  ASSERT_NE(m, nullptr);
  JUX::SKIN skin;
  JUX::OBJECT* bone = new JUX::OBJECT;
  bone->SetNodeFlags(JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE);
  skin += bone;
  skin += m;
  JUX::gRenderPass = 2;  // as in an orthographic viewport
  skin.Render(0);
  EXPECT_NEAR(Out(*m, m->SkinnedPosition, 0).x, 1.0f, 1e-5);  // the bind pose, not zeros
  skin.DetachAll();
}

TEST_F(SkinTest, ASkinFillsBoneMatricesInRenderOrderAndClosesAfterwards) {
  JUX::SKIN skin;
  JUX::OBJECT* bone0 = new JUX::OBJECT;
  JUX::OBJECT* bone1 = new JUX::OBJECT;
  bone0->SetNodeFlags(JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE);
  bone1->SetNodeFlags(JUX::NODEFLAG_BONE | JUX::NODEFLAG_SKINBONE);
  bone1->Transform.SetTranslation(0, 3, 0);
  *bone0 += bone1;
  skin += bone0;
  JUX::gRenderPass = 2;
  skin.Render(0);
  EXPECT_EQ(JUX::gBlendMatrixIdx, -1);
  EXPECT_EQ(JUX::gDrawingSkinnedMeshes, 0);
  // At the bind pose every skinning matrix is the identity.
  EXPECT_NEAR(JUX::gBlendMatrix[1](3, 1), 0.0f, 1e-5);
  bone1->Transform.SetTranslation(0, 5, 0);
  skin.Render(0);
  EXPECT_NEAR(JUX::gBlendMatrix[1](3, 1), 2.0f, 1e-5);  // bone 1 moved 2 from its bind pose
  EXPECT_NEAR(JUX::gBlendMatrix[0](3, 1), 0.0f, 1e-5);
  JUX::SKIN empty;
  empty.Render(0);
  EXPECT_EQ(JUX::gBlendMatrixIdx, -1);
}

}  // namespace
