// The standard render modes: interlaced double-field pictures of 640 pixels
// across, centred on the 720-pixel line.
#include "Sdk/gx_rendermode.h"

#include "Sdk/vi.h"

// Three interlaced mode records share one sample pattern and one vertical filter, whose seven
// weights add up to 64, and a copy of such a record can be cropped by a margin on every side.
#define ZV_PATTERN {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}}
#define ZV_VFILTER {8, 8, 10, 12, 10, 8, 8}

GXRenderModeObj GXNtsc480IntDf = {VI_TVMODE_NTSC_INT, 640, 480, 480, 40, 0, 640, 480, VI_XFBMODE_DF, 0, 0, ZV_PATTERN, ZV_VFILTER};
GXRenderModeObj GXPal528IntDf = {VI_TVMODE_PAL_INT, 640, 528, 528, 40, 23, 640, 528, VI_XFBMODE_DF, 0, 0, ZV_PATTERN, ZV_VFILTER};
GXRenderModeObj GXMpal480IntDf = {VI_TVMODE_MPAL_INT, 640, 480, 480, 40, 0, 640, 480, VI_XFBMODE_DF, 0, 0, ZV_PATTERN, ZV_VFILTER};

void GXAdjustForOverscan(const GXRenderModeObj* rm, GXRenderModeObj* adjusted, u16 hor, u16 ver) {
  *adjusted = *rm;
  // The margin comes off both sides, so sizes lose it twice while origins move by it once and the
  // centre stays put: 640 at 40 with hor 16 becomes 608 at 56.
  adjusted->fbWidth = static_cast<u16>(rm->fbWidth - 2 * hor);
  adjusted->efbHeight = static_cast<u16>(rm->efbHeight - 2 * ver);
  adjusted->xfbHeight = static_cast<u16>(rm->xfbHeight - 2 * ver);
  adjusted->viXOrigin = static_cast<u16>(rm->viXOrigin + hor);
  adjusted->viYOrigin = static_cast<u16>(rm->viYOrigin + ver);
  adjusted->viWidth = static_cast<u16>(rm->viWidth - 2 * hor);
  adjusted->viHeight = static_cast<u16>(rm->viHeight - 2 * ver);
}
