// The program takes its pad script and card folder from the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Main/CommandLine.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

using testsupport::RunZorvel;

// Checks the command line and the settings file on two levels. Parse calls the parser inside the
// test and returns the options with the error text, while RunZorvel runs the program where the
// exit status or the whole output matters: 0 for a good run, 2 for a refused line. Write puts a
// short text into the test's temporary folder and returns its path; the stream is a temporary, so
// the file is closed and complete before the path is handed on, and a second Write under the same
// name replaces the first.
std::string Write(const char* name, const char* text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, PadScriptIsLoadedOrRefusedWithTheLine) {
  std::string good = Write("good.pad", "# a press and a reset\n10 0 A\n+2 0 -\n20 reset press\n");
  testsupport::ProgramRun ok = RunZorvel({"--frames", "40", "--pad-script", good});
  EXPECT_EQ(ok.status, 0) << ok.output;

  // The first line is good and the second is not, so the message has to count lines from 1 and
  // name the one at fault.
  std::string bad = Write("bad.pad", "10 0 A\n11 0 JUMP\n");
  testsupport::ProgramRun refused = RunZorvel({"--frames", "5", "--pad-script", bad});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("line 2"), std::string::npos) << refused.output;

  testsupport::ProgramRun missing = RunZorvel({"--frames", "5", "--pad-script", "/nonexistent/file.pad"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(RunZorvel({"--pad-script"}).status, 2);
}

TEST(CommandLine, CardFolderIsTaken) {
  std::string root = testsupport::MakeTempFolder("option");
  // The test makes the root but not the card folder inside it, and the program must accept that
  // path; an empty path is refused.
  testsupport::ProgramRun ok = RunZorvel({"--frames", "5", "--card", root + "/card"});
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(RunZorvel({"--card", ""}).status, 2);
  testsupport::RemoveTree(root);
}

// What the parser makes of one command line, and what it wrote to stderr.
struct Parsed {
  bool ok;
  ZorvelOptions options;
  std::string err;
};
// The arguments are taken by value because argv points into these strings. The program name goes
// in first: an insert after argv was filled could move the strings and leave the pointers
// dangling.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zorvel");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p{};
  char* text = nullptr;
  size_t size = 0;
  FILE* err = open_memstream(&text, &size);
  p.ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &p.options, err);
  // The memory stream sets text and size for good when it is closed, so text is read after this.
  // The buffer then belongs to the caller, who frees it.
  std::fclose(err);
  p.err = text ? text : "";
  std::free(text);
  return p;
}

TEST(CommandLine, TheParserTakesGoodLinesAndSaysWhatIsWrongWithBadOnes) {
  // The refused counts include forms that strtol would take at least in part: a leading space or
  // plus, letters after the digits, and a number too big for its type. The parser must turn down
  // the whole value.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* complaint;  // in the error output of a refused line
  } cases[] = {
      {{}, true, nullptr},
      {{"--headless", "--frames", "36000", "--renderer", "recording"}, true, nullptr},
      {{"--renderer", "gl", "--screenshot", "a.png", "--tv", "pal"}, true, nullptr},
      {{"--bogus"}, false, "unknown option --bogus"},
      {{"-h"}, false, "unknown option -h"},
      {{"--frames"}, false, "needs a value: --frames"},
      {{"--frames", "-3"}, false, "--frames wants a count"},
      {{"--frames", "12x"}, false, "--frames wants a count"},
      {{"--frames", "99999999999999999999"}, false, "--frames wants a count"},
      {{"--frames", "+5"}, false, "--frames wants a count"},
      {{"--frames", " 5"}, false, "--frames wants a count"},
      {{"--frames", ""}, false, "--frames wants a count"},
      {{"--screenshot", "/nonexistent-zorvel-folder/a.png"}, false, "--screenshot names a folder that is missing"},
      {{"--tv", "secam"}, false, "--tv is ntsc, pal or mpal"},
      {{"--renderer", "vulkan"}, false, "--renderer is gl or recording"},
      {{"--renderer", "recording", "--screenshot", "a.png"}, false, "--screenshot needs the gl renderer"},
      {{"--disc", ""}, false, "--disc wants a folder"},
      {{"--screenshot", ""}, false, "--screenshot wants a file"},
      // Asking for help is never refused, whatever else the line holds.
      {{"--frames", "5", "--help"}, true, nullptr},
      {{"--renderer", "recording", "--screenshot", "a.png", "--version"}, true, nullptr},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.ok, c.ok) << line << p.err;
    if (c.ok) {
      // An accepted line writes nothing at all to the error stream, while a refused one gives its
      // complaint and the usage text.
      EXPECT_EQ(p.err, "") << line;
    } else {
      EXPECT_NE(p.err.find(c.complaint), std::string::npos) << line << p.err;
      EXPECT_NE(p.err.find("usage: zorvel"), std::string::npos) << line << p.err;
    }
  }
  Parsed help = Parse({"--frames", "5", "--help"});
  EXPECT_EQ(help.options.action, ZORVEL_HELP);
  // Help wins over the version even when it comes second.
  Parsed both = Parse({"--version", "--help"});
  EXPECT_EQ(both.options.action, ZORVEL_HELP);
  Parsed run = Parse({"--headless", "--frames", "36000", "--renderer", "recording"});
  EXPECT_EQ(run.options.action, ZORVEL_RUN);
  EXPECT_EQ(run.options.frames, 36000);
  EXPECT_STREQ(run.options.renderer, "recording");
}

