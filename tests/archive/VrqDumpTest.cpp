/*
 * Runs the archive tool as a separate program and judges it by its exit status, its output and the
 * files it leaves. One test packs a folder, lists it, extracts members, unpacks it and packs it
 * again, comparing bytes at each stage. The other gives it damaged archives, wrong arguments and
 * misnamed folders and expects one line of error each time. A scratch folder for each process
 * holds the inputs and results and is emptied before and after a test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/archive/DiscFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, so a missing result shows up as a difference
// from the expected bytes.
std::vector<uint8_t> Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
void Spill(const fs::path& p, const std::vector<uint8_t>& v) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
}

class VrqDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folders. What
    // an earlier process with the same id left is removed first.
    dir_ = fs::path(ZORVEL_BINARY_DIR) / "test_tmp" / ("vrqdump_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs vrqdump; returns the exit status, stdout and stderr in out/err.
  int Run(const std::string& args) {
    // args goes to the shell as it is, so spaces separate arguments. Both outputs are written to
    // files in dir_ and replaced by each run, which is why out_ and err_ describe the latest run
    // alone.
    std::string cmd = std::string(ZORVEL_BINARY_DIR) + "/tools/vrq/vrqdump " + args + " >" + (dir_ / "out.txt").string() +
                      " 2>" + (dir_ / "err.txt").string();
    int rc = std::system(cmd.c_str());
    std::vector<uint8_t> o = Slurp(dir_ / "out.txt"), e = Slurp(dir_ / "err.txt");
    out_.assign(o.begin(), o.end());
    err_.assign(e.begin(), e.end());
    // A tool ended by a signal has no exit status; -1 keeps a crash from passing for an expected
    // failure.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string P(const char* name) { return (dir_ / name).string(); }
  fs::path dir_;
  std::string out_, err_;
};

TEST_F(VrqDumpTest, PackListExtractAndUnpackRoundTrip) {
  // The folder is the group; the file name gives the member's number, its type and its packing.
  // 00/02_24_stored.bin thus becomes member 0x0002 of type 24, and 01/00_19_packed.bin becomes
  // 0x0100.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"00/00_11_chunked.bin", Pattern(70000, 1)},
      {"00/01_3_packed.bin", Pattern(9000, 2)},
      {"00/02_24_stored.bin", Pattern(333, 3)},
      {"01/00_19_packed.bin", Pattern(1, 4)},
  };
  for (auto& [name, data] : files) Spill(dir_ / "in" / name, data);
  ASSERT_EQ(Run("--pack " + P("in") + " " + P("a.vrq")), 0) << err_;

  ASSERT_EQ(Run(P("a.vrq")), 0) << err_;
  EXPECT_NE(out_.find("2 groups"), std::string::npos) << out_;
  EXPECT_NE(out_.find("0x0000  type 11 StreamFile    flags 0x40 chunked size 70000"), std::string::npos) << out_;
  EXPECT_NE(out_.find("0x0002  type 24 AudioSample   flags 0x08 stored  size 333"), std::string::npos) << out_;
  EXPECT_NE(out_.find("0x0100  type 19 Picture       flags 0x00 packed  size 1"), std::string::npos) << out_;

  // Ids are hexadecimal with or without the 0x in front; both spellings are tried.
  ASSERT_EQ(Run(P("a.vrq") + " 0001 " + P("m.bin")), 0) << err_;
  EXPECT_EQ(Slurp(dir_ / "m.bin"), files[1].second);
  ASSERT_EQ(Run(P("a.vrq") + " 0x100 " + P("m.bin")), 0) << err_;
  EXPECT_EQ(Slurp(dir_ / "m.bin"), files[3].second);

  ASSERT_EQ(Run("--unpack " + P("a.vrq") + " " + P("outdir")), 0) << err_;
  for (auto& [name, data] : files) EXPECT_EQ(Slurp(dir_ / "outdir" / name), data) << name;
  ASSERT_EQ(Run("--pack " + P("outdir") + " " + P("b.vrq")), 0) << err_;
  // Equal bytes also show that unpacking kept each member's type, packing and order in the names
  // it wrote.
  EXPECT_EQ(Slurp(dir_ / "b.vrq"), Slurp(dir_ / "a.vrq")) << "packing is deterministic";
}

TEST_F(VrqDumpTest, BadInputGivesOneLineAndAFailingExit) {
  Spill(dir_ / "in" / "00" / "00_3_packed.bin", Pattern(5000, 5));
  ASSERT_EQ(Run("--pack " + P("in") + " " + P("a.vrq")), 0) << err_;
  std::vector<uint8_t> bytes = Slurp(dir_ / "a.vrq");
  // The header and indexes still describe the full length, so the archive claims 100 bytes more
  // than the file has.
  bytes.resize(bytes.size() - 100);
  Spill(dir_ / "cut.vrq", bytes);
  Spill(dir_ / "tiny.vrq", {1, 2, 3});

  // Status 1 is for input that cannot be used, such as a cut file or an id the archive lacks; 2 is
  // for a command line that makes no sense, such as an id that is not a number.
  struct Bad {
    std::string args;
    int rc;
  } cases[] = {
      {P("cut.vrq"), 1},
      {P("cut.vrq") + " 0000 " + P("x.bin"), 1},
      {P("tiny.vrq"), 1},
      {P("absent.vrq"), 1},
      {P("a.vrq") + " 0005 " + P("x.bin"), 1},
      {P("a.vrq") + " zz " + P("x.bin"), 2},
      {"--frobnicate", 2},
  };
  for (const Bad& c : cases) {
    EXPECT_EQ(Run(c.args), c.rc) << c.args;
    // Exactly one newline: the tool neither fails silently nor follows its message with others.
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << c.args << ": " << err_;
  }

  // Folders that do not follow the layout.
  Spill(dir_ / "gap" / "00" / "01_3_packed.bin", {1});
  // One fault to a folder: gap starts at member 01 with no 00, name has an unknown packing word,
  // type has a number past the type table, and nowhere is never made.
  Spill(dir_ / "name" / "00" / "00_3_squashed.bin", {1});
  Spill(dir_ / "type" / "00" / "00_27_packed.bin", {1});
  for (const char* d : {"gap", "name", "type", "nowhere"}) {
    EXPECT_EQ(Run(std::string("--pack ") + P(d) + " " + P("z.vrq")), 1) << d;
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << d << ": " << err_;
  }
}

}  // namespace
