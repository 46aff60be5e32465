/*
 * Runs the built program in a forked child with its output sent to a file in a temporary folder,
 * polls until it ends or time runs out, then reads the file back and removes the folder.
 */
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/TempFolders.h"

namespace testsupport {

ProgramRun RunZorvel(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
                     int seconds) {
  ProgramRun run;
  std::string folder = MakeTempFolder("run");
  std::string out = folder + "/output.txt";
  std::vector<std::string> argv = {ZORVEL_BINARY_DIR "/zorvel", "--headless"};
  // A run that takes no screenshot never looks at a pixel: nothing is rasterised.
  auto given = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  if (!given("--screenshot") && !given("--renderer")) argv.insert(argv.end(), {"--renderer", "recording"});
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams share one open file and so one write position, which keeps their output from
    // overwriting each other.
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> ptrs;
    // These point into argv's strings, so argv must not change before execv; the list has to end
    // in a null.
    for (std::string& a : argv) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    execv(ptrs[0], ptrs.data());
    // Reached only if execv fails. _exit skips the exit handlers and unflushed buffers copied from
    // the test program.
    _exit(127);
  }
  if (pid < 0) return run;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int st = 0;
  bool done = false;
  while (!done && std::chrono::steady_clock::now() < until) {
    done = waitpid(pid, &st, WNOHANG) == pid;
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!done) {
    // The second waitpid blocks until the killed child is reaped, so no zombie stays behind;
    // status keeps its -1.
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
  } else if (WIFEXITED(st)) {
    run.status = WEXITSTATUS(st);
  }
  std::ifstream f(out);
  std::stringstream s;
  s << f.rdbuf();
  run.output = s.str();
  RemoveTree(folder);
  return run;
}

int CountOf(const std::string& output, const std::string& text) {
  int n = 0;
  // Matches do not overlap: "aa" is counted once in "aaa". The search moves on by the text's
  // length, so text must not be empty.
  for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size())) ++n;
  return n;
}

}  // namespace testsupport
