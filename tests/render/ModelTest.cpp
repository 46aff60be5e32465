// The model loader: every node record, the archive and file entry points, and
// models that must fail to load cleanly.
#include "Vorl3d/Vorl3d/Anim.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Hash.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace mdl;

// Material 0 is Red and 1 is White, so index 2 is the first one past the list, which BadModels
// relies on. The list's name, "Props", is what the models written by these tests refer to, not the
// file name props.lst.
MaterialListDef TwoMaterials() {
  MaterialListDef d;
  d.name = "Props";
  LayerDef red;
  red.diffuse[1] = red.diffuse[2] = 0;
  d.materials.push_back({"Red", {red}});
  d.materials.push_back({"White", {LayerDef{}}});
  return d;
}

// One triangle in which every vertex stores a single weight but two bone indexes. It uses material
// 1, so it leaves the RefCount of material 0, which the tests check, untouched.
MeshDef SkinnedStrip() {
  MeshDef m;
  m.material = 1;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  m.triangles = {0, 1, 2};
  m.skinned = true;
  m.numWeights = 1;
  m.weights = {{1.0f}, {0.5f}, {0.25f}};
  m.bones = {{0, 1}, {0, 1}, {1, 0}};
  return m;
}

// A tree with one record of every type the loader reads.
NodeDef EveryNodeType() {
  NodeDef root = Object("Root");
  root.flagD = 1;
  root.Translate(1, 2, 3);
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "Arm";
  anim.flagA = anim.flagB = 1;
  anim.trackKind = 0;
  // The first track has keys at 0 and 2.5, the second has none, so the end times expected later
  // are 2.5 and 0.
  anim.pqTracks = {{{0, {0, 0, 0}, {0, 0, 0, 1}}, {2.5f, {1, 0, 0}, {0, 0, 0, 1}}}, {}};
  NodeDef spline;
  spline.type = NODE_ANIM;
  spline.name = "Tail";
  spline.trackKind = 1;
  // Each spline track has three key lists. Only the first is filled, so the end time of 4 has to
  // come from it alone.
  spline.splineTracks = {{{{0, {0, 0, 0}, {}, {}, {}}, {4, {1, 1, 1}, {}, {}, {}}}, {}}};
  NodeDef noTracks;
  noTracks.type = NODE_ANIM;
  noTracks.name = "Still";
  noTracks.trackKind = 2;
  // Claims three tracks without supplying any. For this kind the loader must still succeed and end
  // up with NumAnimTracks at 0.
  noTracks.numTracksOverride = 3;
  NodeDef control;
  control.type = NODE_ANIMCONTROL;
  control.name = "Clock";
  control.rate = 24;
  control.children = {anim, spline, noTracks};
  NodeDef box;
  box.type = NODE_BBOX;
  // Both corners have y = 1, so the box has no height. That is the case for which the test expects
  // flag 0x10000.
  box.bmin = {0, 1, 0};
  box.bmax = {2, 1, 2};
  NodeDef lod;
  lod.type = NODE_LOD;
  lod.children = {Mesh(Quad(0, 0, 0, 1, 0xFFFF))};
  NodeDef skin;
  skin.type = NODE_SKIN;
  NodeDef bone = Object("Bone");
  bone.flagA = bone.flagB = 1;
  skin.children = {bone, Mesh(SkinnedStrip())};
  // ReadsEveryNodeType finds these by position: 0 control, 1 box, 2 mesh, 3 LOD, 4 skin, 5 empty
  // group. Reordering them or adding one means changing its indexes and its count of 6.
  root.children = {control, box, Mesh(Quad(0, 0, 0, 1, 0)), lod, skin, Group()};
  return root;
}

// Owns the material list that the loaded meshes point into and count references on. A test
// therefore deletes its trees before it ends, because TearDown deletes the list.
class ModelTest : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Lets TearDown delete the pointer even when a test never calls LoadList.
    list_ = nullptr;
  }
  void TearDown() override {
    delete list_;
    RenderTest::TearDown();
  }
  // Call this before loading a model that names the list, and once per test, since TearDown
  // deletes only the pointer held last. ASSERT_TRUE needs a void function and leaves only this
  // helper, not the calling test.
  void LoadList(const MaterialListDef& d) {
    PutFile("props.lst", WriteMaterialList(d));
    list_ = new JUX::MATERIALLIST(const_cast<char*>("props.lst"));
    ASSERT_TRUE(list_->IsLoaded());
  }
  // Overwrites the same file on each call, so tests can run many variants in a loop. A non-null
  // result belongs to the caller, who must Delete it.
  JUX::NODE* LoadFile(const std::vector<uint8_t>& bytes) {
    PutFile("model.mdl", bytes);
    return JUX::LoadModel(const_cast<char*>("model.mdl"), 0);
  }
  JUX::MATERIALLIST* list_;
};

