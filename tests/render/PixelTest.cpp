// Drawing a test-built archive through the display on the OpenGL renderer
// (headless EGL) and reading back the pixels that matter. Skipped when no GL
// context can be made.
#include <cmath>

#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace mdl;
using JUX::VECTOR3;
using JUX::VECTOR4;

enum Mat : uint16_t {
  MAT_RED,
  MAT_WHITE,
  MAT_RGBA8,
  MAT_CI8,
  MAT_CMPR,
  MAT_CUTOUT,
  MAT_HALFRED,
  MAT_HALFBLUE,
  MAT_CI4,
  MAT_GREEN,
  MAT_FRAMES,
  MAT_ROWS,
};

MaterialListDef SceneList() {
  MaterialListDef d;
  d.name = "PixelScene";
  // Left half red, right half blue.
  std::vector<Rgba> halves(64);
  for (int i = 0; i < 64; ++i) halves[i] = (i % 8) < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
  d.textures.push_back(MakeTexture("halves", TEX_RGBA8, halves, 8, 8));
  d.textures.push_back(MakeTexture("green8", TEX_CI8, rtest::Solid(8, 8, {0, 255, 0, 255}), 8, 8));
  d.textures.push_back(MakeTexture("yellow", TEX_CMPR, rtest::Solid(8, 8, {255, 255, 0, 255}), 8, 8));
  // Left half see-through, right half opaque green: a cut-out.
  std::vector<Rgba> cut(64);
  for (int i = 0; i < 64; ++i) cut[i] = (i % 8) < 4 ? Rgba{255, 0, 255, 0} : Rgba{0, 255, 0, 255};
  d.textures.push_back(MakeTexture("cut", TEX_RGBA8, cut, 8, 8, 0x02));
  d.textures.push_back(MakeTexture("cyan4", TEX_CI4, rtest::Solid(8, 8, {0, 255, 255, 255}), 8, 8));
  // Top half red, bottom half blue.
  std::vector<Rgba> rows(64);
  for (int i = 0; i < 64; ++i) rows[i] = i < 32 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
  d.textures.push_back(MakeTexture("rows", TEX_RGBA8, rows, 8, 8));
  auto colour = [](float r, float g, float b, float a) {
    LayerDef l;
    l.diffuse[0] = r;
    l.diffuse[1] = g;
    l.diffuse[2] = b;
    l.diffuse[3] = a;
    return l;
  };
  // Two frames: green, then yellow.
  auto frames = [] {
    LayerDef l;
    l.textures = {1, 2};
    return l;
  };
  auto textured = [](uint16_t t) {
    LayerDef l;
    l.textures = {t};
    return l;
  };
  d.materials = {{"Red", {colour(1, 0, 0, 1)}},        {"White", {colour(1, 1, 1, 1)}},
                 {"Halves", {textured(0)}},            {"Green8", {textured(1)}},
                 {"Yellow", {textured(2)}},            {"Cut", {textured(3)}},
                 {"HalfRed", {colour(1, 0, 0, 0.5f)}}, {"HalfBlue", {colour(0, 0, 1, 0.5f)}},
                 {"Cyan4", {textured(4)}},             {"Green", {colour(0, 1, 0, 1)}},
                 {"Frames", {frames()}},               {"Rows", {textured(5)}}};
  return d;
}

MeshDef Lit(MeshDef m) {
  for (size_t i = 0; i < m.positions.size(); ++i) m.normals.push_back({0, 0, 1});
  return m;
}

MeshDef Coloured(MeshDef m, Rgba c) {
  m.uvs.clear();
  m.colors.assign(m.positions.size(), c);
  return m;
}

