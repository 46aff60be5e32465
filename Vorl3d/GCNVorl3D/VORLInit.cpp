/*
 * Starts the engine and paces its frames. VORLInitGCN brings up the memory, the input, the video
 * mode and GX, and Vorl3DInit then sets up the renderer's own parts. Once a frame is drawn,
 * VORLDoneRender copies it into VORLCurrentBuffer and VORLSwapBuffers hands that buffer to the
 * video interface. The retrace callback runs VORLVBlankInt, which clears FlipPending and advances
 * VORLVBlankCount; VORLDoneRender compares that count with LastVBlankCount to hold the next copy
 * back until a retrace has passed.
 */
#include "Vorl3d/GCNVorl3D/VORLInit.h"

#include <cstdio>
#include <cstdlib>

#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/platform.h"
#include "Sdk/os.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/ErrorMsg.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/RenderInit.h"
#include "Vorl3d/Vorl3d/Timer.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

// Volatile because the retrace callback changes it while VORLDoneRender loops on it.
volatile unsigned int VORLVBlankCount = 0;
unsigned int LastVBlankCount = 0;
volatile int FlipPending = 0;
unsigned int VORLFirstFrame = 1;
IntNode* IntRoot = nullptr;
void* DefaultFifo = nullptr;
GXFifoObj* DefaultFifoObj = nullptr;

namespace {
bool gMainCalled = false;
constexpr int kFifoBytes = 0x40000;
}  // namespace

void __main() {
  if (gMainCalled) return;
  gMainCalled = true;
  JUX::VORLInitMem();
  // The static constructors have already run by now on this host, after the
  // early start-up made the heap (see Main/EarlyInit.cpp).
}

void FatalErrorMsg(const char* text) {
  std::fflush(stdout);
  std::fprintf(stderr, "zorvel: %s", text && *text ? text : "the disc's data is damaged\n");
  std::fprintf(stderr, "zorvel: a file on the disc is damaged: the game cannot go on (exit status %d)\n",
               VORL_EXIT_DAMAGED_DISC);
  std::fflush(stderr);
  // The console shows its fatal disc message, which asks for the power to be
  // turned off: here, closing the window.
  if (!SdkIsHeadless() && OSIsInitialized()) {
    JUX::KillAllAudio();
    JUX::DefMessage(DVD_STATE_FATAL_ERROR);
    while (SdkPumpEvents()) VIWaitForRetrace();
  }
  std::exit(VORL_EXIT_DAMAGED_DISC);
}