TEST_F(ModelTest, ReadsEveryNodeType) {
  LoadList(TwoMaterials());
  ASSERT_TRUE(OpenArchive({WriteModel("Props", EveryNodeType())}));
  JUX::NODE* root = JUX::LoadModelFromVorl(lib_, 0, 0);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetNodeFlags() & JUX::NODEFLAG_MODELROOT);
  auto* obj = JUX::DynamicCast<JUX::OBJECT>(root);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->NameHash, JUX::MakeNameHash("Root"));
  EXPECT_TRUE(obj->GetNodeFlags() & JUX::NODEFLAG_BILLBOARD);
  // Row 3 of the matrix holds the translation, so element (3, 1) is the y of Translate(1, 2, 3).
  EXPECT_FLOAT_EQ(obj->Transform(3, 1), 2.0f);
  ASSERT_EQ(root->GetNumChildren(), 6);

  auto* control = JUX::DynamicCast<JUX::ANIMCONTROL>(root->GetChild(0));
  ASSERT_NE(control, nullptr);
  EXPECT_FLOAT_EQ(control->FPS, 24.0f);
  auto* arm = JUX::DynamicCast<JUX::ANIM>(control->GetChild(0));
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->NumAnimTracks, 2);
  EXPECT_FLOAT_EQ(arm->GetEndTime(0), 2.5f);
  EXPECT_FLOAT_EQ(arm->GetEndTime(1), 0.0f);  // a track without keys
  EXPECT_TRUE(arm->GetNodeFlags() & JUX::NODEFLAG_SKINBONE);
  auto* tail = JUX::DynamicCast<JUX::ANIM>(control->GetChild(1));
  ASSERT_NE(tail, nullptr);
  EXPECT_FLOAT_EQ(tail->GetEndTime(0), 4.0f);  // position keys only
  auto* still = JUX::DynamicCast<JUX::ANIM>(control->GetChild(2));
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->NumAnimTracks, 0);  // kind 2 makes no tracks

  EXPECT_TRUE(root->GetChild(1)->GetNodeFlags() & 0x10000);  // a flat box
  auto* mesh = JUX::DynamicCast<JUX::MESH>(root->GetChild(2));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Material, list_->GetMaterial(0));
  // Only the plain quad counts here: the skinned mesh uses material 1 and the one under the LOD
  // has none.
  EXPECT_EQ(list_->GetMaterial(0)->RefCount, 1);
  EXPECT_EQ(mesh->NumPositions, 4);
  EXPECT_EQ(mesh->NumFaces, 2);
  auto* loose = JUX::DynamicCast<JUX::MESH>(root->GetChild(3)->GetChild(0));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->Material, nullptr);  // 0xFFFF: no material

  auto* skin = JUX::DynamicCast<JUX::SKIN>(root->GetChild(4));
  ASSERT_NE(skin, nullptr);
  auto* skinned = JUX::DynamicCast<JUX::MESH>(skin->GetChild(1));
  ASSERT_NE(skinned, nullptr);
  EXPECT_TRUE(skinned->IsSkinned());
  EXPECT_EQ(skinned->NumBlendWeights, 1);
  EXPECT_NE(skinned->SkinnedPosition[0], nullptr);
  EXPECT_NE(skinned->SkinnedNormal[1], nullptr);
  // Deleting the root must release the meshes below it too, which takes the count from 1 back to
  // 0.
  root->Delete();
  EXPECT_EQ(list_->GetMaterial(0)->RefCount, 0);
}

// A root that is already an OBJECT comes back as it is. The plain group gets a new OBJECT above it
// as its only child, and the model root flag sits on that wrapper instead of on the group.
TEST_F(ModelTest, ObjectRootsAreKeptAndOthersWrapped) {
  LoadList(TwoMaterials());
  NodeDef anim;
  anim.type = NODE_ANIM;
  anim.name = "A";
  ASSERT_TRUE(OpenArchive({WriteModel("Props", anim), WriteModel("Props", Group())}));
  JUX::NODE* a = JUX::LoadObjectFromVorl(lib_, 0, 0);
  ASSERT_NE(JUX::DynamicCast<JUX::ANIM>(a), nullptr);  // an ANIM is an OBJECT
  JUX::NODE* g = JUX::LoadObjectFromVorl(lib_, 1, 0);
  ASSERT_NE(JUX::DynamicCast<JUX::OBJECT>(g), nullptr);
  ASSERT_EQ(g->GetNumChildren(), 1);
  EXPECT_TRUE(g->GetNodeFlags() & JUX::NODEFLAG_MODELROOT);
  EXPECT_FALSE(g->GetChild(0)->GetNodeFlags() & JUX::NODEFLAG_MODELROOT);
  a->Delete();
  g->Delete();
}

