// What a user meets when the disc, the card folder or a pad script is wrong:
// one clear message naming the file or folder and the fault, and the exit
// status the README gives, never a PANIC.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/faults/FaultDisc.h"
#include "tests/support/DiscForms.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

using testsupport::ProgramRun;
using testsupport::RunZorvel;
using namespace faultdisc;

// The whole file in place of the link, with the first 600 bytes of its first
// group's member data spoilt: its tables stay sound.
void SpoilFirstMembers(const std::string& disc, const std::string& name) {
  std::vector<unsigned char> b = ReadTestDiscFile(name);
  ASSERT_GT(b.size(), 32u);
  // Group 0's index entry starts at byte 16: its big-endian offset is in bytes 24 to 27 and its
  // member count in byte 19, where 0 stands for 256. The member table takes 16 bytes a member.
  // With the group at 64 and 3 members, the data starts at 64 + 48 = 112 and bytes 112 to 711 are
  // spoilt, or fewer if the file ends sooner.
  const size_t group = (size_t(b[24]) << 24) | (size_t(b[25]) << 16) | (size_t(b[26]) << 8) | b[27];
  const size_t members = b[19] ? b[19] : 256;
  for (size_t i = group + 16 * members; i < b.size() && i < group + 16 * members + 600; ++i) b[i] = 0xFF;
  PutFile(disc, name, b);
}

// Output without a newline comes back whole, since find then gives npos and substr takes
// everything.
std::string FirstLine(const std::string& output) { return output.substr(0, output.find('\n')); }

// Gives each test a temporary folder of its own and removes it with all the discs, cards and
// scripts made inside, even when an ASSERT ends the test early.
class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = testsupport::MakeTempFolder("faults"); }
  void TearDown() override { testsupport::RemoveTree(root_); }
  std::string root_;
};

TEST_F(FaultsTest, ADiscThatIsNotTheGamesIsNamedFirstAndExitsTwo) {
  std::string empty = root_ + "/empty";
  mkdir(empty.c_str(), 0700);
  std::string file = root_ + "/file";
  // These are 11 bytes with the newline, the count the expected message quotes.
  std::ofstream(file) << "not a disc\n";
  std::string foreign = root_ + "/foreign";
  mkdir(foreign.c_str(), 0700);
  std::ofstream(foreign + "/OTHER.bin") << "another game's data\n";
  // One of the game's own files among foreign ones: the message must then leave BFonts.vrq out of
  // its list, while the foreign image, which lacks it, must have it listed.
  symlink((kTestDisc + "/BFonts.vrq").c_str(), (foreign + "/BFonts.vrq").c_str());
  // Another game's disc image, and this game's cut short in its table.
  std::string foreignImage = root_ + "/foreign.iso";
  ASSERT_TRUE(testsupport::WriteDisc(testsupport::DiscForm::kImage, foreignImage, {{"OTHER.bin", {1, 2, 3}}}));
  std::string cutImage = root_ + "/cut.iso";
  std::vector<unsigned char> image = testsupport::ReadWholeFile(testsupport::TestDiscIn(testsupport::DiscForm::kImage));
  // Without this, resize would pad a shorter image with zeros instead of cutting it.
  ASSERT_GT(image.size(), 0x2000u);
  image.resize(0x2000);
  ASSERT_TRUE(testsupport::WriteWholeFile(cutImage, image));
  struct Case {
    std::string folder;
    std::string says;
  } cases[] = {
      {root_ + "/missing", "the disc " + root_ + "/missing does not exist"},
      {empty, "the disc folder " + empty + " is empty: no game disc is in"},
      {"/dev/null", "the disc /dev/null is neither a folder nor a disc image file"},
      {file, "the disc image " + file + " is not a disc image of the console: its 11 bytes are too few for a disc header"},
      {foreign, "the disc folder " + foreign + " is not this game's disc: BStart.vrq, BCommon.vrq"},
      {foreignImage, "the disc image " + foreignImage + " is not this game's disc: BStart.vrq, BFonts.vrq"},
      {cutImage, "the disc image " + cutImage + " cannot be read: its file system table"},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunZorvel({"--frames", "5", "--disc", c.folder});
    EXPECT_EQ(run.status, 2) << run.output;
    // rfind with position 0 can match at the very start alone, so this is a "starts with" test;
    // the rest of the line is left open.
    EXPECT_EQ(FirstLine(run.output).rfind("zorvel: " + c.says, 0), 0u) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line and nothing else:\n" << run.output;
  }
  // The foreign disc's message lists only what it lacks.
  ProgramRun run = RunZorvel({"--frames", "5", "--disc", foreign});
  // The prefix compared in the loop stops at BCommon.vrq, so a name listed after it would go
  // unnoticed there; this searches the whole output.
  EXPECT_EQ(run.output.find("BFonts.vrq"), std::string::npos) << run.output;
}

