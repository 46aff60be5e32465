#include "Vorl3d/GCNVorl3D/VORLMem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/ErrorMsg.h"

void* VORLFrameBuffer1 = nullptr;
void* VORLFrameBuffer2 = nullptr;
void* VORLCurrentBuffer = nullptr;
int VORL_Heap = -1;
int VORL_HeapSize = 0;
long long VORL_BaseMemory = 0;
int VORL_OSInitialized = 0;
int VORL_HeapInitialized = 0;
int VORL_GraphicsInitialized = 0;
int _alloc_serial = 0;
int BreakOnAlloc = 0;

GXRenderModeObj VORL3D_RenderMode;
GXRenderModeObj rmodeobj;
GXRenderModeObj* rmode = nullptr;

namespace {

uintptr_t RoundUp32(uintptr_t v) { return (v + 31) & ~uintptr_t(31); }

// The game heap's span, for a free to tell its blocks from the host's without
// asking the heap.
uintptr_t gHeapLo = 0;
uintptr_t gHeapHi = 0;

// The end of the highest block handed out, and the first byte that
// VORLKeepHeapBacked has not touched yet.
uintptr_t gHeapTop = 0;
uintptr_t gBackedTo = 0;
constexpr uintptr_t kBackedAhead = 4u << 20;
constexpr uintptr_t kPage = 4096;
constexpr int kPagesPerFrame = 16;
// A frame whose blocks took the heap's top up this far or more built a scene
// (a minigame's start, the longest frame of a run): its pages ahead are left
// to the frames after it.
constexpr uintptr_t kStartRise = 256u << 10;
uintptr_t gLastTop = 0;

// Allocations from host libraries (any other thread, or inside a host scope)
// and those made before the heap exists go to the system allocator.
bool UseGameHeap() {
#ifdef ZORVEL_SYSTEM_HEAP
  return false;
#else
  return VORL_HeapInitialized && SdkIsMainThread() && !SdkInHostScope();
#endif
}

void ShowAllocFailure(size_t size) {
  char text[64];
  std::snprintf(text, sizeof text, " MALLOC FAILED!! %d bytes\n", static_cast<int>(size));
  text[0] = 9;  // the error screen reads the first byte as the text row
  JUX::ErrorMsg(text);
}

}  // namespace

void* VORLMalloc(size_t size) {
  if (size == 0) return nullptr;
  if (!UseGameHeap()) return std::malloc(size);
  ++_alloc_serial;
  if (BreakOnAlloc && _alloc_serial == BreakOnAlloc) OSReport("VORLMalloc: allocation %d\n", _alloc_serial);
  void* p = size <= 0xFFFFFFFFu ? OSAllocFromHeap(VORL_Heap, static_cast<u32>(size)) : nullptr;
  if (!p) {
    ShowAllocFailure(size);
    return p;
  }
  const uintptr_t end = reinterpret_cast<uintptr_t>(p) + size;
  if (end > gHeapTop) gHeapTop = end;
  return p;
}

void VORLFree(void* p) {
  if (!p) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  if (at >= gHeapLo && at < gHeapHi) {
    OSFreeToHeap(VORL_Heap, p);
  } else {
    std::free(p);
  }
}

