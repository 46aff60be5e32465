// discgen [OUTDIR] [--image FILE]...: writes every declared disc file into
// OUTDIR, and the whole disc as a disc image of the console into each FILE (the
// compressed-block form when FILE ends in ".ciso", else the plain image). Files
// are replaced only when their content changed, so the disc's timestamps stay
// meaningful.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/discgen/Disc.h"
#include "tools/discimage/DiscImageWriter.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened counts as different, so the caller goes on to write it.
bool SameContent(const fs::path& path, const discgen::Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  discgen::Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

// Writes a ".tmp" sibling and renames it over the target, so a failure seen while writing returns
// before the old file is touched. The inner scope closes the stream before the rename.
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

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The disc as an image file; false with a message when it cannot be written.
bool WriteImage(const fs::path& path, const std::vector<std::pair<std::string, discgen::Bytes>>& files) {
  std::vector<discimage::File> list;
  // The list points at the bytes held in files, so those must stay put until the image is built.
  for (const auto& f : files) list.push_back({f.first, &f.second});
  discgen::Bytes image = discimage::PlainImage(list);
  if (image.empty()) {
    std::fprintf(stderr, "discgen: two disc files share a path; no image is written\n");
    return false;
  }
  if (EndsWith(path.string(), ".ciso")) {
    discgen::Bytes compressed;
    std::string why;
    if (!discimage::CompressImage(image, discimage::kDefaultBlockSize, &compressed, &why)) {
      std::fprintf(stderr, "discgen: %s: %s\n", path.c_str(), why.c_str());
      return false;
    }
    image.swap(compressed);
  }
  if (SameContent(path, image)) return true;
  if (!WriteFile(path, image)) {
    std::fprintf(stderr, "discgen: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("discgen: %s written\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out;
  std::vector<fs::path> images;
  for (int i = 1; i < argc; ++i) {
    // "--image" as the last argument has no file name and falls through to the usage message.
    if (!std::strcmp(argv[i], "--image") && i + 1 < argc) {
      images.push_back(argv[++i]);
    } else if (argv[i][0] != '-' && out.empty()) {
      out = argv[i];
    } else {
      // A second folder or an unknown option also lands here. Clearing both results discards the
      // arguments already accepted, and the check below then prints the usage.
      out.clear();
      images.clear();
      break;
    }
  }
  if (out.empty() && images.empty()) {
    std::fprintf(stderr, "usage: discgen [OUTDIR] [--image FILE]...  (FILE.ciso: the compressed-block form)\n");
    return 2;
  }
  // Has to come before the loop: it appends to the vector the loop iterates, which could move the
  // elements.
  discgen::AddGroupedArchives();
  std::set<std::string> seen;
  std::vector<std::pair<std::string, discgen::Bytes>> files;
  int written = 0;
  for (const discgen::DiscFile& f : discgen::Declarations()) {
    // This also catches a path declared both as a whole file and as groups, since both end up in
    // the same list.
    if (!seen.insert(f.path).second) {
      std::fprintf(stderr, "discgen: %s is declared twice\n", f.path.c_str());
      return 1;
    }
    discgen::Bytes bytes = f.build();
    if (!out.empty()) {
      fs::path path = out / f.path;
      if (!SameContent(path, bytes)) {
        if (!WriteFile(path, bytes)) {
          std::fprintf(stderr, "discgen: cannot write %s\n", path.c_str());
          return 1;
        }
        ++written;
      }
    }
    // The folder copy is finished by now, so the bytes can be moved; without images they are
    // dropped to save memory.
    if (!images.empty()) files.emplace_back(f.path, std::move(bytes));
  }
  for (const fs::path& image : images) {
    if (!WriteImage(image, files)) return 1;
  }
  if (out.empty()) return 0;
  // Written without the content check, so its timestamp advances on each successful folder run,
  // even when no disc file changed.
  if (!WriteFile(out / ".discgen-stamp", discgen::Bytes{'o', 'k', '\n'})) return 1;
  std::printf("discgen: %zu files on the disc, %d written\n", discgen::Declarations().size(), written);
  return 0;
}
