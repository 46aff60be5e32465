// The program's command line.
#pragma once

struct ZorvelOptions {
  bool headless = false;
  bool headlessGiven = false;
  long frames = -1;  // stop after this many frames; -1 runs for ever
  const char* tv = "ntsc";
  const char* padScript = nullptr;  // headless pad script file
  const char* cardDir = nullptr;    // folder of memory-card slot A
  const char* screenshot = nullptr;  // PNG of the last frame shown, written at exit
  const char* disc = "disc";  // the folder that is the game disc
};

// Parses argv into options; prints the problem and returns false on a bad argument.
bool ParseCommandLine(int argc, char** argv, ZorvelOptions* out);
const ZorvelOptions& GetZorvelOptions();
void SetZorvelOptions(const ZorvelOptions& options);
