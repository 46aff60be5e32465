// Text layout, in-text codes and buffer handling, measured with a glyph model
// that records where each glyph is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "tests/render/RenderFixture.h"
#include "tools/font/FontWriter.h"

namespace {

using JUX::FONTDESC;
using JUX::FONTSTRING;
using JUX::MATRIX;
using JUX::VECTOR4;

// One recorded glyph. The fields are copies taken during the draw, so they stay valid after the
// string has restored the stacks they came from.
struct Draw {
  float x, y, w, h;  // the glyph quad's place and size
  MATRIX texture;
  VECTOR4 colour;
};

// The glyph model: records every draw instead of drawing.
class GlyphProbe : public JUX::NODE {
 public:
  explicit GlyphProbe(std::vector<Draw>* log) : log_(log) {}
  void Render(unsigned int) override {
    // Row 3 of the world matrix is the glyph's position and its diagonal the glyph's size. Reading
    // them this way only works while nothing rotates the string, so these tests never turn one.
    const MATRIX& m = JUX::gWorldTransform;
    log_->push_back({m(3, 0), m(3, 1), m(0, 0), m(1, 1), *JUX::gTextureStack->Top(), *JUX::gColorStack->Top()});
  }

 private:
  // Borrowed from the fixture, which must outlive every draw made through this probe.
  std::vector<Draw>* log_;
};

// Glyphs 'A' (width 8, offset 1, advance 9), 'B' (12, 0, 12), 'C' (4, 2, 4):
// advances 10, 12 and 6.
std::vector<uint8_t> SmallInfo(uint32_t height) {
  // Each record is four texture coordinates followed by offset, width and advance. The pen moves
  // by offset plus advance: 1 + 9 = 10 for 'A', 0 + 12 = 12 for 'B', 2 + 4 = 6 for 'C'.
  std::vector<fnt::GlyphMetrics> g = {
      {0.0f, 0.5f, 0.25f, 1.0f, 1, 8, 9},
      {0.25f, 0.5f, 0.5f, 1.0f, 0, 12, 12},
      {0.5f, 0.0f, 0.75f, 0.5f, 2, 4, 4},
  };
  return fnt::WriteFontInfo(height, 64, 64, 'A', 'C', g);
}

class FontTest : public ::testing::Test {
 protected:
  // Strings multiply their colour by the top of the global colour stack, so each test starts from
  // a single white entry, whatever ran before it.
  void SetUp() override {
    rtest::StartPlatform();
    while (JUX::gColorStack->GetCount() > 1) JUX::gColorStack->Pop();
    *JUX::gColorStack->Top() = VECTOR4(1, 1, 1, 1);
  }
  // A font of the given height over the recording glyph model.
  FONTDESC* Font(uint32_t height, const std::vector<uint8_t>& info) {
    // The font has no library behind it; its metrics come from the info bytes alone, and the
    // height argument is not used here.
    auto* f = new FONTDESC(nullptr, 0, 0, 0);
    fonts_.emplace_back(f);
    // A font whose info is refused gets no glyph model but is still returned, so that tests can
    // draw with it.
    if (f->ReadInfo(info.data(), static_cast<s32>(info.size()))) {
      f->FontNode = new GlyphProbe(&draws_);
      f->SetBaseLine();
    }
    (void)height;
    return f;
  }
  FONTDESC* Font(uint32_t height) { return Font(height, SmallInfo(height)); }
  FONTSTRING* Text(FONTDESC* f, const char* text, int size = 64) {
    auto* s = new FONTSTRING(f, nullptr, size, 0, 1.0f, -1.0f);
    strings_.emplace_back(s);
    s->SetText(text);
    return s;
  }
  // Members are destroyed in reverse order: first the strings, then the fonts they point to, and
  // last the log that the probes write to.
  std::vector<Draw> draws_;
  std::vector<std::unique_ptr<FONTDESC>> fonts_;
  std::vector<std::unique_ptr<FONTSTRING>> strings_;
};

TEST_F(FontTest, GlyphsAreLaidOutByTheirMetrics) {
  FONTSTRING* s = Text(Font(20), "AB");
  EXPECT_STREQ(s->GetRTTI()->ClassName, "FONTSTRING");
  EXPECT_EQ(s->GetNodeFlags() & 0x30000u, 0x30000u);
  s->Render(0);
  ASSERT_EQ(draws_.size(), 2u);
  // Top-left: the line hangs below y = 0, the glyph's foot at the base line.
  EXPECT_EQ(draws_[0].x, 1.0f);
  EXPECT_EQ(draws_[0].y, -20.0f);
  EXPECT_EQ(draws_[0].w, 8.0f);
  EXPECT_EQ(draws_[0].h, 20.0f);
  // The pen stands at 10 after 'A', and 'B' has offset 0. The width of 'A' (8) plays no part in
  // where 'B' goes.
  EXPECT_EQ(draws_[1].x, 10.0f);
  // The texture matrix picks the glyph's rectangle out of the atlas.
  EXPECT_EQ(draws_[1].texture(0, 0), 0.25f);
  // The window of 'B' runs from 0.25 to 0.5 across and from 0.5 to 1 down the other axis, which
  // gives scales of 0.25 and 0.5.
  EXPECT_EQ(draws_[1].texture(1, 1), 0.5f);
  EXPECT_EQ(draws_[1].texture(3, 0), 0.25f);
  EXPECT_EQ(draws_[1].texture(3, 1), 0.0f);
  EXPECT_EQ(s->LineWidth(s->GetText()), 22.0f);
  EXPECT_EQ(s->FontNum, 0);
}

TEST_F(FontTest, CharactersOutsideTheFontUseTheLastGlyph) {
  // 'Z' lies after 'C' and the space before 'A', so both become 'C', recognised by its width of 4.
  // Measuring must make the same substitution as drawing, or justified text would be misplaced.
  FONTSTRING* s = Text(Font(20), "Z A");
  s->Render(0);
  ASSERT_EQ(draws_.size(), 3u);
  EXPECT_EQ(draws_[0].w, 4.0f) << "above the last glyph";
  EXPECT_EQ(draws_[1].w, 4.0f) << "below the first glyph";
  EXPECT_EQ(draws_[2].w, 8.0f);
  EXPECT_EQ(s->LineWidth(s->GetText()), 6.0f + 6.0f + 10.0f);
}

TEST_F(FontTest, ACentredTwoLineTextCentresEachLine) {
  FONTSTRING* s = Text(Font(20), "AB\nC");
  s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_MIDDLE);
  s->Render(0);
  ASSERT_EQ(draws_.size(), 3u);
  // Each line starts at minus half its own width, and the glyph's offset is added after that: 22 /
  // 2 = 11 to the left for "AB", 6 / 2 = 3 for "C".
  EXPECT_EQ(draws_[0].x, -11.0f + 1.0f);  // line of 22
  EXPECT_EQ(draws_[2].x, -3.0f + 2.0f);   // line of 6
  EXPECT_EQ(draws_[0].y, -(20.0f - 20.0f));  // starting half the height of 40 up
  EXPECT_EQ(draws_[2].y, -(20.0f + 0.0f));
  float w, h;
  // The area is the widest line by the sum of the line heights: 22 by 20 + 20.
  s->TextArea(w, h);
  EXPECT_EQ(w, 22.0f);
  EXPECT_EQ(h, 40.0f);
  // Right and bottom move the start by the whole extent instead of half: 6 to the left for "C",
  // and 40 up for the first line.
  s->SetJustify(JUX::JUSTIFY_RIGHT, JUX::JUSTIFY_BOTTOM);
  draws_.clear();
  s->Render(0);
  EXPECT_EQ(draws_[2].x, -6.0f + 2.0f);
  EXPECT_EQ(draws_[0].y, -(20.0f - 40.0f));
}

