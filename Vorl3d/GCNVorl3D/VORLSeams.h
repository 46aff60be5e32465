// SEAMS: the start-up and frame steps of subsystems that are not built yet. Each
// is replaced by the real call when its subsystem lands.
#pragma once

namespace JUX {
void SeamDrawQueuesShadersMaterialListsInit();
void SeamDisplayInit(int, int, int, int, int, int, int);
void SeamLightReset();         // the engine light gLight
}  // namespace JUX
