// The README's worked pad scripts (docs/pad-scripts) are played as they stand:
// each arrives where its own header says, and the README shows each one
// whole, so the README stays true as the screens change.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolders.h"

namespace {

const std::string kScripts = ZORVEL_SOURCE_DIR "/docs/pad-scripts/";
[[maybe_unused]] constexpr long kLongestStopUnderSanitizers = 6000;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// "# --frames N: the run ends in WHERE" lines of a script.
struct Stop {
  std::string frames;
  std::string where;
};
std::vector<Stop> StopsOf(const std::string& text) {
  std::vector<Stop> stops;
  std::istringstream lines(text);
  const std::string lead = "# --frames ", mid = ": the run ends in ";
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(mid);
    if (line.rfind(lead, 0) != 0 || at == std::string::npos) continue;
    stops.push_back({line.substr(lead.size(), at - lead.size()), line.substr(at + mid.size())});
  }
  return stops;
}

// Every script of the folder, in name order.
std::vector<std::string> Scripts() {
  std::vector<std::string> names;
  for (const std::string& n : testsupport::ListFolder(kScripts)) {
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".pad") == 0) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class PadScriptDocs : public ::testing::TestWithParam<std::string> {};

TEST_P(PadScriptDocs, ArrivesWhereItSaysAndStandsInTheReadme) {
  const std::string text = Read(kScripts + GetParam());
  ASSERT_FALSE(text.empty()) << GetParam();
  EXPECT_NE(Read(ZORVEL_SOURCE_DIR "/README.md").find("```\n" + text + "```\n"), std::string::npos)
      << GetParam() << " is not in the README as it stands";
  const std::vector<Stop> stops = StopsOf(text);
  ASSERT_FALSE(stops.empty()) << GetParam() << " says nowhere where it ends";
  // Where a run ends is the game's logic, not its pictures: the recording
  // renderer plays the long scripts in a fraction of the time.
  for (const Stop& stop : stops) {
#ifdef ZORVEL_SYSTEM_HEAP
    // Under the sanitizers a run is some fifteen times slower: the stops past
    // the first few minutes of game would outlast the program run's limit.
    if (std::stol(stop.frames) > kLongestStopUnderSanitizers) continue;
#endif
    testsupport::ProgramRun run =
        testsupport::RunZorvel({"--renderer", "recording", "--frames", stop.frames, "--pad-script", kScripts + GetParam()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("zorvel: the run ends in " + stop.where + "\n"), std::string::npos)
        << GetParam() << " after " << stop.frames << " frames:\n" << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Readme, PadScriptDocs, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param.substr(0, info.param.size() - 4)) name += c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