namespace JUX {

void Vorl3DTerminate() {}
void Vorl3DIdle() {}
void EnableFPE() {}
void ConsoleMSG(char*, ...) {}

int InitGCNSystem() {
  EnableFPE();
  VORLInitGCN();
  VORLSetVBlankHandler();
  // The sound is set up even when InitVORLRun fails; the answer is 1 only when both succeed.
  int runOk = InitVORLRun();
  int sndOk = InitSndMix();
  return runOk && sndOk;
}

int VORLInitGCN() {
  // VORLInitOS picks rmode, which VIConfigure and VORLInitGX read, and VORLInitMem makes the two
  // frame buffers, so both must come before the rest.
  if (!VORL_OSInitialized) VORLInitOS();
  if (!VORL_HeapInitialized) VORLInitMem();
  InitInput();
  VIConfigure(rmode);
  // Allocated once and kept: a second call gives GXInit the same memory again.
  if (!DefaultFifo) DefaultFifo = new unsigned char[kFifoBytes];
  DefaultFifoObj = GXInit(DefaultFifo, kFifoBytes);
  __GXSetIndirectMask(0);
  VORLInitGX();
  VORLInitVI();
  return 1;
}

void VORLInitGX() {
  const GXRenderModeObj* m = rmode;
  GXSetViewport(0.0f, 0.0f, m->fbWidth, m->efbHeight, 0.0f, 1.0f);
  GXSetScissor(0, 0, m->fbWidth, m->efbHeight);
  GXSetDispCopySrc(0, 0, m->fbWidth, m->efbHeight);
  GXSetDispCopyDst(m->fbWidth, m->xfbHeight);
  // Lines out over lines in: PAL's 528 over 528 gives 1.0, no stretch.
  GXSetDispCopyYScale(static_cast<f32>(m->xfbHeight) / static_cast<f32>(m->efbHeight));
  GXSetCopyFilter(m->aa, m->sample_pattern, GX_TRUE, m->vfilter);
  GXSetPixelFmt(m->aa ? GX_PF_RGB565_Z16 : GX_PF_RGB8_Z24, GX_ZC_LINEAR);
  GXSetDither(GX_FALSE);
  GXSetDispCopyGamma(GX_GM_1_0);
  // The second filter setting (anti-aliasing off) is the one in force.
  GXSetCopyFilter(GX_FALSE, m->sample_pattern, GX_TRUE, m->vfilter);
  GXSetCopyClear(GXColor{255, 255, 0, 255}, 0xFFFFFF);
  // GX_TRUE also clears the embedded frame buffer to the colour and depth just set, so these must
  // be set before the copy.
  GXCopyDisp(VORLCurrentBuffer, GX_TRUE);
  GXSetDispCopyGamma(GX_GM_1_0);
  GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
  GXSetColorUpdate(GX_TRUE);
  GXSetAlphaUpdate(GX_TRUE);
  VORL_GraphicsInitialized = 1;
}

void VORLInitVI() {
  VISetNextFrameBuffer(VORLFrameBuffer1);
  VORLCurrentBuffer = VORLFrameBuffer2;
  VIFlush();
  VIWaitForRetrace();
  // Bit 0 marks a non-interlaced mode, which waits for a second retrace.
  if (rmode->viTVmode & 1) VIWaitForRetrace();
}

void VORLVBlankInt(unsigned long retraceCount) {
  FlipPending = 0;
  VORLVBlankCount = VORLVBlankCount + 1;
  // Next is read after Function returns, so a function must not free its own node.
  for (IntNode* n = IntRoot; n; n = n->Next) {
    if ((n->Flags & 1) && n->Function) n->Function(static_cast<u32>(retraceCount));
  }
}

namespace {
void PostRetrace(u32 retraceCount) { VORLVBlankInt(retraceCount); }
}  // namespace

void VORLSetVBlankHandler() { VISetPostRetraceCallback(PostRetrace); }

int Vorl3DInit(int screen_width, int screen_height, int screen_depth, int logical_width, int logical_height,
               int backbuffer_width, int backbuffer_height) {
  InitGCNSystem();
  InitRenderStacks();
  DrawQueuesShadersMaterialListsInit();
  PreAllocatePools();
  TimerInit();
  gDISPLAY.Init(screen_width, screen_height, screen_depth, logical_width, logical_height, backbuffer_width,
                backbuffer_height);
  // A failure here leaves gLight and the random generator as they were.
  if (!InputInit()) return 0;
  gLight.Reset();
  RandomInit(0xDEADBEEF);
  return 1;
}

void VORLBeforeRender() {
  const GXRenderModeObj* m = rmode;
  if (m->field_rendering) {
    GXSetViewportJitter(0.0f, 0.0f, m->fbWidth, m->efbHeight, 0.0f, 1.0f, VIGetNextField());
  } else {
    GXSetViewport(0.0f, 0.0f, m->fbWidth, m->efbHeight, 0.0f, 1.0f);
  }
  // Vertex data rewritten since the last frame must not be served from stale cache lines.
  GXInvalidateVtxCache();
  GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
}

void VORLDoneRender() {
  GXSetZMode(GX_FALSE, GX_LEQUAL, GX_FALSE);
  GXSetColorUpdate(GX_FALSE);
  GXSetAlphaUpdate(GX_FALSE);
  GXFlush();
  VORLKeepHeapBacked();
  // Never two copies in one vertical-blank period: at most one frame a field.
  while (LastVBlankCount == VORLVBlankCount) VIWaitForRetrace();
  GXCopyDisp(VORLCurrentBuffer, GX_FALSE);
  // Waits until the copy is finished, so that no half-written buffer is handed to the video
  // interface.
  GXDrawDone();
  // Read after the wait, which may itself span retraces: if the count has gone from 10 to 13 by
  // now, the next frame's copy waits for 14.
  LastVBlankCount = VORLVBlankCount;
  VORLSwapBuffers();
  FlipPending = 1;
}

void VORLSwapBuffers() {
  VISetNextFrameBuffer(VORLCurrentBuffer);
  // The black screen is lifted only with the first finished picture; VIFlush below makes both
  // changes take effect at the next retrace.
  if (VORLFirstFrame) {
    VISetBlack(FALSE);
    VORLFirstFrame = 0;
  }
  VIFlush();
  VORLCurrentBuffer = VORLCurrentBuffer == VORLFrameBuffer1 ? VORLFrameBuffer2 : VORLFrameBuffer1;
}

// Does not block: while a flip is pending it makes one round of controller, reset and disc checks
// and returns.
void WaitFlip() {
  if (!FlipPending) return;
  _ReadControllers();
  if (_ResetCheckFunction) _ResetCheckFunction();
  NGCCheckDiscStatus();
}

}  // namespace JUX
