// The start-up archive the game state opens first: the faders' white quad,
// the full-screen decal and the generic backdrop.
#include <gtest/gtest.h>

#include <string>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_GameManagers.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "tests/widgets/WidgetWorld.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

TEST(StartArchive, TheGameStateLoadsItsThreeObjectsSilently) {
  const widgettest::World& w = widgettest::Boot();
  EXPECT_EQ(w.startReport, "");
  CL_GAMEINFO* gi = CL_GameInfo;
  for (JUX::OBJECT* o : {gi->ObjWhiteQuad, gi->ObjWhiteQuadDecal, gi->ObjGenericBG}) {
    ASSERT_NE(o, nullptr);
    EXPECT_GE(o->GetRefCount(), 1) << "kept for the life of the program";
    EXPECT_EQ(o->GetNodeFlags() & 0x08u, 0x08u);
  }
  EXPECT_EQ(gi->ObjWhiteQuad->GetNodeFlags() & 0x30008u, 0x30008u);
  EXPECT_EQ(gi->ObjWhiteQuadDecal->GetColorScale(), JUX::VECTOR4(0, 0, 0, 0));
  // Authored upright, turned onto the flat screen: the decal spans 640 by 480.
  JUX::VECTOR3 corner = gi->ObjWhiteQuadDecal->Transform * JUX::VECTOR3(0.5f, 0.0f, 0.5f);
  EXPECT_NEAR(std::fabs(corner.x), 320.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(corner.y), 240.0f, 1e-3f);
  EXPECT_NEAR(corner.z, 0.0f, 1e-3f);
  JUX::VECTOR3 edge = gi->ObjGenericBG->Transform * JUX::VECTOR3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(std::fabs(edge.y), 1.0f, 1e-5f);
}

// An archive that lacks the decal and the backdrop: both are reported and
// left null, the quad that is there still loads.
TEST(StartArchive, MissingMembersAreReportedAndLeftNull) {
  widgettest::Boot();
  using namespace mdl;
  MaterialListDef list;
  list.name = "ShortStart";
  list.materials = {{"White", {LayerDef{}}}};
  NodeDef quad = Object("WhiteQuad");
  quad.children = {Mesh(Quad(0, 0, 0, 0.5f, 0))};
  vrq::Group g;
  for (const auto& bytes : {WriteMaterialList(list), WriteModel("ShortStart", quad)}) {
    vrq::Member m;
    m.type = 11;
    m.packing = vrq::Packing::Chunked;  // stream members are read in chunks
    m.data = bytes;
    g.members.push_back(m);
  }
  std::vector<uint8_t> archive;
  ASSERT_TRUE(vrq::WriteArchive({g}, vrq::Layout{}, &archive));
  widgettest::ServeFromMemory("BStart.vrq", archive);

  // A second game state replaces the managers it makes; the test's own come back after.
  auto* controllers = CL_ControllerManager;
  auto* fonts = CL_FontManager;
  auto* viewports = CL_ViewportManager;
  auto* assets = CL_AssetManager;
  auto* audio = CL_AudioManager;
  auto* backdrop = CL_CommonBG;
  testing::internal::CaptureStderr();
  auto* gi = new CL_GAMEINFO;
  const std::string report = testing::internal::GetCapturedStderr();
  CL_ControllerManager = controllers;
  CL_FontManager = fonts;
  CL_ViewportManager = viewports;
  CL_AssetManager = assets;
  CL_AudioManager = audio;
  CL_CommonBG = backdrop;
  widgettest::Restore("BStart.vrq");

  EXPECT_NE(gi->ObjWhiteQuad, nullptr);
  EXPECT_EQ(gi->ObjWhiteQuadDecal, nullptr);
  EXPECT_EQ(gi->ObjGenericBG, nullptr);
  EXPECT_NE(report.find("BStart member 2 "), std::string::npos) << report;
  EXPECT_NE(report.find("BStart member 3 "), std::string::npos) << report;
  EXPECT_EQ(report.find("BStart member 1 "), std::string::npos) << report;
}

// The backdrop is made in the first loading step, once, and cleared with the rest.
TEST(StartArchive, FirstLoadingStepMakesTheBackdropOnce) {
  widgettest::Boot();
  auto* assets = CL_AssetManager;
  ASSERT_EQ(CL_CommonBG, nullptr);
  GameManagers_LoadStep(CL_GameInfo, 0);
  CL_COMMONBG* made = CL_CommonBG;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(CL_AssetManager, assets);
  GameManagers_LoadStep(CL_GameInfo, 0);
  EXPECT_EQ(CL_CommonBG, made);
  GameManagers_ClearAll();
  EXPECT_EQ(CL_CommonBG, nullptr);
  CL_AssetManager = assets;
  delete made;  // the tests' backdrops take the slots over one at a time
}

}  // namespace
