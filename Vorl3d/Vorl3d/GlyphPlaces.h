// The places a text's gathered glyphs were drawn at, kept for its next draw.
// A glyph drawn into its string's batch costs its world matrix (two products
// and a point) and its model view (a third): a text that stays as it is,
// under a transform and a view that stay, draws each glyph where it did the
// last time, each gathered glyph with its texture window as it was. A few
// dozen strings' places are kept (a shadowed string keeps two, its shadow's
// and its own); each is found by the string, its layout's serial, the
// stacks' tops, the view, the string's placement and its fonts' roots, all
// compared bit for bit.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class FONTDESC;
class FONTSTRING;
class NODE;

// A two-line caption or a board page's body is some 30 to 70 glyphs; a longer
// text keeps the places of its first ones.
constexpr int kKeptGlyphsMax = 64;
static_assert(kKeptGlyphsMax <= 64, "a glyph's bit in a 64-bit mask");
constexpr int kKeptGlyphFonts = 2;  // the fonts whose glyphs are kept

// What places a string's glyphs besides its text: the slots' offsets and
// scales, the advance directions and the justification.
struct GLYPHPLACEMENT {
  VECTOR2 offset[10];
  VECTOR2 scale[10];
  float charAdvance, lineAdvance;
  s32 horizontal, vertical;
};

struct GLYPHPLACES {
  const FONTSTRING* owner = nullptr;  // null: free
  u32 layout = 0;
  MATRIX top;
  MATRIX texTop;  // the texture stack's top under the string
  float view[3][4];
  GLYPHPLACEMENT placement;
  struct ROOT {
    const FONTDESC* font;
    const NODE* root;
    MATRIX transform;
    VECTOR3 objTrans;
  } fonts[kKeptGlyphFonts];
  int numFonts = 0;
  u64 kept = 0;      // bit i: glyph i's places are held
  u64 windowed = 0;  // bit i: and its texture window, a plain one
  u8 fontOf[kKeptGlyphsMax];
  float modelView[kKeptGlyphsMax][3][4];
  MATRIX world[kKeptGlyphsMax];
  float window[kKeptGlyphsMax][4];  // the scale and offset of s, then of t

  // Glyph i's places, when held and drawn with font f.
  bool Holds(int i, const FONTDESC* f) const {
    return i < kKeptGlyphsMax && ((kept >> i) & 1u) && fonts[fontOf[i]].font == f;
  }
  bool HoldsWindow(int i, const FONTDESC* f) const { return Holds(i, f) && ((windowed >> i) & 1u); }
  // Keeps glyph i's places (drawn with font f under the texture matrix
  // tex), when there is room.
  void Keep(int i, const FONTDESC* f, const float (*mv)[4], const MATRIX& w, const MATRIX& tex);
};

// The kept places of `owner` drawn now under `top` and `texTop` (with the
// current view), or a cleared entry to fill, taken from the one filled
// longest ago. Null for a layout that is not kept (layout 0). `hints` are
// where the owner's entries were found last, looked at first.
GLYPHPLACES* FindGlyphPlaces(const FONTSTRING* owner, u8* hints, u32 layout, const MATRIX& top, const MATRIX& texTop,
                             const GLYPHPLACEMENT& placement);

}  // namespace JUX
