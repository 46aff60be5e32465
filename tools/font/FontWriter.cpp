/*
 * Renders a range of characters with FreeType, packs them into one atlas and writes the font's
 * members from it. BuildFont makes one cell per character code, from ButtonGlyph or RenderGlyph,
 * closes FreeType, and then places the cells on shelves. The places give both the atlas pixels and
 * the metrics, which WriteFontInfo turns into bytes, while the material list and the quad model go
 * through the mdl writer. The cells keep the order of the character codes, and the metrics rely on
 * that.
 */
#include "tools/font/FontWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/font/GlyphCell.h"
#include "tools/model/ModelWriter.h"

namespace fnt {

namespace {

void LE16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void LE32(std::vector<uint8_t>& o, uint32_t v) {
  LE16(o, v & 0xFFFF);
  LE16(o, v >> 16);
}
void LEF(std::vector<uint8_t>& o, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  LE32(o, v);
}

}  // namespace

bool RenderGlyph(FT_Face face, unsigned c, int ascender, int lineHeight, Cell* cell) {
  if (FT_Load_Char(face, c, FT_LOAD_RENDER)) return false;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& b = g->bitmap;
  cell->offset = g->bitmap_left;
  cell->advance = static_cast<int>(g->advance.x >> 6);
  // A blank glyph such as the space still gets one column, of zero coverage.
  cell->bitmap.w = std::max<int>(1, static_cast<int>(b.width));
  cell->bitmap.h = lineHeight;
  cell->bitmap.a.assign(static_cast<size_t>(cell->bitmap.w) * lineHeight, 0);
  // Puts the baseline at row ascender: with ascender 23 and a glyph rising 18 rows above the
  // baseline, the bitmap starts at row 5. Rows outside the line are dropped below.
  const int top = ascender - g->bitmap_top;
  for (unsigned y = 0; y < b.rows; ++y) {
    const int row = top + static_cast<int>(y);
    if (row < 0 || row >= lineHeight) continue;
    for (unsigned x = 0; x < b.width; ++x)
      cell->bitmap.a[static_cast<size_t>(row) * cell->bitmap.w + x] = b.buffer[y * b.pitch + x];
  }
  return true;
}

// Writes a 28-byte header and 24 bytes a glyph, so 95 glyphs take 2308. The count comes from the
// list itself, whatever first and last say.
std::vector<uint8_t> WriteFontInfo(uint32_t lineHeight, uint32_t texWidth, uint32_t texHeight, uint16_t first,
                                   uint16_t last, const std::vector<GlyphMetrics>& glyphs) {
  std::vector<uint8_t> o;
  LE32(o, 1);  // version
  LE32(o, lineHeight);
  LE32(o, texWidth);
  LE32(o, texHeight);
  LE32(o, 32);  // bits per texel of the atlas
  LE16(o, first);
  LE16(o, last);
  LE32(o, static_cast<uint32_t>(glyphs.size()));
  for (const GlyphMetrics& g : glyphs) {
    LEF(o, g.left);
    LEF(o, g.top);
    LEF(o, g.right);
    LEF(o, g.bottom);
    LE16(o, static_cast<uint16_t>(g.offset));
    LE16(o, static_cast<uint16_t>(g.width));
    LE16(o, static_cast<uint16_t>(g.advance));
    LE16(o, 0);
  }
  return o;
}

bool BuildFont(const FontOptions& opt, FontBuild* out, std::string* why) {
  auto fail = [&](const std::string& w) {
    if (why) *why = w;
    return false;
  };
  if (opt.lastGlyph < opt.firstGlyph) return fail("no glyphs asked for");
  if (opt.pixelHeight < 4 || opt.pixelHeight > 128) return fail("pixel height out of range");
  FT_Library ft;
  if (FT_Init_FreeType(&ft)) return fail("FreeType does not start");
  FT_Face face;
  if (FT_New_Face(ft, opt.ttfPath.c_str(), 0, &face)) {
    FT_Done_FreeType(ft);
    return fail("cannot read " + opt.ttfPath);
  }
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(opt.pixelHeight));
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
  const int lineHeight = ascender + descender;

