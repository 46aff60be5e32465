#include "tools/discgen/Disc.h"

namespace discgen {

namespace {
std::vector<DiscFile>& Registry() {
  static std::vector<DiscFile> files;
  return files;
}
}  // namespace

int Declare(std::string path, std::function<Bytes()> build) {
  Registry().push_back({std::move(path), std::move(build)});
  return 0;
}

const std::vector<DiscFile>& Declarations() { return Registry(); }

}  // namespace discgen