TEST_F(FontTest, LineBreaksAdvanceByTheTallestFontSoFar) {
  FONTSTRING* s = Text(Font(20), "A\x0c<F1>A\nA\x0c<F0>\nA");
  // Slot 1 is filled after the text is set, which works because the codes are read when the string
  // is drawn.
  s->SetFont(1, Font(30));
  s->Render(0);
  ASSERT_EQ(draws_.size(), 4u);
  EXPECT_EQ(draws_[0].h, 20.0f);
  EXPECT_EQ(draws_[1].h, 30.0f);
  EXPECT_EQ(draws_[1].x, 11.0f) << "the font code itself takes no room";
  // The first break advances 30, the height of font 1, and the glyph's foot is another 30 down.
  // The second break also advances 30, so the last small glyph ends at 60 + 20 = 80.
  EXPECT_EQ(draws_[2].y, -(30.0f + 30.0f));
  EXPECT_EQ(draws_[3].y, -(20.0f + 60.0f)) << "back in the small font, the break still advances 30";
  // A font code holds for one pass only; otherwise the next draw would begin in the wrong font.
  EXPECT_EQ(s->FontNum, 0);
}

TEST_F(FontTest, ColourCodesNeedTheStringsOwnColour) {
  // With no colour scale set on the string, the code is still skipped as text but changes nothing.
  FONTSTRING* plain = Text(Font(20), "\x0c<C1,0,0,1>A");
  plain->Render(0);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].colour, VECTOR4(1, 1, 1, 1));

  FONTSTRING* own = Text(fonts_[0].get(), "\x0c<C1,0,0,1>A\x0c<C0,0,1,0.5>B");
  // The code's colour takes the place of this 0.5 scale and is not multiplied by it: red arrives
  // as 1, not 0.5. Alpha still takes in the parent's 0.5, so the second code gives 0.5 * 0.5 =
  // 0.25.
  own->SetColorScale(0.5f, 0.5f, 0.5f, 1.0f);
  *JUX::gColorStack->Top() = VECTOR4(1, 1, 1, 0.5f);
  draws_.clear();
  own->Render(0);
  ASSERT_EQ(draws_.size(), 2u);
  EXPECT_EQ(draws_[0].colour, VECTOR4(1, 0, 0, 0.5f)) << "the parent colour times the code's";
  EXPECT_EQ(draws_[1].colour, VECTOR4(0, 0, 1, 0.25f));
  EXPECT_EQ(*JUX::gColorStack->Top(), VECTOR4(1, 1, 1, 0.5f)) << "the string's colour is popped";

  // With codes switched off the string's own scale counts again: 0.5 for each colour channel, and
  // 1 * 0.5 for alpha.
  own->Flags |= JUX::FONTSTRINGFLAG_NOCOLORCODES;
  draws_.clear();
  own->Render(0);
  EXPECT_EQ(draws_[0].colour, VECTOR4(0.5f, 0.5f, 0.5f, 0.5f));
  *JUX::gColorStack->Top() = VECTOR4(1, 1, 1, 1);

  FONTSTRING* bare = Text(fonts_[0].get(), "<C1,0,0,1>A");
  draws_.clear();
  bare->Render(0);
  EXPECT_EQ(draws_.size(), 11u) << "without byte 12 the brackets are characters";
}