// Geometry is separate for each load while the material is shared, with one reference per mesh,
// hence a count of 2.
TEST_F(ModelTest, LoadingTwiceGivesIndependentTrees) {
  LoadList(TwoMaterials());
  ASSERT_TRUE(OpenArchive({WriteModel("Props", Mesh(Quad(0, 0, 0, 1, 1)))}));
  JUX::NODE* a = JUX::LoadModelFromVorl(lib_, 0, 0);
  JUX::NODE* b = JUX::LoadModelFromVorl(lib_, 0, 0);
  ASSERT_TRUE(a && b);
  auto* ma = JUX::DynamicCast<JUX::MESH>(a);
  auto* mb = JUX::DynamicCast<JUX::MESH>(b);
  ASSERT_TRUE(ma && mb);
  EXPECT_NE(ma->Position, mb->Position);
  EXPECT_NE(ma->DisplayList, mb->DisplayList);
  EXPECT_EQ(ma->Material, mb->Material);
  EXPECT_EQ(ma->Material->RefCount, 2);
  a->Delete();
  b->Delete();
}

TEST_F(ModelTest, AModelWithoutItsMaterialListIsNotLoaded) {
  // The group has no mesh and so needs no material. The load must fail on the unresolved list name
  // alone.
  ASSERT_TRUE(OpenArchive({WriteModel("Nowhere", Group())}));
  EXPECT_EQ(JUX::LoadModelFromVorl(lib_, 0, 0), nullptr);
  EXPECT_EQ(JUX::LoadModelFromVorl(lib_, 5, 0), nullptr);  // no such member
  EXPECT_EQ(JUX::LoadModelFromVorl(nullptr, 0, 0), nullptr);
}

TEST_F(ModelTest, TheFileEntryPointChecksTheMagic) {
  LoadList(TwoMaterials());
  JUX::NODE* good = LoadFile(WriteModel("Props", Group()));
  ASSERT_NE(good, nullptr);
  good->Delete();
  // The third argument replaces the magic. The rest matches the model that loaded above, so
  // nothing else can explain the null.
  EXPECT_EQ(LoadFile(WriteModel("Props", Group(), 0x01090016)), nullptr);
  EXPECT_EQ(JUX::LoadModel(const_cast<char*>("missing.mdl"), 0), nullptr);
}

struct BadModel {
  const char* what;
  NodeDef root;
};

std::vector<BadModel> BadModels() {
  std::vector<BadModel> v;
  // Puts a sound quad with material 0 ahead of the altered mesh. The loader has then already taken
  // a reference when it meets the fault, which gives the final RefCount check in
  // MalformedModelsFailCleanly something to catch.
  auto withMesh = [&v](const char* what, auto change) {
    MeshDef m = Quad(0, 0, 0, 1, 0);
    change(m);
    NodeDef root = Group();
    root.children = {Mesh(Quad(0, 0, 0, 1, 0)), Mesh(m)};
    v.push_back({what, root});
  };
  withMesh("material index past the list", [](MeshDef& m) { m.material = 2; });
  // 0x7002 & 0xFFF is 2, so the index is out of range once the upper bits are masked off.
  withMesh("material index past the list in the low 12 bits", [](MeshDef& m) { m.material = 0x7002; });
  withMesh("display list longer than the file", [](MeshDef& m) { m.displayListBytes = 1u << 30; });
  withMesh("bone index 64", [](MeshDef& m) {
    m = SkinnedStrip();
    m.bones[1][1] = 64;
  });
  withMesh("four weights", [](MeshDef& m) {
    m = SkinnedStrip();
    m.numWeights = 4;
  });
  // Leaves three positions but only two normals.
  withMesh("skinned normals of another count", [](MeshDef& m) {
    m = SkinnedStrip();
    m.normals.pop_back();
  });
  withMesh("name of 300 characters", [](MeshDef& m) { m.name = std::string(300, 'n'); });
  NodeDef six = Group();
  // A valid group comes first, so the loader has a finished child to discard when it reaches the
  // unknown type.
  six.children = {Group(), NodeDef{}};
  six.children[1].type = 6;
  v.push_back({"record type 6", six});
  NodeDef nine = Group();
  nine.children = {NodeDef{}};
  nine.children[0].type = 9;
  v.push_back({"record type 9", nine});
  NodeDef manyKeys;
  manyKeys.type = NODE_ANIM;
  manyKeys.pqTracks = {{}};
  manyKeys.numTracksOverride = 60000;  // tracks the file does not hold
  v.push_back({"track count past the file", manyKeys});
  return v;
}

