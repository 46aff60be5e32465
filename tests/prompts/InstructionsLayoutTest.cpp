// The instruction pages as a player sees them, drawn by the OpenGL renderer
// (headless EGL): on every page of all thirty minigames, in minigames-only
// play and in a board game, no two texts overlap,
// no text lies over a widget of the backdrop (the marquee, the coin, the
// icon on the door, the player cards) and no placeholder art is drawn; two
// minigames' pages (and one in a board game) are left as pictures for a
// person to look at. Skipped when
// no GL context can be made.
#include <string>
#include <vector>

#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "tests/prompts/PromptsFixture.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/Screenshot.h"

namespace {

class InstructionsLayoutTest : public ptest::GameFixture {
 protected:
  void BeforeGame() override { rtest::StartGraphics(GX_DEBUG_AUTO); }
  void SetUp() override {
    GameFixture::SetUp();
    if (!rtest::HaveGL()) GTEST_SKIP() << "no OpenGL context";
    ASSERT_NE(CL_InstructionsManager, nullptr);
    ASSERT_NE(CL_CommonBG, nullptr);
  }
  void TearDown() override { gi->ShutdownMinigame(); }
  // A minigame's pages, faded in and usable.
  void ShowMinigame(int mg, PLAYSTATE play) {
    gi->ShutdownMinigame();
    gi->PlayState = play;
    // Four players of four characters, as the character selection leaves them.
    for (int p = 0; p < 4; ++p) gi->SetCharIx(p, static_cast<CHARIX>(p + 2 * (p > 1)));
    gi->mgiCurMinigame = static_cast<MINIGAMEINDEX>(mg);
    CL_InstructionsManager->ShowInstructions(static_cast<INSTRUCTIONS>(mg));
    Run(1.5f);
  }
};

TEST_F(InstructionsLayoutTest, OnEveryPageTheTextsStandApartOffTheWidgetsAndNoPlaceholderShows) {
  // Minigames-only play shows four pages of every minigame; a board game
  // (the same pages, a few minigames of long texts seen here) a fifth, the
  // bought points, with the favour at stake, its owner and the players'
  // credits and favours.
  gi->SetCurTrinketID(0);
  gi->SetCurTrinketColor(1);
  const std::vector<int> all = [] {
    std::vector<int> v;
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) v.push_back(mg);
    return v;
  }();
  for (PLAYSTATE play : {PLAYSTATE_MINIGAMES, PLAYSTATE_BOARDGAME}) {
    const int pages = play == PLAYSTATE_MINIGAMES ? 4 : 5;
    for (int mg : play == PLAYSTATE_MINIGAMES ? all : std::vector<int>{MINIGAME02, MINIGAME15, MINIGAME22}) {
      ShowMinigame(mg, play);
      for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(testing::Message() << (play == PLAYSTATE_MINIGAMES ? "minigames only" : "board game")
                                        << ", minigame " << mg << ", page " << page);
        ASSERT_EQ(CL_InstructionsManager->PageNum, page);
        // The door, and the cards' grounds and favour colours the counts on them
        // are written on.
        std::vector<JUX::NODE*> ground = {CL_CommonBG->BGDoor};
        for (CL_HUDCARD* card : CL_CommonBG->HUDCardQuad->HUDCard) {
          ground.push_back(card->objCardBG);
          ground.push_back(card->objCardTriColor);
        }
        const testsupport::ScreenLayout layout = testsupport::ReadScreenLayout(ground);
        EXPECT_GE(layout.texts.size(), 5u) << "the page, its title and hints, the players' names";
        for (const std::string& f : layout.faults) ADD_FAILURE() << f;
        for (const std::string& p : testsupport::PlaceholdersDrawn()) ADD_FAILURE() << "placeholder: " << p;
        if (play == PLAYSTATE_MINIGAMES && (mg == MINIGAME02 || mg == MINIGAME15)) {
          const std::string file = "instructions_mg" + std::string(mg < 10 ? "0" : "") + std::to_string(mg) +
                                   "_page" + std::to_string(page) + ".png";
          testsupport::DrawCheckAndShoot(file.c_str(), [] {});
        }
        if (play == PLAYSTATE_BOARDGAME && mg == MINIGAME02 && page == 0)
          testsupport::DrawCheckAndShoot("instructions_board_mg02.png", [] {});
        Press(0, PAD_BUTTON_X);
        Run(0.2f);
      }
    }
  }
}

}  // namespace