class PixelTest : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    rtest::StartGraphics(GX_DEBUG_AUTO);
    if (!rtest::HaveGL()) GTEST_SKIP() << "no OpenGL context";
    PutFile("pixel.lst", WriteMaterialList(SceneList()));
    list_.reset(new JUX::MATERIALLIST(const_cast<char*>("pixel.lst")));
    ASSERT_TRUE(list_->IsLoaded());
    camera_.Type = JUX::CAMERA_LOOKAT;
    camera_.Position = VECTOR3(0, 0, 10);
    camera_.LookVector = VECTOR3(0, 0, 0);
    camera_.UpVector = VECTOR3(0, 1, 0);
  }
  void TearDown() override {
    for (JUX::NODE* m : models_) m->Delete();
    models_.clear();
    list_.reset();
    RenderTest::TearDown();
  }
  // The model of one tree, loaded from an archive member.
  JUX::NODE* Model(const NodeDef& root) {
    EXPECT_TRUE(OpenArchive({WriteModel("PixelScene", root)}));
    JUX::NODE* n = JUX::LoadObjectFromVorl(lib_, 0, 0);
    JUX::AlwaysCloseVORLLib(&lib_);
    EXPECT_NE(n, nullptr);
    if (n) models_.push_back(n);
    return n;
  }
  JUX::VIEWPORT* Perspective(JUX::NODE* root) {
    auto* v = new JUX::VIEWPORT(-320, 320, -240, 240, 1, 100, 1.0f,
                                JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH, 1.0f);
    v->Camera = &camera_;
    v->Root = root;
    v->BGColor = VECTOR4(0, 0, 0, 1);
    viewports_.emplace_back(v);
    return v;
  }
  JUX::VIEWPORT* Ortho(JUX::NODE* root) {
    auto* v = new JUX::VIEWPORT(-320, 320, -240, 240, 1, 1000, 1.0f,
                                JUX::VIEWPORT_ORTHO | JUX::VIEWPORT_CLEARDEPTH, 1.0f);
    v->Root = root;
    viewports_.emplace_back(v);
    return v;
  }
  void Draw(JUX::VIEWPORT* v, int slot = 0) {
    JUX::gDISPLAY.SetViewport(*v, slot);
    JUX::gDISPLAY.RenderViewports();
  }
  static std::array<int, 4> Pixel(int x, int y) {
    u8 p[4] = {0, 0, 0, 0};
    EXPECT_TRUE(GXDebugReadPixel(x, y, p));
    return {p[0], p[1], p[2], p[3]};
  }
  static void ExpectRgb(int x, int y, int r, int g, int b, int tol = 6) {
    const auto p = Pixel(x, y);
    EXPECT_NEAR(p[0], r, tol) << "red at " << x << "," << y;
    EXPECT_NEAR(p[1], g, tol) << "green at " << x << "," << y;
    EXPECT_NEAR(p[2], b, tol) << "blue at " << x << "," << y;
  }
  std::unique_ptr<JUX::MATERIALLIST> list_;
  JUX::CAMERA camera_;
  std::vector<JUX::NODE*> models_;
  std::vector<std::unique_ptr<JUX::VIEWPORT>> viewports_;
};

TEST_F(PixelTest, APerspectiveViewportShowsItsMeshAroundTheCentre) {
  Draw(Perspective(Model(Mesh(Quad(0, 0, 0, 1, MAT_RED)))));
  ExpectRgb(320, 240, 255, 0, 0);
  ExpectRgb(320, 20, 0, 0, 0);
  ExpectRgb(20, 240, 0, 0, 0);
  // A quad to the upper right of the axis lands there on the screen.
  Draw(Perspective(Model(Mesh(Quad(3, 2, 0, 0.5f, MAT_GREEN)))));
  int gx = -1, gy = -1;
  for (int y = 0; y < 480 && gx < 0; y += 4)
    for (int x = 0; x < 640; x += 4)
      if (Pixel(x, y)[1] > 200) {
        gx = x;
        gy = y;
        break;
      }
  EXPECT_GT(gx, 340);
  EXPECT_LT(gy, 220);
}

TEST_F(PixelTest, TexturesOfEveryKindAreSampled) {
  NodeDef root = Group();
  NodeDef a = Mesh(Quad(-2, 0, 0, 0.6f, MAT_RGBA8));
  NodeDef b = Mesh(Quad(0, 1.4f, 0, 0.6f, MAT_CI8));
  NodeDef c = Mesh(Quad(2, 0, 0, 0.6f, MAT_CMPR));
  NodeDef d = Mesh(Quad(0, -1.4f, 0, 0.6f, MAT_CI4));
  root.children = {a, b, c, d};
  Draw(Perspective(Model(root)));
  int red = 0, blue = 0, green = 0, yellow = 0, cyan = 0;
  for (int y = 0; y < 480; y += 2)
    for (int x = 0; x < 640; x += 2) {
      const auto p = Pixel(x, y);
      if (p[0] > 200 && p[1] < 50 && p[2] < 50) ++red;
      if (p[2] > 200 && p[0] < 50 && p[1] < 50) ++blue;
      if (p[1] > 200 && p[0] < 50 && p[2] < 50) ++green;
      if (p[0] > 200 && p[1] > 200 && p[2] < 50) ++yellow;
      if (p[1] > 200 && p[2] > 200 && p[0] < 50) ++cyan;
    }
  EXPECT_GT(red, 300);
  EXPECT_GT(blue, 300);
  EXPECT_GT(green, 600);
  EXPECT_GT(yellow, 600);
  EXPECT_GT(cyan, 600);
  EXPECT_NEAR(red, blue, red / 4);  // the two halves
}

