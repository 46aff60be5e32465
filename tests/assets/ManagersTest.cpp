// The asset and font managers booted from the generated test disc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "Sdk/dvd.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "tests/support/HeadlessEngine.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

// Starts the engine and both managers once for the suite, and the tests share them. A test
// therefore deletes the instances it makes and frees the board models it loads, or the counts and
// null checks in others would be off.
class Managers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::BootEngineOnTestDisc();
    // Loading happens in the two constructors, so what they report has to be caught here; the
    // first test then checks that it is empty.
    testing::internal::CaptureStderr();
    fonts = new CL_FONTMANAGER;
    assets = new CL_ASSETMANAGER;
    bootReport = testing::internal::GetCapturedStderr();
    // The engine's own globals are set as well, for code that reaches the managers through them
    // and not through the fixture.
    CL_FontManager = fonts;
    CL_AssetManager = assets;
  }
  static CL_FONTMANAGER* fonts;
  static CL_ASSETMANAGER* assets;
  static std::string bootReport;
};
CL_FONTMANAGER* Managers::fonts = nullptr;
CL_ASSETMANAGER* Managers::assets = nullptr;
std::string Managers::bootReport;

TEST_F(Managers, EveryAssetOfTheDiscLoadsWithoutAReport) {
  EXPECT_EQ(bootReport, "");
  ASSERT_NE(assets->Material[0], nullptr);
  ASSERT_NE(assets->Material[1], nullptr);
  EXPECT_EQ(assets->Material[2], nullptr);
  EXPECT_EQ(assets->Material[3], nullptr);  // the board models wait for a board game
  for (int i = 0; i < BCOMMON_NUMBEROF; ++i) {
    JUX::OBJECT* m = assets->GetAssetObjectDirect(BCOMMON(i));
    ASSERT_NE(m, nullptr) << "BCOMMON " << i;
    // Comparing with the full mask requires all three bits of 0x30008; testing the result for
    // non-zero would accept any one of them.
    EXPECT_EQ(m->GetNodeFlags() & 0x30008u, 0x30008u);
    EXPECT_GE(m->GetRefCount(), 1);
  }
  for (int i = 0; i < BPART_NUMBEROF; ++i) EXPECT_NE(assets->GetAssetObjectDirect(BPART(i)), nullptr) << i;
  // The board models are not part of the start-up load. They are loaded here and freed again
  // below, so later tests find slot 3 empty.
  assets->InitComMipAssets();
  for (int i = 0; i < BCOMMIP_NUMBEROF; ++i) EXPECT_NE(assets->GetAssetObjectDirect(BCOMMIP(i)), nullptr) << i;
  assets->FreeComMipAssets();
}

TEST_F(Managers, InstancesShareTheModelClonesAndAnimCopiesAreOwn) {
  JUX::OBJECT* resident = assets->GetAssetObjectDirect(BCOMMON_COMMON_COIN00);
  // The count is compared as a difference, since other holders of the model may already have
  // raised it.
  const int refs = resident->GetRefCount();
  JUX::OBJECT* a = assets->GetAssetObject(BCOMMON_COMMON_COIN00);
  JUX::OBJECT* b = assets->GetAssetObject(BCOMMON_COMMON_COIN00);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  // Each instance holds one reference to the resident model and copies nothing of it, hence + 2
  // for two.
  EXPECT_EQ(resident->GetRefCount(), refs + 2);
  JUX::OBJECT* copy = assets->GetAssetObjectClone(BCOMMON_COMMON_COIN00);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, resident);
  // The coin has no animation, so there is no control to copy and null is the answer, not an
  // error.
  EXPECT_EQ(assets->GetAssetAnimCtrl(BCOMMON_COMMON_COIN00), nullptr);

  // The countdown dial is animated and carries the nodes its users look up.
  JUX::ANIMCONTROL* timer = assets->GetAssetAnimCtrl(BCOMMON_COMMON_HUDTIMER);
  ASSERT_NE(timer, nullptr);
  // The caller gets its own copy, so running one dial's animation does not move the manager's
  // original or another dial.
  EXPECT_NE(timer, assets->CommonAssetArray[BCOMMON_COMMON_HUDTIMER].AnimCtrlPtr);
  for (const char* n : {"1", "5", "60", "90", "120"}) EXPECT_NE(timer->FindName(n), nullptr) << n;
  EXPECT_NE(assets->GetAssetObjectDirect(BCOMMON_COMMON_HUDCARDFRAMECIRCLE)->FindName("LBulb15"), nullptr);
  float start = 0, end = 0;
  ASSERT_TRUE(timer->GetAnimRangeFrame(0, &start, &end));
  EXPECT_GT(end, start);
  // Out-of-range ids give null, not a neighbour's model.
  EXPECT_EQ(assets->GetAssetObject(BCOMMON_NULL), nullptr);
  // The number of models is one past the last valid id, the nearest value that must be refused.
  EXPECT_EQ(assets->GetAssetObjectClone(BPART_NUMBEROF), nullptr);

  for (JUX::NODE* n : std::vector<JUX::NODE*>{a, b, copy, timer}) n->Delete();
  // Back at the starting count: each reference taken above was given up by Delete.
  EXPECT_EQ(resident->GetRefCount(), refs);
}

