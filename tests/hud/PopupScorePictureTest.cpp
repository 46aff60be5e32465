// A floating score as it reaches the screen: its digits read left to right
// the way the number is written, each in a place of its own with a gap before
// the next, facing the camera from either side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ViewportLook.h"

namespace {

class PopupScorePicture : public hudtest::HudTest {
 protected:
  void SetUp() override {
    hudtest::HudTest::SetUp();
    testsupport::DrawWithGL();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL renderer";
    view_ = CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_BOTTOM, 0);
    scores_ = new POPUPSCOREMANAGER;
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_BOTTOM, scores_);
  }
  void TearDown() override {
    if (scores_) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_BOTTOM, scores_);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_BOTTOM);
    hudtest::HudTest::TearDown();
  }
  // The columns of the number's picture that hold ink, as runs from left to
  // right, and for each run whether its upper-left and upper-right strokes
  // and its top bar show.
  struct Glyph {
    int left, right;
    bool upperLeft, upperRight, top;
  };
  std::vector<Glyph> Read(float cx, float cy, float halfW, float halfH) {
    auto ink = [](float x, float y) { return testsupport::InkAt(x, y); };
    std::vector<Glyph> out;
    bool in = false;
    for (float x = cx - halfW; x <= cx + halfW; x += 1) {
      bool any = false;
      for (float y = cy - halfH; y <= cy + halfH && !any; y += 1) any = ink(x, y);
      if (any && !in) out.push_back({static_cast<int>(x), static_cast<int>(x), false, false, false});
      if (any) out.back().right = static_cast<int>(x);
      in = any;
    }
    for (Glyph& g : out) {
      // The strokes of the upper half: its outer columns a quarter of the
      // height up, the bar at the top.
      const float y = cy + halfH * 0.5f;
      for (int dx = 0; dx <= 1; ++dx) {
        g.upperLeft = g.upperLeft || ink(static_cast<float>(g.left + dx), y);
        g.upperRight = g.upperRight || ink(static_cast<float>(g.right - dx), y);
      }
      const float mid = 0.5f * (g.left + g.right);
      for (float ty = cy + halfH; ty > cy + halfH * 0.6f && !g.top; ty -= 1) g.top = ink(mid, ty);
    }
    return out;
  }

  JUX::VIEWPORT* view_ = nullptr;
  POPUPSCOREMANAGER* scores_ = nullptr;
};

TEST_F(PopupScorePicture, ThreeFourFiveReadsAsWritten) {
  // From in front and from behind the score (the y axis, and against it).
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side < 0 ? "from -y" : "from +y");
    JUX::CAMERA* cam = view_->Camera;
    ASSERT_NE(cam, nullptr);
    cam->Position = JUX::VECTOR3(0, 300 * side, 0);
    cam->LookVector = JUX::VECTOR3(0, 0, 0);
    cam->UpVector = JUX::VECTOR3(0, 0, 1);
    CLP_TYPE still;
    still.fTimeToLive = 10.0f;
    scores_->Spawn(still, JUX::VECTOR3(0, 0, 0), 345, CHARIX_NONE);
    scores_->Move(0.0f);
    JUX::gDISPLAY.RenderViewports();
    // 80 high and 38 1/3 apart at 0.3: about 24 by 35 units round the spawn.
    const auto at = testsupport::OnScreen(view_, JUX::VECTOR3(0, 0, 0));
    const auto corner = testsupport::OnScreen(view_, JUX::VECTOR3(20, 0, 12));
    const float halfW = std::abs(corner[0] - at[0]) * 1.2f, halfH = std::abs(corner[1] - at[1]);
    const std::vector<Glyph> glyphs = Read(at[0], at[1], halfW, halfH);
    ASSERT_EQ(glyphs.size(), 3u) << "three digits with gaps between them";
    EXPECT_TRUE(glyphs[0].upperRight && !glyphs[0].upperLeft && glyphs[0].top) << "a 3 first";
    EXPECT_TRUE(glyphs[1].upperRight && glyphs[1].upperLeft && !glyphs[1].top) << "a 4 in the middle";
    EXPECT_TRUE(!glyphs[2].upperRight && glyphs[2].upperLeft && glyphs[2].top) << "a 5 last";
    if (side < 0) testsupport::DrawCheckAndShoot("popup_score.png", [] {});
    scores_->pScores[0]->pOwner->Kill();
    scores_->Move(0.0f);
  }
}

}  // namespace
