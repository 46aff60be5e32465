// SEAMS: the start-up and frame steps of subsystems that are not built yet. Each
// is replaced by the real call when its subsystem lands.
#pragma once

namespace JUX {
int SeamInitVORLRun();         // archive read buffers
int SeamInitSndMix();          // audio
void SeamInitInput();          // controller hardware start-up
int SeamInputInit();           // controller state; 0 on failure
void SeamDrawQueuesShadersMaterialListsInit();
void SeamDisplayInit(int, int, int, int, int, int, int);
void SeamLightReset();         // the engine light gLight
void SeamReadControllers();
void SeamCheckDiscStatus();
}  // namespace JUX