TEST_F(ModelTest, MalformedModelsFailCleanly) {
  LoadList(TwoMaterials());
  for (const BadModel& c : BadModels()) {
    EXPECT_EQ(LoadFile(WriteModel("Props", c.root)), nullptr) << c.what;
  }
  // All the cases share one list, so a reference leaked by any of them would still show here.
  EXPECT_EQ(list_->GetMaterial(0)->RefCount, 0);  // the meshes read before the fault let go
}

TEST_F(ModelTest, EveryShortenedModelFailsCleanly) {
  LoadList(TwoMaterials());
  const std::vector<uint8_t> full = WriteModel("Props", EveryNodeType());
  // Tries every length below 300, then every fifth one. The full size is never reached, so each
  // pass must fail.
  for (size_t n = 0; n < full.size(); n += (n < 300 ? 1 : 5)) {
    EXPECT_EQ(LoadFile(std::vector<uint8_t>(full.begin(), full.begin() + n)), nullptr) << "cut at " << n;
  }
  EXPECT_EQ(list_->GetMaterial(0)->RefCount, 0);
  // Shows that the failures came from the cutting, and that the list still works after them.
  JUX::NODE* whole = LoadFile(full);
  ASSERT_NE(whole, nullptr);
  whole->Delete();
}

TEST_F(ModelTest, PrimitivesAndPositionsAreReadFromTheDisplayList) {
  LoadList(TwoMaterials());
  // The two counts lie on either side of the switch in index width: the display list stores one
  // byte per index for 255 positions and two for 256.
  for (int count : {255, 256}) {
    MeshDef m;
    m.material = 0;
    m.shortPositions = true;
    m.posFrac = 4;
    for (int i = 0; i < count; ++i) m.positions.push_back({static_cast<float>(i % 100), 1.5f, -2.25f});
    // The last vertex goes first, so the position read back below uses the highest index: 254
    // gives x = 54 and 255 gives x = 55.
    m.triangles = {static_cast<uint16_t>(count - 1), 0, 1};
    JUX::NODE* n = LoadFile(WriteModel("Props", Mesh(m)));
    auto* mesh = JUX::DynamicCast<JUX::MESH>(n);
    ASSERT_NE(mesh, nullptr);
    unsigned char* p = mesh->DisplayList;
    EXPECT_EQ(mesh->GetNextPrimitive(p), 0x90);
    JUX::VECTOR3 v;
    mesh->ExtractPosition(p + 3, &v);  // past the command byte and the vertex count
    EXPECT_FLOAT_EQ(v.x, static_cast<float>((count - 1) % 100)) << count;
    EXPECT_FLOAT_EQ(v.y, 1.5f);
    EXPECT_FLOAT_EQ(v.z, -2.25f);
    // Starting exactly at the end of the list must give 0 rather than read beyond it.
    EXPECT_EQ(mesh->GetNextPrimitive(p + mesh->DisplayListBytes), 0);
    // Three header bytes and three indexes put the marker at offset 6 with one-byte indexes and at
    // 9 with two-byte ones.
    EXPECT_EQ(mesh->GetNextPrimitive(p + 3 + 3 * (count > 255 ? 2 : 1)), 0);  // the end marker
    n->Delete();
  }
}

TEST_F(ModelTest, DeepRecursionIsRefused) {
  LoadList(TwoMaterials());
  // A chain of 5000 nested groups: 3 bytes each, no model is that deep.
  std::vector<uint8_t> bytes = WriteModel("Props", Group());
  // Drops the empty group's own record so that the chain can take its place as the root.
  bytes.resize(bytes.size() - 3);
  for (int i = 0; i < 5000; ++i) bytes.insert(bytes.end(), {0, 0, 1});
  // The innermost group has no children, which completes the chain. The refusal must then come
  // from the depth and not from a file that ends early.
  bytes.insert(bytes.end(), {0, 0, 0});
  EXPECT_EQ(LoadFile(bytes), nullptr);
}

}  // namespace
