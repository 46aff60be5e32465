// SEAMS: the start-up and frame steps of subsystems that are not built yet. Each
// is replaced by the real call when its subsystem lands.
#pragma once

namespace JUX {
int SeamInitSndMix();          // audio
void SeamKillAllAudio();       // the disc watch: stop all sound before a fatal stop
void SeamSystemPauseAllSfx();  // the disc watch: sound paused while a disc error lasts
void SeamSystemResumeAllSfx();
}  // namespace JUX
