// Render-mode records: how the embedded frame buffer maps to the external frame
// buffer and the television picture.
#pragma once
#include "Sdk/types.h"

struct GXRenderModeObj {
  u32 viTVmode;
  u16 fbWidth;
  u16 efbHeight;
  u16 xfbHeight;
  u16 viXOrigin;
  u16 viYOrigin;
  u16 viWidth;
  u16 viHeight;
  u32 xFBmode;
  u8 field_rendering;
  u8 aa;
  u8 sample_pattern[12][2];
  u8 vfilter[7];
};

extern GXRenderModeObj GXNtsc480IntDf;
extern GXRenderModeObj GXPal528IntDf;
extern GXRenderModeObj GXMpal480IntDf;

// Copies rm into adjusted, shrinking the picture by the given overscan lines.
void GXAdjustForOverscan(const GXRenderModeObj* rm, GXRenderModeObj* adjusted, u16 hor, u16 ver);
