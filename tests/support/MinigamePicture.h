// A minigame in play drawn by the OpenGL renderer (headless EGL) and written
// out as a screenshot for a person to look at; skipped when no GL context can
// be made. The picture is sampled on a grid for the colours it must show.
#pragma once
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "Vorl3d/Vorl3d/Display.h"
#include "tests/support/MinigamePlay.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"

namespace testsupport {

class MinigamePictureTest : public MinigamePlayTest {
 protected:
  void BeforeGame() override { DrawWithGL(); }
  void SetUp() override {
    MinigamePlayTest::SetUp();
    if (!HaveGL()) GTEST_SKIP() << "no OpenGL context";
  }
  // Four computers, characters 0 to 3, play for the seconds given; then the
  // frame is drawn, sampled every 8 units and written to build/<file>. No
  // placeholder art may show in it (the HUD's clock, cards and dividers).
  std::vector<std::array<int, 3>> ShootInPlay(MINIGAMEINDEX mg, float seconds, const char* file) {
    for (int p = 0; p < 4; ++p) gi->CharIx[p] = static_cast<CHARIX>(p);
    Begin(mg);
    PlayToDone(seconds);
    std::vector<std::array<int, 3>> samples;
    JUX::gDISPLAY.RenderViewports();
    for (const std::string& p : PlaceholdersDrawn()) ADD_FAILURE() << "placeholder: " << p;
    // From the top row down (y is up), so that Quarter's quarters are the
    // screen's.
    for (float y = 236; y > -240; y -= 8)
      for (float x = -316; x < 320; x += 8) samples.push_back(PixelAt(x, y));
    JUX::gDISPLAY.Render();
    for (int i = 0; i < 3; ++i) VIWaitForRetrace();
    WriteScreenshot(file);
    return samples;
  }
  // The samples of quarter q of the screen (0 top left, 1 top right, 2 and 3
  // below): ShootInPlay's samples run row by row, 80 to a row.
  static std::vector<std::array<int, 3>> Quarter(const std::vector<std::array<int, 3>>& samples, int q) {
    std::vector<std::array<int, 3>> out;
    for (size_t i = 0; i < samples.size(); ++i) {
      const int col = static_cast<int>(i % 80), row = static_cast<int>(i / 80);
      if ((col >= 40) == ((q & 1) != 0) && (row >= 30) == (q >= 2)) out.push_back(samples[i]);
    }
    return out;
  }
  // The samples of the left (0) or right (1) half of the screen.
  static std::vector<std::array<int, 3>> Half(const std::vector<std::array<int, 3>>& samples, int side) {
    std::vector<std::array<int, 3>> out;
    for (size_t i = 0; i < samples.size(); ++i)
      if ((i % 80 >= 40) == (side == 1)) out.push_back(samples[i]);
    return out;
  }
  // How many samples lie within tol of the colour (0..255 each).
  static int CountNear(const std::vector<std::array<int, 3>>& samples, std::array<int, 3> want, int tol = 60) {
    int n = 0;
    for (const auto& s : samples)
      if (std::abs(s[0] - want[0]) + std::abs(s[1] - want[1]) + std::abs(s[2] - want[2]) <= tol) ++n;
    return n;
  }
};

}  // namespace testsupport