TEST_F(FontTest, OddCodesAreReadSafely) {
  FONTDESC* f = Font(20);
  // Draw counts and widths are worked out from the advances. In the unclosed code, "C1,0" is left
  // as four characters of 6 each, 24 in all; in the empty slot's row only the outer 'A' and 'C'
  // count, 10 + 6 = 16.
  struct Case {
    const char* text;
    size_t draws;
    float width;
  } cases[] = {
      {"A\x0c<F5>AB\x0c<F0>C", 2, 16},  // an empty slot draws and measures nothing
      {"\x0c<C1,0", 4, 24},             // no closing bracket: only the "<" is taken
      {"\x0c<X whatever>A", 1, 10},     // unknown letters are skipped
      {"\x0c<F>A\x0c<Fz>B", 2, 22},     // a font code without a figure
      {"\x0c<C1,2>A", 1, 10},           // a colour code short of numbers
      {"A\x0c", 1, 10},                 // byte 12 at the very end
      {"\x0c\x0c<F0>A", 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FONTSTRING* s = Text(f, c.text);
    // Colour codes only take effect on a string with a colour of its own, so each case gets one.
    s->SetColorScale(1, 1, 1, 1);
    draws_.clear();
    s->Render(0);
    EXPECT_EQ(draws_.size(), c.draws);
    EXPECT_EQ(s->LineWidth(s->GetText()), c.width);
    EXPECT_EQ(s->FontNum, 0);
  }
  unsigned char code[] = "<F3>x";
  unsigned char* p = code;
  FONTSTRING* s = Text(f, "");
  // The pointer is passed by reference, starts at the bracket after byte 12 and ends just past the
  // closing one: four characters on, at 'x'. Unlike a whole draw, this call leaves the new font
  // number in place, so the test puts it back.
  s->ParseFormatCode(p, 0);
  EXPECT_EQ(p, code + 4);
  EXPECT_EQ(s->FontNum, 3);
  s->FontNum = 0;
}

TEST_F(FontTest, BrokenFontsDrawAndMeasureNothing) {
  const std::vector<uint8_t> good = SmallInfo(20);
  std::vector<uint8_t> lying = good;
  // Only three glyph records follow, so the count must be checked against the size of the data
  // before any are read.
  lying[24] = 200;  // claims 200 glyphs
  struct Case {
    const char* name;
    std::vector<uint8_t> info;
  } cases[] = {
      {"empty", {}},
      {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 27)},
      {"cut inside the glyphs", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"more glyphs than it holds", lying},
      {"no glyphs", fnt::WriteFontInfo(20, 64, 64, 'A', 'C', {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FONTDESC* f = Font(20, c.info);
    FONTSTRING* s = Text(f, "ABC\nA");
    draws_.clear();
    s->Render(0);
    EXPECT_TRUE(draws_.empty());
    EXPECT_EQ(s->LineWidth(s->GetText()), 0.0f);
  }
  // A string with no font at all.
  FONTSTRING* none = Text(nullptr, "ABC");
  none->Render(0);
  // Starting from -1 shows that TextArea writes both results even without a font.
  float w = -1, h = -1;
  none->TextArea(w, h);
  EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(h, 0.0f);
}

TEST_F(FontTest, BuffersAreNeverOverrun) {
  FONTDESC* f = Font(20);
  // A size of 8 holds seven characters and the terminator.
  FONTSTRING* s = Text(f, "ABCABCABCABC", 8);
  EXPECT_STREQ(s->GetText(), "ABCABCA");
  EXPECT_EQ(s->Printf("%d-%s", 12345, "BBBBBBBB"), 14) << "the length it wanted";
  EXPECT_STREQ(s->GetText(), "12345-B");
  s->SetText("AB");
  // Two characters are already there, so five of the eight fit. The next append finds the buffer
  // full and must leave the text unchanged.
  s->AppendPrintf("%s", "CCCCCCCC");
  EXPECT_STREQ(s->GetText(), "ABCCCCC");
  s->AppendPrintf("%s", "A");
  EXPECT_STREQ(s->GetText(), "ABCCCCC");

  // Texts from data are never formats.
  FONTSTRING* d = Text(f, "%s%n%x", 16);
  EXPECT_STREQ(d->GetText(), "%s%n%x");
  d->Printf("%s", "%s%n");
  EXPECT_STREQ(d->GetText(), "%s%n");

  // Size 0 with no buffer passed in gives a string without storage: formatting reports -1, and
  // setting or drawing text does nothing.
  FONTSTRING* unbuffered = Text(f, "A", 0);
  EXPECT_EQ(unbuffered->TextBuffer, nullptr);
  EXPECT_EQ(unbuffered->Printf("%d", 1), -1);
  EXPECT_EQ(unbuffered->AppendPrintf("%d", 1), -1);
  unbuffered->SetText("A");
  unbuffered->Render(0);
  EXPECT_TRUE(draws_.empty());

  // A caller's buffer without a terminator ends at its size.
  char raw[6];
  std::memset(raw, 'A', sizeof raw);
  // The string uses raw directly, so the writes to raw below change what it draws. It is declared
  // after raw and therefore destroyed before it.
  FONTSTRING caller(f, raw, sizeof raw, 0, 1.0f, -1.0f);
  EXPECT_TRUE(caller.Flags & JUX::FONTSTRINGFLAG_CALLERBUFFER);
  caller.Render(0);
  EXPECT_EQ(draws_.size(), 6u);
  float w, h;
  caller.TextArea(w, h);
  EXPECT_EQ(w, 60.0f);
  EXPECT_EQ(h, 20.0f);
  // A pointer into the middle of the buffer must still stop at the buffer's end: four glyphs of 10
  // remain.
  EXPECT_EQ(caller.LineWidth(raw + 2), 40.0f);
  raw[5] = 12;  // a code byte in the last place
  draws_.clear();
  caller.Render(0);
  EXPECT_EQ(draws_.size(), 5u);
  // Five characters and the terminator fill all six bytes. The unclosed code loses only its
  // bracket, so 'F' and '1' are drawn as the last glyph, 6 each after the 10 of 'A'.
  std::memcpy(raw, "A\x0c<F1", 6);  // a code running off the end
  draws_.clear();
  caller.Render(0);
  EXPECT_EQ(caller.LineWidth(raw), 10.0f + 6.0f * 2);
  EXPECT_EQ(draws_.size(), 3u);
}

TEST_F(FontTest, ColourScales) {
  FONTSTRING* s = Text(Font(20), "A");
  EXPECT_EQ(s->GetColorScaleAlpha(), 1.0f);
  EXPECT_EQ(s->GetColorScale(), VECTOR4(1, 1, 1, 1));
  // Counted before the first set: a string takes a colour from the pool only when it is given one,
  // and until then it reports white. Later sets reuse that entry, so the count rises by one, not
  // two.
  const u32 used = JUX::gVector4Mgr.CountUsed();
  s->SetColorScaleAlpha(0.25f);
  EXPECT_EQ(s->GetColorScale(), VECTOR4(1, 1, 1, 0.25f));
  s->SetColorScale(VECTOR4(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(JUX::gVector4Mgr.CountUsed(), used + 1);
  // The fixture gives up ownership first, so that the delete below is the only one.
  strings_.back().release();
  strings_.pop_back();
  delete s;
  EXPECT_EQ(JUX::gVector4Mgr.CountUsed(), used) << "the colour goes back to its pool";
}

}  // namespace
