// The draw queues, the light set, the display's slots and fade, the
// transforms loaded for a mesh and the texture maps' memory, without looking
// at pixels.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Sdk/gx_internal.h"
#include "Sdk/gx_rendermode.h"
#include "Vorl3d/GCNVorl3D/THPSimple.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tests/render/RenderFixture.h"

namespace {

using JUX::VECTOR4;

class DisplayTest : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    rtest::StartGraphics(GX_DEBUG_RECORDING);
    JUX::ResetDrawQueues();
  }
};

TEST_F(DisplayTest, TranslucentMeshesSortFarToNearWithTiesInCollectOrder) {
  JUX::MESH meshes[4];
  const float keys[] = {5, 9, 1, 9};
  for (int i = 0; i < 4; ++i) {
    JUX::COLLECTMESH* e = JUX::TakeTranslucentEntry();
    ASSERT_NE(e, nullptr);
    e->Matrix.SetIdentity();
    e->Matrix.SetTranslation(0, 0, keys[i] - 1.0f);
    e->Z = 1.0f;  // the sort bias adds in
    e->Mesh = &meshes[i];
  }
  JUX::CAMERA camera;
  camera.ViewMatrix.SetIdentity();
  std::vector<int> order;
  for (JUX::TRANSLUCENTZ* z = JUX::SortTranslucentMeshes(&camera); z; z = z->Next)
    order.push_back(static_cast<int>(z->T->Mesh - meshes));
  EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(DisplayTest, AKeyThatIsNotANumberIsLeftOut) {
  JUX::MESH meshes[3];
  const float keys[] = {2, NAN, 1};
  for (int i = 0; i < 3; ++i) {
    JUX::COLLECTMESH* e = JUX::TakeTranslucentEntry();
    e->Matrix.SetIdentity();
    e->Z = keys[i];
    e->Mesh = &meshes[i];
  }
  std::vector<int> order;
  for (JUX::TRANSLUCENTZ* z = JUX::SortTranslucentMeshes(nullptr); z; z = z->Next)
    order.push_back(static_cast<int>(z->T->Mesh - meshes));
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
}

TEST_F(DisplayTest, AFirstKeyThatIsNotANumberIsDrawnAlone) {
  JUX::MESH meshes[3];
  const float keys[] = {NAN, 2, 1};
  for (int i = 0; i < 3; ++i) {
    JUX::COLLECTMESH* e = JUX::TakeTranslucentEntry();
    e->Matrix.SetIdentity();
    e->Z = keys[i];
    e->Mesh = &meshes[i];
  }
  std::vector<int> order;
  for (JUX::TRANSLUCENTZ* z = JUX::SortTranslucentMeshes(nullptr); z; z = z->Next)
    order.push_back(static_cast<int>(z->T->Mesh - meshes));
  EXPECT_EQ(order, (std::vector<int>{0}));
}

TEST_F(DisplayTest, ManyTranslucentKeysSortAsAStableSortAndLinkBothWays) {
  // Few distinct keys (many ties), in collect orders already sorted, reversed and mixed.
  for (int pattern = 0; pattern < 3; ++pattern) {
    JUX::ResetDrawQueues();
    static JUX::MESH meshes[300];
    std::vector<float> keys;
    for (int i = 0; i < 300; ++i) {
      const float k = static_cast<float>((i * 37) % 23) - 11.0f;
      keys.push_back(pattern == 0 ? -static_cast<float>(i / 7) : pattern == 1 ? static_cast<float>(i / 5) : k);
    }
    for (int i = 0; i < 300; ++i) {
      JUX::COLLECTMESH* e = JUX::TakeTranslucentEntry();
      ASSERT_NE(e, nullptr);
      e->Matrix.SetIdentity();
      e->Z = keys[i] == 0.0f && i % 2 ? -0.0f : keys[i];  // a negative zero ties with zero
      e->Mesh = &meshes[i];
    }
    std::vector<int> want(300);
    for (int i = 0; i < 300; ++i) want[i] = i;
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    std::vector<int> order;
    JUX::TRANSLUCENTZ* last = nullptr;
    for (JUX::TRANSLUCENTZ* z = JUX::SortTranslucentMeshes(nullptr); z; z = z->Next) {
      EXPECT_EQ(z->Prev, last);
      last = z;
      order.push_back(static_cast<int>(z->T->Mesh - meshes));
    }
    EXPECT_EQ(order, want) << "pattern " << pattern;
  }
  JUX::ResetDrawQueues();
}

// Long lists sort a byte of the depth at a time: depths that differ in every
// byte (signs, tiny and huge magnitudes, ties, zeros of both signs, keys that
// are not numbers among them) in the order a stable sort by depth gives, at
// the lengths around where that sort takes over and at the queue's full length.
TEST_F(DisplayTest, LongTranslucentListsOfScatteredDepthsSortAsAStableSort) {
  static JUX::MESH meshes[2048];
  u32 seed = 12345u;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  for (int n : {95, 96, 97, 500, 2048}) {
    JUX::ResetDrawQueues();
    std::vector<float> keys(n);
    for (int i = 0; i < n; ++i) {
      const u32 r = next();
      float k = std::ldexp(static_cast<float>(r >> 8) / 16777216.0f, static_cast<int>(r % 40) - 20);
      if (r & 0x80) k = -k;
      if (i % 17 == 3) k = keys[i / 2];                 // a tie with an earlier entry
      if (i % 29 == 5) k = (r & 0x100) ? 0.0f : -0.0f;  // zeros of both signs tie
      if (i > 0 && i % 31 == 7) k = NAN;                // left out
      keys[i] = k;
    }
    for (int i = 0; i < n; ++i) {
      JUX::COLLECTMESH* e = JUX::TakeTranslucentEntry();
      ASSERT_NE(e, nullptr) << n;
      e->Matrix.SetIdentity();
      e->Z = keys[i];
      e->Mesh = &meshes[i];
    }
    std::vector<int> want;
    for (int i = 0; i < n; ++i)
      if (keys[i] == keys[i]) want.push_back(i);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    std::vector<int> order;
    JUX::TRANSLUCENTZ* last = nullptr;
    for (JUX::TRANSLUCENTZ* z = JUX::SortTranslucentMeshes(nullptr); z; z = z->Next) {
      ASSERT_EQ(z->Prev, last) << n;
      last = z;
      order.push_back(static_cast<int>(z->T->Mesh - meshes));
    }
    EXPECT_EQ(order, want) << n << " entries";
  }
  JUX::ResetDrawQueues();
}

// The normal matrix kept from the last mesh (moved, not turned) has the bits
// of one worked out afresh, and a turn of the mesh or of the view replaces it.
TEST_F(DisplayTest, ANormalMatrixKeptForAMeshMovedWithoutTurningIsTheOneWorkedOutAfresh) {
  struct LOADED {
    float pos[3][4], nrm[3][4];
  };
  auto load = [](const JUX::MATRIX& world) {
    JUX::gWorldTransform = world;
    JUX::VIEWPORT::LoadGPTransforms(true);
    LOADED l;
    std::memcpy(l.pos, gxi::S().posMtx[0], sizeof l.pos);
    std::memcpy(l.nrm, gxi::S().nrmMtx[0], sizeof l.nrm);
    return l;
  };
  auto same = [](const float (*a)[4], const float (*b)[4]) { return std::memcmp(a, b, sizeof(float[3][4])) == 0; };
  const float savedView[3][4] = {{JUX::gViewMtx[0][0], JUX::gViewMtx[0][1], JUX::gViewMtx[0][2], JUX::gViewMtx[0][3]},
                                 {JUX::gViewMtx[1][0], JUX::gViewMtx[1][1], JUX::gViewMtx[1][2], JUX::gViewMtx[1][3]},
                                 {JUX::gViewMtx[2][0], JUX::gViewMtx[2][1], JUX::gViewMtx[2][2], JUX::gViewMtx[2][3]}};
  JUX::MATRIX view;
  view.SetViewMatrix(JUX::VECTOR3(1.0f, 2.0f, 3.0f), JUX::VECTOR3(0.3f, 0.7f, 0.1f));
  view.TransposeToGpMat(JUX::gViewMtx);
  JUX::MATRIX turned = JUX::MATRIX::Identity();
  turned.RotateY(0.7f);
  turned.RotateX(0.3f);
  turned.Scale(1.0f, 2.5f, 0.5f);
  JUX::MATRIX a = turned, b = turned, other = JUX::MATRIX::Identity();
  a.SetTranslation(1.0f, 2.0f, 3.0f);
  b.SetTranslation(-4.0f, 5.5f, 6.25f);
  other.RotateZ(1.1f);

  load(a);
  const LOADED kept = load(b);
  load(other);
  const LOADED fresh = load(b);
  EXPECT_TRUE(same(kept.pos, fresh.pos));
  EXPECT_TRUE(same(kept.nrm, fresh.nrm));
  EXPECT_FALSE(same(load(other).nrm, kept.nrm));

  load(b);
  JUX::MATRIX view2;
  view2.SetViewMatrix(JUX::VECTOR3(1.0f, 2.0f, 3.0f), JUX::VECTOR3(0.3f, 0.9f, 0.1f));
  view2.TransposeToGpMat(JUX::gViewMtx);
  EXPECT_FALSE(same(load(b).nrm, kept.nrm));
  std::memcpy(JUX::gViewMtx, savedView, sizeof savedView);
}

TEST_F(DisplayTest, FullQueuesRefuseEntriesInsteadOfWritingPastThem) {
  const u32 dropped = JUX::gDroppedMeshes;
  int opaque = 0;
  while (JUX::TakeOpaqueEntry()) ++opaque;
  int translucent = 0;
  while (JUX::TakeTranslucentEntry()) ++translucent;
  EXPECT_EQ(opaque, gMaxOpaqueMeshes);
  EXPECT_EQ(translucent, gMaxTranslucentMeshes);
  EXPECT_EQ(JUX::gDroppedMeshes, dropped + 2);
  JUX::ResetDrawQueues();
}

TEST_F(DisplayTest, OpaqueMeshesChainPerShaderThenMaterialNewestFirst) {
  JUX::MATERIAL a, b, c;
  c.Shader = new JUX::SHADER(JUX::gSD_Decal);  // the material's own
  JUX::SHADER& other = *c.Shader;
  JUX::MESH m1, m2, m3, m4;
  m1.Material = &a;
  m2.Material = &b;
  m3.Material = &a;
  m4.Material = &c;
  JUX::gRenderPass = 0;
  for (JUX::MESH* m : {&m1, &m2, &m3, &m4}) m->CollectOpaque(0);
  ASSERT_EQ(JUX::gFirstShader, &other);  // the last shader met comes first
  EXPECT_EQ(other.NextShader, JUX::gDefaultShader);
  EXPECT_EQ(JUX::gDefaultShader->FirstMaterial, &b);
  EXPECT_EQ(b.NextMaterial, &a);
  EXPECT_EQ(a.FirstMesh->Mesh, &m3);
  EXPECT_EQ(a.FirstMesh->Next->Mesh, &m1);
  JUX::gRenderPass = 1;
  JUX::PurgeOpaqueMeshes();
  EXPECT_EQ(JUX::gFirstShader, nullptr);
  EXPECT_EQ(a.FirstMesh, nullptr);
  EXPECT_EQ(b.NextMaterial, nullptr);
  EXPECT_EQ(JUX::gDefaultShader->FirstMaterial, nullptr);
  EXPECT_EQ(GXDebugDraws().size(), 0u);  // meshes without display lists draw nothing
}

TEST_F(DisplayTest, MeshesGoToThePassTheirMaterialAndColourSay) {
  JUX::LAYER clear, solid;
  clear.DiffuseColor.a = 0.5f;
  JUX::MATERIAL seeThrough, plain, forced;
  seeThrough.Layer = &clear;
  seeThrough.NumLayers = 1;
  plain.Layer = &solid;
  plain.NumLayers = 1;
  forced.Layer = &solid;
  forced.NumLayers = 1;
  forced.Shader = new JUX::SHADER(JUX::gSD_Additive);
  JUX::MESH m;
  m.Material = &seeThrough;
  EXPECT_TRUE(m.IsTranslucent());
  m.Material = &forced;
  EXPECT_TRUE(m.IsTranslucent());
  m.Material = &plain;
  EXPECT_FALSE(m.IsTranslucent());
  JUX::gColorStack->Push(VECTOR4(1, 1, 1, 0.5f));
  EXPECT_TRUE(m.IsTranslucent());  // drawn under a see-through colour
  JUX::gColorStack->Pop();
  m.Material = nullptr;
  EXPECT_FALSE(m.IsTranslucent());  // no material: drawn with the default, opaque
}

TEST_F(DisplayTest, TheLightSetHoldsEightAndReusesFreedSlots) {
  JUX::LIGHT& l = JUX::gLight;
  l.Reset();
  for (int i = 0; i < 8; ++i) EXPECT_NE(l.AddDirectional(VECTOR4(0, 0, -2, 0), VECTOR4(1, 1, 1, 1)), nullptr);
  EXPECT_FLOAT_EQ(l.Light[0].Direction.z, -1.0f);  // normalised
  EXPECT_EQ(l.AddOmni(VECTOR4(), VECTOR4(), 1, 0, 0), nullptr);
  EXPECT_EQ(l.NumLights, 8u);
  EXPECT_EQ(l.LightMask, 0xFFu);
  l.Delete(&l.Light[2]);
  EXPECT_EQ(l.NumLights, 7u);
  EXPECT_EQ(l.LightMask & 4u, 0u);  // a deleted light no longer lights
  EXPECT_EQ(l.AddOmni(VECTOR4(1, 2, 3, 1), VECTOR4(1, 0, 0, 1), 1, 0, 0), &l.Light[2]);
  l.Delete(&l.Light[2]);
  l.Delete(&l.Light[2]);  // a free slot is left alone
  EXPECT_EQ(l.NumLights, 7u);
  l.Reset();
  EXPECT_EQ(l.NumLights, 0u);
  EXPECT_FLOAT_EQ(l.Ambient.g, 1.0f);
}

TEST_F(DisplayTest, ALightNodeLendsItsLightToItsSubtreeOnly) {
  JUX::gLight.Reset();
  for (int i = 0; i < 8; ++i) JUX::gLight.AddOmni(VECTOR4(), VECTOR4(), 1, 0, 0);
  JUX::LIGHTNODE node;
  node.Omni(VECTOR4(0, 0, 1, 1), VECTOR4(1, 1, 1, 1), 1, 0, 0);
  JUX::gRenderPass = 2;
  node.Render(0);  // the set is full: nothing to add, nothing to delete
  EXPECT_EQ(JUX::gLight.NumLights, 8u);
  JUX::gLight.Reset();
  node.Render(0);
  EXPECT_EQ(JUX::gLight.NumLights, 0u);
}

TEST_F(DisplayTest, TheFadeStopsAtItsEnds) {
  JUX::DISPLAY& d = JUX::gDISPLAY;
  d.FadeValue = 1.0f;
  d.FadeSpeed = 0.3f;
  d.Render();
  EXPECT_FLOAT_EQ(d.FadeValue, 1.0f);
  EXPECT_FLOAT_EQ(d.FadeSpeed, 0.0f);
  d.FadeSpeed = -0.25f;
  for (int i = 0; i < 4; ++i) d.Render();
  EXPECT_FLOAT_EQ(d.FadeValue, 0.0f);
  EXPECT_FLOAT_EQ(d.FadeSpeed, 0.0f);
  d.FadeValue = 1.0f;
}

TEST_F(DisplayTest, CamerasOfUnknownTypeKeepTheirView) {
  JUX::CAMERA c;
  c.Type = 7;
  c.ViewMatrix.SetIdentity();
  c.ViewMatrix.SetTranslation(4, 5, 6);
  c.MakeViewMatrix();
  EXPECT_FLOAT_EQ(c.ViewMatrix(3, 0), 4.0f);
  c.Type = JUX::CAMERA_LOOKMATRIX;  // without its matrix
  c.MakeViewMatrix();
  EXPECT_FLOAT_EQ(c.ViewMatrix(3, 1), 5.0f);
  c.Type = JUX::CAMERA_LOOKAT;
  c.Position = JUX::VECTOR3(0, -10, 0);
  c.LookVector = JUX::VECTOR3(0, 0, 0);
  c.MakeViewMatrix();
  const JUX::VECTOR3 origin = c.ViewMatrix * JUX::VECTOR3(0, 0, 0);
  EXPECT_NEAR(origin.z, 10.0f, 1e-4);  // ten ahead of the camera
}

TEST_F(DisplayTest, AReloadedTextureAtAFreedOnesAddressIsLoadedAgain) {
  auto* t = new JUX::TEXTURE;
  t->Type = JUX::TEXTYPE_RGBA8;
  t->Load(0);
  t->Load(0);
  EXPECT_EQ(GXDebugGetStats().textureLoads, 1u);  // the second load is skipped
  void* where = t;
  t->~TEXTURE();
  auto* u = new (where) JUX::TEXTURE;  // another texture at the same address
  u->Type = JUX::TEXTYPE_RGBA8;
  u->Load(0);
  EXPECT_EQ(GXDebugGetStats().textureLoads, 2u);
  u->~TEXTURE();
  ::operator delete(where);
}

// A movie frame loads its planes into maps 0 to 2 itself; the texture the
// engine had in map 0 before it (a font's, say) must be loaded again after it,
// or the next text is drawn with the movie's luminance plane.
TEST_F(DisplayTest, ATextureIsLoadedAgainAfterAMovieFrameTookTheMaps) {
  JUX::TEXTURE t;
  t.Type = JUX::TEXTYPE_RGBA8;
  t.Load(0);
  std::vector<u8> y(32 * 32, 128), u(16 * 16, 128), v(16 * 16, 128);
  THPGXYuv2RgbSetup(&GXNtsc480IntDf);
  THPGXYuv2RgbDraw(y.data(), u.data(), v.data(), 0, 0, 32, 32, 32, 32);
  THPGXRestore();
  const u32 before = GXDebugGetStats().textureLoads;
  t.Load(0);
  EXPECT_EQ(GXDebugGetStats().textureLoads, before + 1);
}

TEST_F(DisplayTest, SlotsAreDrawnInOrderAndOnlyWhenEnabled) {
  JUX::VIEWPORT low(-320, 320, -240, 240, 1, 100, 1, JUX::VIEWPORT_CLEARCOLOR, 1);
  JUX::VIEWPORT high(-320, 320, -240, 240, 1, 100, 1, JUX::VIEWPORT_CLEARCOLOR, 1);
  JUX::VIEWPORT off(-320, 320, -240, 240, 1, 100, 1, JUX::VIEWPORT_CLEARCOLOR, 1);
  off.Flags &= ~JUX::VIEWPORT_ENABLED;
  JUX::gDISPLAY.SetViewport(high, 20);
  JUX::gDISPLAY.SetViewport(low, 19);
  JUX::gDISPLAY.SetViewport(off, 3);
  GXDebugClearDraws();
  JUX::gDISPLAY.RenderViewports();
  EXPECT_EQ(GXDebugDraws().size(), 2u);  // one clear each for the enabled slots
  JUX::gDISPLAY.DisableAllViewports();
  GXDebugClearDraws();
  JUX::gDISPLAY.RenderViewports();
  EXPECT_EQ(GXDebugDraws().size(), 0u);
  JUX::gDISPLAY.EnableAllViewports();
  EXPECT_TRUE(off.Flags & JUX::VIEWPORT_ENABLED);
}

}  // namespace
