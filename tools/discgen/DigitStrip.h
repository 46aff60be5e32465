// The strip of the ten digits that score wheels slide through: 0 at the top,
// each digit a tenth of the height, drawn in 3 x 5 blocks of 3 x 2 pixels.
// The HUD's credit wheels and the micro games' score wheels read it alike.
#pragma once
#include <vector>

#include "tools/model/ModelWriter.h"

namespace discgen {

// The ten digits as 3 x 5 blocks, rows from the top ('#' ink).
inline const char* const kDigitGlyphs[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}};

// A w x h strip (w at least 12): paper behind, the digits in ink, each glyph
// `top` pixels below the top of its tenth.
inline std::vector<mdl::Rgba> DigitStrip(int w, int h, int top, mdl::Rgba paper, mdl::Rgba ink) {
  const auto& kGlyphs = kDigitGlyphs;
  std::vector<mdl::Rgba> px(static_cast<size_t>(w) * h, paper);
  for (int d = 0; d < 10; ++d) {
    const int y0 = d * h / 10 + top;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        if (kGlyphs[d][r][c] == '#')
          for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) px[static_cast<size_t>(y0 + 2 * r + y) * w + 3 + 3 * c + x] = ink;
  }
  return px;
}

}  // namespace discgen
