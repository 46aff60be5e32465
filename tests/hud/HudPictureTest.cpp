// The HUD as it reaches the screen: on the board the four player cards in the
// corners with their credits and effect texts and no clock; in a minigame the
// clock dial where the minigame's table puts it and no cards. Each frame is
// also written as a screenshot (build/hud_board.png, build/hud_minigame.png).
#include <gtest/gtest.h>

#include <string>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/Screenshot.h"

namespace {

using hudtest::HudTest;
using testsupport::InkAt;

class HudPictureTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    testsupport::DrawWithGL();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL renderer";
    // The HUD draws over the slots below it; a black one stands in for the game.
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_BOTTOM, 1);
  }
  void TearDown() override {
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_BOTTOM);
    HudTest::TearDown();
  }
  // Moves the HUD, then draws, checks and writes the frame.
  template <class F>
  void Frame(const char* file, F check, int frames = 10) {
    for (int f = 0; f < frames; ++f) hud_->Move(1.0f / 60);
    testsupport::DrawCheckAndShoot(file, check);
  }
};

TEST_F(HudPictureTest, TheBoardShowsFourCardsAndNoClock) {
  gi_->SetGameState(GAMESTATE_BOARD);
  gi_->SetPlayState(PLAYSTATE_BOARDGAME);
  const int credits[4] = {120, 45, 300, 7};
  for (int p = 0; p < 4; ++p) {
    gi_->SetCharIx(p, static_cast<CHARIX>(p + 1));
    gi_->DudeInventorySetNumCredits(p, credits[p]);
    hud_->SetScore(p, credits[p]);
  }
  gi_->SetDudeSeasick(1, 1);
  gi_->SetCurCurseOwner(3);
  hud_->Show(1);
  hud_->SetTime(-2.0f);
  hud_->SetActiveCard(0);
  // The credits roll up on the cards' wheels from 0.
  hud_->HUDCardQuad->SetCardCreditsNow(0);
  Frame(
      "hud_board.png",
      [] {
        for (int i = 0; i < 4; ++i)
          EXPECT_TRUE(InkAt(CardPositionTable[i][0], CardPositionTable[i][1])) << "card " << i;
        EXPECT_FALSE(InkAt(0, 0));
      },
      180);
  for (int p = 0; p < 4; ++p) {
    const NUMBERGROUP& g = hud_->HUDCardQuad->HUDCard[p]->NumberGroup;
    EXPECT_NEAR(g.pNumbers[0]->fAngle, (credits[p] % 10) * 0.1f, 1e-4f) << p;
    EXPECT_NEAR(g.pNumbers[2]->fAngle, (credits[p] / 100) * 0.1f, 1e-4f) << p;
  }
}

TEST_F(HudPictureTest, AMinigameShowsTheDialAndNoCards) {
  gi_->SetGameState(GAMESTATE_MINIGAME);
  gi_->SetPlayState(PLAYSTATE_MINIGAMES);
  gi_->SetCurMinigame(static_cast<MINIGAMEINDEX>(0));
  const int scores[4] = {12, 30, 7, 30};
  hud_->SetScores(scores);
  hud_->Show(1);
  hud_->SetTime(42.3f);
  // The scores as a minigame shows them, in the HUD's free texts, one per quarter.
  for (int p = 0; p < 4; ++p) {
    CL_SHADOWFONTSTRING* s = hud_->GetUserString(p);
    s->Printf("\x0c<F6>%d", hud_->GetScore(p));
    s->Transform.SetTranslation(p % 2 ? 200.0f : -200.0f, p < 2 ? 150.0f : -100.0f, 0);
    s->SetRender(1);
  }
  const float* at = gi_->GetMinigameHUDCoords(static_cast<MINIGAMEINDEX>(0));
  ASSERT_NE(at, nullptr);
  Frame("hud_minigame.png", [&] {
    EXPECT_TRUE(InkAt(at[0], at[1]));
    for (int i = 0; i < 4; ++i) {
      const float x = CardPositionTable[i][0], y = CardPositionTable[i][1];
      if (std::abs(x - at[0]) > 60 || std::abs(y - at[1]) > 60) EXPECT_FALSE(InkAt(x, y)) << "card " << i;
    }
    for (int p = 0; p < 4; ++p) {
      const JUX::VECTOR3 t = hud_->fsUserString[p]->Transform.GetTranslation();
      bool ink = false;
      for (int dx = -12; dx <= 12 && !ink; dx += 2)
        for (int dy = -8; dy <= 8 && !ink; dy += 2) ink = InkAt(t.x + dx, t.y + dy);
      EXPECT_TRUE(ink) << "score " << p;
    }
  });
  // The clock put away, the picture is empty again.
  hud_->SetTime(-2.0f);
  JUX::gDISPLAY.RenderViewports();
  EXPECT_FALSE(InkAt(at[0], at[1]));
}

}  // namespace
