/*
 * Starts the engine to the depth a test needs: heap and input alone, the engine on the test disc,
 * or that plus the loaded game state. The last builds on the second.
 */
#include "tests/support/HeadlessEngine.h"

#include "CommonLib/CL_GameInfo.h"
#include "Sdk/dvd.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"

namespace testsupport {

void EnsureHeadlessEngine() {
  // The heap flag is the guard, so this does nothing after a fuller boot either.
  if (VORL_HeapInitialized) return;
  SdkOptions o = SdkGetOptions();
  o.headless = true;
  SdkConfigure(o);
  JUX::VORLInitMem();
  JUX::InitInput();
}

void BootEngineOnTestDisc() {
  SdkOptions o = SdkGetOptions();
  o.headless = true;
  SdkConfigure(o);
  SdkDvdSetRoot(ZORVEL_BINARY_DIR "/disc");
  __main();
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
}

void BootGameWithAllManagersOnce() {
  static bool booted = [] {
    BootEngineOnTestDisc();
    CL_GameInfo = new CL_GAMEINFO;
    for (int step = 0; step <= 6; step++) CL_GameInfo->LoadStuff(step);
    return true;
  }();
  (void)booted;
}

PADStatus PadState(u16 buttons, int x, int y, int cx, int cy) {
  PADStatus s{};
  s.button = buttons;
  // The casts keep 8 bits, so stick values belong in -128 to 127; 200 would become -56.
  s.stickX = static_cast<s8>(x);
  s.stickY = static_cast<s8>(y);
  s.substickX = static_cast<s8>(cx);
  s.substickY = static_cast<s8>(cy);
  s.err = PAD_ERR_NONE;
  return s;
}

}  // namespace testsupport