TEST_F(PixelTest, TheRGBA8TextureKeepsItsLeftAndRightHalves) {
  Draw(Perspective(Model(Mesh(Quad(0, 0, 0, 2, MAT_RGBA8)))));
  ExpectRgb(320 - 100, 240, 255, 0, 0, 20);
  ExpectRgb(320 + 100, 240, 0, 0, 255, 20);
}

TEST_F(PixelTest, ACutOutShowsWhatLiesBehindItsClearTexels) {
  NodeDef root = Group();
  root.children = {Mesh(Quad(0, 0, -1, 3, MAT_RED)), Mesh(Quad(0, 0, 0, 2, MAT_CUTOUT))};
  Draw(Perspective(Model(root)));
  ExpectRgb(320 - 100, 240, 255, 0, 0, 20);  // the red quad behind the clear half
  ExpectRgb(320 + 100, 240, 0, 255, 0, 20);
}

TEST_F(PixelTest, VertexColoursShowOnWhiteMaterialsOnly) {
  NodeDef root = Group();
  root.children = {Mesh(Coloured(Quad(-2, 0, 0, 1, MAT_WHITE), {0, 128, 255, 255})),
                   Mesh(Coloured(Quad(2, 0, 0, 1, MAT_RED), {0, 128, 255, 255}))};
  Draw(Perspective(Model(root)));
  ExpectRgb(320 - 230, 240, 0, 128, 255, 8);
  ExpectRgb(320 + 230, 240, 255, 0, 0);
}

TEST_F(PixelTest, LightingFollowsTheLightSet) {
  NodeDef root = Group();
  root.children = {Mesh(Lit(Quad(0, 0, 0, 1, MAT_WHITE)))};
  JUX::NODE* model = Model(root);
  JUX::gLight.Reset();
  JUX::gLight.ModifyAmbientColor(VECTOR4(0.2f, 0.2f, 0.2f, 1));
  // A directional light's direction points from the scene towards the light.
  JUX::LIGHTDATA* sun = JUX::gLight.AddDirectional(VECTOR4(0, 0, 1, 0), VECTOR4(1, 1, 1, 1));
  ASSERT_NE(sun, nullptr);
  Draw(Perspective(model));
  const int facing = Pixel(320, 240)[0];
  sun->SetDirectional(VECTOR4(0, 0, -1, 0), VECTOR4(1, 1, 1, 1));  // from behind
  Draw(Perspective(model));
  const int behind = Pixel(320, 240)[0];
  EXPECT_GT(facing, 240);
  EXPECT_NEAR(behind, 51, 8);  // the ambient alone
  JUX::gLight.Reset();
}

TEST_F(PixelTest, TranslucentMeshesBlendBackToFront) {
  // The near blue quad comes first in the tree; the far red one must still be
  // drawn first.
  NodeDef nearer = Object("Near");
  nearer.Translate(0, 0, 2);
  nearer.children = {Mesh(Quad(0, 0, 0, 1, MAT_HALFBLUE))};
  NodeDef farther = Object("Far");
  farther.children = {Mesh(Quad(0, 0, 0, 1.5f, MAT_HALFRED))};
  NodeDef root = Group();
  root.children = {nearer, farther};
  Draw(Perspective(Model(root)));
  ExpectRgb(320, 240, 64, 0, 128, 8);
  // Where only the red one lies, half red over black.
  ExpectRgb(320 - 160, 240, 128, 0, 0, 8);
}

TEST_F(PixelTest, FogThickensWithDistance) {
  NodeDef root = Group();
  root.children = {Mesh(Quad(-3, 0, 5, 0.5f, MAT_RED)), Mesh(Quad(3, 0, -40, 10, MAT_RED))};
  JUX::NODE* model = Model(root);
  JUX::VIEWPORT* v = Perspective(model);
  Draw(v);
  const auto nearPlain = Pixel(320 - 200, 240);
  v->SetFogLinear(VECTOR4(1, 1, 1, 1), 0.0f, 1.0f);
  Draw(v);
  const auto nearFog = Pixel(320 - 200, 240);
  int farX = 320 + 40;
  const auto farFog = Pixel(farX, 240);
  EXPECT_NEAR(nearPlain[1], 0, 6);
  EXPECT_GT(farFog[1], nearFog[1] + 30);  // green rises towards the white fog
}

