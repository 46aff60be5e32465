// Fonts and text strings. A font is three archive members: a material list
// with the font texture, a glyph model (one textured quad reused for every
// character) and the glyph metrics. A text string is a scene node that draws
// its character buffer glyph by glyph with up to ten fonts.
//
// In-text codes: byte 10 ends a line; byte 12 opens a code in angle brackets:
// "<C r,g,b,a>" (four numbers separated by commas) sets the colour, "<F n>" (one
// figure) selects font slot n; other code letters are skipped.
#pragma once
#include <cstdarg>

#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class MATERIALLIST;
struct VORLLib;

struct GLYPHDATA {
  float left, top, right, bottom;  // the glyph's rectangle in the font texture (0..1)
  s16 wOffset;                     // space before the glyph
  s16 wWidth;                      // drawn width
  s16 wAdvance;                    // space after the glyph
  s16 pad;
};

// Sizes of the metrics member: a header, then the glyphs.
constexpr int kFontInfoHeaderSize = 28;
constexpr int kFontInfoGlyphSize = 24;

class FONTDESC {
 public:
  // From archive members: the material list, the glyph model, the metrics.
  FONTDESC(VORLLib* lib, int materialId, int modelId, int infoId);
  // From disc files: "texture.dat" in the path's folder, path + ".dat" and path + ".abc".
  explicit FONTDESC(const char* path);
  ~FONTDESC();
  FONTDESC(const FONTDESC&) = delete;
  FONTDESC& operator=(const FONTDESC&) = delete;

  // Reads the metrics member (little-endian); 0 when it is too short for its
  // header or its glyphs (then the font keeps no glyphs).
  int ReadInfo(const u8* data, s32 size);
  // Sets BaseLine from the glyph model's root.
  void SetBaseLine();
  int IsUsable() const { return FontNode != nullptr; }

  char FontName[32];
  NODE* FontNode;
  MATERIALLIST* FontMaterial;
  int BaseLine;
  u32 Version;
  u32 FontEffectiveHeight;  // line height in font units
  u32 TexWidth;
  u32 TexHeight;
  u32 TexBPP;
  u16 StartGlyph;
  u16 EndGlyph;
  u32 NumGlyphs;
  GLYPHDATA* GlyphData;  // owned
  // Names this font's metrics and glyph model as they stand: a new one for
  // every font made and at every ReadInfo and SetBaseLine, so that a text
  // measured with the font can tell whether its measures still hold.
  u32 Serial;

 private:
  void Clear();
};

enum JUSTIFY : int {
  JUSTIFY_LEFT = 0,
  JUSTIFY_TOP = 0,
  JUSTIFY_CENTER = 1,
  JUSTIFY_MIDDLE = 1,
  JUSTIFY_RIGHT = 2,
  JUSTIFY_BOTTOM = 2,
};

// FONTSTRING flag bits.
enum : s32 {
  FONTSTRINGFLAG_NOCOLORCODES = 0x01,     // colour codes in the text are ignored
  FONTSTRINGFLAG_CALLERBUFFER = 0x10000,  // the text buffer belongs to the caller
};

constexpr int kFontSlots = 10;
constexpr unsigned char kTextCodeByte = 12;
constexpr unsigned char kTextLineEnd = 10;

class FONTSTRING : public NODE {
 public:
  static const RTTI m_RTTI;

  FONTSTRING(FONTDESC* font, char* buffer, int size, int flags, float charAdvance, float lineAdvance);
  const RTTI* GetRTTI() const override;
  ~FONTSTRING() override;
  unsigned int Checksum(unsigned int Sum) const override;
  void Render(unsigned int rflags) override;

  void SetText(const char* text);
  // Formats with the caller's own format into the buffer; -1 without a buffer.
  int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int AppendPrintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  void SetTextBuffer(char* buffer, int size, int notOwned);
  const char* GetText() const { return TextBuffer; }

  void SetFont(int slot, FONTDESC* font) {
    if (slot >= 0 && slot < kFontSlots) Font[slot] = font;
  }
  void SetJustify(JUSTIFY horizontal, JUSTIFY vertical) {
    HorizontalJustify = horizontal;
    VerticalJustify = vertical;
  }

  void SetColorScale(float r, float g, float b, float a);
  void SetColorScale(const VECTOR4& c) { SetColorScale(c.r, c.g, c.b, c.a); }
  void SetColorScaleAlpha(float a);
  VECTOR4 GetColorScale() const;
  float GetColorScaleAlpha() const;

  // Reads one code at p (standing on the "<") and steps past its ">"; without
  // a ">" only the "<" is taken. render: colour codes take effect.
  void ParseFormatCode(unsigned char*& p, int render);

  // Measuring, from the current font slot (restored afterwards).
  float LineWidth(const char* p);
  float TextHeight(const char* p);
  float LineHeight(const char* p);
  void TextArea(float& width, float& height);
  void TextExtents(float& left, float& top, float& right, float& bottom);

  s32 Flags;
  char* TextBuffer;
  s32 TextBufferSize;
  s32 FontNum;
  FONTDESC* Font[kFontSlots];
  JUSTIFY VerticalJustify;
  JUSTIFY HorizontalJustify;
  float CharAdvanceDir;
  float LineAdvanceDir;
  s32 GlyphOffset[kFontSlots];
  VECTOR4* ColorScaleP;
  VECTOR2 Offset[kFontSlots];
  VECTOR2 Scale[kFontSlots];
  MATRIX Transform;

 private:
  const unsigned char* EndOf(const char* p) const;
  void ParseCode(const unsigned char*& p, const unsigned char* end, int render);
  float LineWidthFrom(const unsigned char* p, const unsigned char* end);
  float TextHeightFrom(const unsigned char* p, const unsigned char* end);
  const GLYPHDATA* Glyph(FONTDESC* f, unsigned int c, int measuring) const;
  VECTOR4 ParentColor;  // while drawing: the colour below the string's own
  int ColorPushed = 0;

  // What drawing measured of the text the last time (its height and the
  // width of each line) and what it measured it from: the text's bytes, the
  // fonts of the slots and their glyph offsets. Most texts stay as they are
  // for many frames and a shadowed one draws twice a frame; a text longer
  // than the copy, or of more lines, is measured every time.
  static constexpr int kMeasuredTextMax = 96;
  static constexpr int kMeasuredLinesMax = 6;
  struct MEASURED {
    bool Valid = false;
    u8 NumLines = 0;
    u32 Serial = 0;  // a new one each time the text is measured again
    u16 Length = 0;
    u32 FontKey[kFontSlots] = {};
    s32 GlyphOffset[kFontSlots] = {};
    float Height = 0.0f;
    float LineWidth[kMeasuredLinesMax] = {};
    char Text[kMeasuredTextMax] = {};
  };
  MEASURED Measured;
  // Where the string's kept glyph places were found the last two times (its
  // shadow's and its own): looked at before the others.
  u8 PlacesHint[2] = {0, 0};
  // Whether Measured holds the text's measures as it stands; `length` is
  // the text's length inside its buffer.
  bool MeasuresHold(size_t length) const;
  void FontKeys(u32* keys) const;
};

}  // namespace JUX
