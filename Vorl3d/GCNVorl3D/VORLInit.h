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

void __main();
void FatalErrorMsg(char* text);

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