TEST_F(PixelTest, OrthographicViewportsDrawInTreeOrderUnlit) {
  NodeDef root = Group();
  root.children = {Mesh(Lit(Quad(100, 100, 0, 40, MAT_RED))), Mesh(Quad(110, 100, -50, 20, MAT_GREEN))};
  JUX::gLight.Reset();
  JUX::gLight.ModifyAmbientColor(VECTOR4(0, 0, 0, 1));  // would be black if lit
  JUX::VIEWPORT* v = Ortho(Model(root));
  JUX::VIEWPORT* clear = Perspective(nullptr);
  JUX::gDISPLAY.SetViewport(*clear, 0);
  Draw(v, 1);
  // Logical coordinates are centred with y up.
  ExpectRgb(320 + 85, 240 - 100, 255, 0, 0);
  // The later sibling is drawn over the earlier one although it lies behind it.
  ExpectRgb(320 + 110, 240 - 100, 0, 255, 0);
  ExpectRgb(320 - 100, 240 + 100, 0, 0, 0);
  JUX::gLight.Reset();
}

TEST_F(PixelTest, ASkinnedVertexFollowsItsBones) {
  // A quad whose right edge belongs to a bone that the test moves.
  MeshDef m = Quad(0, 0, 0, 1, MAT_GREEN);
  m.uvs.clear();
  m.skinned = true;
  m.numWeights = 1;
  m.weights = {{1}, {0.5f}, {0.5f}, {1}};
  m.bones = {{0, 0}, {0, 1}, {0, 1}, {0, 0}};
  NodeDef skin;
  skin.type = NODE_SKIN;
  NodeDef root = Object("Root");
  NodeDef bone0 = Object("B0");
  bone0.flagA = bone0.flagB = 1;
  NodeDef bone1 = Object("B1");
  bone1.flagA = bone1.flagB = 1;
  bone0.children = {bone1};
  skin.children = {bone0, Mesh(m)};
  root.children = {skin};
  JUX::NODE* model = Model(root);
  JUX::VIEWPORT* v = Perspective(model);
  Draw(v);  // the first render takes the bind pose
  EXPECT_LT(Pixel(320 + 200, 240)[1], 50);
  // Bone 1 moves 2 to the right: the right edge, half on it, goes 1.
  JUX::NODE* b1 = model->GetChild(0)->GetChild(0)->GetChild(0);
  ASSERT_NE(JUX::DynamicCast<JUX::OBJECT>(b1), nullptr);
  JUX::DynamicCast<JUX::OBJECT>(b1)->Transform.SetTranslation(2, 0, 0);
  Draw(v);
  EXPECT_GT(Pixel(320 + 200, 240)[1], 200);  // the edge now reaches x = 2
  EXPECT_LT(Pixel(320 + 260, 240)[1], 50);
}

TEST_F(PixelTest, ShadowCastersLeaveAFlattenedCopyOnTheShadowPlane) {
  // A red square two above the ground, seen from the side and above.
  NodeDef caster = Object("Caster");
  caster.children = {Mesh(Quad(0, 0, 2, 1, MAT_RED))};
  JUX::NODE* model = Model(caster);
  camera_.Position = VECTOR3(0, -10, 6);
  camera_.LookVector = VECTOR3(0, 0, 0);
  camera_.UpVector = VECTOR3(0, 0, 1);
  JUX::VIEWPORT* v = Perspective(model);
  v->BGColor = VECTOR4(0.5f, 0.5f, 0.5f, 1);
  int dark = 0, red = 0;
  auto count = [&]() {
    dark = red = 0;
    for (int y = 0; y < 480; y += 2)
      for (int x = 0; x < 640; x += 2) {
        const auto p = Pixel(x, y);
        if (p[0] < 40 && p[1] < 40 && p[2] < 40) ++dark;
        if (p[0] > 200 && p[1] < 40) ++red;
      }
  };
  Draw(v);
  count();
  EXPECT_EQ(dark, 0);
  const int redAlone = red;
  model->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  Draw(v);
  count();
  EXPECT_GT(dark, 1000);
  EXPECT_NEAR(red, redAlone, redAlone / 10);  // the caster itself is still drawn
}

TEST_F(PixelTest, AMeshWithoutMaterialDrawsWhite) {
  Draw(Perspective(Model(Mesh(Quad(0, 0, 0, 1, 0xFFFF)))));
  ExpectRgb(320, 240, 255, 255, 255);
}

