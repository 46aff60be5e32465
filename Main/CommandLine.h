// The program's command line.
#pragma once

// The build passes the folder of the test disc it writes; elsewhere the disc is
// a folder named "disc" in the current directory.
#ifdef ZORVEL_DEFAULT_DISC
#define ZORVEL_DEFAULT_DISC_PATH ZORVEL_DEFAULT_DISC
#else
#define ZORVEL_DEFAULT_DISC_PATH "disc"
#endif

struct ZorvelOptions {
  bool headless = false;
  bool headlessGiven = false;
  long frames = -1;  // stop after this many frames; -1 runs for ever
  const char* tv = "ntsc";
  const char* disc = ZORVEL_DEFAULT_DISC_PATH;  // the folder that is the game disc
  const char* padScript = nullptr;  // headless pad script file
  const char* cardDir = nullptr;    // folder of memory-card slot A
  const char* screenshot = nullptr;  // PNG of the last frame shown, written at exit
  const char* audioOut = nullptr;  // WAV file of every audio sample played
};

// Parses argv into options; prints the problem and returns false on a bad argument.
bool ParseCommandLine(int argc, char** argv, ZorvelOptions* out);
const ZorvelOptions& GetZorvelOptions();
void SetZorvelOptions(const ZorvelOptions& options);
