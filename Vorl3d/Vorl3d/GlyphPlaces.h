// The places a text's gathered glyphs were drawn at, kept for its next draw.
// A glyph drawn into its string's batch costs its world matrix (two products
// and a point) and its model view (a third): a text that stays as it is,
// under a transform and a view that stay, draws each glyph where it did the
// last time. A few dozen strings' places are kept (a shadowed string keeps
// two, its shadow's and its own); each is found by the string, its layout's
// serial, the stack's top, the view, the string's placement and its fonts'
// roots, all compared bit for bit.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

class FONTDESC;
class FONTSTRING;
class NODE;

constexpr int kKeptGlyphsMax = 24;  // a longer text keeps the places of its first ones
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
  float view[3][4];
  GLYPHPLACEMENT placement;
  struct ROOT {
    const FONTDESC* font;
    const NODE* root;
    MATRIX transform;
    VECTOR3 objTrans;
  } fonts[kKeptGlyphFonts];
  int numFonts = 0;
  u32 kept = 0;  // bit i: glyph i's places are held
  u8 fontOf[kKeptGlyphsMax];
  float modelView[kKeptGlyphsMax][3][4];
  MATRIX world[kKeptGlyphsMax];

  // Glyph i's places, when held and drawn with font f.
  bool Holds(int i, const FONTDESC* f) const {
    return i < kKeptGlyphsMax && ((kept >> i) & 1u) && fonts[fontOf[i]].font == f;
  }
  // Keeps glyph i's places (drawn with font f), when there is room.
  void Keep(int i, const FONTDESC* f, const float (*mv)[4], const MATRIX& w);
};

// The kept places of `owner` drawn now under `top` (with the current view),
// or a cleared entry to fill, taken from the one filled longest ago. Null
// for a layout that is not kept (layout 0).
GLYPHPLACES* FindGlyphPlaces(const FONTSTRING* owner, u32 layout, const MATRIX& top, const GLYPHPLACEMENT& placement);

}  // namespace JUX
