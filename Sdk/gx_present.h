// Showing the external frame buffer: in the window (desktop) at each retrace
// that shows a new buffer, and as a PNG screenshot when the program ends.
#pragma once
#include "Sdk/types.h"

struct GXRenderModeObj;

// Called by the video interface on the main thread after each retrace it waited
// for, with the buffer now shown.
void SdkPresentShownBuffer(const void* xfb, bool black, const GXRenderModeObj* mode);
// The window changed (size, fullscreen, uncovered): the next retrace presents
// the shown buffer even when it is the same as before.
void SdkPresentInvalidate();
// The file the last shown frame is written to by SdkWriteScreenshot (null: none).
void SdkSetScreenshotPath(const char* path);
// Writes the frame shown now as a 640 x 480 PNG to the path set; false when none
// is set or the file cannot be written.
bool SdkWriteScreenshot();
// The same to another file.
bool SdkWriteScreenshotTo(const char* path);
// Whether a screenshot could be written at path: its folder exists and may be
// written in (checked before a run, so that a long run does not end in vain).
bool SdkScreenshotFolderUsable(const char* path);
// Writes an external frame buffer (YUV 4:2:2, width x height) as a 640 x 480
// RGB PNG. Returns false when the file cannot be written.
bool SdkWriteXfbPng(const char* path, const void* xfb, u32 width, u32 height, bool black);