  std::vector<Cell> cells;
  // An unsigned counter gets past a lastGlyph of 65535, where a 16-bit one would wrap round and
  // the loop would not end.
  for (unsigned c = opt.firstGlyph; c <= opt.lastGlyph; ++c) {
    Cell cell;
    if (!(opt.buttons && ButtonGlyph(face, c, opt.pixelHeight, lineHeight, &cell)))
      RenderGlyph(face, c, ascender, lineHeight, &cell);
    // Pushed even when rendering failed, as an empty cell, so that cell i stays character
    // firstGlyph + i.
    cells.push_back(std::move(cell));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(ft);

  // Shelf packing with a texel of space round every cell, so that filtering
  // never bleeds a neighbour in.
  const int W = opt.atlasWidth;
  struct Place {
    int x, y;
  };
  std::vector<Place> place;
  int x = 1, y = 1;
  for (const Cell& c : cells) {
    if (c.bitmap.w + 2 > W) return fail("a glyph is wider than the atlas");
    // In a 256-wide atlas at x 240, a width of 15 just fits and 16 starts a new shelf.
    if (x + c.bitmap.w + 1 > W) {
      x = 1;
      y += lineHeight + 2;
    }
    place.push_back({x, y});
    x += c.bitmap.w + 2;
  }
  // Doubling keeps the height a power of two: a last shelf at y 125 with 29-row lines needs 155
  // and gets 256.
  int H = 8;
  while (H < y + lineHeight + 1) H *= 2;
  if (H > 1024) return fail("the atlas would be taller than 1024");

  // out is first touched here, so a build that fails above leaves it alone.
  out->coverage.assign(static_cast<size_t>(W) * H, 0);
  out->glyphs.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    const Place p = place[i];
    for (int yy = 0; yy < c.bitmap.h; ++yy)
      for (int xx = 0; xx < c.bitmap.w; ++xx)
        out->coverage[static_cast<size_t>(p.y + yy) * W + p.x + xx] = c.bitmap.At(xx, yy);
    GlyphMetrics g;
    g.left = static_cast<float>(p.x) / W;
    g.right = static_cast<float>(p.x + c.bitmap.w) / W;
    // The engine measures a glyph's rows from the atlas's foot.
    g.top = 1.0f - static_cast<float>(p.y + c.bitmap.h) / H;
    g.bottom = 1.0f - static_cast<float>(p.y) / H;
    g.offset = static_cast<int16_t>(c.offset);
    g.width = static_cast<int16_t>(c.bitmap.w);
    // Counted from the bitmap's left edge, so offset plus advance is the cell's full advance.
    g.advance = static_cast<int16_t>(c.advance - c.offset);
    out->glyphs.push_back(g);
  }
  out->lineHeight = static_cast<uint32_t>(lineHeight);
  out->atlasWidth = W;
  out->atlasHeight = H;
  out->info = WriteFontInfo(out->lineHeight, static_cast<uint32_t>(W), static_cast<uint32_t>(H), opt.firstGlyph,
                            opt.lastGlyph, out->glyphs);

  std::vector<mdl::Rgba> px(static_cast<size_t>(W) * H);
  for (size_t i = 0; i < px.size(); ++i) px[i] = {255, 255, 255, out->coverage[i]};
  mdl::MaterialListDef list;
  list.name = opt.name;
  // The tile encoder reads whole 4 by 4 tiles; H is a multiple of 8, and atlasWidth has to be a
  // multiple of 4.
  list.textures.push_back(mdl::MakeTexture(opt.name + "Atlas", mdl::TEX_RGBA8, px, W, H, 0x01));
  mdl::LayerDef layer;
  layer.textures = {0};
  list.materials.push_back({opt.name + "Glyph", {layer}});
  out->materialList = mdl::WriteMaterialList(list);

  // One unit quad, from (0, 0) to (1, 1), under an OBJECT root.
  mdl::NodeDef root = mdl::Object(opt.name);
  root.children.push_back(mdl::Mesh(mdl::Quad(0.5f, 0.5f, 0.0f, 0.5f, 0)));
  out->model = mdl::WriteModel(opt.name, root);
  return true;
}

}  // namespace fnt
