// The widgets as they reach the screen, each frame also written out as a
// screenshot: the instruction backdrop (build/widgets_backdrop.png) with its
// door, marquee, coin, prize texts, cards and a button hint; and a 3D stage
// (build/widgets_pieces.png) with two neon pillars, a score ring and a favour
// token showing its owner's key ring.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_NeonPillar.h"
#include "CommonLib/CL_ScoreRing.h"
#include "CommonLib/CL_Trinket.h"
#include "Sdk/gx_debug.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"
#include "tests/widgets/WidgetWorld.h"

namespace {

using testsupport::DrawCheckAndShoot;
using testsupport::InkAt;
using testsupport::PixelAt;
using widgettest::kFrame;

class WidgetPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    widgettest::Boot();
    testsupport::DrawWithGL();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL renderer";
    // A black slot below everything stands in for the game.
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_BOTTOM, 1);
  }
  void TearDown() override {
    if (CL_ViewportManager) CL_ViewportManager->FreeViewport(VIEWPORTSLOT_BOTTOM);
  }
  // Whether anything but black shows in the box around (x, y).
  static bool InkNear(float x, float y, float half) {
    for (float dy = -half; dy <= half; dy += 2)
      for (float dx = -half; dx <= half; dx += 2)
        if (InkAt(x + dx, y + dy)) return true;
    return false;
  }
};

TEST_F(WidgetPicture, TheBackdropShowsDoorMarqueeTextsAndHint) {
  CL_GAMEINFO* gi = CL_GameInfo;
  gi->SetPlayState(PLAYSTATE_BOARDGAME);
  gi->SetCurMinigame(static_cast<MINIGAMEINDEX>(3));
  gi->SetCurTrinketID(9);
  gi->SetCurTrinketColor(0);
  for (int p = 0; p < 4; ++p) {
    gi->SetCharIx(p, static_cast<CHARIX>(p));
    gi->GetDudeInventory(p)->Reset();
  }
  auto bg = std::make_unique<CL_COMMONBG>();
  bg->Init(static_cast<MINIGAMEINDEX>(3), 0, 0);
  bg->GetTitle()->Printf("Tower of Colours");
  auto* hint = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, "play", BUTTONHELP_POS_RIGHT, 20.0f);
  *bg += hint;
  for (int f = 0; f < 10; ++f) CL_ViewportManager->Move(kFrame);

  DrawCheckAndShoot("widgets_backdrop.png", [&] {
    // The door fills the middle, tinted red for a red favour's door.
    const auto door = PixelAt(0, -20);
    EXPECT_GT(door[0], door[2] + 40) << door[0] << " " << door[1] << " " << door[2];
    EXPECT_TRUE(InkNear(-54, 148, 6)) << "the marquee";
    EXPECT_TRUE(InkNear(-254, 166, 6)) << "the sponsor's coin";
    EXPECT_TRUE(InkNear(202, 187, 12)) << "the prize line";
    EXPECT_TRUE(InkNear(87, -193, 8)) << "the button hint's glyph";
    EXPECT_TRUE(InkNear(-248, -150, 20)) << "a player card";
  });
  // Once the door is open and the camera through, the 2D part is gone.
  bg->StartDoorOpen();
  for (int f = 0; f < 60 * 5 && !bg->IsDoorDone(); ++f) CL_ViewportManager->Move(kFrame);
  EXPECT_TRUE(bg->IsDoorDone());
  JUX::gDISPLAY.RenderViewports();
  EXPECT_FALSE(InkNear(-54, 148, 6));
  bg->Stop();
}

TEST_F(WidgetPicture, PillarsRingAndTokenStandOnAStage) {
  constexpr int kSlot = VIEWPORTSLOT_RESULTS;
  JUX::VIEWPORT* v = CL_ViewportManager->GetNewViewport(kSlot, 0);
  v->BGColor = JUX::VECTOR4(0.05f, 0.05f, 0.12f, 1.0f);
  JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(kSlot);
  cam->Type = JUX::CAMERA_LOOKAT;
  cam->Position = JUX::VECTOR3(0, -220, 40);
  cam->LookVector = JUX::VECTOR3(0, 0, 20);
  cam->UpVector = JUX::VECTOR3(0, 0, 1);
  JUX::gLight.Reset();
  JUX::gLight.ModifyAmbientColor(JUX::VECTOR4(0.6f, 0.6f, 0.6f, 1));
  JUX::gLight.AddDirectional(JUX::VECTOR4(0.3f, 0.8f, -0.5f, 0), JUX::VECTOR4(0.8f, 0.8f, 0.8f, 1));

  auto* stage = new JUX::OBJECT;
  CL_ViewportManager->AddToViewportScenegraph(kSlot, stage);
  auto* tubes = new CL_NEONPILLAR(0, stage);
  tubes->Transform.SetTranslation(-45, 0, 20);
  tubes->eMode = NEON_MODE_TRAIL_CW;
  tubes->SetColor(0);
  *stage += tubes;
  auto* bulbs = new CL_NEONPILLAR(1, stage);
  bulbs->Transform.SetTranslation(45, 0, 20);
  bulbs->eMode = NEON_MODE_FLASH;
  *stage += bulbs;
  // The ring sets its own scale, so its owner stands it up in a holder.
  auto* upright = new JUX::OBJECT;
  upright->Transform.SetScale(0.6f);
  upright->Transform.RotateX(1.5707963f);
  upright->Transform.SetTranslation(0, 0, 30);
  *stage += upright;
  auto* ring = new CL_SCORERING;
  if (JUX::OBJECT* coin = CL_AssetManager->GetAssetObject(BCOMMON_COMMON_COIN05)) *ring += coin;
  *upright += ring;
  auto* token = new TRINKET;
  token->Init(4);
  token->ScalePulseTime = 0.5f;  // the same size in every run
  token->SetTrinketColor(1);
  token->SetTrinketOwner(CHARIX_BRUMLO);
  token->Transform.SetTranslation(0, 0, 50);
  *stage += token;

  ring->Pulse();
  for (int f = 0; f < 30; ++f) CL_ViewportManager->Move(kFrame);  // flash lit, tubes chasing, ring rising
  EXPECT_FALSE(ring->bPulsing);
  EXPECT_GT(token->fltKeyRingTime, -108.0f);

  DrawCheckAndShoot("widgets_pieces.png", [&] {
    const auto sky = PixelAt(0, 225);
    EXPECT_LT(sky[0], 30);
    // Each pillar's ring of lights shows where the pillar stands.
    int left = 0, right = 0;
    for (float y = -80; y <= 80; y += 4)
      for (float x = -160; x <= 160; x += 4) {
        if (!InkAt(x, y)) continue;
        if (x < -15) ++left;
        if (x > 15) ++right;
      }
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
    EXPECT_TRUE(InkNear(0, 50, 10)) << "the score ring's coin";
    EXPECT_TRUE(InkNear(0, -215, 20)) << "the token's key ring";
  });
  CL_ViewportManager->RemoveFromViewportScenegraph(kSlot, stage);
  stage->Delete();
  CL_ViewportManager->FreeViewport(kSlot);
}

}  // namespace