TEST_F(PixelTest, LaterSlotsClearOnlyWhatTheirFlagsSay) {
  JUX::VIEWPORT* base = Perspective(Model(Mesh(Quad(0, 0, 0, 1, MAT_RED))));
  auto* keep = new JUX::VIEWPORT(-320, 320, -240, 240, 1, 100, 1, 0, 1);  // clears nothing
  auto* depthOnly = new JUX::VIEWPORT(-320, 320, -240, 240, 1, 100, 1, JUX::VIEWPORT_CLEARDEPTH, 1);
  auto* corner = new JUX::VIEWPORT(0, 320, -240, 0, 1, 100, 1, JUX::VIEWPORT_CLEARCOLOR, 1);
  corner->BGColor = VECTOR4(0, 0, 1, 1);
  for (JUX::VIEWPORT* v : {keep, depthOnly, corner}) viewports_.emplace_back(v);
  JUX::gDISPLAY.SetViewport(*base, 0);
  JUX::gDISPLAY.SetViewport(*keep, 1);
  JUX::gDISPLAY.SetViewport(*depthOnly, 2);
  JUX::gDISPLAY.SetViewport(*corner, 3);
  JUX::gDISPLAY.RenderViewports();
  ExpectRgb(320, 240, 255, 0, 0);  // what slot 0 drew stays
  float depth = 0;
  ASSERT_TRUE(GXDebugReadDepth(320, 240, &depth));
  EXPECT_GT(depth, 0.99f);          // slot 2 reset the depth under it
  // Slot 3 filled only its own rectangle: Top is the edge nearer the top of
  // the picture.
  ExpectRgb(600, 40, 0, 0, 255);
  ExpectRgb(600, 460, 0, 0, 0);
  ExpectRgb(40, 40, 0, 0, 0);
}

TEST_F(PixelTest, FacesWoundClockwiseAsSeenAreCulledUnlessTheSubtreeIsClockwise) {
  MeshDef front = Quad(-2, 0, 0, 1, MAT_RED);
  front.flags = 0;
  MeshDef back = Quad(2, 0, 0, 1, MAT_GREEN);
  back.flags = 0;
  back.triangles = {0, 2, 1, 0, 3, 2};
  NodeDef clockwise = Object("Cw");
  clockwise.flagC = 1;
  clockwise.children = {Mesh(front), Mesh(back)};
  clockwise.Translate(0, 2, 0);
  NodeDef root = Group();
  root.children = {Mesh(front), Mesh(back), clockwise};
  Draw(Perspective(Model(root)));
  ExpectRgb(320 - 230, 240, 255, 0, 0);  // anticlockwise as seen: drawn
  ExpectRgb(320 + 230, 240, 0, 0, 0);    // clockwise: culled
  ExpectRgb(320 - 230, 240 - 230, 0, 0, 0);  // under the clockwise flag the other way round
  ExpectRgb(320 + 230, 240 - 230, 0, 255, 0);
}

// An object's texture matrix reaches the meshes below it: its translation
// slides the texture across them (a scrolling sea) and its third offset picks
// the frame of a many-framed texture (a bulb lit or dark).
TEST_F(PixelTest, AnObjectsTextureOffsetsScrollTheTextureAndPickItsFrame) {
  NodeDef root = Group();
  root.children = {Mesh(Quad(-2, 0, 0, 0.9f, MAT_RGBA8)), Mesh(Quad(0, 0, 0, 0.9f, MAT_ROWS)),
                   Mesh(Quad(2, 0, 0, 0.9f, MAT_FRAMES))};
  JUX::NODE* model = Model(root);
  auto* holder = new JUX::OBJECT;
  *holder += model;
  JUX::VIEWPORT* v = Perspective(holder);
  // Left and right of the first quad, top and bottom of the second, the third.
  const int halves = 320 - 230, rows = 320, frames = 320 + 230;
  struct Case {
    float x, y, z;
    Rgba left, right, top, bottom, frame;
  } cases[] = {
      {0, 0, 0, {255, 0, 0}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}},
      {0.5f, 0, 0.9f, {0, 0, 255}, {255, 0, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 0}},
      {0, -0.5f, 0.4f, {255, 0, 0}, {0, 0, 255}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "offsets " << k.x << ", " << k.y << ", " << k.z);
    holder->SetTextureMatrixXOffset(k.x);
    holder->SetTextureMatrixYOffset(k.y);
    holder->SetTextureMatrixZOffset(k.z);
    Draw(v);
    ExpectRgb(halves - 40, 240, k.left.r, k.left.g, k.left.b, 20);
    ExpectRgb(halves + 40, 240, k.right.r, k.right.g, k.right.b, 20);
    ExpectRgb(rows, 240 - 40, k.top.r, k.top.g, k.top.b, 20);
    ExpectRgb(rows, 240 + 40, k.bottom.r, k.bottom.g, k.bottom.b, 20);
    ExpectRgb(frames, 240, k.frame.r, k.frame.g, k.frame.b, 20);
  }
  *holder -= model;
  holder->Delete();
}

}  // namespace
