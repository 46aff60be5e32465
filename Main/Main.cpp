// The program: start the engine, then run frames for ever (or for --frames N).
#include <cstdio>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_FontManager.h"
#include "Main/CommandLine.h"
#include "Main/FrameLoop.h"
#include "Sdk/ai.h"
#include "Sdk/gx_present.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Tunables.h"

int main(int, char**) {
  __main();
  gMatrixMgr_InitialSets = 63;
  gVector4Mgr_InitialSets = 63;
  VORLMaxStreams = 8;
  gMaxOpaqueMeshes = 4096;
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  // The shared services; the game state's constructor (fonts) and its loading
  // steps (assets) make them once it exists.
  CL_FontManager = new CL_FONTMANAGER;
  CL_AssetManager = new CL_ASSETMANAGER;

  long frames = RunFrameLoop(GetZorvelOptions().frames);
  if (GetZorvelOptions().screenshot && !SdkWriteScreenshot()) return 1;
  std::printf("zorvel: %ld frames, heap in use %d bytes\n", frames, JUX::GetMemUsed());
  if (!SdkAudioFinish()) return 1;
  return 0;
}
