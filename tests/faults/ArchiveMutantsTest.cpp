// Damaged archives of the board and of the minigames, as a player's disc may
// hold them: cut short, their tables zeroed or pointing past the end, a count
// of 255 groups, another archive in their place. Whatever the damage, the run
// names the archive (the fatal disc error for one the game cannot do without,
// a line for a member or a sound archive it goes on without), never plays
// silently and never crashes.
//
// The suite runs a few mutants of each kind of archive. With
// ZORVEL_ALL_MUTANTS=1 in the environment it runs every mutation of every
// archive of the board and of every minigame (the README's full table).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/faults/FaultDisc.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace faultdisc;

uint32_t Get32(const Bytes& b, size_t at) {
  return at + 4 <= b.size() ? (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]
                            : 0;
}
void Set32(Bytes& b, size_t at, uint32_t v) {
  if (at + 4 > b.size()) return;
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
int Groups(const Bytes& b) { return b.size() > 11 && b[11] ? b[11] : 256; }

struct Mutation {
  const char* name;
  // The damaged file from the good one and another archive of another kind.
  std::function<Bytes(const Bytes& good, const Bytes& other)> make;
};

const Mutation kMutations[] = {
    {"cut in half", [](const Bytes& b, const Bytes&) { return Bytes(b.begin(), b.begin() + b.size() / 2); }},
    {"cut to nothing", [](const Bytes&, const Bytes&) { return Bytes(); }},
    {"group index zeroed",
     [](const Bytes& b, const Bytes&) {
       Bytes m = b;
       for (size_t i = 16; i < m.size() && i < 16 + 16 * static_cast<size_t>(Groups(b)); ++i) m[i] = 0;
       return m;
     }},
    {"a member past the end",
     [](const Bytes& b, const Bytes&) {
       Bytes m = b;
       Set32(m, Get32(b, 16 + 8) + 8, static_cast<uint32_t>(b.size()) + 64);  // group 0's first member
       return m;
     }},
    {"255 groups",
     [](const Bytes& b, const Bytes&) {
       Bytes m = b;
       if (m.size() > 11) m[11] = 255;
       return m;
     }},
    {"another archive in its place", [](const Bytes&, const Bytes& other) { return other; }},
};

// Where an archive is played: the board through the README's pad script into
// a board game on the first deck; a minigame's through attract play, which
// reaches its first minigame within its first 5,000 frames. A minigame's
// archive is damaged for every minigame at once, so that whichever attract
// plays first meets it.
struct Target {
  std::string archive;  // "BBoard0", or "BMG%02d" / "BMG%02dA" for every minigame's
  bool minigames;
  std::string other;  // an archive of another kind
};

std::vector<std::string> FilesOf(const Target& t) {
  if (!t.minigames) return {t.archive + ".vrq"};
  std::vector<std::string> files;
  for (int i = 0; i < 30; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, t.archive.c_str(), i);
    files.push_back(std::string(name) + ".vrq");
  }
  return files;
}

testsupport::ProgramRun Play(const Target& t, const std::string& disc) {
  if (t.minigames) return testsupport::RunZorvel({"--frames", "5000", "--disc", disc});
  return testsupport::RunZorvel(
      {"--frames", "1800", "--disc", disc, "--pad-script", ZORVEL_SOURCE_DIR "/docs/pad-scripts/into-a-board-game.pad"});
}

// The run named one of the damaged files, ended as the README says (0, or 3
// for the fatal disc error) and did not crash.
void ExpectNamed(const Target& t, const testsupport::ProgramRun& run) {
  EXPECT_TRUE(run.status == 0 || run.status == 3) << run.status << "\n" << run.output;
  EXPECT_EQ(run.output.find("PANIC"), std::string::npos) << run.output;
  bool named = false;
  for (const std::string& f : FilesOf(t)) named = named || run.output.find(f) != std::string::npos;
  EXPECT_TRUE(named) << "the damaged archive is never named:\n" << run.output;
}

void RunMutant(const Target& t, const Mutation& m, const std::string& root) {
  SCOPED_TRACE(t.archive + ": " + m.name);
  const std::string disc = LinkedDisc(root);
  const Bytes other = ReadTestDiscFile(t.other + ".vrq");
  for (const std::string& f : FilesOf(t)) {
    const Bytes good = ReadTestDiscFile(f);
    ASSERT_FALSE(good.empty()) << f;
    PutFile(disc, f, m.make(good, other));
  }
  ExpectNamed(t, Play(t, disc));
  testsupport::RemoveTree(root);
}

const Target kBoardTargets[] = {
    {"BBoard", false, "BMG00"}, {"BBoard0", false, "BMG01"}, {"BBoardA", false, "BBoard0"}};
const Target kMinigameTargets[] = {{"BMG%02d", true, "BMG00A"}, {"BMG%02dA", true, "BBoard1"}};

class ArchiveMutants : public ::testing::Test {
 protected:
  void SetUp() override { root_ = testsupport::MakeTempFolder("mutants"); }
  void TearDown() override { testsupport::RemoveTree(root_); }
  static bool All() {
    const char* all = std::getenv("ZORVEL_ALL_MUTANTS");
    return all && *all == '1';
  }
  std::string root_;
};

TEST_F(ArchiveMutants, TheBoardsDamagedArchivesAreNamed) {
  // The suite: a cut and a spoilt table of each board archive, and one
  // another archive in its place; the full table: every mutation.
  const int few[] = {0, 2, 5};
  int n = 0;
  for (const Target& t : kBoardTargets) {
    for (int i = 0; i < static_cast<int>(std::size(kMutations)); ++i) {
      bool chosen = All();
      for (int f : few) chosen = chosen || f == i;
      if (chosen) RunMutant(t, kMutations[i], root_ + "/" + std::to_string(n++));
    }
  }
}

TEST_F(ArchiveMutants, EveryMinigamesDamagedArchivesAreNamed) {
  const int few[] = {1, 3};
  int n = 0;
  for (const Target& t : kMinigameTargets) {
    for (int i = 0; i < static_cast<int>(std::size(kMutations)); ++i) {
      bool chosen = All();
      for (int f : few) chosen = chosen || f == i;
      if (chosen) RunMutant(t, kMutations[i], root_ + "/" + std::to_string(n++));
    }
  }
}

}  // namespace
