// SEAMS: see VORLSeams.h. Until their subsystems land these do the least the
// frame loop needs.
#include "Vorl3d/GCNVorl3D/VORLSeams.h"

#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Hash.h"

namespace JUX {
void SeamInitInput() {}
int SeamInputInit() { return 1; }
void SeamGXInit(void*, int) {}
void SeamGXSetup() {}
void SeamGXBeforeRender() {}
void SeamGXEndFrame() {}
void SeamGXCopyDisp(void* xfb) {
  // Black in YUV 4:2:2 (Y 16, Cb 128, Cr 128) until the graphics pipeline draws.
  FillLong(0x10801080, xfb, static_cast<int>(VORLFrameBufferSize()));
}
void SeamEngineObjectsInit() {}
void SeamDisplayInit(int, int, int, int, int, int, int) {}
void SeamLightResetAndRandomInit() {}
void SeamReadControllers() {}
void SeamStopAllMotors() {}
}  // namespace JUX

int DisallowSoftReset = 0;
int DisallowConsoleReset = 0;
