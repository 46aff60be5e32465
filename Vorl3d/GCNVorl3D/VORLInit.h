// Engine start-up and the frame pacing of the whole program.
#pragma once
#include "Sdk/types.h"

// A node of the vertical-blank chain: Function runs at each retrace while bit 0
// of Flags is set.
struct IntNode {
  u32 Flags;
  void (*Function)(u32 retraceCount);
  void* Context;
  IntNode* Next;
};

extern volatile unsigned int VORLVBlankCount;
extern unsigned int LastVBlankCount;
extern volatile int FlipPending;
extern unsigned int VORLFirstFrame;
extern IntNode* IntRoot;
extern void* DefaultFifo;
extern struct GXFifoObj* DefaultFifoObj;

// The program's exit statuses for a disc it cannot play (the command line's own
// problems also exit 2); PANIC, a programming error, exits 70.
enum {
  VORL_EXIT_NO_DISC = 2,         // the disc is missing, empty, cannot be read or is another game's
  VORL_EXIT_DAMAGED_DISC = 3,    // a file the game cannot do without is damaged
};

void __main();
// Data from the disc that the game cannot do without is damaged: text names the
// file and the fault. Printed to stderr; on the desktop the fatal disc-error
// screen stays until the window is closed; the program then exits with
// VORL_EXIT_DAMAGED_DISC. Never returns.
[[noreturn]] void FatalErrorMsg(const char* text);

namespace JUX {
int Vorl3DInit(int screen_width, int screen_height, int screen_depth, int logical_width, int logical_height,
               int backbuffer_width, int backbuffer_height);
void Vorl3DTerminate();
void Vorl3DIdle();
void EnableFPE();
void ConsoleMSG(char* fmt, ...);
int InitGCNSystem();
int VORLInitGCN();
void VORLInitGX();
void VORLInitVI();
void VORLSetVBlankHandler();
void VORLVBlankInt(unsigned long retraceCount);
void VORLBeforeRender();
void VORLDoneRender();
void VORLSwapBuffers();
void WaitFlip();
}  // namespace JUX
