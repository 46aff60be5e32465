// The engine's memory: the two external frame buffers and the one heap over the
// rest of the arena, made before any static constructor runs, and the allocator
// that serves every allocation of the game.
#pragma once
#include <cstddef>

#include "Sdk/gx_rendermode.h"
#include "Sdk/types.h"

extern void* VORLFrameBuffer1;
extern void* VORLFrameBuffer2;
extern void* VORLCurrentBuffer;
extern int VORL_Heap;
extern int VORL_HeapSize;
extern long long VORL_BaseMemory;
extern int VORL_OSInitialized;
extern int VORL_HeapInitialized;
extern int VORL_GraphicsInitialized;
extern int _alloc_serial;
extern int BreakOnAlloc;

extern GXRenderModeObj VORL3D_RenderMode;
extern GXRenderModeObj rmodeobj;
extern GXRenderModeObj* rmode;

// The C-style entry points of the game's allocator. Null for size 0; on failure
// the allocation-failure screen, then null.
void* VORLMalloc(size_t size);
void VORLFree(void* p);

namespace JUX {
void VORLInitOS();
void VORLInitMem();
void VORLInitRenderMode();
int GetMemUsed();
// Called once a frame: keeps a few megabytes past the heap's highest block
// backed by the host, a few pages a frame, so that a scene larger than any
// before does not pay for the host's first touch of its pages in its one
// frame (a console's memory is all there from the start).
void VORLKeepHeapBacked();
// Bytes of one external frame buffer of the current render mode.
u32 VORLFrameBufferSize();
}  // namespace JUX
