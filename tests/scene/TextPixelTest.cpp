// Texts and line strips drawn through the display on the OpenGL renderer
// (headless EGL), with fonts rendered from a real TrueType font. Skipped when
// no GL context can be made.
#include <algorithm>
#include <array>
#include <cmath>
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

// A string's glyphs of one font and colour are drawn together, ten to a draw
// (the position matrices there are); a code between two glyphs draws each on
// its own. The picture is the same to the byte either way.
TEST_F(TextPixelTest, AStringDrawsItsGlyphsTogetherAndThePictureIsTheSame) {
  FONTDESC* f = Font(24, "Batch24");
  ASSERT_NE(f, nullptr);
  const std::string text = "Zorvel draws\nits glyphs, 0123 Qj!";
  int glyphs = 0;
  std::string apart;  // a skipped code after every glyph
  for (char c : text) {
    apart += c;
    if (c != '\n') {
      ++glyphs;
      apart += "\x0c<X>";
    }
  }
  struct Case {
    const char* what;
    std::string text;
    u32 draws;
  };
  const Case cases[] = {{"together", text, static_cast<u32>((glyphs + 9) / 10)},
                        {"one by one", apart, static_cast<u32>(glyphs)}};
  std::vector<std::vector<u8>> pictures;
  for (const Case& c : cases) {
    FONTSTRING* s = Text(f, 512);
    s->SetColorScale(1.0f, 0.8f, 0.6f, 1.0f);
    s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_CENTER);
    s->Transform.SetTranslation(3.25f, -7.5f, 0.0f);
    s->SetText(c.text.c_str());
    Draw(s);  // the first frame loads the program and the texture
    u32 d = GXDebugGetStats().draws;
    Draw(s);
    const u32 withText = GXDebugGetStats().draws - d;
    std::vector<u8> rgba(640 * 480 * 4);
    ASSERT_TRUE(GXDebugReadFrame(rgba.data()));
    s->SetText("");
    d = GXDebugGetStats().draws;
    Draw(s);
    EXPECT_EQ(withText - (GXDebugGetStats().draws - d), c.draws) << c.what;
    pictures.push_back(std::move(rgba));
  }
  ASSERT_EQ(pictures.size(), 2u);
  int lit = 0;  // red pixels: the text is there to compare
  for (size_t i = 0; i < pictures[0].size(); i += 4) lit += pictures[0][i] > 128;
  EXPECT_GT(lit, 500);
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the glyphs drawn together moved a pixel";
}

// A text drawn again as it was draws its glyphs where it drew them the last
// time: after each change, a string that has drawn several times before it
// must draw the picture a new string in the same state draws.
TEST_F(TextPixelTest, AKeptTextDrawsWhereANewOneWouldAfterEachChange) {
  FONTDESC* f = Font(24, "Kept24");
  ASSERT_NE(f, nullptr);
  auto setUp = [](FONTSTRING* s) {
    s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_CENTER);
    s->Transform.SetTranslation(-20.0f, 10.0f, 0.0f);
    s->SetText("Kept glyphs\nstay put");
  };
  struct Change {
    const char* what;
    void (*apply)(FONTSTRING*);
  };
  const Change changes[] = {
      {"moved", [](FONTSTRING* s) { s->Transform.SetTranslation(37.0f, -41.0f, 0.0f); }},
      {"turned", [](FONTSTRING* s) { s->Transform.RotateZ(0.3f); }},
      {"a letter changed", [](FONTSTRING* s) { s->SetText("Kept glyphs\nstay pat"); }},
      {"a slot scaled", [](FONTSTRING* s) { s->Scale[0] = JUX::VECTOR2(1.5f, 0.75f); }},
      {"a slot offset", [](FONTSTRING* s) { s->Offset[0] = JUX::VECTOR2(6.0f, -9.0f); }},
      {"justified otherwise", [](FONTSTRING* s) { s->SetJustify(JUX::JUSTIFY_RIGHT, JUX::JUSTIFY_BOTTOM); }},
      {"advancing otherwise", [](FONTSTRING* s) { s->CharAdvanceDir = 0.8f; }},
  };
  auto picture = [&](FONTSTRING* s) {
    Draw(s);
    std::vector<u8> rgba(640 * 480 * 4);
    EXPECT_TRUE(GXDebugReadFrame(rgba.data()));
    return rgba;
  };
  for (const Change& c : changes) {
    FONTSTRING* kept = Text(f);
    setUp(kept);
    std::vector<u8> before;
    for (int i = 0; i < 4; ++i) before = picture(kept);
    c.apply(kept);
    const std::vector<u8> first = picture(kept);  // the change drawn once
    picture(kept);
    const std::vector<u8> again = picture(kept);  // and with its new places kept
    FONTSTRING* fresh = Text(f);
    setUp(fresh);
    c.apply(fresh);
    picture(fresh);
    const std::vector<u8> want = picture(fresh);
    EXPECT_FALSE(want == before) << c.what << ": the change shows";
    EXPECT_TRUE(first == want) << c.what << ": the first draw after the change";
    EXPECT_TRUE(again == want) << c.what << ": the draws after it";
  }
}

