#include "tools/discgen/decl/Lettering.h"

#include <cstdio>
#include <map>
#include <vector>

#include "tools/font/FontWriter.h"

namespace lettering {

namespace {

constexpr int kPixels = 40;  // the size the letters are rendered at before scaling
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One rendered glyph: its covered pixels from the top of the line, its offset
// from the pen and its advance.
struct Glyph {
  int width = 0, lineHeight = 0, offset = 0, advance = 0;
  std::vector<bool> ink;
};

const Glyph& Rendered(char c) {
  static std::map<char, Glyph> cache;
  auto it = cache.find(c);
  if (it != cache.end()) return it->second;
  Glyph& g = cache[c];
  fnt::FontOptions o;
  o.pixelHeight = kPixels;
  o.firstGlyph = o.lastGlyph = static_cast<unsigned char>(c);
  fnt::FontBuild b;
  std::string why;
  o.ttfPath = kBoldFace;
  if (!fnt::BuildFont(o, &b, &why)) {
    o.ttfPath = fnt::kDefaultFontPath;  // the regular face where the bold one is missing
    if (!fnt::BuildFont(o, &b, &why)) {
      std::fprintf(stderr, "discgen: no letter '%c': %s\n", c, why.c_str());
      return g;
    }
  }
  const fnt::GlyphMetrics& m = b.glyphs[0];
  g.width = m.width;
  g.lineHeight = static_cast<int>(b.lineHeight);
  g.offset = m.offset;
  g.advance = m.offset + m.advance;
  const int x0 = static_cast<int>(m.left * b.atlasWidth + 0.5f);
  const int y0 = static_cast<int>((1.0f - m.bottom) * b.atlasHeight + 0.5f);
  g.ink.assign(static_cast<size_t>(g.width) * g.lineHeight, false);
  for (int y = 0; y < g.lineHeight; ++y)
    for (int x = 0; x < g.width; ++x)
      g.ink[static_cast<size_t>(y) * g.width + x] = b.coverage[static_cast<size_t>(y0 + y) * b.atlasWidth + x0 + x] >= 128;
  return g;
}

}  // namespace

float AddWord(mdl::MeshDef& m, const std::string& word, float cx, float cy, float height, float z) {
  // The bold face's capitals stand about 0.73 of the pixel size.
  const float unit = height / (0.73f * kPixels);
  int width = 0;
  for (char c : word) width += Rendered(c).advance;
  // The capitals' middle: their top lies near the ascender, their foot at the baseline.
  const float capTop = 0.2f * kPixels, capFoot = capTop + 0.73f * kPixels;
  const float left = cx - 0.5f * width * unit;
  const float midRow = 0.5f * (capTop + capFoot);
  int pen = 0;
  for (char c : word) {
    const Glyph& g = Rendered(c);
    for (int y = 0; y < g.lineHeight; ++y) {
      for (int x = 0; x < g.width;) {
        if (!g.ink[static_cast<size_t>(y) * g.width + x]) {
          ++x;
          continue;
        }
        int end = x;
        while (end < g.width && g.ink[static_cast<size_t>(y) * g.width + end]) ++end;
        const float x0 = left + (pen + g.offset + x) * unit, x1 = left + (pen + g.offset + end) * unit;
        const float y0 = cy + (midRow - (y + 1)) * unit, y1 = cy + (midRow - y) * unit;
        const uint16_t base = static_cast<uint16_t>(m.positions.size());
        m.positions.push_back({x0, y0, z});
        m.positions.push_back({x1, y0, z});
        m.positions.push_back({x1, y1, z});
        m.positions.push_back({x0, y1, z});
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(static_cast<uint16_t>(base + i));
        x = end;
      }
    }
    pen += g.advance;
  }
  return width * unit;
}

}  // namespace lettering
