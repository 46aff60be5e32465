// SEAMS: the start-up and frame steps of subsystems that are not built yet. Each
// is replaced by the real call when its subsystem lands.
#pragma once

namespace JUX {
void SeamInitInput();          // controller hardware start-up
int SeamInputInit();           // controller state; 0 on failure
void SeamGXInit(void* fifo, int size);
void SeamGXSetup();            // viewport, copy filter, pixel format, first clear copy
void SeamGXBeforeRender();
void SeamGXEndFrame();         // z and colour updates off, flush
void SeamGXCopyDisp(void* xfb);
void SeamEngineObjectsInit();  // stacks, draw queues, shaders, material lists, pools
void SeamDisplayInit(int, int, int, int, int, int, int);
void SeamLightResetAndRandomInit();
void SeamReadControllers();
void SeamStopAllMotors();      // the disc watch: rumble off while a disc error lasts
}  // namespace JUX

// Reset switches of the controller layer, set by the disc watch.
extern int DisallowSoftReset;
extern int DisallowConsoleReset;
