/*
 * Rebuilds the argument list from the stored command line and hands it to the SDK to start the
 * program again.
 */
#include "Main/Restart.h"

#include <cstring>

#include "Main/ZorvelsMain.h"
#include "Sdk/restart.h"

std::vector<std::string> RestartArguments(const ZorvelOptions& options, long framesRun) {
  std::vector<std::string> args;
  for (int i = 0; i < options.argc; ++i) {
    args.emplace_back(options.argv[i]);
    if (!std::strcmp(options.argv[i], "--frames") && i + 1 < options.argc) {
      // "--frames 600" after 250 frames becomes 350; an overrun gives 0, since a negative count
      // would not parse.
      long left = options.frames - framesRun;
      args.emplace_back(std::to_string(left > 0 ? left : 0));
      ++i;
    }
  }
  return args;
}

void RestartTheGame(const SdkResetRequest& request) {
  if (request.reset == OS_RESET_HOTRESET && request.forceMenu) return;
  std::vector<std::string> args = RestartArguments(GetZorvelOptions(), ZorvelMain ? ZorvelMain->FramesRun : 0);
  std::vector<const char*> argv;
  // These pointers borrow from args, which must stay unchanged until the call.
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  SdkRestartProgram(argv.data());
}
