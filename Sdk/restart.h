// The console's restart on this host. A reset starts the console over from its
// boot; here the program's image is started again (exec) with the command line
// the program hands over, so that nothing of the old game outlives it. What
// belongs to the machine rather than to the game goes across: the pad script's
// clock and the card events it has handed out, the memory card's fault and a
// temporary card folder, the audio captured so far, and the window's
// full-screen state.
#pragma once
#include <string>

#include "Sdk/os.h"

// OSResetSystem calls the handler once it has recorded the request. A handler
// that starts the program again does not return. Without one (tests, tools) the
// request is only recorded.
using SdkRestartHandler = void (*)(const SdkResetRequest& request);
void SdkSetRestartHandler(SdkRestartHandler handler);

// Starts the program image again with argv (argv[0] first, null-terminated).
// Returns, with the reason on stderr, only when that could not be done.
bool SdkRestartProgram(const char* const* argv);

// How many restarts came before this image (0 after power-on).
int SdkRestartCount();

// ---- Internal to Sdk/ ----
// OSResetSystem's call of the handler.
void SdkCallRestartHandler(const SdkResetRequest& request);

// What the previous image handed over.
struct SdkCarriedState {
  int restarts = 0;
  u32 padFrame = 0;         // the pad script's field when the restart came
  u32 cardEventsTaken = 0;  // card events of the script already handed out
  int cardFault = 0;        // SdkCardFault of slot A
  s32 cardFaultBytes = 0;
  std::string cardFolder;   // a temporary card folder the previous image made
  bool audioContinues = false;  // the capture file holds the audio so far
  bool fullscreen = false;
};
// Read from the environment on first use (and taken out of it, so that no
// child process sees it).
const SdkCarriedState& SdkCarried();
// Whether path is a temporary card folder this user's program made: a folder
// (not a link) named zorvel-card-XXXXXX in the temporary directory, owned by
// this user. Only such a folder may be taken over, since it is removed at exit.
bool SdkIsTemporaryCardFolder(const std::string& path);
std::string SdkTemporaryDirectory();
