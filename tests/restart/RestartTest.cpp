// The console's reset button restarts the program: the game boots again with
// nothing of the old run left, while what belongs to the machine (the pad
// script's clock, the memory card, the audio captured) goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Main/CommandLine.h"
#include "Main/Restart.h"
#include "Sdk/restart.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

using testsupport::CountOf;
using testsupport::RunZorvel;

constexpr const char* kRestarted = "the game starts again after a console reset";

// The heap in use that the run printed last, or -1.
long HeapInUse(const std::string& output) {
  size_t at = output.rfind("heap in use ");
  return at == std::string::npos ? -1 : std::stol(output.substr(at + 12));
}

long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::string WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  return path;
}

bool HasCardTempFolder(const std::string& dir) {
  for (const std::string& n : testsupport::ListFolder(dir))
    if (n.rfind("zorvel-card-", 0) == 0) return true;
  return false;
}

class Restart : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::MakeTempFolder("restart"); }
  void TearDown() override { testsupport::RemoveTree(dir_); }
  std::string dir_;
};

TEST_F(Restart, AResetStartsTheGameAgainFromItsBootWithNothingLeftOver) {
  // The reset comes while the boot's first card question waits for a player;
  // the restarted game has no more input to wait for and answers the questions
  // itself, as a run without a script does from the start.
  std::string script = WriteFile(dir_ + "/reset.pad", "120 reset press\n");
  const std::vector<std::pair<std::string, std::string>> tmp = {{"TMPDIR", dir_}};
  testsupport::ProgramRun fresh = RunZorvel({"--frames", "60", "--audio-out", dir_ + "/fresh.wav"}, tmp);
  testsupport::ProgramRun reset =
      RunZorvel({"--frames", "60", "--pad-script", script, "--audio-out", dir_ + "/reset.wav"}, tmp);
  ASSERT_EQ(fresh.status, 0) << fresh.output;
  ASSERT_EQ(reset.status, 0) << reset.output;

  // One restart only: the script's clock went on past the press instead of
  // starting again at 0 (which would press the button again and again).
  EXPECT_EQ(CountOf(reset.output, "console restart"), 1) << reset.output;
  EXPECT_EQ(CountOf(reset.output, kRestarted), 1) << reset.output;
  EXPECT_EQ(CountOf(fresh.output, kRestarted), 0);
  EXPECT_NE(reset.output.find("60 frames"), std::string::npos) << "no frame of the run was lost: " << reset.output;
  EXPECT_EQ(HeapInUse(reset.output), HeapInUse(fresh.output)) << "the restarted game's heap is a fresh boot's";
#if !ZORVEL_SYSTEM_HEAP
  EXPECT_GT(HeapInUse(fresh.output), 0);
#endif
  // The temporary card went across the restart and was removed at the end.
  EXPECT_FALSE(HasCardTempFolder(dir_));

  // The audio file holds the whole run: the fresh boot's audio plus the
  // 122 fields before the reset (32,000 stereo 16-bit frames a second).
  double extraSeconds = static_cast<double>(FileSize(dir_ + "/reset.wav") - FileSize(dir_ + "/fresh.wav")) / (32000 * 4);
  EXPECT_NEAR(extraSeconds, 122.0 / 60.0, 0.25);
}

TEST_F(Restart, TheMemoryCardStaysAsTheLastRunLeftIt) {
  // The slot is empty: A accepts the boot's warning, the game finds no card
  // and A asks it to look again, twice. After the reset the slot is still
  // empty, so the restarted game gives the card up and writes nothing.
  std::string card = dir_ + "/card";
  std::string script = WriteFile(dir_ + "/nocard.pad",
                                 "1 card nocard\n"
                                 "100 0 A\n+2 0 -\n200 0 A\n+2 0 -\n300 0 A\n+2 0 -\n"
                                 "400 reset press\n");
  testsupport::ProgramRun run = RunZorvel({"--frames", "60", "--pad-script", script, "--card", card});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CountOf(run.output, kRestarted), 1) << run.output;
  EXPECT_TRUE(testsupport::ListFolder(card).empty()) << "a card that is out was written";
}

TEST_F(Restart, ManagingTheCardEndsTheProgramAndNamesTheCardsFolder) {
  // A full card: A accepts the boot's warning, X picks "manage memory card",
  // which asks for the console's own card menu.
  std::string card = dir_ + "/card";
  std::string script = WriteFile(dir_ + "/manage.pad", "1 card full\n100 0 A\n+2 0 -\n200 0 X\n+2 0 -\n");
  testsupport::ProgramRun run = RunZorvel({"--frames", "60", "--pad-script", script, "--card", card});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("its files are in " + card), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("0 frames"), std::string::npos) << "it ended before the frame loop: " << run.output;
  EXPECT_EQ(CountOf(run.output, kRestarted), 0);
}

TEST(RestartArguments, ARunOfSomeFramesGoesOnWithTheRest) {
  const char* given[] = {"zorvel", "--headless", "--frames", "600", "--card", "c"};
  ZorvelOptions o;
  ASSERT_TRUE(ParseCommandLine(6, const_cast<char**>(given), &o));
  struct Case {
    long framesRun;
    const char* frames;
  } cases[] = {{0, "600"}, {250, "350"}, {600, "0"}, {900, "0"}};
  for (const Case& c : cases) {
    std::vector<std::string> expect = {"zorvel", "--headless", "--frames", c.frames, "--card", "c"};
    EXPECT_EQ(RestartArguments(o, c.framesRun), expect) << c.framesRun;
  }

  const char* endless[] = {"zorvel", "--disc", "d"};
  ASSERT_TRUE(ParseCommandLine(3, const_cast<char**>(endless), &o));
  EXPECT_EQ(RestartArguments(o, 1000), std::vector<std::string>(endless, endless + 3));
}

TEST(TemporaryCardFolder, OnlyAFolderOfOursInTheTemporaryDirectoryIsTakenOver) {
  std::string tmp = SdkTemporaryDirectory();
  std::string pattern = tmp + "/zorvel-card-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  std::string ours = buf.data();
  std::string link = tmp + "/zorvel-card-link00";
  ASSERT_EQ(symlink(ours.c_str(), link.c_str()), 0);
  std::string file = tmp + "/zorvel-card-file00";
  WriteFile(file, "x");

  EXPECT_TRUE(SdkIsTemporaryCardFolder(ours));
  for (const std::string& other : {link, file, tmp + "/zorvel-card-none00", tmp + "/zorvel-card-../etc",
                                   ours + "/", tmp, std::string("/home"), std::string("")}) {
    EXPECT_FALSE(SdkIsTemporaryCardFolder(other)) << other;
  }
  unlink(link.c_str());
  unlink(file.c_str());
  rmdir(ours.c_str());
}

}  // namespace
