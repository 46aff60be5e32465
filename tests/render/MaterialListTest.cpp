// Material lists: the member format, shader directives, texture selection, and
// members that must fail to load without reading past their end.
#include <cmath>

#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Shader.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace mdl;

// Builds the well-formed list the tests start from. They address its contents by position, so the
// order of textures and materials matters: material 1 must stay the one with four textures, 4 the
// one with a single layer and two arguments, and 7 the one with two layers. New entries belong at
// the end, and the counts in ReadsTexturesLayersAndMaterials and BadLists change with them.
MaterialListDef SampleList() {
  MaterialListDef d;
  d.name = "Sample";
  d.textures.push_back(MakeTexture("checker", TEX_RGBA8, rtest::Solid(8, 8, {255, 0, 0, 255}), 8, 8));
  d.textures.push_back(MakeTexture("index8", TEX_CI8, rtest::Solid(8, 8, {0, 255, 0, 255}), 8, 8, 0x01));
  d.textures.push_back(MakeTexture("index4", TEX_CI4, rtest::Solid(8, 8, {0, 0, 255, 255}), 8, 8, 0x02));
  d.textures.push_back(MakeTexture("packed", TEX_CMPR, rtest::Solid(8, 8, {255, 255, 0, 255}), 8, 8));
  d.textures.push_back(MakeTexture("five", TEX_RGB5A3, rtest::Solid(8, 8, {0, 255, 255, 255}), 8, 8));
  LayerDef plain;
  plain.diffuse[0] = 0.25f;
  plain.diffuse[3] = 0.5f;
  plain.specular[0] = 0.5f;
  LayerDef textured;
  // These are positions in d.textures. With five textures, 0 to 4 are valid, and "five" at 4 is
  // left unreferenced.
  textured.textures = {0, 1, 2, 3};
  d.materials.push_back({"Plain", {plain}});
  d.materials.push_back({"Flip", {textured}});
  d.materials.push_back({"Glow$shader(additive)", {plain}});
  d.materials.push_back({"Puddle$Shader(Shadow,0.5)", {plain}});
  d.materials.push_back({"Shiny$Shader(AlphaEnvironment,0.3,0.7)", {plain}});
  d.materials.push_back({"Lens$Shader(Refract)", {plain}});
  d.materials.push_back({"Odd$Shader(Nothing)", {plain}});
  // The two commas leave the first argument empty, and the second layer gives the 0.75 somewhere
  // to go.
  d.materials.push_back({"Two$Shader(Environment,,0.75)", {plain, plain}});
  return d;
}

class MaterialListTest : public rtest::RenderTest {
 protected:
  // Loads a member given as a plain disc file.
  JUX::MATERIALLIST* Load(const std::vector<uint8_t>& bytes) {
    // Each call replaces the same disc file, which works because a list has finished reading by
    // the time its constructor returns.
    PutFile("list.bin", bytes);
    // The caller owns the list. Destroying it also gives its registry slot back, so callers hold
    // it in a unique_ptr.
    return new JUX::MATERIALLIST(const_cast<char*>("list.bin"));
  }
};

// Takes the archive route, with the list as member 0 of the opened library; most of the other
// tests load a plain file through Load.
TEST_F(MaterialListTest, ReadsTexturesLayersAndMaterials) {
  ASSERT_TRUE(OpenArchive({WriteMaterialList(SampleList())}));
  JUX::MATERIALLIST list(lib_, 1 - 1);
  ASSERT_TRUE(list.IsLoaded());
  EXPECT_STREQ(list.Name, "Sample");
  EXPECT_EQ(JUX::FindMaterialList("Sample"), &list);
  ASSERT_EQ(list.NumTextures, 5u);
  ASSERT_EQ(list.NumMaterials, 8u);
  EXPECT_STREQ(list.Texture[2].Name, "index4");
  EXPECT_EQ(list.Texture[1].Type, JUX::TEXTYPE_CI8);
  EXPECT_EQ(list.Texture[1].Flags, 0x01);
  // A colour-indexed texture can't be drawn without its palette, so the list must have set one up.
  EXPECT_NE(list.Texture[1].TLUT, nullptr);

  JUX::MATERIAL* plain = list.GetMaterial(0);
  EXPECT_STREQ(plain->Name, "Plain");
  EXPECT_EQ(plain->Shader, JUX::gDefaultShader);
  EXPECT_FLOAT_EQ(plain->Layer[0].DiffuseColor.r, 0.25f);
  EXPECT_FLOAT_EQ(plain->Layer[0].DiffuseColor.a, 0.5f);
  EXPECT_FLOAT_EQ(plain->Layer[0].SpecularColor.r, 0.5f);
  EXPECT_FLOAT_EQ(plain->Layer[0].SpecularColor.a, 1.0f);  // whatever the file holds
  EXPECT_EQ(plain->Layer[0].Flags, 0x100);

  JUX::MATERIAL* flip = list.GetMaterial(1);
  EXPECT_EQ(flip->Layer[0].NumTextures, 4);
  // The layer points into the list's own texture array instead of holding copies, so its materials
  // must not outlive the list.
  EXPECT_EQ(flip->Layer[0].Texture[3], &list.Texture[3]);
  EXPECT_FLOAT_EQ(flip->Layer[0].DiffuseColor.r, 1.0f);  // a textured layer keeps white
  EXPECT_EQ(flip->Layer[0].MipFilter, JUX::JUXMIPFILTER_LINEAR_MIPMAP_NEAREST);
}

