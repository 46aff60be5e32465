// SEAMS: the start-up and frame steps of subsystems that are not built yet. Each
// is replaced by the real call when its subsystem lands.
#pragma once

namespace JUX {
int SeamInitSndMix();          // audio
void SeamInitInput();          // controller hardware start-up
int SeamInputInit();           // controller state; 0 on failure
void SeamReadControllers();
void SeamKillAllAudio();       // the disc watch: stop all sound before a fatal stop
void SeamStopAllMotors();      // the disc watch: rumble off while a disc error lasts
void SeamSystemPauseAllSfx();  // the disc watch: sound paused while a disc error lasts
void SeamSystemResumeAllSfx();
}  // namespace JUX

// Reset switches of the controller layer, set by the disc watch.
extern int DisallowSoftReset;
extern int DisallowConsoleReset;
