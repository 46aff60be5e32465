// Video interface: television format, the retrace and its callbacks, and the
// external frame buffer that is shown.
#pragma once
#include "Sdk/types.h"

struct GXRenderModeObj;

enum VITVFormat { VI_NTSC = 0, VI_PAL = 1, VI_MPAL = 2, VI_DEBUG = 3 };
// TV mode numbers: format * 4 + scan (0 interlaced, 1 non-interlaced).
#define VI_TVMODE(format, scan) (((format) << 2) + (scan))
enum VITVMode {
  VI_TVMODE_NTSC_INT = VI_TVMODE(VI_NTSC, 0),
  VI_TVMODE_NTSC_DS = VI_TVMODE(VI_NTSC, 1),
  VI_TVMODE_PAL_INT = VI_TVMODE(VI_PAL, 0),
  VI_TVMODE_PAL_DS = VI_TVMODE(VI_PAL, 1),
  VI_TVMODE_MPAL_INT = VI_TVMODE(VI_MPAL, 0),
  VI_TVMODE_MPAL_DS = VI_TVMODE(VI_MPAL, 1),
};
enum VIXFBMode { VI_XFBMODE_SF = 0, VI_XFBMODE_DF = 1 };
enum { VI_FIELD_ABOVE = 1, VI_FIELD_BELOW = 0 };

using VIRetraceCallback = void (*)(u32 retraceCount);

void VIInit();
void VIConfigure(const GXRenderModeObj* rm);
// The render mode last configured (null before VIConfigure).
const GXRenderModeObj* VIGetConfiguredMode();
void VIFlush();
void VISetNextFrameBuffer(void* fb);
void* VIGetNextFrameBuffer();
void* VIGetCurrentFrameBuffer();
void VISetBlack(BOOL black);
BOOL VIGetBlack();
// Waits for the next retrace; headless, this advances the virtual clock by one field.
void VIWaitForRetrace();
u32 VIGetRetraceCount();
u32 VIGetTvFormat();
u32 VIGetNextField();
VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback cb);
VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback cb);
// Fields per second of the configured format (60 or 50).
u32 VIGetFieldRate();
