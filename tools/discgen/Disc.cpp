/*
 * Keeps two tables that declarations fill during static initialisation: finished files as path and
 * builder pairs, and groups keyed by archive path and number. AddGroupedArchives turns the second
 * table into entries of the first, so it has to run after the declarations and before the list is
 * walked. Content is built only when a stored builder is called.
 */
#include "tools/discgen/Disc.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace discgen {

namespace {
// The table is constructed on first use, so static initialisers in other source files can register
// in whatever order they run.
std::vector<DiscFile>& Registry() {
  static std::vector<DiscFile> files;
  return files;
}

using GroupMap = std::map<std::string, std::map<int, std::function<vrq::Group()>>>;
GroupMap& Groups() {
  static GroupMap groups;
  return groups;
}

// Stands in for a group nobody declared: one small stream member.
vrq::Group Placeholder() {
  vrq::Group g;
  vrq::Member m;
  m.type = 11;
  m.packing = vrq::Packing::Stored;
  m.data = {0, 0, 0, 0};
  g.members.push_back(m);
  return g;
}
}  // namespace

int Declare(std::string path, std::function<Bytes()> build) {
  Registry().push_back({std::move(path), std::move(build)});
  return 0;
}

const std::vector<DiscFile>& Declarations() { return Registry(); }

int DeclareGroup(std::string path, int group, std::function<vrq::Group()> build) {
  auto& groups = Groups()[path];
  if (group < 0 || group > 255 || groups.count(group)) {
    std::fprintf(stderr, "discgen: group %d of %s is declared twice or out of range\n", group, path.c_str());
    std::abort();
  }
  groups[group] = std::move(build);
  return 0;
}

void AddGroupedArchives() {
  for (auto& entry : Groups()) {
    // A copy of the name, not a structured binding: the lambda keeps it.
    const std::string path = entry.first;
    const auto* declared = &entry.second;
    Declare(path, [path, declared]() -> Bytes {
      std::vector<vrq::Group> all;
      // Archives run from group 0 to the highest declared: groups 2 and 5 alone give six, with
      // placeholders at 0, 1, 3 and 4.
      const int last = declared->rbegin()->first;
      for (int i = 0; i <= last; ++i) {
        auto it = declared->find(i);
        all.push_back(it == declared->end() ? Placeholder() : it->second());
      }
      Bytes out;
      std::string error;
      if (!vrq::WriteArchive(all, vrq::Layout{}, &out, &error))
        std::fprintf(stderr, "discgen: %s: %s\n", path.c_str(), error.c_str());
      return out;
    });
  }
}

}  // namespace discgen
