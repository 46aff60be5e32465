// The font writer's own glyph cells: a coverage bitmap a line high, shared by
// the text glyphs and the drawn controller buttons.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

namespace fnt {

struct Bitmap {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
  uint8_t At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? a[y * w + x] : 0; }
};

struct Cell {
  Bitmap bitmap;  // a full line high
  int offset = 0, advance = 0;
};

// The glyph of c rendered into a cell a line high, its top at the ascender.
bool RenderGlyph(FT_Face face, unsigned c, int ascender, int lineHeight, Cell* cell);

// The controller button a capital letter stands for in a button font, drawn
// into a cell a line high, with its name cut out of it; false for the letters
// that stand for no button (they stay plain letters). The face is left at
// pixelHeight.
bool ButtonGlyph(FT_Face face, unsigned c, int pixelHeight, int lineHeight, Cell* cell);

}  // namespace fnt
