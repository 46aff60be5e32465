// The board game's flat screens as a person reads them, found in the pictures
// drawn: on buying points and the auction, a minigame's and the board's
// instructions, the entrance fee over the board and the ceremony, no text is
// drawn over another, nor over the players' cards; the sponsor's header stands
// on its sign, clear of the sign's bulbs.
#include <gmock/gmock.h>

#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_EndgameManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_PopQueryManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/Renderer.h"
#include "tests/support/ScreenTexts.h"
#include "tests/support/Screenshot.h"

namespace {

using testing::IsEmpty;
using testsupport::TextCollisions;
using Art = std::vector<std::pair<std::string, JUX::NODE*>>;

class ScreenTexts : public economytest::EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    testsupport::DrawWithGL();
    if (!testsupport::HaveGL()) GTEST_SKIP() << "no OpenGL renderer";
    pads->SetIsHuman(0, 1);  // a person's screens show the hints
    for (int p = 0; p < 4; ++p) Give(p, 1234 + p, 1, 2, 3);
    gi->SetCurMinigame(MINIGAME07);
  }
  void TearDown() override {
    CL_BuyPointsManager->Show(0, 0);
    CL_InstructionsManager->ShowInstructions(INSTRUCTIONS_NULL);
    CL_PopQueryManager->Stop();
    gi->ShutdownMinigame();
    if (BoardManager && BoardManager != board) {
      delete BoardManager;
      BoardManager = nullptr;
    }
    EconomyWorld::TearDown();
  }
  static Art Cards(CL_HUDCARDQUAD* q, std::initializer_list<int> which = {0, 1, 2, 3}) {
    Art out;
    for (int i : which) out.push_back({"card " + std::to_string(i), q->HUDCard[i]});
    return out;
  }
  // The header over the backdrop on its sign: its three texts apart, each
  // line inside the sign and clear of every bulb round it.
  void ExpectTheHeaderOnItsSign(const std::string& what) {
    SCOPED_TRACE(what);
    CL_COMMONBG* bg = CL_CommonBG;
    std::vector<JUX::NODE*> bulbs(std::begin(bg->BulbBeads), std::begin(bg->BulbBeads) + COMMONBG_NUMBULBSUSED);
    JUX::FONTSTRING* const texts[3] = {bg->fsSponsorName, bg->fsPresents, bg->fsTitle};
    const std::vector<testsupport::Ink> inks =
        testsupport::InksOf({bulbs, {bg->Marquis}, {texts[0]}, {texts[1]}, {texts[2]}});
    const testsupport::Ink &bulbInk = inks[0], &sign = inks[1];
    ASSERT_FALSE(sign.box.Empty());
    for (int k = 0; k < 3; ++k) {
      JUX::FONTSTRING* t = texts[k];
      const testsupport::Ink& ink = inks[2 + k];
      ASSERT_FALSE(ink.box.Empty()) << t->GetText();
      EXPECT_FALSE(ink.Touches(bulbInk, 2)) << t->GetText() << " " << ink.box;
      for (const testsupport::PixelBox& line : ink.lines) {
        testsupport::PixelBox both = line;
        both.Add(sign.box);
        EXPECT_EQ(both.Width(), sign.box.Width()) << t->GetText() << " " << line << " on the sign " << sign.box;
        EXPECT_EQ(both.Height(), sign.box.Height()) << t->GetText() << " " << line << " on the sign " << sign.box;
      }
    }
  }
};

TEST_F(ScreenTexts, BuyingPointsAndTheAuction) {
  for (int auction : {0, 1}) {
    SCOPED_TRACE(auction ? "the auction" : "buying points");
    CL_BuyPointsManager->Show(1, auction);
    Frames(30);
    // The pad's two ways, from the left, and "done" at the far right.
    EXPECT_THAT(TextCollisions(Cards(CL_CommonBG->GetHudCardQuad())), IsEmpty());
    ExpectTheHeaderOnItsSign(auction ? "the auction's header" : "the buy-points header");
    testsupport::DrawCheckAndShoot(auction ? "screen_auction.png" : "screen_buy_points.png", [] {});
    CL_BuyPointsManager->Show(0, 0);
    Frames(2);
  }
}

