// discgen OUTDIR: writes every declared disc file into OUTDIR. Files are replaced
// only when their content changed, so the disc's timestamps stay meaningful.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/discgen/Disc.h"

namespace fs = std::filesystem;

namespace {

bool SameContent(const fs::path& path, const discgen::Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  discgen::Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

bool WriteFile(const fs::path& path, const discgen::Bytes& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: discgen OUTDIR\n");
    return 2;
  }
  fs::path out = argv[1];
  discgen::AddGroupedArchives();
  std::set<std::string> seen;
  int written = 0;
  for (const discgen::DiscFile& f : discgen::Declarations()) {
    if (!seen.insert(f.path).second) {
      std::fprintf(stderr, "discgen: %s is declared twice\n", f.path.c_str());
      return 1;
    }
    discgen::Bytes bytes = f.build();
    fs::path path = out / f.path;
    if (SameContent(path, bytes)) continue;
    if (!WriteFile(path, bytes)) {
      std::fprintf(stderr, "discgen: cannot write %s\n", path.c_str());
      return 1;
    }
    ++written;
  }
  if (!WriteFile(out / ".discgen-stamp", discgen::Bytes{'o', 'k', '\n'})) return 1;
  std::printf("discgen: %zu files on the disc, %d written\n", discgen::Declarations().size(), written);
  return 0;
}
