// SEAMS: see VORLSeams.h. Until their subsystems land these do the least the
// frame loop needs.
#include "Vorl3d/GCNVorl3D/VORLSeams.h"

#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Hash.h"

namespace JUX {
void SeamDrawQueuesShadersMaterialListsInit() {}
void SeamDisplayInit(int, int, int, int, int, int, int) {}
void SeamLightReset() {}
}  // namespace JUX