TEST_F(MaterialListTest, NameDirectivesPickShadersAndValues) {
  std::unique_ptr<JUX::MATERIALLIST> list(Load(WriteMaterialList(SampleList())));
  ASSERT_TRUE(list->IsLoaded());
  JUX::MATERIAL* glow = list->GetMaterial(2);
  ASSERT_NE(glow->Shader, JUX::gDefaultShader);
  EXPECT_EQ(glow->Shader->ShaderFunc, &JUX::SHADER_Additive);  // lower case finds it
  EXPECT_EQ(glow->Shader->CollectType, JUX::JUXCOLLECT_TRANS);

  JUX::MATERIAL* puddle = list->GetMaterial(3);
  EXPECT_EQ(puddle->Shader->ShaderFunc, &JUX::SHADER_Shadow);
  // The directive's first argument goes to layer 0, the next one to layer 1, and so on.
  EXPECT_FLOAT_EQ(puddle->Layer[0].ShaderValue, 0.5f);

  // One layer is fewer than the shader's two: the shader stays, no arguments read.
  JUX::MATERIAL* shiny = list->GetMaterial(4);
  EXPECT_EQ(shiny->Shader->ShaderFunc, &JUX::SHADER_AlphaEnvironment);
  EXPECT_FLOAT_EQ(shiny->Layer[0].ShaderValue, 0.0f);

  // That is the 0x100 seen on the plain layer with bit 0x008 added.
  EXPECT_EQ(list->GetMaterial(5)->Layer[0].Flags, 0x108);  // Refract marks its layer
  // A directive naming no known shader falls back to the default, and the list still loads.
  EXPECT_EQ(list->GetMaterial(6)->Shader, JUX::gDefaultShader);

  // An empty argument skips a layer.
  JUX::MATERIAL* two = list->GetMaterial(7);
  EXPECT_EQ(two->Shader->ShaderFunc, &JUX::SHADER_Environment);
  EXPECT_FLOAT_EQ(two->Layer[0].ShaderValue, 0.0f);
  EXPECT_FLOAT_EQ(two->Layer[1].ShaderValue, 0.75f);
}

// A request is the text after the opening bracket, closing bracket included, so it is matched by
// its beginning and without regard to case. "Project2)" begins with "Project", and the earlier
// entry wins.
TEST_F(MaterialListTest, RequestsFindTheFirstDescriptorThatIsAPrefix) {
  // The standard order puts Project before Project2.
  EXPECT_EQ(JUX::FindShaderDescriptor("Project2)"), &JUX::gSD_Project);
  EXPECT_EQ(JUX::FindShaderDescriptor("BLEND)"), &JUX::gSD_Blend);
  EXPECT_EQ(JUX::FindShaderDescriptor("Blurry)"), nullptr);
}

