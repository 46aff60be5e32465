// The program takes its pad script and card folder from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string output;
};

Outcome Zorvel(const std::string& args) {
  std::string cmd = std::string(ZORVEL_BINARY_DIR) + "/zorvel --headless " + args + " 2>&1";
  Outcome r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string Write(const char* name, const char* text) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, PadScriptIsLoadedOrRefusedWithTheLine) {
  std::string good = Write("good.pad", "# a press and a reset\n10 0 A\n+2 0 -\n20 reset press\n");
  Outcome ok = Zorvel("--frames 40 --pad-script " + good);
  EXPECT_EQ(ok.status, 0) << ok.output;

  std::string bad = Write("bad.pad", "10 0 A\n11 0 JUMP\n");
  Outcome refused = Zorvel("--frames 5 --pad-script " + bad);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("line 2"), std::string::npos) << refused.output;

  Outcome missing = Zorvel("--frames 5 --pad-script /nonexistent/file.pad");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(Zorvel("--pad-script").status, 2);
}

TEST(CommandLine, CardFolderIsTaken) {
  std::string dir = ::testing::TempDir() + "zorvel-card-option";
  Outcome ok = Zorvel("--frames 5 --card " + dir);
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(Zorvel("--card ''").status, 2);
}

}  // namespace
