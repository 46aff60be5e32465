// A prompt on the screen: the bar's text drawn by the OpenGL renderer (headless
// EGL) with the test disc's fonts, centred at the bottom over the picture
// below, gone when the bar is hidden, and written out as a screenshot.
// Skipped when no GL context can be made.
#include <string>
#include <vector>

#include "CommonLib/CL_PromptManager.h"
#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "tests/prompts/PromptsFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"

namespace {

struct Ink {
  int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  float CentreX() const { return (minX + maxX + 1) / 2.0f; }
  float CentreY() const { return (minY + maxY + 1) / 2.0f; }
};

class PromptPixelTest : public ptest::GameFixture {
 protected:
  void BeforeGame() override { testsupport::DrawWithGL(); }
  void SetUp() override {
    GameFixture::SetUp();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL context";
    for (int s = 0; s < kNumViewportSlots; ++s) CL_ViewportManager->SetViewportEnabled(s, 0);
    // A plain picture below the bar.
    JUX::VIEWPORT* below = CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MINIGAME, 0);
    below->BGColor = JUX::VECTOR4(0.1f, 0.1f, 0.3f, 1.0f);
    bar = CL_PromptManager;
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override { CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MINIGAME); }

  // Pixels that stand out from the picture below, in rows [top, bottom).
  static Ink InkIn(int top, int bottom) {
    Ink ink;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 640; ++x) {
        u8 p[4] = {};
        if (!GXDebugReadPixel(x, y, p)) return ink;
        if (std::abs(p[0] - 26) + std::abs(p[1] - 26) + std::abs(p[2] - 77) < 60) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
    return ink;
  }
  CL_PROMPTMANAGER* bar = nullptr;
};

TEST_F(PromptPixelTest, ThePromptIsDrawnCentredAtTheBottomAndGoesWithTheBar) {
  JUX::gDISPLAY.RenderViewports();
  EXPECT_EQ(InkIn(0, 480).count, 0) << "nothing but the picture below while the bar is hidden";

  bar->Printf("%s", "Pay 500 credits?");
  Frame();
  JUX::gDISPLAY.RenderViewports();
  const Ink text = InkIn(0, 480);
  ASSERT_GT(text.count, 100);
  // (0, -150) in the centred units is row 390 from the top.
  EXPECT_NEAR(text.CentreY(), 390.0f, 14.0f);
  EXPECT_NEAR(text.CentreX(), 320.0f, 12.0f);
  EXPECT_GT(text.maxX - text.minX, 80) << "a line of text, not a dot";
  EXPECT_LT(text.maxY - text.minY, 60) << "one line";

  // A longer text is wider and still centred.
  bar->Printf("%s", "Entrance Fee = 500 travex credits. Do you want to play?");
  Frame();
  JUX::gDISPLAY.RenderViewports();
  const Ink wide = InkIn(0, 480);
  EXPECT_GT(wide.maxX - wide.minX, text.maxX - text.minX + 100);
  EXPECT_NEAR(wide.CentreX(), 320.0f, 12.0f);

  // The screenshot of the frame as the television would show it.
  JUX::gDISPLAY.Render();
  VIWaitForRetrace();
  ASSERT_NO_FATAL_FAILURE(testsupport::WriteScreenshot("prompt_shot.png"));

  bar->Hide();
  JUX::gDISPLAY.RenderViewports();
  EXPECT_EQ(InkIn(0, 480).count, 0) << "a hidden bar draws nothing";
}

}  // namespace
