// Texts and line strips drawn through the display on the OpenGL renderer
// (headless EGL), with fonts rendered from a real TrueType font. Skipped when
// no GL context can be made.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/LineStrip.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "tests/render/RenderFixture.h"
#include "tools/font/FontWriter.h"

namespace {

using JUX::FONTDESC;
using JUX::FONTSTRING;
using JUX::VECTOR3;
using JUX::VECTOR4;

constexpr uint8_t kFontInfoType = 22;

struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
  long red = 0, green = 0, blue = 0;
  bool Any() const { return count > 0; }
  float CentreX() const { return (minX + maxX + 1) / 2.0f; }
  int Width() const { return maxX - minX + 1; }
  int Height() const { return maxY - minY + 1; }
};

class TextPixelTest : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    rtest::StartGraphics(GX_DEBUG_AUTO);
    if (!rtest::HaveGL()) GTEST_SKIP() << "no OpenGL context";
  }
  void TearDown() override {
    strings_.clear();
    fonts_.clear();
    for (JUX::NODE* n : nodes_) n->Delete();
    viewport_.reset();
    for (auto& l : libs_) JUX::AlwaysCloseVORLLib(&l);
    RenderTest::TearDown();
  }
  // A font built from the system's free TrueType font, loaded from an archive
  // of its three members.
  FONTDESC* Font(int pixels, const std::string& name, bool buttons = false) {
    fnt::FontOptions o;
    o.pixelHeight = pixels;
    o.name = name;
    o.buttons = buttons;
    fnt::FontBuild b;
    std::string why;
    if (!fnt::BuildFont(o, &b, &why)) {
      ADD_FAILURE() << why;
      return nullptr;
    }
    vrq::Group g;
    auto member = [&](uint8_t type, vrq::Packing packing, const std::vector<uint8_t>& data) {
      vrq::Member m;
      m.type = type;
      m.packing = packing;
      m.data = data;
      g.members.push_back(m);
    };
    member(rtest::kStreamFileType, vrq::Packing::Chunked, b.materialList);
    member(rtest::kStreamFileType, vrq::Packing::Chunked, b.model);
    member(kFontInfoType, vrq::Packing::Compressed, b.info);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(vrq::WriteArchive({g}, vrq::Layout{}, &bytes, &why)) << why;
    const std::string path = name + ".vrq";
    PutFile(path, bytes);
    JUX::VORLLib* lib = nullptr;
    EXPECT_TRUE(JUX::OpenVORLLib(&lib, BCommon_Procs, const_cast<char*>(path.c_str())));
    auto* f = new FONTDESC(lib, 0, 1, 2);
    JUX::AlwaysCloseVORLLib(&lib);
    fonts_.emplace_back(f);
    EXPECT_TRUE(f->IsUsable()) << name;
    EXPECT_EQ(f->FontEffectiveHeight, b.lineHeight);
    return f;
  }
  FONTSTRING* Text(FONTDESC* f, int size = 128) {
    auto* s = new FONTSTRING(f, nullptr, size, 0, 1.0f, -1.0f);
    strings_.emplace_back(s);
    return s;
  }
  // Draws root in an orthographic view of 640 by 480 centred on the screen.
  void Draw(JUX::NODE* root) {
    viewport_.reset(new JUX::VIEWPORT(-320, 320, -240, 240, 1, 1000, 1.0f,
                                      JUX::VIEWPORT_ORTHO | JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH, 1.0f));
    viewport_->Root = root;
    viewport_->BGColor = VECTOR4(0, 0, 0, 1);
    JUX::gDISPLAY.SetViewport(*viewport_, 0);
    JUX::gDISPLAY.RenderViewports();
  }
  // The lit pixels in a screen rectangle (from the top left).
  static Ink InkIn(int x0, int y0, int x1, int y1) {
    Ink k;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        u8 p[4];
        if (!GXDebugReadPixel(x, y, p)) continue;
        if (std::max({p[0], p[1], p[2]}) < 128) continue;
        ++k.count;
        k.minX = std::min(k.minX, x);
        k.maxX = std::max(k.maxX, x);
        k.minY = std::min(k.minY, y);
        k.maxY = std::max(k.maxY, y);
        k.red += p[0];
        k.green += p[1];
        k.blue += p[2];
      }
    return k;
  }
  std::vector<std::unique_ptr<FONTDESC>> fonts_;
  std::vector<std::unique_ptr<FONTSTRING>> strings_;
  std::vector<JUX::NODE*> nodes_;
  std::vector<JUX::VORLLib*> libs_;
  std::unique_ptr<JUX::VIEWPORT> viewport_;
};