// A page's body keeps the places of dozens of glyphs (past a 32-bit mask's
// reach), and a text longer than what is kept draws its last ones anew: kept
// or not, each glyph must land where a new string's does, before and after a
// move.
TEST_F(TextPixelTest, ALongKeptTextDrawsWhereANewOneWould) {
  FONTDESC* f = Font(14, "Long14");
  ASSERT_NE(f, nullptr);
  const char* const texts[] = {
      "The trading square: swap credits\nand favours with the others.",
      "A longer page than any kept one: its first\nglyphs keep their places, the rest are\nworked out at each draw as they were.",
  };
  auto picture = [&](FONTSTRING* s) {
    Draw(s);
    std::vector<u8> rgba(640 * 480 * 4);
    EXPECT_TRUE(GXDebugReadFrame(rgba.data()));
    return rgba;
  };
  for (const char* text : texts) {
    FONTSTRING* kept = Text(f);
    kept->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
    kept->SetText(text);
    FONTSTRING* fresh = Text(f);
    fresh->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
    fresh->SetText(text);
    const std::vector<u8> want = picture(fresh);
    picture(kept);
    picture(kept);
    EXPECT_TRUE(picture(kept) == want) << text << ": drawn again as it stands";
    kept->Transform.SetTranslation(11.0f, -23.0f, 0.0f);
    fresh->Transform.SetTranslation(11.0f, -23.0f, 0.0f);
    const std::vector<u8> moved = picture(fresh);
    EXPECT_FALSE(moved == want) << text << ": the move shows";
    EXPECT_TRUE(picture(kept) == moved) << text << ": the first draw after the move";
    picture(kept);
    EXPECT_TRUE(picture(kept) == moved) << text << ": the draws after it";
  }
}

// A kept text keeps each glyph's texture window too: under a parent whose
// texture matrix moves, it must draw what a new string draws there.
TEST_F(TextPixelTest, AKeptTextUnderAMovingTextureMatrixDrawsWhatANewOneWould) {
  FONTDESC* f = Font(24, "Window24");
  ASSERT_NE(f, nullptr);
  auto under = [&](FONTSTRING* s) {
    auto* parent = new JUX::OBJECT;
    *parent += s;
    nodes_.push_back(parent);
    s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_CENTER);
    s->SetText("Windows move");
    return parent;
  };
  auto picture = [&](JUX::OBJECT* root) {
    Draw(root);
    std::vector<u8> rgba(640 * 480 * 4);
    EXPECT_TRUE(GXDebugReadFrame(rgba.data()));
    return rgba;
  };
  FONTSTRING* keptText = Text(f);
  JUX::OBJECT* kept = under(keptText);
  std::vector<u8> before;
  for (int i = 0; i < 3; ++i) before = picture(kept);
  // The font's texture scaled and shifted under the string: other texels in each glyph's window.
  kept->SetTextureMatrix(0.5f, 0.0f, 0.0f, 0.75f, 0.25f, 0.125f, 0.0f);
  const std::vector<u8> first = picture(kept);
  const std::vector<u8> again = picture(kept);
  FONTSTRING* freshText = Text(f);
  JUX::OBJECT* fresh = under(freshText);
  fresh->SetTextureMatrix(0.5f, 0.0f, 0.0f, 0.75f, 0.25f, 0.125f, 0.0f);
  const std::vector<u8> want = picture(fresh);
  EXPECT_FALSE(want == before) << "the texture matrix shows";
  EXPECT_TRUE(first == want) << "the first draw after the change";
  EXPECT_TRUE(again == want) << "the draws after it";
  // Children go with their parents: the strings are not deleted twice.
  *kept -= keptText;
  *fresh -= freshText;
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

// A glyph read off the screen: its lit pixels, cropped to their box.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> on;
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
  bool Empty() const { return w == 0; }
  // The same picture on a grid of n by n, each cell the share of it lit.
  std::vector<float> Grid(int n) const {
    std::vector<float> g(n * n, 0.0f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (At(x, y)) g[(y * n / h) * n + x * n / w] += 1.0f;
    for (int i = 0; i < n * n; ++i) {
      const int cx = i % n, cy = i / n;
      const int cells = std::max(1, ((cx + 1) * w + n - 1) / n - (cx * w + n - 1) / n) *
                        std::max(1, ((cy + 1) * h + n - 1) / n - (cy * h + n - 1) / n);
      g[i] /= cells;
    }
    return g;
  }
};

