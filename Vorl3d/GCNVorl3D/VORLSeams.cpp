// SEAMS: see VORLSeams.h. Until their subsystems land these do the least the
// frame loop needs.
#include "Vorl3d/GCNVorl3D/VORLSeams.h"

#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Hash.h"

namespace JUX {
int SeamInitSndMix() { return 1; }
void SeamInitInput() {}
int SeamInputInit() { return 1; }
void SeamReadControllers() {}
void SeamKillAllAudio() {}
void SeamStopAllMotors() {}
void SeamSystemPauseAllSfx() {}
void SeamSystemResumeAllSfx() {}
}  // namespace JUX

int DisallowSoftReset = 0;
int DisallowConsoleReset = 0;