TEST_F(TextPixelTest, ACentredTwoLineTextIsDrawnWhereItIsMeasured) {
  FONTDESC* f = Font(32, "Sans32");
  ASSERT_NE(f, nullptr);
  FONTSTRING* s = Text(f);
  s->SetText("Hi\nZorvel World");
  s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_MIDDLE);
  float w, h;
  s->TextArea(w, h);
  EXPECT_EQ(h, 2.0f * f->FontEffectiveHeight);
  Draw(s);
  const int line = static_cast<int>(f->FontEffectiveHeight);
  const int top = 240 - line;
  const Ink first = InkIn(0, top, 640, top + line);
  const Ink second = InkIn(0, top + line, 640, top + 2 * line);
  ASSERT_TRUE(first.Any());
  ASSERT_TRUE(second.Any());
  EXPECT_EQ(InkIn(0, 0, 640, top - 1).count, 0) << "nothing above the measured area";
  EXPECT_EQ(InkIn(0, top + 2 * line + 1, 640, 480).count, 0) << "nothing below it";
  // Each line centred on its own width, and as wide as measured (give or take
  // the bearings of its end glyphs).
  EXPECT_NEAR(first.CentreX(), 320.0f, 3.0f);
  EXPECT_NEAR(second.CentreX(), 320.0f, 3.0f);
  EXPECT_NEAR(second.Width(), w, 6.0f);
  EXPECT_LT(first.Width(), second.Width());
  EXPECT_GE(first.minX, 320 - static_cast<int>(s->LineWidth(s->GetText()) / 2) - 1);
}

TEST_F(TextPixelTest, GlyphsStandUpright) {
  FONTDESC* f = Font(32, "Upright32");
  ASSERT_NE(f, nullptr);
  FONTSTRING* s = Text(f);
  s->SetText("_");  // top-left at the centre of the screen
  Draw(s);
  const int line = static_cast<int>(f->FontEffectiveHeight);
  const Ink ink = InkIn(300, 220, 400, 240 + line + 4);
  ASSERT_TRUE(ink.Any());
  EXPECT_GT(ink.minY, 240 + line / 2) << "an underscore lies at the foot of its line";
  EXPECT_LE(ink.maxY, 240 + line);
}

TEST_F(TextPixelTest, AFontCodeSwitchesFonts) {
  FONTDESC* small = Font(16, "Sans16");
  FONTDESC* big = Font(48, "Sans48");
  ASSERT_TRUE(small && big);
  FONTSTRING* s = Text(small);
  s->SetFont(1, big);
  s->SetText("H\x0c<F1>H");
  const float split = s->LineWidth("H");  // where the big letter starts
  const float width = s->LineWidth(s->GetText());
  EXPECT_GT(width, 2 * split);
  Draw(s);
  const int x = 320 + static_cast<int>(split);
  const Ink a = InkIn(320, 240, x, 240 + 80);
  const Ink b = InkIn(x, 240, 320 + static_cast<int>(width) + 2, 240 + 80);
  ASSERT_TRUE(a.Any());
  ASSERT_TRUE(b.Any());
  EXPECT_GT(b.Height(), 2 * a.Height());
  EXPECT_NEAR(b.maxX + 1, 320 + width, 6.0f);
}

TEST_F(TextPixelTest, ColourCodesColourTheRestOfTheText) {
  FONTDESC* f = Font(32, "Colour32");
  ASSERT_NE(f, nullptr);
  FONTSTRING* s = Text(f);
  s->SetColorScale(1, 1, 1, 1);
  s->SetText("\x0c<C1,0,0,1>HHH\x0c<C0,0,1,1>HHH");
  const int split = 320 + static_cast<int>(s->LineWidth("HHH"));
  Draw(s);
  const Ink red = InkIn(320, 240, split, 300);
  const Ink blue = InkIn(split, 240, 500, 300);
  ASSERT_TRUE(red.Any());
  ASSERT_TRUE(blue.Any());
  EXPECT_GT(red.red, 4 * (red.green + red.blue + 1));
  EXPECT_GT(blue.blue, 4 * (blue.red + blue.green + 1));
}

