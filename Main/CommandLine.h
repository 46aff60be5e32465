// The program's command line.
#pragma once
#include <cstdio>

// The folder of the test disc the build writes; without one, a folder named
// "disc" in the current directory. Defined in one place (CommandLine.cpp), so
// that every user of the options sees the same default.
const char* ZorvelDefaultDisc();
// The program's version, as --version prints it.
const char* ZorvelVersion();

// What the command line asks for besides a run.
enum ZorvelAction { ZORVEL_RUN, ZORVEL_HELP, ZORVEL_VERSION };

// Every field is constant-initialised: the options are parsed before any
// static constructor runs, so a dynamic initialiser would overwrite them.
struct ZorvelOptions {
  ZorvelAction action = ZORVEL_RUN;
  bool headless = false;
  bool headlessGiven = false;
  long frames = -1;  // stop after this many frames; -1 runs for ever
  const char* tv = "ntsc";
  const char* renderer = nullptr;  // "gl" or "recording"; null: see ZorvelUsesRecordingRenderer
  const char* disc = nullptr;  // the folder or disc image that is the game disc; ParseCommandLine sets the default
  bool discGiven = false;      // --disc named it (the settings file does not count)
  const char* padScript = nullptr;  // headless pad script file
  const char* cardDir = nullptr;    // folder of memory-card slot A
  const char* screenshot = nullptr;  // PNG of the last frame shown, written at exit
  const char* screenshotsAt = nullptr;  // frames of the loop, "N,N,...", that also leave a picture
  const char* audioOut = nullptr;  // WAV file of every audio sample played
  bool memoryReport = false;       // heap and resident memory at each return to the title
  // The command line as given: a console reset starts the program again with it.
  int argc = 0;
  char** argv = nullptr;
};

// Parses argv into options. On a bad argument it writes what is wrong and the
// usage to err and returns false (the program then exits 2).
bool ParseCommandLine(int argc, char** argv, ZorvelOptions* out, FILE* err = stderr);
// Whether a run draws on the recording renderer: when --renderer recording
// says so, and by default for a headless run that asks for no picture (no
// --screenshot); --renderer gl, a screenshot or a window draw with gl.
bool ZorvelUsesRecordingRenderer(const ZorvelOptions& options, bool headless);
// Every option with a line on what it does (--help).
void PrintCommandLineHelp(FILE* to);
const ZorvelOptions& GetZorvelOptions();

// The player's settings file: $XDG_CONFIG_HOME/zorvel/settings, else
// ~/.config/zorvel/settings. False when neither can be named (or it is too long).
bool ZorvelSettingsFile(char* path, int size);
// The disc the settings file names, a line "disc = PATH" (blank lines and lines
// starting with '#' are skipped), copied into disc. False when the file is
// missing or names no disc; a line it cannot take is said on err and skipped.
// Uses no heap: it runs before the engine has made its memory.
bool ReadSettingsDisc(const char* file, char* disc, int size, FILE* err = stderr);
void SetZorvelOptions(const ZorvelOptions& options);
