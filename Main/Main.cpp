// The program: start the engine, then run frames for ever (or for --frames N).
#include <cstdio>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/CommandLine.h"
#include "Main/FrameLoop.h"
#include "Sdk/ai.h"
#include "Sdk/gx_present.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/ErrorMsg.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Tunables.h"

int main(int, char**) {
  __main();
  gMatrixMgr_InitialSets = 63;
  gVector4Mgr_InitialSets = 63;
  VORLMaxStreams = 8;
  gMaxOpaqueMeshes = 4096;
  JUX::DISC_ERROR_SetGameTitle("Zorvanta");
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  // SEAM: the central game state's constructor takes over from here: it makes
  // the controller and font managers, then (after the start-up archive) the
  // viewport manager; its loading steps make the asset manager.
  CL_ControllerManager = new CL_CONTROLLERMANAGER();
  CL_ControllerManager->ResetAll();
  CL_FontManager = new CL_FONTMANAGER;
  CL_ViewportManager = new CL_VIEWPORTMANAGER();
  CL_AssetManager = new CL_ASSETMANAGER;

  long frames = RunFrameLoop(GetZorvelOptions().frames);
  if (GetZorvelOptions().screenshot && !SdkWriteScreenshot()) return 1;
  std::printf("zorvel: %ld frames, heap in use %d bytes\n", frames, JUX::GetMemUsed());
  // What pad 0 held at the end, so that a run can show its input reached the engine.
  std::printf("zorvel: pad 0 holds 0x%04x\n", static_cast<unsigned>(VORLControllerData[0].buttons));
  if (!SdkAudioFinish()) return 1;
  return 0;
}
