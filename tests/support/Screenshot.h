// The pictures the screen tests leave in the build folder for a person to look
// at, and what the OpenGL renderer drew, read back in the 2D widgets' units.
#pragma once
#include <array>

#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Display.h"

namespace testsupport {

// Writes the frame on the screen to build/<file>, in place of whatever an
// earlier run left there, and checks that a 640 x 480 PNG arrived. A failed
// check ends only this helper: where the rest of a test needs the file, call it
// inside ASSERT_NO_FATAL_FAILURE.
void WriteScreenshot(const char* file);

// The colour at (x, y) with (0, 0) in the middle of the screen and y up, as the
// 2D widgets place things.
std::array<int, 3> PixelAt(float x, float y);

// Whether anything brighter than the black of a cleared slot shows at (x, y).
bool InkAt(float x, float y);

// Draws the viewports for check to read back, then shows that frame for a few
// fields and writes it out.
template <class F>
void DrawCheckAndShoot(const char* file, F check) {
  JUX::gDISPLAY.RenderViewports();
  check();
  JUX::gDISPLAY.Render();
  for (int i = 0; i < 3; ++i) VIWaitForRetrace();
  WriteScreenshot(file);
}

}  // namespace testsupport