// A headless run that asks for no picture costs only the game's own work:
// it draws on the recording renderer unless --renderer gl says otherwise.
TEST(CommandLine, HeadlessRunsWithoutAPictureDrawOnTheRecordingRenderer) {
  // The parser refuses a screenshot in a folder that is missing, so the path points into the build
  // folder, which exists.
  const std::string png = std::string(ZORVEL_BINARY_DIR) + "/a.png";
  struct Case {
    std::vector<std::string> args;
    bool headless, recording;
  } cases[] = {
      {{"--headless", "--frames", "10"}, true, true},
      {{"--headless", "--screenshot", png}, true, false},
      {{"--headless", "--renderer", "gl"}, true, false},
      {{"--headless", "--renderer", "recording"}, true, true},
      {{"--frames", "10"}, false, false},  // a window
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    ASSERT_TRUE(p.ok) << p.err;
    // A named renderer decides by itself. Without one, a screenshot calls for gl, and only a
    // headless run with no picture falls to the recording renderer.
    EXPECT_EQ(ZorvelUsesRecordingRenderer(p.options, c.headless), c.recording) << c.args[0] << " " << c.args.back();
  }
}

// The player names their own disc once, in the settings file; --disc still wins.
TEST(CommandLine, TheSettingsFileNamesTheDisc) {
  // Spaces round the path are dropped and those inside it kept, the last disc line wins, and a bad
  // line is reported and skipped while reading goes on. The path of the size 8 row has 16
  // characters and needs 17 bytes with its closing zero.
  struct Case {
    const char* text;
    int size;            // the room given for the path
    const char* disc;    // null: none named
    const char* complaint;  // in the messages, or null for none
  } cases[] = {
      {"# my disc\n\n  disc =  /games/my disc.iso  \n", 256, "/games/my disc.iso", nullptr},
      {"disc=/a.iso\ndisc = /b.gcm\n", 256, "/b.gcm", nullptr},
      {"volume = 3\ndisc = /a.iso\n", 256, "/a.iso", "line 1: not \"disc = PATH\"; it is skipped"},
      {"discs = /a.iso\n", 256, nullptr, "line 1: not \"disc = PATH\""},
      {"disc =\n", 256, nullptr, "line 1: the disc's path is empty; it is skipped"},
      {"disc = /a/long/path.iso\n", 8, nullptr, "line 1: the disc's path is too long; it is skipped"},
      {"disc = /no/newline.iso", 256, "/no/newline.iso", nullptr},
      {"# nothing\n", 256, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string file = Write("settings", c.text);
    // The buffer starts with a text of its own, so a call that reports a disc without writing the
    // path fails the comparison.
    char disc[256] = "untouched";
    char* text = nullptr;
    size_t size = 0;
    FILE* err = open_memstream(&text, &size);
    bool named = ReadSettingsDisc(file.c_str(), disc, c.size, err);
    std::fclose(err);
    std::string said = text ? text : "";
    std::free(text);
    EXPECT_EQ(named, c.disc != nullptr);
    if (c.disc) {
      EXPECT_STREQ(disc, c.disc);
    }
    if (c.complaint) {
      EXPECT_NE(said.find(file + ", " + c.complaint), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
  char disc[64];
  // A settings file that does not exist simply names no disc.
  EXPECT_FALSE(ReadSettingsDisc((::testing::TempDir() + "no-such-settings").c_str(), disc, sizeof disc));

  // Where the file is looked for.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv and unsetenv may invalidate the pointer that getenv
  // returned.
  const std::string savedXdg = xdg ? xdg : "";
  char path[256];
  setenv("XDG_CONFIG_HOME", "/conf", 1);
  ASSERT_TRUE(ZorvelSettingsFile(path, sizeof path));
  EXPECT_STREQ(path, "/conf/zorvel/settings");
  unsetenv("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the path falls back to .config under HOME.
  if (std::getenv("HOME")) {
    ASSERT_TRUE(ZorvelSettingsFile(path, sizeof path));
    EXPECT_EQ(std::string(path), std::string(std::getenv("HOME")) + "/.config/zorvel/settings");
  }
  // If the variable was not set before, it stays unset, as unsetenv left it.
  if (xdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);

  EXPECT_FALSE(Parse({}).options.discGiven);
  EXPECT_TRUE(Parse({"--disc", "my.iso"}).options.discGiven);
}

TEST(CommandLine, HelpAndVersionPrintAndExitZeroBadOptionsExitTwo) {
  testsupport::ProgramRun help = RunZorvel({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--headless", "--frames", "--tv", "--renderer", "--disc", "--card", "--pad-script",
                             "--screenshot", "--audio-out", "--version"}) {
    // The two spaces ask for the option as an entry of the list; a mention after a single space in
    // running text does not count.
    EXPECT_NE(help.output.find(std::string("  ") + option), std::string::npos) << option << help.output;
  }
  testsupport::ProgramRun version = RunZorvel({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, std::string("zorvel ") + ZorvelVersion() + "\n");
  testsupport::ProgramRun bad = RunZorvel({"--frames", "ten"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("usage: zorvel"), std::string::npos) << bad.output;
}

}  // namespace
