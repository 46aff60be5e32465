// The program itself run as a child process: its arguments, extra environment,
// a time limit, and what it printed.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int status = -1;  // exit status; -1 when it was stopped at the time limit or died of a signal
  std::string output;  // standard output and error, interleaved
};

// Runs the build's zorvel with args (headless unless args say otherwise) and
// the given environment variables added; stopped after seconds. Without
// --screenshot or --renderer in args it runs on the recording renderer.
ProgramRun RunZorvel(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env = {},
                     int seconds = 240);

// How many times text stands in output.
int CountOf(const std::string& output, const std::string& text);

}  // namespace testsupport
