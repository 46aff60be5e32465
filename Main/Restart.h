// A console reset on this host: the program starts again from its boot, the
// way the console starts the game again from the disc.
#pragma once
#include <string>
#include <vector>

#include "Main/CommandLine.h"
#include "Sdk/os.h"

// The command line of the restarted program: the one given, with a run of N
// frames cut by the frames already run (a reset does not lengthen the run).
std::vector<std::string> RestartArguments(const ZorvelOptions& options, long framesRun);

// The restart handler main installs. It does not return, except for a hot
// reset into the console's own menu (to manage the memory card): that menu is
// not on this host, so the request is left for main, which ends the program.
void RestartTheGame(const SdkResetRequest& request);
