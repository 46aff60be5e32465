// The program takes its pad script and card folder from the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

using testsupport::RunZorvel;

std::string Write(const char* name, const char* text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, PadScriptIsLoadedOrRefusedWithTheLine) {
  std::string good = Write("good.pad", "# a press and a reset\n10 0 A\n+2 0 -\n20 reset press\n");
  testsupport::ProgramRun ok = RunZorvel({"--frames", "40", "--pad-script", good});
  EXPECT_EQ(ok.status, 0) << ok.output;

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
  testsupport::ProgramRun ok = RunZorvel({"--frames", "5", "--card", root + "/card"});
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(RunZorvel({"--card", ""}).status, 2);
  testsupport::RemoveTree(root);
}

}  // namespace