TEST_F(FaultsTest, ADamagedArchiveTheGameNeedsIsNamedWithItsFaultAndExitsThree) {
  struct Case {
    const char* file;
    long keep;  // bytes left of the file; -1: whole, its first members' data spoilt
    const char* fault;
  } cases[] = {
      // Cut short: its tables point past its end, so it does not open.
      {"BFonts.vrq", 3000, "archive BFonts.vrq is damaged: it does not open\n"},
      {"BCommon.vrq", 3000, "archive BCommon.vrq is damaged: it does not open\n"},
      {"BCommon.vrq", 0, "archive BCommon.vrq is damaged: it does not open\n"},
      // Its tables whole, its data spoilt: the member that cannot be read is named.
      {"BCommon.vrq", -1, "archive BCommon.vrq: "},
  };
  for (const Case& c : cases) {
    // The case's index names its folder, which is why c must be a reference into cases. Three
    // cases damage BCommon.vrq, so each starts from a fresh set of links.
    std::string disc = LinkedDisc(root_ + "/" + std::to_string(&c - cases));
    // A keep of 0 is a cut too, leaving an empty file; just the negative value asks for spoilt
    // data.
    if (c.keep >= 0) Truncate(disc, c.file, c.keep);
    else SpoilFirstMembers(disc, c.file);
    ProgramRun run = RunZorvel({"--frames", "60", "--disc", disc});
    EXPECT_EQ(run.status, 3) << c.file << "\n" << run.output;
    // The last case's text stops at the colon, since the member that fails first is not fixed
    // here; the others run to the end of their line.
    EXPECT_NE(run.output.find("zorvel: " + std::string(c.fault)), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game cannot go on (exit status 3)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("PANIC"), std::string::npos) << run.output;
  }
}

TEST_F(FaultsTest, ADamagedMovieIsNamedAndSkipped) {
  std::string disc = LinkedDisc(root_);
  // The link has to go first: opening it for writing would follow it and overwrite the test disc's
  // own file, which the other tests share.
  unlink((disc + "/QEV.thp").c_str());
  std::ofstream(disc + "/QEV.thp", std::ios::binary) << std::string(5000, 'x');
  ProgramRun run = RunZorvel({"--frames", "5", "--disc", disc});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(testsupport::CountOf(run.output, "zorvel: movie QEV.thp is damaged: its header is not a movie's; it is skipped\n"), 1)
      << run.output;
  // Status 0 alone would not show how far the run came; this line shows that it went past the bad
  // movie to the title.
  EXPECT_NE(run.output.find("the run ends in the title"), std::string::npos) << run.output;

  // Now there is no file at all, which must be told apart from a damaged one and skipped in the
  // same way.
  unlink((disc + "/QEV.thp").c_str());
  run = RunZorvel({"--frames", "5", "--disc", disc});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(testsupport::CountOf(run.output, "zorvel: movie QEV.thp is missing from the disc; it is skipped\n"), 1)
      << run.output;
}

