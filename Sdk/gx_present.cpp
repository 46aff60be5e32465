// Presenting the shown external frame buffer and writing screenshots of it.
#include "Sdk/gx_present.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Sdk/gx_internal.h"
#include "Sdk/gx_rendermode.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"

#if __has_include(<png.h>)
#include <png.h>
#define ZV_HAVE_PNG 1
#endif

namespace {
// The address and black flag that last reached the renderer; a later call that matches both may be
// skipped.
const void* gLastPresented = nullptr;
bool gLastBlack = true;
u32 gPresents = 0;
std::string* gScreenshotPath = nullptr;
}  // namespace

void SdkPresentShownBuffer(const void* xfb, bool black, const GXRenderModeObj* mode) {
  gxi::Renderer* r = gxi::CurrentRenderer();
  if (!r || !SdkIsMainThread()) return;
  // A new buffer, or now and then the same one: the error screens paint the
  // shown buffer directly.
  ++gPresents;
  // With one buffer shown at every retrace, calls 8, 16 and 24 present it and those between return
  // here; a changed buffer or flag passes at once.
  if (xfb == gLastPresented && black == gLastBlack && gPresents % 8) return;
  gLastPresented = xfb;
  gLastBlack = black;
  // Rounds the width up to a multiple of 16, as SdkWriteScreenshotTo does: 640 stays 640, 650
  // becomes 656. The width is also the row pitch when the buffer is decoded.
  u32 w = mode ? mode->fbWidth : 640, h = mode ? mode->xfbHeight : 480;
  r->Present(xfb, (w + 15) & ~15u, h, black);
}

void SdkPresentInvalidate() { gLastPresented = nullptr; }

void SdkSetScreenshotPath(const char* path) {
  SdkHostScope host;
  delete gScreenshotPath;
  // Owns a copy, so the caller's string may go away; a null or empty path leaves none set.
  gScreenshotPath = path && *path ? new std::string(path) : nullptr;
}

bool SdkWriteXfbPng(const char* path, const void* xfb, u32 width, u32 height, bool black) {
#if ZV_HAVE_PNG
  SdkHostScope host;
  if (!width || !height) return false;
  // Starts all zero, so a null or black buffer gives a black picture without decoding.
  std::vector<u8> rgb(static_cast<size_t>(width) * height * 3, 0);
  if (xfb && !black) gxi::Yuv422ToRgb(xfb, width, height, rgb.data());
  // Always 640 x 480: other sizes (PAL's 528 lines) are resampled.
  constexpr u32 kW = 640, kH = 480;
  std::vector<u8> out(static_cast<size_t>(kW) * kH * 3);
  for (u32 y = 0; y < kH; ++y) {
    // Takes the nearest source row at or above: of 528 lines, output row 479 reads row 526.
    u32 sy = y * height / kH;
    for (u32 x = 0; x < kW; ++x) {
      u32 sx = x * width / kW;
      std::memcpy(&out[(static_cast<size_t>(y) * kW + x) * 3], &rgb[(static_cast<size_t>(sy) * width + sx) * 3], 3);
    }
  }
  FILE* volatile f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to setjmp, which then returns nonzero, so failures
  // while writing share this clean-up with failed set-up. It must stay ahead of the first call
  // that writes.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (u32 y = 0; y < kH; ++y) png_write_row(png, &out[static_cast<size_t>(y) * kW * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the buffered bytes, so a full disk may show only here.
  return std::fclose(f) == 0;
#else
  (void)path, (void)xfb, (void)width, (void)height, (void)black;
  return false;
#endif
}


bool SdkWriteScreenshot() { return gScreenshotPath && SdkWriteScreenshotTo(gScreenshotPath->c_str()); }

bool SdkScreenshotFolderUsable(const char* path) {
  if (!path || !*path) return false;
  std::string folder = path;
  const size_t slash = folder.rfind('/');
  // "shots/a.png" gives "shots", "a.png" gives "." and "/a.png" gives "/".
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  struct stat st;
  // Creating a file in a folder takes both write and search permission.
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool SdkWriteScreenshotTo(const char* path) {
  const void* xfb = VIGetCurrentFrameBuffer();
  bool black = VIGetBlack() != 0;
  u32 w = 640, h = 480;
  if (const GXRenderModeObj* m = VIGetConfiguredMode()) {
    w = (m->fbWidth + 15) & ~15u;
    h = m->xfbHeight;
  }
  bool ok = SdkWriteXfbPng(path, xfb, w, h, black);
  if (!ok) std::fprintf(stderr, "zorvel: cannot write the screenshot %s\n", path);
  return ok;
}
