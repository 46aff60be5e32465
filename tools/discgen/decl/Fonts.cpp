// The nine game fonts in "BFonts", rendered from the system's free TrueType
// font: group n holds font n (material list, glyph model, metrics). Fonts 1 and
// 5 are the button fonts.
#include <string>

#include "tools/discgen/Disc.h"
#include "tools/font/FontWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

constexpr std::uint8_t kStreamFile = 11;
constexpr std::uint8_t kFontInfo = 22;

discgen::Bytes Fonts() {
  // Pixel heights by slot: body text, buttons, general text, titles, spare,
  // buttons, spare, spare, board screens (small: the cash machine sets its
  // three-line options at 1.4 times it in two columns). The body text is the
  // board's questions too: the entrance fee's, pulsing to 1.3 times its width
  // between the two top player cards, fits there at 16.
  const int sizes[9] = {16, 24, 17, 30, 24, 32, 20, 28, 12};
  std::vector<vrq::Group> groups;
  for (int n = 0; n < 9; ++n) {
    fnt::FontOptions o;
    o.pixelHeight = sizes[n];
    o.name = "GameFont" + std::to_string(n);
    o.buttons = n == 1 || n == 5;
    fnt::FontBuild b;
    std::string why;
    if (!fnt::BuildFont(o, &b, &why)) return {};
    vrq::Group g;
    auto add = [&](std::uint8_t type, vrq::Packing packing, const std::vector<std::uint8_t>& data) {
      vrq::Member m;
      m.type = type;
      m.packing = packing;
      m.data = data;
      g.members.push_back(m);
    };
    add(kStreamFile, vrq::Packing::Chunked, b.materialList);
    add(kStreamFile, vrq::Packing::Chunked, b.model);
    add(kFontInfo, vrq::Packing::Compressed, b.info);
    groups.push_back(g);
  }
  discgen::Bytes out;
  std::string why;
  if (!vrq::WriteArchive(groups, vrq::Layout{}, &out, &why)) return {};
  return out;
}

}  // namespace

DISC_FILE("BFonts.vrq", Fonts);