TEST_F(TextPixelTest, FormattedTextsDrawTheirArgumentsLiterally) {
  FONTDESC* f = Font(24, "Sans24");
  ASSERT_NE(f, nullptr);
  FONTSTRING* s = Text(f);
  s->SetJustify(JUX::JUSTIFY_RIGHT, JUX::JUSTIFY_TOP);
  EXPECT_EQ(s->Printf("%d credits %s", 250, "%s%n"), 16);
  EXPECT_STREQ(s->GetText(), "250 credits %s%n");
  const float w = s->LineWidth(s->GetText());
  Draw(s);
  const Ink ink = InkIn(0, 230, 640, 300);
  ASSERT_TRUE(ink.Any());
  EXPECT_NEAR(ink.maxX + 1, 320.0f, 4.0f) << "right-justified at the origin";
  EXPECT_NEAR(ink.minX, 320.0f - w, 6.0f);
}

TEST_F(TextPixelTest, ButtonFontsDrawRoundButtons) {
  FONTDESC* f = Font(32, "Buttons32", true);
  ASSERT_NE(f, nullptr);
  FONTSTRING* s = Text(f);
  s->SetText("A");
  Draw(s);
  const int line = static_cast<int>(f->FontEffectiveHeight);
  const Ink ink = InkIn(320, 240, 320 + line + 4, 240 + line);
  ASSERT_TRUE(ink.Any());
  EXPECT_NEAR(ink.Width(), ink.Height(), 3) << "a disc";
  const float fill = static_cast<float>(ink.count) / (ink.Width() * ink.Height());
  EXPECT_GT(fill, 0.45f);
  EXPECT_LT(fill, 0.78f) << "round, with the letter cut out";
}

TEST_F(TextPixelTest, FontsLoadFromDiscFilesAndRefuseShortMetrics) {
  fnt::FontOptions o;
  o.name = "FileFont";
  fnt::FontBuild b;
  std::string why;
  ASSERT_TRUE(fnt::BuildFont(o, &b, &why)) << why;
  PutFile("fonts/texture.dat", b.materialList);
  PutFile("fonts/Sans.dat", b.model);
  PutFile("fonts/Sans.abc", b.info);
  PutFile("fonts/Short.dat", b.model);
  PutFile("fonts/Short.abc", std::vector<uint8_t>(b.info.begin(), b.info.begin() + 40));
  auto* good = new FONTDESC("fonts/Sans");
  fonts_.emplace_back(good);
  EXPECT_STREQ(good->FontName, "Sans");
  ASSERT_TRUE(good->IsUsable());
  EXPECT_EQ(good->NumGlyphs, b.glyphs.size());
  auto* shortInfo = new FONTDESC("fonts/Short");
  fonts_.emplace_back(shortInfo);
  EXPECT_FALSE(shortInfo->IsUsable()) << "metrics cut inside the glyphs";
  auto* missing = new FONTDESC("fonts/Nothing");
  fonts_.emplace_back(missing);
  EXPECT_FALSE(missing->IsUsable());

  FONTSTRING* s = Text(good);
  s->SetText("H");
  Draw(s);
  EXPECT_TRUE(InkIn(320, 240, 360, 280).Any());
  FONTSTRING* none = Text(shortInfo);
  none->SetText("H");
  Draw(none);
  EXPECT_FALSE(InkIn(0, 0, 640, 480).Any());
}

TEST_F(TextPixelTest, LineStripsDrawAcrossTheScreen) {
  VECTOR4 green(0, 1, 0, 1);
  // Line strips draw in the frame of the object above them.
  auto* root = new JUX::OBJECT;
  nodes_.push_back(root);
  root->Transform.SetTranslation(0, 0, -10);
  *root += new JUX::LINESTRIP(VECTOR3(-200, 0, 0), VECTOR3(200, 0, 0), green);
  Draw(root);
  const Ink ink = InkIn(0, 230, 640, 250);
  ASSERT_TRUE(ink.Any());
  EXPECT_NEAR(ink.minX, 120, 2);
  EXPECT_NEAR(ink.maxX, 520, 2);
  EXPECT_LE(ink.Height(), 2);
  EXPECT_GT(ink.green, 4 * (ink.red + ink.blue + 1));
}

}  // namespace