namespace JUX {

void VORLInitOS() {
  if (VORL_OSInitialized) return;
  OSInit();
  DVDInit();
  VIInit();
  VORLInitRenderMode();
  VORL_OSInitialized = 1;
}

void VORLInitRenderMode() {
  switch (VIGetTvFormat()) {
    case VI_NTSC: {
      VORL3D_RenderMode = GXNtsc480IntDf;
      // The picture is widened by 5% on NTSC.
      int width = static_cast<int>(640 * 1.05f);
      VORL3D_RenderMode.viWidth = static_cast<u16>(width);
      VORL3D_RenderMode.viXOrigin = static_cast<u16>((720 - width) / 2);
      VORL3D_RenderMode.viYOrigin = 0;
      VORL3D_RenderMode.xfbHeight = 480;
      VORL3D_RenderMode.viHeight = 480;
      VORL3D_RenderMode.aa = 0;
      break;
    }
    case VI_PAL: {
      VORL3D_RenderMode = GXPal528IntDf;
      // Widened by 7%; the origin comes from the unrounded width.
      float width = 640.0f * 1.07f;
      VORL3D_RenderMode.viWidth = static_cast<u16>(static_cast<int>(width));
      VORL3D_RenderMode.viXOrigin = static_cast<u16>(static_cast<int>((720.0f - width) * 0.5f));
      VORL3D_RenderMode.viTVmode = VI_TVMODE_PAL_INT;
      VORL3D_RenderMode.fbWidth = 640;
      VORL3D_RenderMode.viYOrigin = 23;
      VORL3D_RenderMode.efbHeight = 528;
      VORL3D_RenderMode.xfbHeight = 528;
      VORL3D_RenderMode.viHeight = 528;
      VORL3D_RenderMode.xFBmode = VI_XFBMODE_DF;
      VORL3D_RenderMode.field_rendering = 0;
      VORL3D_RenderMode.aa = 0;
      break;
    }
    case VI_MPAL:
      VORL3D_RenderMode = GXMpal480IntDf;
      break;
    default:
      OSPanic(__FILE__, __LINE__, "VORLInitRenderMode: invalid TV format\n");
  }
  rmode = &VORL3D_RenderMode;
  GXAdjustForOverscan(rmode, &rmodeobj, 0, 0);
  rmode = &rmodeobj;
}

u32 VORLFrameBufferSize() {
  u32 width = (static_cast<u32>(rmode->fbWidth) + 15) & ~15u;
  return width * rmode->xfbHeight * 2;
}

void VORLInitMem() {
  if (VORL_HeapInitialized) return;
  if (!VORL_OSInitialized) VORLInitOS();
  uintptr_t lo = reinterpret_cast<uintptr_t>(OSGetArenaLo());
  u32 fbSize = VORLFrameBufferSize();
  VORLFrameBuffer1 = reinterpret_cast<void*>(RoundUp32(lo));
  VORLFrameBuffer2 = reinterpret_cast<void*>(RoundUp32(reinterpret_cast<uintptr_t>(VORLFrameBuffer1) + fbSize));
  VORLCurrentBuffer = VORLFrameBuffer2;
  OSSetArenaLo(reinterpret_cast<void*>(RoundUp32(reinterpret_cast<uintptr_t>(VORLFrameBuffer2) + fbSize)));

  void* afterTable = OSInitAlloc(OSGetArenaLo(), OSGetArenaHi(), 1);
  OSSetArenaLo(afterTable);

  uintptr_t start = RoundUp32(reinterpret_cast<uintptr_t>(OSGetArenaLo()));
  uintptr_t end = reinterpret_cast<uintptr_t>(OSGetArenaHi()) & ~uintptr_t(31);
  VORL_BaseMemory = static_cast<long long>(start - lo);  // where the heap starts within the arena
  VORL_HeapSize = static_cast<int>(end - start);
  VORL_Heap = OSCreateHeap(reinterpret_cast<void*>(start), reinterpret_cast<void*>(end));
  if (VORL_Heap >= 0) {
    gHeapLo = start;
    gHeapHi = end;
  }
  OSSetCurrentHeap(VORL_Heap);
  OSSetArenaLo(OSGetArenaHi());
  VORL_HeapInitialized = 1;
}

void VORLKeepHeapBacked() {
  if (!VORL_HeapInitialized || gHeapHi <= gHeapLo) return;
  if (gBackedTo < gHeapTop) gBackedTo = gHeapTop;  // the blocks' owners touched those
  if (gBackedTo < gHeapLo) gBackedTo = gHeapLo;
  const uintptr_t top = gHeapTop > gHeapLo ? gHeapTop : gHeapLo;
  const bool started = gLastTop && top - gLastTop >= kStartRise && top > gLastTop;
  gLastTop = top;
  if (started) return;
  const uintptr_t want = gHeapHi - top > kBackedAhead ? top + kBackedAhead : gHeapHi;
  for (int i = 0; i < kPagesPerFrame && gBackedTo < want; ++i) {
    // The byte written back as it was: free heap bytes keep their values.
    volatile u8* b = reinterpret_cast<volatile u8*>(gBackedTo);
    *b = *b;
    gBackedTo = (gBackedTo & ~(kPage - 1)) + kPage;
  }
}

int GetMemUsed() {
  long freeBytes = OSCheckHeap(VORL_Heap);
  if (freeBytes < 0) return VORL_HeapSize;
  return VORL_HeapSize - static_cast<int>(freeBytes);
}

}  // namespace JUX