// A plain file stands where a folder is needed, first as the card folder itself and then as its
// parent, so that using and making the folder fail in turn. Both runs still end with status 0: the
// game goes on without the card.
TEST_F(FaultsTest, AnUnusableCardFolderIsNamedWithTheSystemsError) {
  std::string file = root_ + "/card-file";
  std::ofstream(file) << "not a folder\n";
  struct Case {
    std::string folder;
    std::string says;
  } cases[] = {
      {file, "memory card: cannot use the folder " + file + ": Not a directory"},
      {file + "/card", "memory card: cannot make the folder " + file + "/card: Not a directory"},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunZorvel({"--frames", "30", "--card", c.folder});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(testsupport::CountOf(run.output, "zorvel: " + c.says + "\n"), 1) << run.output;
  }
}

// Headless, the card's screens are said on stderr, one line each: a card file
// of junk, one cut short and one far bigger than the card each show the
// warning, then the screen for a damaged save.
TEST_F(FaultsTest, ACardFileOfJunkSaysItsScreensHeadless) {
  const std::string corrupt =
      "zorvel: card message: THE ZORVANTA FILE ON MEMORY CARD IN SLOT A CONTAINS CORRUPT DATA. THE FILE MUST BE "
      "DELETED. (B) continue without saving (D) delete file (A) retry\n";
  struct Case {
    const char* kind;
    long long bytes;
  } cases[] = {{"junk", 7 * 8192}, {"cut short", 3000}, {"200 MB", 200ll << 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string card = root_ + "/card-" + std::to_string(&c - cases);
    ASSERT_EQ(mkdir(card.c_str(), 0700), 0);
    {
      // The inner block closes the stream, so its bytes are on file before truncate sets the
      // length and the program reads it.
      std::ofstream f(card + "/ZORVANTA.dat", std::ios::binary);
      // The pattern repeats every 256 bytes and starts 11, 48, 85. The junk file gets all 57,344
      // bytes, the short one stops at 3,000.
      for (int i = 0; i < 7 * 8192 && i < c.bytes; ++i) f.put(static_cast<char>(i * 37 + 11));
    }
    // Just the 200 MB case gets here: truncate lengthens the file to 209,715,200 bytes, the added
    // part reading as zeros, without the test writing them out.
    if (c.bytes > 7 * 8192) { ASSERT_EQ(truncate((card + "/ZORVANTA.dat").c_str(), c.bytes), 0); }
    ProgramRun run = RunZorvel({"--frames", "5", "--card", card});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(testsupport::CountOf(run.output, "zorvel: card message: CAUTION! ZORVANTA USES AN AUTOSAVE FEATURE."), 1)
        << run.output;
    EXPECT_EQ(testsupport::CountOf(run.output, corrupt), 1) << run.output;
  }
}

TEST_F(FaultsTest, APadScriptIsReadWithACapAndStopsAtANul) {
  std::string nul = root_ + "/nul.pad";
  // Built from pieces because a plain literal would end at its NUL. The first line is 7 bytes
  // long, offsets 0 to 6, which puts the NUL at the offset 7 the message names.
  std::ofstream(nul, std::ios::binary) << std::string("10 0 A\n", 7) << std::string(1, '\0') << "20 0 B\n";
  std::string big = root_ + "/big.pad";
  {
    std::ofstream out(big);
    std::string comment(1023, '#');
    // Each line is 1,024 bytes with its newline, so 4,097 of them make 4,195,328 bytes, one line
    // over 4 MiB. There is no NUL in them, so the length is what stops the read.
    for (int i = 0; i < 4 * 1024 + 1; ++i) out << comment << '\n';
  }
  struct Case {
    std::string script;
    std::string says;
  } cases[] = {
      {"/dev/zero", "pad script: /dev/zero holds a NUL byte at offset 0: it is not a text file"},
      {nul, "pad script: " + nul + " holds a NUL byte at offset 7: it is not a text file"},
      {big, "pad script: " + big + " is longer than 4 MiB"},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunZorvel({"--frames", "5", "--pad-script", c.script}, {}, 30);
    EXPECT_EQ(run.status, 2) << run.output;
    // Equality with the whole output: the refusal is the one thing printed, with nothing from a
    // game that started anyway.
    EXPECT_EQ(run.output, "zorvel: " + c.says + "\n");
  }
}

}  // namespace
