// The HUD as it reaches the screen: on the board the four player cards in the
// corners with their credits and effect texts and no clock; in a minigame the
// clock dial where the minigame's table puts it and no cards. Each frame is
// also written as a screenshot (build/hud_board.png, build/hud_minigame.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/ScreenTexts.h"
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

// A card's favour counts stand on their colours (red on the left, green on
// top, blue on the right: favour colours 0, 1 and 2), and the longest effects
// text stays on its card, clear of the credit card below it and of the counts.
TEST_F(HudPictureTest, TheFavourCountsStandOnTheirColoursAndTheEffectsTextOnItsCard) {
  gi_->SetGameState(GAMESTATE_BOARD);
  gi_->SetPlayState(PLAYSTATE_BOARDGAME);
  for (int p = 0; p < 4; ++p) {
    gi_->SetCharIx(p, static_cast<CHARIX>(p));
    gi_->DudeInventorySetNumCredits(p, 1000 + p);
    CL_DUDEINVENTORY* inv = gi_->GetDudeInventory(p);
    inv->Reset();
    for (int c = 0; c < 3; ++c) ASSERT_GE(inv->AddTrinket(-1, c), 0);
    gi_->SetLongestMove(p, 11);  // "moved 10!" on every card
  }
  hud_->Show(1);
  hud_->SetTime(-2.0f);
  hud_->SetActiveCard(-1);
  for (int f = 0; f < 10; ++f) hud_->Move(1.0f / 60);
  JUX::gDISPLAY.RenderViewports();
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(testing::Message() << "card " << p);
    const float x = CardPositionTable[p][0], y = CardPositionTable[p][1];
    // Beside each count's "1" (the card drawn at four fifths), its colour.
    const float counts[3][2] = {{-30.1f, 10.5f}, {0.1f, 35.8f}, {30.6f, 12.2f}};
    for (int c = 0; c < 3; ++c) {
      const std::array<int, 3> disc = testsupport::PixelAt(x + 0.8f * (counts[c][0] - 7), y + 0.8f * counts[c][1]);
      const int other = std::max(disc[(c + 1) % 3], disc[(c + 2) % 3]);
      EXPECT_GT(disc[c], other + 60) << "the count of favour colour " << c << ": " << disc[0] << "," << disc[1] << "," << disc[2];
    }
  }
  // Every card's effects text, once the cycle shows "moved 10!" on all four.
  for (int f = 0; f < 60 * 20; ++f) {
    bool all = true;
    for (CL_HUDCARD* card : hud_->HUDCardQuad->HUDCard)
      all = all && card->fsEffects->GetRender() && std::string(card->fsEffects->GetText()).find("moved 10!") != std::string::npos;
    if (all) break;
    hud_->Move(1.0f / 60);
  }
  for (CL_HUDCARD* card : hud_->HUDCardQuad->HUDCard) {
    SCOPED_TRACE(testing::Message() << "card at " << card->GetX() << "," << card->GetY());
    ASSERT_NE(std::string(card->fsEffects->GetText()).find("moved 10!"), std::string::npos) << card->fsEffects->GetText();
    const std::vector<testsupport::Ink> inks = testsupport::InksOf(
        {{card->fsEffects}, {card->objCardBG}, {card->objCardCCFrame},
         {card->fsFavorDigit[0], card->fsFavorDigit[1], card->fsFavorDigit[2], card->objCardTriColor}});
    const testsupport::Ink &text = inks[0], &ground = inks[1], &credits = inks[2], &counts = inks[3];
    ASSERT_FALSE(text.box.Empty());
    EXPECT_GT(text.box.left, ground.box.left) << text.box << " within " << ground.box;
    EXPECT_LT(text.box.right, ground.box.right) << text.box << " within " << ground.box;
    EXPECT_FALSE(text.Touches(credits, 1)) << text.box << ", the credit card " << credits.box;
    EXPECT_FALSE(text.Touches(counts, 1)) << text.box << ", the favour counts " << counts.box;
  }
  testsupport::DrawCheckAndShoot("hud_cards.png", [] {});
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
      if (std::abs(x - at[0]) > 60 || std::abs(y - at[1]) > 60) { EXPECT_FALSE(InkAt(x, y)) << "card " << i; }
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