TEST_F(Managers, BoardModelsLoadOnceAndAgainAfterBeingFreed) {
  assets->InitComMipAssets();
  JUX::MATERIALLIST* list = assets->Material[3];
  ASSERT_NE(list, nullptr);
  JUX::OBJECT* first = assets->GetAssetObjectDirect(BCOMMIP_COMMON_TRINKET00);
  // A second call while the models are loaded must change nothing. The same list and object
  // pointers prove that they were not loaded again, which would leave users of the first set with
  // stale pointers.
  assets->InitComMipAssets();
  EXPECT_EQ(assets->Material[3], list);
  EXPECT_EQ(assets->GetAssetObjectDirect(BCOMMIP_COMMON_TRINKET00), first);
  JUX::ANIMCONTROL* porthole = assets->GetAssetAnimCtrl(BCOMMIP_COMMON_BICPORTHOLE);
  ASSERT_NE(porthole, nullptr);
  EXPECT_NE(porthole->FindName("colorshift"), nullptr);
  // The copy is deleted while the models it came from are still loaded.
  porthole->Delete();
  assets->FreeComMipAssets();
  // One free is enough after two calls to load, so loads are not counted and a single free ends
  // the use for everyone.
  EXPECT_EQ(assets->Material[3], nullptr);
  EXPECT_EQ(assets->GetAssetObject(BCOMMIP_COMMON_TRINKET00), nullptr);
  assets->InitComMipAssets();
  EXPECT_NE(assets->Material[3], nullptr);
  EXPECT_NE(assets->GetAssetObjectDirect(BCOMMIP_COMMON_TRINKET00), nullptr);
  assets->FreeComMipAssets();
}