// Works on bare structures, so it needs neither the engine nor a disc.
TEST(MaterialIndexPercent, PicksTheTextureOfTheFraction) {
  JUX::TEXTURE t[4];
  JUX::TEXTURE* table[4] = {&t[0], &t[1], &t[2], &t[3]};
  JUX::LAYER layers[2];
  layers[0].Texture = table;
  layers[0].NumTextures = 4;
  JUX::MATERIAL m;
  m.Layer = layers;
  m.NumLayers = 2;
  const struct {
    float p;
    int index;
  } cases[] = {{0.0f, 0}, {0.26f, 1}, {0.999f, 3}, {1.0f, 3}, {5.0f, 3}, {-1.0f, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    m.SetIndexPercent(c.p);
    EXPECT_EQ(layers[0].Index, c.index) << c.p;
    EXPECT_EQ(layers[1].Index, 0);  // untextured layers are left alone
  }
}

TEST_F(MaterialListTest, RegistryTakesTheFirstFreeSlotAndForgetsOnDestruction) {
  const std::vector<uint8_t> bytes = WriteMaterialList(SampleList());
  std::unique_ptr<JUX::MATERIALLIST> a(Load(bytes));
  std::unique_ptr<JUX::MATERIALLIST> b(Load(bytes));
  ASSERT_TRUE(a->IsRegistered() && b->IsRegistered());
  // Both lists carry the same name, so the lookup depends on slot order: b is found only once a is
  // gone.
  EXPECT_EQ(JUX::FindMaterialList("Sample"), a.get());  // the first registered of that name
  a.reset();
  EXPECT_EQ(JUX::FindMaterialList("Sample"), b.get());
  b.reset();
  EXPECT_EQ(JUX::FindMaterialList("Sample"), nullptr);
}

TEST_F(MaterialListTest, AFullRegistryMakesNoList) {
  std::vector<std::unique_ptr<JUX::MATERIALLIST>> lists;
  // Nothing in this test writes none.bin, so these lists stay empty, yet each still takes a slot.
  // The registry must be empty at the start for lists[i] to land in slot i, which the check of
  // slot 7 below relies on.
  for (int i = 0; i < gMaxMaterialLists; ++i) lists.emplace_back(new JUX::MATERIALLIST(const_cast<char*>("none.bin")));
  for (const auto& l : lists) EXPECT_TRUE(l->IsRegistered());
  PutFile("list.bin", WriteMaterialList(SampleList()));
  JUX::MATERIALLIST extra(const_cast<char*>("list.bin"));
  // The file itself is good, so the full registry is the only reason for the list to stay empty.
  EXPECT_FALSE(extra.IsRegistered());
  EXPECT_FALSE(extra.IsLoaded());
  EXPECT_EQ(JUX::FindMaterialList("Sample"), nullptr);
  lists[7].reset();
  JUX::MATERIALLIST again(const_cast<char*>("list.bin"));
  EXPECT_EQ(JUX::gMaterialList[7], &again);  // the freed slot is taken again
  EXPECT_EQ(JUX::FindMaterialList("Sample"), &again);
}

struct BadList {
  const char* what;
  MaterialListDef def;
};

// Each case starts from a fresh sample and changes one thing, so a rejection can be put down to
// that change.
std::vector<BadList> BadLists() {
  std::vector<BadList> v;
  auto add = [&v](const char* what, auto change) {
    MaterialListDef d = SampleList();
    change(d);
    v.push_back({what, d});
  };
  add("texture type 1", [](MaterialListDef& d) { d.textures[0].type = 1; });
  add("texture type 6", [](MaterialListDef& d) { d.textures[4].type = 6; });
  // The sample has five textures, so 5 is the first index out of range.
  add("texture index past the textures", [](MaterialListDef& d) { d.materials[1].layers[0].textures[2] = 5; });
  // The sample's materials use nine layers: one each for the first seven and two for the last.
  add("more layers used than counted", [](MaterialListDef& d) { d.numLayers = 3; });
  add("index buffer smaller than the references", [](MaterialListDef& d) { d.indexBytes = 8; });
  add("more textures counted than written", [](MaterialListDef& d) { d.numTextures = 7; });
  add("zero-width texture", [](MaterialListDef& d) { d.textures[0].width = 0; });
  // The image was made for 8 by 8 texels, 256 bytes in RGBA8, while 64 by 64 would need 16384.
  add("image shorter than its size", [](MaterialListDef& d) {
    d.textures[0].width = 64;
    d.textures[0].height = 64;
  });
  add("huge texture", [](MaterialListDef& d) { d.textures[3].width = 4096; });
  return v;
}

TEST_F(MaterialListTest, MalformedMembersLoadNothing) {
  for (const BadList& c : BadLists()) {
    std::unique_ptr<JUX::MATERIALLIST> list(Load(WriteMaterialList(c.def)));
    EXPECT_FALSE(list->IsLoaded()) << c.what;
    // A rejected list must not keep a half-read state: no materials are counted, and its name
    // can't be found even while the object exists.
    EXPECT_EQ(list->NumMaterials, 0u) << c.what;
    EXPECT_EQ(JUX::FindMaterialList("Sample"), nullptr) << c.what;
  }
}

TEST_F(MaterialListTest, EveryShortenedMemberLoadsNothing) {
  const std::vector<uint8_t> full = WriteMaterialList(SampleList());
  // Cuts at every byte up to 200, then at every seventh (207, 214 and so on) to keep the run
  // short. The first cut is an empty file.
  for (size_t n = 0; n < full.size(); n += (n < 200 ? 1 : 7)) {
    std::unique_ptr<JUX::MATERIALLIST> list(Load(std::vector<uint8_t>(full.begin(), full.begin() + n)));
    EXPECT_FALSE(list->IsLoaded()) << "cut at " << n << " of " << full.size();
  }
  // Shows that the uncut bytes do load; otherwise the loop above would pass for a sample that was
  // bad from the start.
  std::unique_ptr<JUX::MATERIALLIST> list(Load(full));
  EXPECT_TRUE(list->IsLoaded());
}

TEST_F(MaterialListTest, AMemberThatIsNotAStreamLeavesTheListEmpty) {
  vrq::Group g;
  vrq::Member m;
  m.type = 0;  // loaded whole, not a stream
  m.packing = vrq::Packing::Stored;
  // The contents are a valid list, so only the member's type can be what keeps it from loading.
  m.data = WriteMaterialList(SampleList());
  g.members.push_back(m);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(vrq::WriteArchive({g}, vrq::Layout{}, &bytes));
  PutFile("Plain.vrq", bytes);
  ASSERT_TRUE(JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>("Plain.vrq")));
  // The group has to be loaded before the list asks for its member, or the list would be empty for
  // another reason.
  ASSERT_EQ(JUX::GetVORLGroup(lib_, 0, 2), 1);
  JUX::MATERIALLIST list(lib_, 0);
  EXPECT_FALSE(list.IsLoaded());
}

}  // namespace
