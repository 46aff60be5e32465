// The engine makes its memory before any static constructor of the program runs:
// this function sits in the first slot of the constructor table. The C library
// hands constructors argc and argv, so the command line picks the backend and
// the television format before the frame buffers are sized.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Main/CommandLine.h"
#include "Sdk/ai.h"
#include "Sdk/card.h"
#include "Sdk/pad.h"
#include "Sdk/dvd.h"
#include "Sdk/gx_present.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"

__attribute__((constructor(101))) static void ZorvelEarlyInit(int argc, char** argv, char**) {
  ZorvelOptions options;
  if (!ParseCommandLine(argc, argv, &options)) std::exit(2);
  if (options.action == ZORVEL_HELP) {
    PrintCommandLineHelp(stdout);
    std::exit(0);
  }
  if (options.action == ZORVEL_VERSION) {
    std::printf("zorvel %s\n", ZorvelVersion());
    std::exit(0);
  }
  SetZorvelOptions(options);
  SdkOptions sdk = SdkGetOptions();
  if (options.headlessGiven) sdk.headless = true;
  if (options.renderer && !sdk.headless) {
    std::fprintf(stderr, "zorvel: --renderer is for headless runs; a window always draws with gl\n");
    std::exit(2);
  }
  sdk.recordingRenderer = ZorvelUsesRecordingRenderer(options, sdk.headless);
  if (!std::strcmp(options.tv, "pal")) sdk.tvFormat = VI_PAL;
  else if (!std::strcmp(options.tv, "mpal")) sdk.tvFormat = VI_MPAL;
  else sdk.tvFormat = VI_NTSC;
  SdkConfigure(sdk);
  // Only a capture file reads the capture: without one the samples are not kept.
  SdkAudioSetCaptureEnabled(options.audioOut != nullptr);
  if (options.audioOut) SdkAudioSetCaptureFile(options.audioOut);
  // A player's own disc, named once in the settings, serves every run on the
  // desktop; a headless run keeps to its command line, as it keeps to its own card.
  static char settingsDisc[4096];
  char settingsFile[4096];
  if (!options.discGiven && !sdk.headless && ZorvelSettingsFile(settingsFile, sizeof settingsFile) &&
      ReadSettingsDisc(settingsFile, settingsDisc, sizeof settingsDisc)) {
    options.disc = settingsDisc;
    SetZorvelOptions(options);
  }
  SdkDvdSetRoot(options.disc);
  if (options.cardDir) SdkCardSetFolder(options.cardDir);
  if (options.padScript) {
    char error[256];
    if (!SdkPadScriptLoadFile(options.padScript, error, sizeof error)) {
      std::fprintf(stderr, "zorvel: %s\n", error);
      std::exit(2);
    }
  }
  SdkSetScreenshotPath(options.screenshot);
  JUX::VORLInitMem();
}
