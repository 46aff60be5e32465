// Builds the engine's fonts from a TrueType font: the glyph metrics member
// (little-endian), a material list holding the glyph atlas (white, coverage in
// alpha, so that colour scales tint it) and the glyph model, one unit quad
// under an OBJECT root. In a button font the capital letters that stand for
// controller buttons draw those buttons, each its own shape with its name cut
// out (ButtonGlyphs.cpp has the list).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fnt {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontOptions {
  std::string ttfPath = kDefaultFontPath;
  std::string name = "Font";  // the material list's name (models find it by name)
  int pixelHeight = 24;       // FreeType pixel size
  uint16_t firstGlyph = 32;
  uint16_t lastGlyph = 126;
  bool buttons = false;       // capitals as controller buttons
  int atlasWidth = 256;
};

struct GlyphMetrics {
  float left, top, right, bottom;  // in the atlas, 0..1 (top and bottom measured from its foot)
  int16_t offset, width, advance;
};

struct FontBuild {
  std::vector<uint8_t> info;          // the metrics member
  std::vector<uint8_t> materialList;  // the material-list member
  std::vector<uint8_t> model;         // the glyph model
  uint32_t lineHeight = 0;            // FontEffectiveHeight
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<GlyphMetrics> glyphs;   // firstGlyph..lastGlyph
  std::vector<uint8_t> coverage;      // the atlas's alpha, row by row from the top
};

// False, with the reason, when the font cannot be read or does not fit.
bool BuildFont(const FontOptions& options, FontBuild* out, std::string* why);

// The metrics member from its parts (for tests that want odd fonts).
std::vector<uint8_t> WriteFontInfo(uint32_t lineHeight, uint32_t texWidth, uint32_t texHeight, uint16_t first,
                                   uint16_t last, const std::vector<GlyphMetrics>& glyphs);

}  // namespace fnt