Picture Crop(const std::vector<uint8_t>& on, int w, int h) {
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (on[y * w + x]) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  Picture p;
  if (x1 < 0) return p;
  p.w = x1 - x0 + 1;
  p.h = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) p.on.push_back(on[y * w + x]);
  return p;
}

// The lit pixels of a screen rectangle.
Picture Grab(int x0, int y0, int x1, int y1) {
  std::vector<uint8_t> on;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      u8 p[4] = {};
      on.push_back(GXDebugReadPixel(x, y, p) && std::max({p[0], p[1], p[2]}) >= 128);
    }
  return Crop(on, x0 < x1 ? x1 - x0 : 0, y1 - y0);
}

// The holes in a shape (the dark pixels no path of dark pixels joins to the
// outside), split into the ones as tall as the shape's inner room (the gap
// round a stick's knob) and the rest (a name cut out of it), cropped.
struct Holes {
  Picture name;
  bool room = false;
};

Holes HolesOf(const Picture& p) {
  const int w = p.w + 2, h = p.h + 2;
  std::vector<int> mark(w * h, 0);  // 0 unseen, -1 lit, -2 outside, n > 0 hole n
  auto lit = [&](int x, int y) { return p.At(x - 1, y - 1); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mark[y * w + x] = lit(x, y) ? -1 : 0;
  auto fill = [&](int sx, int sy, int id) {
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    mark[sy * w + sx] = id;
    int top = sy, foot = sy;
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      top = std::min(top, y), foot = std::max(foot, y);
      const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
      for (int k = 0; k < 4; ++k)
        if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h && mark[ny[k] * w + nx[k]] == 0) {
          mark[ny[k] * w + nx[k]] = id;
          todo.push_back({nx[k], ny[k]});
        }
    }
    return foot - top + 1;
  };
  fill(0, 0, -2);
  Holes out;
  std::vector<uint8_t> name(p.w * p.h, 0);
  int id = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (mark[y * w + x] == 0) {
        const int tall = fill(x, y, ++id);
        const bool room = tall * 4 >= p.h * 3;
        out.room = out.room || room;
        if (room) continue;
        for (int yy = 1; yy < h - 1; ++yy)
          for (int xx = 1; xx < w - 1; ++xx)
            if (mark[yy * w + xx] == id) name[(yy - 1) * p.w + xx - 1] = 1;
      }
  out.name = Crop(name, p.w, p.h);
  return out;
}

// How unlike two pictures are: their grids' difference and the ratio of
// their sides.
float Unlike(const Picture& a, const Picture& b) {
  const std::vector<float> ga = a.Grid(12), gb = b.Grid(12);
  float d = 0;
  for (size_t i = 0; i < ga.size(); ++i) d += std::fabs(ga[i] - gb[i]);
  const float ra = static_cast<float>(a.w) / a.h, rb = static_cast<float>(b.w) / b.h;
  return d / ga.size() + 0.5f * std::fabs(std::log(ra / rb));
}

// The runs of lit and dark pixels along a row (or a column) of a picture.
int Runs(const Picture& p, int fixed, bool row) {
  int runs = 0;
  bool last = false;
  const int n = row ? p.w : p.h;
  for (int i = 0; i < n; ++i) {
    const bool on = row ? p.At(i, fixed) : p.At(fixed, i);
    if (i == 0 || on != last) ++runs;
    last = on;
  }
  return runs;
}

enum class Shape { Round, Trigger, Oblong, Start, Stick, LeftRight, UpDown, Cross, Card };

