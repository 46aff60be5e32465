// The instruction pages as a player sees them, drawn by the OpenGL renderer
// (headless EGL): on every page of all thirty minigames no two texts overlap,
// no text lies over a widget of the backdrop (the marquee, the coin, the
// icon on the door, the player cards) and no placeholder art is drawn; two
// minigames' pages are left as pictures for a person to look at. Skipped when
// no GL context can be made.
#include <string>
#include <vector>

#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "tests/prompts/PromptsFixture.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/Screenshot.h"

namespace {

constexpr int kMinigamesOnlyPages = 4;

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
  // A minigame's pages in minigames-only play, faded in and usable.
  void ShowMinigame(int mg) {
    gi->ShutdownMinigame();
    gi->PlayState = PLAYSTATE_MINIGAMES;
    // Four players of four characters, as the character selection leaves them.
    for (int p = 0; p < 4; ++p) gi->SetCharIx(p, static_cast<CHARIX>(p + 2 * (p > 1)));
    gi->mgiCurMinigame = static_cast<MINIGAMEINDEX>(mg);
    CL_InstructionsManager->ShowInstructions(static_cast<INSTRUCTIONS>(mg));
    Run(1.5f);
  }
};

TEST_F(InstructionsLayoutTest, OnEveryPageTheTextsStandApartOffTheWidgetsAndNoPlaceholderShows) {
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) {
    ShowMinigame(mg);
    for (int page = 0; page < kMinigamesOnlyPages; ++page) {
      SCOPED_TRACE(testing::Message() << "minigame " << mg << ", page " << page);
      ASSERT_EQ(CL_InstructionsManager->PageNum, page);
      const testsupport::ScreenLayout layout = testsupport::ReadScreenLayout({CL_CommonBG->BGDoor});
      EXPECT_GE(layout.texts.size(), 5u) << "the page, its title and hints, the players' names";
      for (const std::string& f : layout.faults) ADD_FAILURE() << f;
      for (const std::string& p : testsupport::PlaceholdersDrawn()) ADD_FAILURE() << "placeholder: " << p;
      if (mg == MINIGAME02 || mg == MINIGAME15) {
        const std::string file = "instructions_mg" + std::string(mg < 10 ? "0" : "") + std::to_string(mg) +
                                 "_page" + std::to_string(page) + ".png";
        testsupport::DrawCheckAndShoot(file.c_str(), [] {});
      }
      Press(0, PAD_BUTTON_X);
      Run(0.2f);
    }
  }
}

}  // namespace
