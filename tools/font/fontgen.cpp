// fontgen OUTBASE [--ttf FILE] [--size PIXELS] [--name NAME] [--buttons]
// Writes OUTBASE.abc (metrics), OUTBASE.lst (material list) and OUTBASE.dat
// (glyph model).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/font/FontWriter.h"

namespace {
// Closes the file even after a short write, and counts a failed close as a failure, since buffered
// bytes may reach the file only then.
bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
}  // namespace

// Exits with 2 for a bad command line and 1 when building or writing fails.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fontgen OUTBASE [--ttf FILE] [--size PIXELS] [--name NAME] [--buttons]\n");
    return 2;
  }
  fnt::FontOptions o;
  for (int i = 2; i < argc; ++i) {
    // An option that lacks its value fails the second test and ends up as an unknown argument.
    if (!std::strcmp(argv[i], "--ttf") && i + 1 < argc) {
      o.ttfPath = argv[++i];
    } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
      // atoi gives 0 for text that is no number, which BuildFont refuses as out of range.
      o.pixelHeight = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--name") && i + 1 < argc) {
      o.name = argv[++i];
    } else if (!std::strcmp(argv[i], "--buttons")) {
      o.buttons = true;
    } else {
      std::fprintf(stderr, "fontgen: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  fnt::FontBuild b;
  std::string why;
  if (!fnt::BuildFont(o, &b, &why)) {
    std::fprintf(stderr, "fontgen: %s\n", why.c_str());
    return 1;
  }
  const std::string base = argv[1];
  // Stops at the first failure; files saved before it stay on disk.
  if (!Save(base + ".abc", b.info) || !Save(base + ".lst", b.materialList) || !Save(base + ".dat", b.model)) {
    std::fprintf(stderr, "fontgen: cannot write %s.*\n", base.c_str());
    return 1;
  }
  std::printf("%s: line height %u, atlas %d x %d, %zu glyphs\n", base.c_str(), b.lineHeight, b.atlasWidth,
              b.atlasHeight, b.glyphs.size());
  return 0;
}