// A button font's capitals each draw a controller button: its shape, and the
// name printed on it read off the screen against the plain font's letters
// (the letter itself among them, so a glyph that only rings its letter fails).
TEST_F(TextPixelTest, ButtonFontsDrawEachButtonWithItsName) {
  struct Case {
    char letter;
    const char* name;  // "" where the pad prints none
    Shape shape;
  };
  const Case cases[] = {
      {'A', "A", Shape::Round},      {'B', "B", Shape::Round},     {'C', "Y", Shape::Round},
      {'D', "X", Shape::Round},      {'E', "L", Shape::Trigger},   {'G', "R", Shape::Trigger},
      {'H', "Z", Shape::Oblong},     {'N', "START", Shape::Start}, {'O', "START", Shape::Start},
      {'I', "", Shape::Stick},       {'K', "C", Shape::Stick},     {'L', "", Shape::LeftRight},
      {'M', "", Shape::UpDown},      {'Z', "", Shape::Cross},      {'F', "", Shape::Card},
  };
  const char* names[] = {"A", "B", "C", "D", "E", "G", "H", "I", "K", "L", "M",
                         "N", "O", "R", "X", "Y", "Z", "START"};
  FONTDESC* plain = Font(32, "Plain32");
  ASSERT_NE(plain, nullptr);
  std::vector<std::pair<std::string, Picture>> letters;
  for (const char* n : names) {
    FONTSTRING* s = Text(plain);
    s->SetText(n);
    Draw(s);
    letters.push_back({n, Grab(300, 220, 640, 300)});
    ASSERT_FALSE(letters.back().second.Empty()) << n;
  }
  auto read = [&](const Picture& p) {
    std::string best;
    float least = 1e9f;
    for (const auto& [n, l] : letters)
      if (Unlike(p, l) < least) least = Unlike(p, l), best = n;
    return best;
  };
  // The two sizes the game's button fonts come in.
  for (int pixels : {24, 32}) {
    FONTDESC* f = Font(pixels, "Buttons" + std::to_string(pixels), true);
    ASSERT_NE(f, nullptr);
    const int line = static_cast<int>(f->FontEffectiveHeight);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(1, c.letter) + " at " + std::to_string(pixels));
      FONTSTRING* s = Text(f);
      s->SetText(std::string(1, c.letter).c_str());
      Draw(s);
      const Picture p = Grab(316, 236, 480, 244 + line);
      ASSERT_FALSE(p.Empty());
      EXPECT_LE(p.h, line) << "within its line";
      const Holes holes = HolesOf(p);
      if (*c.name) {
        ASSERT_FALSE(holes.name.Empty()) << "a name cut out";
        EXPECT_EQ(read(holes.name), c.name);
      } else {
        // Only the direction pad's arrows and the card's label and contacts.
        const bool marks = c.shape == Shape::Cross || c.shape == Shape::Card;
        EXPECT_TRUE(holes.name.Empty() || marks) << "no name";
      }
      const int W = p.w, H = p.h, mx = W / 2, my = H / 2;
      const bool corners = p.At(0, 0) || p.At(W - 1, 0) || p.At(0, H - 1) || p.At(W - 1, H - 1);
      switch (c.shape) {
        case Shape::Round:
          EXPECT_NEAR(W, H, 3) << "round";
          EXPECT_FALSE(corners);
          EXPECT_TRUE(p.At(1, my) && p.At(W - 2, my) && p.At(mx, 1) && p.At(mx, H - 2));
          break;
        case Shape::Trigger:
          EXPECT_GT(W, 13 * H / 10) << "a low tab";
          EXPECT_FALSE(p.At(1, 1) || p.At(W - 2, 1)) << "its top rounded";
          EXPECT_TRUE(p.At(1, H - 1) && p.At(W - 2, H - 1)) << "its foot square";
          break;
        case Shape::Oblong:
        case Shape::Start:
          EXPECT_GT(W, (c.shape == Shape::Start ? 2 * H : 12 * H / 10));
          EXPECT_FALSE(corners) << "rounded at both ends";
          EXPECT_TRUE(p.At(0, my) && p.At(W - 1, my));
          break;
        case Shape::Stick:
          EXPECT_NEAR(W, H, 3);
          EXPECT_TRUE(holes.room) << "a gap round the knob";
          EXPECT_TRUE(p.At(mx, my) || *c.name) << "the knob";
          if (!*c.name) {
            EXPECT_EQ(Runs(p, my, true), 5) << "rim, gap, knob, gap, rim";
          }
          break;
        case Shape::LeftRight:
          EXPECT_GT(W, 14 * H / 10);
          EXPECT_EQ(Runs(p, my, true), 5) << "arrow, knob, arrow";
          break;
        case Shape::UpDown:
          EXPECT_LE(W, H);
          EXPECT_EQ(Runs(p, mx, false), 5) << "arrow, knob, arrow";
          break;
        case Shape::Cross:
          EXPECT_NEAR(W, H, 3);
          EXPECT_FALSE(p.At(W / 5, H / 5) || p.At(W - 1 - W / 5, H / 5) || p.At(W / 5, H - 1 - H / 5) ||
                       p.At(W - 1 - W / 5, H - 1 - H / 5))
              << "open between the arms";
          EXPECT_TRUE(p.At(mx, 1) && p.At(mx, H - 2) && p.At(1, my) && p.At(W - 2, my));
          break;
        case Shape::Card:
          EXPECT_GT(H, 12 * W / 10) << "standing";
          EXPECT_FALSE(p.At(W - 1, 0)) << "a clipped corner";
          EXPECT_TRUE(p.At(0, 0) && p.At(0, H - 1) && p.At(W - 1, H - 1));
          EXPECT_FALSE(holes.name.Empty()) << "its label";
          break;
      }
    }
  }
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