// Every minigame's header on its sign; and all the texts of the pages whose
// title, sponsor and description are the widest and the longest.
TEST_F(ScreenTexts, EveryMinigamesInstructions) {
  auto show = [&](int mg) {
    gi->SetCurMinigame(static_cast<MINIGAMEINDEX>(mg));
    CL_InstructionsManager->ShowInstructions(static_cast<INSTRUCTIONS>(mg));
    Frames(2);
  };
  auto width = [](JUX::FONTSTRING* s) {
    float w, h;
    s->TextArea(w, h);
    return std::pair<float, float>(w, h);
  };
  int widest[3] = {0, 0, 0};
  float most[3] = {0, 0, 0};
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) {
    show(mg);
    ExpectTheHeaderOnItsSign("minigame " + std::to_string(mg));
    const float measure[3] = {width(CL_CommonBG->fsTitle).first, width(CL_CommonBG->fsSponsorName).first,
                              width(CL_CommonBG->fsText).second};
    for (int k = 0; k < 3; ++k)
      if (measure[k] > most[k]) most[k] = measure[k], widest[k] = mg;
  }
  for (int mg : widest) {
    SCOPED_TRACE(testing::Message() << "minigame " << mg);
    show(mg);
    EXPECT_THAT(TextCollisions(Cards(CL_CommonBG->GetHudCardQuad())), IsEmpty());
  }
  show(MINIGAME07);
  testsupport::DrawCheckAndShoot("screen_instructions.png", [] {});
}

// "Loading" stands where the hints will: it is never shown with them, and
// neither runs into anything.
TEST_F(ScreenTexts, TheBoardGamesInstructions) {
  gi->CurrentDeck = 0;
  CL_InstructionsManager->ShowInstructions(INSTRUCTIONS_ZBOARDGAME);
  CL_INSTRUCTIONSMANAGER* screen = CL_InstructionsManager;
  bool sawLoading = false, sawPlay = false;
  for (int f = 0; f < 60; ++f) {
    const bool loading = screen->fsLoading->GetRender(), play = screen->CL_ButtonHelp[INSTRUCTIONSHINT_PLAY]->GetRender();
    EXPECT_FALSE(loading && play) << "frame " << f;
    if (loading && !sawLoading) {
      EXPECT_THAT(TextCollisions(Cards(CL_CommonBG->GetHudCardQuad())), IsEmpty()) << "while loading";
      ExpectTheHeaderOnItsSign("the board game's header");
    }
    sawLoading = sawLoading || loading;
    sawPlay = sawPlay || play;
    Frame();
  }
  EXPECT_TRUE(sawLoading);
  ASSERT_TRUE(sawPlay);
  EXPECT_THAT(TextCollisions(Cards(CL_CommonBG->GetHudCardQuad())), IsEmpty()) << "once loaded";
  testsupport::DrawCheckAndShoot("screen_board_instructions.png", [] {});
}

// The question pulses wider and narrower; it keeps clear of the cards in the
// corners at its widest and at its narrowest.
TEST_F(ScreenTexts, TheEntranceFeeOverTheBoard) {
  MakeBoard();
  gi->SetGameState(GAMESTATE_BOARD);
  board->Show(1);
  Frames(10);
  CL_PopQueryManager->Start(CL_POPQUERYMANAGER::TYPE_ENTRANCEFEE, 0);
  Frames(4);
  CL_SHADOWFONTSTRING* question = CL_PopQueryManager->fsTitle;
  constexpr float kPulseStep = 6.0f * economytest::kFrame;  // radians a frame
  for (float phase : {1.5707963f, 4.712389f}) {
    question->fltStretchPulseTime = phase - kPulseStep;
    Frame();
    SCOPED_TRACE(testing::Message() << "drawn " << question->Transform.m[0].x << " wide");
    EXPECT_THAT(TextCollisions(Cards(CL_HudManager->HUDCardQuad)), IsEmpty());
    if (phase < 3) testsupport::DrawCheckAndShoot("screen_entrance_fee.png", [] {});
  }
  CL_PopQueryManager->Stop();
  board->Show(0);
  gi->SetGameState(GAMESTATE_NULL);
}

// The title and each award line fit between the two top cards; the totals
// and names under the columns keep apart. (The lowest columns' totals and
// names climb past the bottom cards' inner edges where they stand.)
TEST_F(ScreenTexts, TheCeremony) {
  for (int p = 0; p < 4; ++p) gi->iLongestMove[p] = 11;
  CL_ENDGAMEMANAGER* eg = CL_EndgameManager;
  eg->Start();
  const Art top = Cards(eg->pHudCardQuad, {0, 1});
  std::string lastLine;
  int linesSeen = 0;
  for (int f = 0; f < 60 * 120 && eg->GetPrizeMode() != EG_PRIZEMODE_ENDPAUSE; ++f) {
    Frame();
    // Each new award line once it has been up a moment.
    if (eg->GetPrizeText() != lastLine) {
      lastLine = eg->GetPrizeText();
      Frames(20);
      SCOPED_TRACE(lastLine);
      EXPECT_THAT(TextCollisions(top), IsEmpty());
      ++linesSeen;
    }
  }
  EXPECT_GE(linesSeen, 6);
  Frames(60 * 3);
  EXPECT_THAT(TextCollisions(top), IsEmpty()) << "the winner";
  testsupport::DrawCheckAndShoot("screen_ceremony.png", [] {});
  eg->Stop();
}

}  // namespace