TEST_F(Managers, AShortArchiveReportsEachMissingMemberOnceAndGivesNull) {
  // A board archive with its material list and only the first two models.
  vrq::Group g;
  // The material list goes in first, as member 0, so model i is member i + 1 and the two models
  // below are members 1 and 2.
  auto add = [&](const std::vector<uint8_t>& bytes) {
    vrq::Member m;
    m.type = 11;
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  };
  mdl::MaterialListDef list;
  list.name = "BComMip";
  list.materials = {{"Plain", {mdl::LayerDef{}}}};
  add(mdl::WriteMaterialList(list));
  for (int i = 0; i < 2; ++i) {
    mdl::NodeDef root = mdl::Object("Short");
    root.children = {mdl::Mesh(mdl::Quad(0, 0, 0, 1, 0))};
    add(mdl::WriteModel("BComMip", root));
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(vrq::WriteArchive({g}, vrq::Layout{}, &bytes));
  // A memory file takes the place of the disc file of the same name, so the manager loads this
  // short archive without knowing it.
  SdkDvdAddMemoryFile("BComMip.vrq", bytes.data(), static_cast<u32>(bytes.size()));

  testing::internal::CaptureStderr();
  // The load reads the archive only because the earlier tests freed the board models; if slot 3
  // were filled the short archive would not be looked at.
  assets->InitComMipAssets();
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(assets->GetAssetObject(BCOMMIP_COMMON_TRINKET01), nullptr);
  EXPECT_EQ(assets->GetAssetObject(BCOMMIP_COMMON_TRINKET02), nullptr);
  EXPECT_EQ(assets->GetAssetObjectClone(BCOMMIP_COMMON_BICKUVO3), nullptr);
  EXPECT_EQ(assets->GetAssetAnimCtrl(BCOMMIP_COMMON_BICPORTHOLE), nullptr);
  // Model 2 is member 3, the first one missing. The space after the number matters: without it a
  // search for member 3 would also match member 35.
  EXPECT_NE(report.find("BComMip member 3 "), std::string::npos) << report;
  EXPECT_NE(report.find("BComMip member 35 "), std::string::npos) << report;
  EXPECT_EQ(report.find("BComMip member 2 "), std::string::npos) << report;
  size_t lines = 0;
  for (char c : report) lines += c == '\n';
  // One line for each model the archive lacks. Together with the searches above, this shows that
  // none is reported twice.
  EXPECT_EQ(lines, size_t(BCOMMIP_NUMBEROF - 2));
  assets->FreeComMipAssets();
  // Put the generated archive back for the other tests.
  std::vector<uint8_t> disc;
  // The replacement stays for the rest of the process, so the generated archive is read from the
  // build folder and put over it under the same name.
  FILE* f = std::fopen(ZORVEL_BINARY_DIR "/disc/BComMip.vrq", "rb");
  ASSERT_NE(f, nullptr);
  int c;
  while ((c = std::fgetc(f)) != EOF) disc.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  SdkDvdAddMemoryFile("BComMip.vrq", disc.data(), static_cast<u32>(disc.size()));
}

TEST_F(Managers, NineFontsFillTheTextSlotsAndMarkupSwitchesBetweenThem) {
  EXPECT_EQ(fonts->numFontsBeingManaged, 9);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(fonts->fontDescs[i] && fonts->fontDescs[i]->IsUsable()) << i;
  for (int i = 9; i < MAX_FONTS_TO_MANAGE; ++i) EXPECT_EQ(fonts->fontDescs[i], nullptr);

  CL_SHADOWFONTSTRING* s = fonts->CreateShadowFontString(64, 0);
  // A new text gets the managed fonts in the same order, which lets a code <Fn> name font n of the
  // manager. The slot after the last font stays null.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s->Font[i], fonts->fontDescs[i]) << i;
  EXPECT_EQ(s->Font[9], nullptr);
  EXPECT_FLOAT_EQ(s->GetOffsetX(), 2);
  EXPECT_FLOAT_EQ(s->GetOffsetY(), -2);
  EXPECT_TRUE(s->GetRender());
  EXPECT_EQ(s->HorizontalJustify, JUX::JUSTIFY_CENTER);
  EXPECT_EQ(s->VerticalJustify, JUX::JUSTIFY_CENTER);
  EXPECT_FLOAT_EQ(s->LineAdvanceDir, -0.8f);
  // A font code (the switch byte, then "<Fn>") picks slot n: the same word
  // measures as each slot's font does on its own, so all nine are reachable.
  const float body = s->LineWidth("Zorvel");
  std::vector<float> widths;
  for (int n = 0; n < 9; ++n) {
    const std::string text = std::string(1, char(JUX::kTextCodeByte)) + "<F" + std::to_string(n) + ">Zorvel";
    widths.push_back(s->LineWidth(text.c_str()));
    // A text with this font as its sole one and the same word with no code. Equal widths mean that
    // the code chose the font and took up no width itself.
    JUX::FONTSTRING alone(fonts->fontDescs[n], nullptr, 16, 0, 1.0f, -1.0f);
    EXPECT_FLOAT_EQ(widths[n], alone.LineWidth("Zorvel")) << n;
    EXPECT_GT(widths[n], 0) << n;
  }
  EXPECT_FLOAT_EQ(widths[0], body);
  EXPECT_GT(widths[3], widths[0]);  // titles are set larger than body text
  EXPECT_FLOAT_EQ(s->LineWidth("Zorvel"), body) << "the slot in use is restored after measuring";
  s->Delete();
}

TEST_F(Managers, PulseAndColourCycleStayInBoundsAndReset) {
  CL_SHADOWFONTSTRING* s = fonts->CreateShadowFontString(16, 0);
  // 120 frames of 1/60 s make two seconds. The scale has to stay between 1 and 1.3, and the spread
  // of more than 0.25 shows that it really moves.
  s->SetStretchPulse(1);
  float lo = 10, hi = 0;
  for (int i = 0; i < 120; ++i) {
    s->Move(1 / 60.0f);
    lo = std::fmin(lo, s->Transform.m[0].x);
    hi = std::fmax(hi, s->Transform.m[0].x);
  }
  EXPECT_GE(lo, 1.0f - 1e-5f);
  EXPECT_LE(hi, 1.3f + 1e-5f);
  EXPECT_GT(hi - lo, 0.25f);
  s->SetStretchPulse(0);
  // Turning the pulse off restores the scale at once, with no Move in between, so a text is not
  // left stretched.
  EXPECT_FLOAT_EQ(s->Transform.m[0].x, 1);

  s->SetTitleCycle(1);
  // Up to the second colour in 2/3 s (40 frames), back down in as long.
  for (int i = 0; i < 40; ++i) s->Move(1 / 60.0f);
  // A frame moves the fade by 1/40 = 0.025. The tolerance of 0.026 lets rounding put the turn one
  // frame early or late.
  EXPECT_NEAR(s->fltTitleCycleTime, 1.0f, 0.026f);
  for (int i = 0; i < 2; ++i) s->Move(1 / 60.0f);
  // One step of 0.025 back from the second colour towards the first, the same blend the fade makes
  // on its way down.
  EXPECT_NEAR(s->GetColorScale().z, CL_SHADOWFONTSTRING::TitleCycleTo.z + 0.025f * (CL_SHADOWFONTSTRING::TitleCycleFrom.z - CL_SHADOWFONTSTRING::TitleCycleTo.z), 1e-4f);
  EXPECT_LT(s->fltTitleCycleTime, 1.0f);  // turned at the top
  for (int i = 0; i < 38; ++i) s->Move(1 / 60.0f);
  EXPECT_NEAR(s->fltTitleCycleTime, 0.0f, 0.026f);
  // Any frame length, however long, keeps the colour between the two ends.
  for (float dt : {0.3f, 5.0f, 100.0f, 1e30f, 0.01f}) {
    // A frame far longer than a full cycle must fold back into the range from 0 to 1. 1e30 would
    // give wild colours if the time were merely reflected once at the end.
    s->Move(dt);
    const JUX::VECTOR4 c = s->GetColorScale();
    EXPECT_GE(s->fltTitleCycleTime, 0.0f);
    EXPECT_LE(s->fltTitleCycleTime, 1.0f);
    EXPECT_GE(c.x, CL_SHADOWFONTSTRING::TitleCycleFrom.x - 1e-5f) << dt;
    EXPECT_LE(c.x, CL_SHADOWFONTSTRING::TitleCycleTo.x + 1e-5f) << dt;
    // Red rises from the first colour to the second while blue falls, so the two ends swap places
    // as lower and upper bound.
    EXPECT_GE(c.z, CL_SHADOWFONTSTRING::TitleCycleTo.z - 1e-5f) << dt;
    EXPECT_LE(c.z, CL_SHADOWFONTSTRING::TitleCycleFrom.z + 1e-5f) << dt;
    EXPECT_FLOAT_EQ(c.w, 1.0f);
  }
  s->Delete();
}

TEST_F(Managers, ShadowSettersAndRenderLeaveTheTextAsItWas) {
  CL_SHADOWFONTSTRING* s = fonts->CreateShadowFontString(16, 0);
  // Whole numbers from 0 to 255 are scaled to fractions: 51 / 255 is 0.2. SetShadowColor below
  // takes fractions as they are.
  s->SetShadow(3, -4, 255, 51, 0);
  EXPECT_FLOAT_EQ(s->ShadowRGB[0], 1.0f);
  EXPECT_FLOAT_EQ(s->ShadowRGB[1], 0.2f);
  s->SetShadowColor(0.5f, 0.25f, 0);
  EXPECT_FLOAT_EQ(s->ShadowRGB[0], 0.5f);
  s->SetText("Hi");
  s->SetColorScale(0.2f, 0.4f, 0.6f, 0.8f);
  // A copy, because drawing the shadow needs another place and colour for the same text. Render
  // has to put both back, or the text would drift a little with each frame.
  const JUX::MATRIX before = s->Transform;
  s->Render(0);
  const JUX::VECTOR4 c = s->GetColorScale();
  EXPECT_FLOAT_EQ(c.x, 0.2f);
  EXPECT_FLOAT_EQ(c.w, 0.8f);
  EXPECT_FLOAT_EQ(s->Transform.m[3].x, before.m[3].x);
  EXPECT_FLOAT_EQ(s->Transform.m[3].z, before.m[3].z);
  // The flag that turns colour codes off must not outlast the drawing, or codes in the text would
  // be ignored from then on.
  EXPECT_EQ(s->Flags & JUX::FONTSTRINGFLAG_NOCOLORCODES, 0);
  s->Delete();
}

}  // namespace

namespace {

TEST_F(Managers, TheGameStateMakesTextsWithTheirWordsAsTheyStand) {
  CL_GAMEINFO game{kGameInfoDefaultsOnly};
  // The words hold a percent sign and something that looks like a font code. They must come back
  // unchanged, so the text is not used as a format, and without the switch byte in front <F3> is
  // plain text.
  CL_SHADOWFONTSTRING* s = game.CreateShadowFontString(32, const_cast<char*>("100% <F3>"));
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->GetText(), "100% <F3>");
  EXPECT_EQ(s->Font[8], fonts->fontDescs[8]);
  s->Delete();
  // Null words are allowed: the text is still made, with room for the 8 characters asked for.
  s = game.CreateShadowFontString(8, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TextBufferSize, 8);
  s->Delete();
}

}  // namespace
