// The video interface: a retrace on the time base at the field rate of the
// chosen television format, its callbacks, and the frame-buffer flip.
#include "Sdk/vi.h"

#include <atomic>

#include "Sdk/backend.h"
#include "Sdk/gx_present.h"
#include "Sdk/gx_rendermode.h"
#include "Sdk/platform.h"

namespace {
bool gInit = false;
std::atomic<u32> gRetraceCount{0};
VIRetraceCallback gPreCallback = nullptr;
VIRetraceCallback gPostCallback = nullptr;
void* gNextBuffer = nullptr;     // set by VISetNextFrameBuffer, latched by VIFlush
void* gFlushedBuffer = nullptr;  // shown from the next retrace on
void* gShownBuffer = nullptr;
BOOL gBlack = TRUE;
BOOL gFlushedBlack = TRUE;
BOOL gShownBlack = TRUE;
const GXRenderModeObj* gMode = nullptr;
OSTime gNextRetrace = 0;
u32 gField = 0;

OSTime FieldTicks() { return static_cast<OSTime>(OS_TIMER_CLOCK) / VIGetFieldRate(); }

void Retrace(void*) {
  u32 count = gRetraceCount.load() + 1;
  if (gPreCallback) gPreCallback(count);
  gShownBuffer = gFlushedBuffer;
  gShownBlack = gFlushedBlack;
  gField ^= 1;
  gRetraceCount.store(count);
  gNextRetrace += FieldTicks();
  SdkScheduleEvent(gNextRetrace, Retrace, nullptr);
  if (gPostCallback) gPostCallback(count);
}
}  // namespace

void VIInit() {
  if (gInit) return;
  gInit = true;
  gNextRetrace = OSGetTime() + FieldTicks();
  SdkScheduleEvent(gNextRetrace, Retrace, nullptr);
}

void VIConfigure(const GXRenderModeObj* rm) { gMode = rm; }
const GXRenderModeObj* VIGetConfiguredMode() { return gMode; }

void VIFlush() {
  BOOL level = OSDisableInterrupts();
  gFlushedBuffer = gNextBuffer;
  gFlushedBlack = gBlack;
  OSRestoreInterrupts(level);
}

void VISetNextFrameBuffer(void* fb) {
  BOOL level = OSDisableInterrupts();
  gNextBuffer = fb;
  OSRestoreInterrupts(level);
}

void* VIGetNextFrameBuffer() { return gNextBuffer; }
// The caller may read the buffer: a display copy into it still held by the
// renderer is written out first.
void* VIGetCurrentFrameBuffer() {
  // Read once: the retrace may swap the shown buffer at any moment, and the
  // buffer made readable must be the one returned.
  BOOL level = OSDisableInterrupts();
  void* shown = gShownBuffer;
  OSRestoreInterrupts(level);
  if (shown) DCInvalidateRange(shown, 1);
  return shown;
}
void VISetBlack(BOOL black) { gBlack = black; }
BOOL VIGetBlack() { return gShownBlack; }

void VIWaitForRetrace() {
  u32 start = gRetraceCount.load();
  SdkBackend* b = SdkGetBackend();
  while (gRetraceCount.load() == start) b->WaitUntil(gNextRetrace);
  SdkPresentShownBuffer(gShownBuffer, gShownBlack, gMode);
  if (SdkIsMainThread()) b->FieldWaited();
}

u32 VIGetRetraceCount() { return gRetraceCount.load(); }

u32 VIGetTvFormat() { return SdkGetOptions().tvFormat; }

u32 VIGetNextField() { return gField ^ 1; }

u32 VIGetFieldRate() { return SdkGetOptions().tvFormat == VI_PAL ? 50 : 60; }

VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback cb) {
  BOOL level = OSDisableInterrupts();
  VIRetraceCallback old = gPreCallback;
  gPreCallback = cb;
  OSRestoreInterrupts(level);
  return old;
}

VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback cb) {
  BOOL level = OSDisableInterrupts();
  VIRetraceCallback old = gPostCallback;
  gPostCallback = cb;
  OSRestoreInterrupts(level);
  return old;
}
