// The short games as a person reaches them, with pad 0 only: from the title
// through the main menu's "Short Travexes", the passport card and the
// characters to the rack, then each minigame of a route picked on the rack in
// turn, its pages paged, played to its results and left back to the rack; the
// routes together pick every written minigame. The shell runs headless on the
// recording renderer as main runs it; the game's state is only read, never set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_ResultsManager.h"
#include "MenuLib/MenuChooseMG.h"
#include "MenuLib/MenuMain.h"
#include "MenuLib/MenuManager.h"
#include "MenuLib/MenuSigninName.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/shell/ShellFixture.h"

namespace {

constexpr MINIGAMEINDEX kWritten[] = {MINIGAME00, MINIGAME01, MINIGAME02, MINIGAME03, MINIGAME04, MINIGAME05,
                                      MINIGAME06, MINIGAME07, MINIGAME08, MINIGAME09, MINIGAME10, MINIGAME11,
                                      MINIGAME12, MINIGAME13, MINIGAME14, MINIGAME15, MINIGAME16, MINIGAME17,
                                      MINIGAME18, MINIGAME19, MINIGAME20, MINIGAME21, MINIGAME22, MINIGAME23,
                                      MINIGAME24, MINIGAME25, MINIGAME26, MINIGAME27, MINIGAME28, MINIGAME29};

// The written minigames go in routes of a few, in kWritten's order: each
// route is a visit of its own from the title, so that the routes play side by
// side (and a pass can play only the first).
constexpr size_t kPerRoute = 4;
constexpr size_t kRoutes = (std::size(kWritten) + kPerRoute - 1) / kPerRoute;

// The name that opens every minigame when its player takes character 0.
constexpr char kOpenAll[] = "OPENWIDE";

class ShortGames : public shelltest::Shell, public testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    Shell::SetUp();
    // The sounds and music as main has them before the shell starts.
    CL_AudioManager->InitMinimumAssets();
    CL_AudioManager->InitAssets();
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("screen message"), std::string::npos) << "an error screen showed:\n" << said;
    // The prices live for the program's run: the next test starts at power-on.
    Data_ResetMinigamePrices();
  }

  // Frames until done() holds, at most n; true when it did.
  template <class F>
  bool Until(F done, int n = 1200) {
    for (int i = 0; i < n; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Pad 0 taps a button, then lets a few fields pass.
  void Tap(u16 button, int wait = 4) {
    Press(button);
    Frames(wait);
  }

  MENUMANAGER* Menus() const { return shell->MenuManager; }
  MENUMAIN* MainMenu() const {
    return shell->MainMode == MAINMODE_MENUS && Menus()->MenuBase ? Menus()->MenuBase->MenuMain : nullptr;
  }
  MENUCHOOSEMG* Rack() const {
    return shell->prevMainMode == MAINMODE_MENUS && Menus()->MenuBase ? Menus()->MenuBase->MenuChooseMG : nullptr;
  }
  bool InMenu(MENUMAIN::MAINMODE mode) const { return MainMenu() && MainMenu()->Mode == mode; }

  // The wheel of the passport card turns a letter a press: down goes on
  // through the alphabet, right takes the letter and moves to the next slot.
  void TypeName(const char* name) {
    MENUSIGNINNAME* card = MainMenu()->MenuSigninName;
    const char* letters = card->LetterSelector[0]->TheLetters;
    const int n = static_cast<int>(std::strlen(letters));
    for (const char* c = name; *c; ++c) {
      const int want = static_cast<int>(std::strchr(letters, *c) - letters);
      for (int k = 0; k < n && card->LetterSelector[0]->GetCurLetter() != *c; ++k) {
        const int at = card->LetterSelector[0]->CurLetterIndex;
        Tap((want - at + n) % n <= n / 2 ? PAD_BUTTON_DOWN : PAD_BUTTON_UP);
      }
      ASSERT_EQ(card->LetterSelector[0]->GetCurLetter(), *c);
      if (c[1]) Tap(PAD_BUTTON_RIGHT);
    }
  }

  // Title, main menu, passport card and characters, as far as the rack.
  void ToTheRack() {
    Frame();
    ASSERT_EQ(shell->MainMode, MAINMODE_TITLE);
    Press(PAD_BUTTON_A);
    ASSERT_TRUE(RunUntil(MAINMODE_MENUS, 60));
    // A skips the ship's flight in; down and A choose the short games.
    ASSERT_TRUE(Until([&] { return MainMenu() != nullptr; }));
    Tap(PAD_BUTTON_A);
    ASSERT_TRUE(Until([&] { return InMenu(MENUMAIN::MAINMODE_MAIN); }));
    Frames(30);
    Tap(PAD_BUTTON_DOWN, 20);
    ASSERT_EQ(MainMenu()->CurMainSelection, 1);
    Tap(PAD_BUTTON_A);
    ASSERT_TRUE(Until([&] { return MainMenu()->MenuSigninName != nullptr; }));
    MENUSIGNINNAME* card = MainMenu()->MenuSigninName;
    ASSERT_TRUE(Until([&] {
      return card->CardSlideMode == MENUSIGNINNAME::CARDSLIDEMODE_NULL && card->StartingTime <= 0.0f;
    }));
    ASSERT_NO_FATAL_FAILURE(TypeName(kOpenAll));
    Tap(PAD_BUTTON_A);
    ASSERT_TRUE(Until([&] { return InMenu(MENUMAIN::MAINMODE_CHARSELECT_HUMAN); }));
    EXPECT_STREQ(gi->PlayerNames[0], kOpenAll);
    EXPECT_EQ(CL_ControllerManager->GetNumHumans(), 1);
    // Three to the right is character 0, who with this name opens the rack.
    Frames(30);
    for (int k = 0; k < 6 && MainMenu()->GetCharFromPlayer(0) != 0; ++k) Tap(PAD_BUTTON_RIGHT, 10);
    ASSERT_EQ(MainMenu()->GetCharFromPlayer(0), 0);
    Tap(PAD_BUTTON_A, 20);
    for (int mg : kWritten) EXPECT_EQ(Data_GetMinigamePrice(mg), 0) << "minigame " << mg << " opened";
    // Pad 0 then picks the three computers' characters.
    ASSERT_TRUE(Until([&] { return InMenu(MENUMAIN::MAINMODE_CHARSELECT_AI); }));
    for (int k = 0; k < 12 && InMenu(MENUMAIN::MAINMODE_CHARSELECT_AI); ++k) Tap(PAD_BUTTON_A, 20);
    ASSERT_TRUE(Until([&] { return Rack() != nullptr; }, 600));
    EXPECT_EQ(gi->CharIx[0], 0);
    for (int p = 1; p < 4; ++p) EXPECT_FALSE(CL_ControllerManager->GetIsHuman(p)) << p;
  }

  // The rack still: neither turning nor moving its camera.
  bool RackStill() const {
    MENUCHOOSEMG* r = Rack();
    return r && r->CurRackSpeed == 0.0f && r->CameraZSpeed == 0.0f;
  }
  // Turns the rack to the minigame's card (six sides of five rows) and picks it.
  void PickOnTheRack(MINIGAMEINDEX mg) {
    const int order = Data_GetMinigameOrder(mg);
    const int col = order / MENUCHOOSEMG_NUMROWS, row = order % MENUCHOOSEMG_NUMROWS;
    for (int k = 0; k < 40 && Rack() && Rack()->GetCurMG() != mg; ++k) {
      ASSERT_TRUE(Until([&] { return RackStill(); }, 300));
      MENUCHOOSEMG* r = Rack();
      const int right = (col - r->CurCol + MENUCHOOSEMG_NUMSIDES) % MENUCHOOSEMG_NUMSIDES;
      if (right != 0)
        Tap(right <= MENUCHOOSEMG_NUMSIDES / 2 ? PAD_BUTTON_RIGHT : PAD_BUTTON_LEFT);
      else
        Tap(row > r->CurRow ? PAD_BUTTON_DOWN : PAD_BUTTON_UP);
    }
    ASSERT_NE(Rack(), nullptr);
    ASSERT_EQ(Rack()->GetCurMG(), mg);
    ASSERT_TRUE(Until([&] { return RackStill(); }, 300));
    Tap(PAD_BUTTON_A);
    ASSERT_TRUE(RunUntil(MAINMODE_MINIGAME_INSTRUCTIONS, 120));
  }

  // Pages with A into play, plays (pad 0 pressing buttons now and then when
  // `busy`, else only waiting) to the results, and leaves them with B.
  void PlayToTheRack(MINIGAMEINDEX mg, bool busy, std::vector<int>& scores, std::vector<int>& ranks) {
    ASSERT_EQ(gi->mgiCurMinigame, mg);
    ASSERT_NE(pMinigame, nullptr);
    for (int k = 0; k < 60 && shell->prevMainMode == MAINMODE_MINIGAME_INSTRUCTIONS; ++k) Tap(PAD_BUTTON_A, 26);
    ASSERT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_PLAYING);
    EXPECT_EQ(gi->mgiCurMinigame, mg);
    EXPECT_TRUE(CL_ControllerManager->GetIsHuman(0));
    // Its own clock ends every minigame within five minutes.
    const u16 moves[] = {PAD_BUTTON_A, PAD_BUTTON_LEFT, PAD_BUTTON_A, PAD_BUTTON_RIGHT, PAD_BUTTON_B, PAD_BUTTON_UP};
    for (int f = 0; f < 60 * 330 && shell->prevMainMode == MAINMODE_MINIGAME_PLAYING; ++f) {
      if (busy && f % 45 == 0) {
        const u32 now = SdkPadScriptFrame();
        SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(moves[(f / 45) % 6]));
        SdkPadScriptSetPad(now + 12, 0, testsupport::PadState(0));
      }
      Frame();
    }
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, 0, testsupport::PadState(0));
    ASSERT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_RESULTS) << "the minigame ended";
    EXPECT_EQ(pMinigame, nullptr);
    for (int p = 0; p < 4; ++p) scores.push_back(CL_HudManager->GetScore(p));
    // The results rank all four and wait for a person; B goes back (A
    // would play again).
    ASSERT_TRUE(Until([&] { return CL_ResultsManager->GetSubMode() == RES_SUBMODE_DOPRIZES; }, 60 * 30));
    for (int p = 0; p < 4; ++p) ranks.push_back(CL_ResultsManager->GetPlayerRank(p));
    EXPECT_NE(std::find(ranks.begin(), ranks.end(), 0), ranks.end()) << "a winner";
    for (int k = 0; k < 40 && shell->prevMainMode == MAINMODE_MINIGAME_RESULTS; ++k) Tap(PAD_BUTTON_B, 26);
    ASSERT_EQ(shell->MainMode, MAINMODE_MENUS);
    ASSERT_TRUE(Until([&] { return Rack() != nullptr; }, 300)) << "back on the rack";
    EXPECT_EQ(Rack()->GetCurMG(), mg) << "on the card played";
  }
};

TEST_P(ShortGames, PadZeroPlaysEachMinigameOfTheRouteFromTheRackToItsResultsAndBack) {
  ASSERT_NO_FATAL_FAILURE(ToTheRack());
  // The first results screen makes its slot, kept for good: the count is
  // taken after it, and the route's first minigame is played once more at the end.
  const size_t from = GetParam() * kPerRoute, to = std::min(from + kPerRoute, std::size(kWritten));
  std::vector<MINIGAMEINDEX> order(std::begin(kWritten) + from, std::begin(kWritten) + to);
  order.push_back(order.front());
  int nodes = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    const MINIGAMEINDEX mg = order[i];
    SCOPED_TRACE(testing::Message() << "minigame " << mg << (i ? "" : ", the first"));
    ASSERT_NO_FATAL_FAILURE(PickOnTheRack(mg));
    // Shuffleboard waits for each shot: there the person shoots.
    const bool busy = mg % 2 == 1 || i + 1 == order.size();
    std::vector<int> scores, ranks;
    ASSERT_NO_FATAL_FAILURE(PlayToTheRack(mg, busy, scores, ranks));
    const int best = *std::max_element(scores.begin(), scores.end());
    EXPECT_GT(best, 0) << "someone scored";
    for (int p = 0; p < 4; ++p) {
      if (ranks[p] == 0) {
        EXPECT_EQ(scores[p], best) << "the winner has the best score";
      }
    }
    if (i > 0) {
      EXPECT_EQ(JUX::NODECount, nodes) << "nodes left behind";
    }
    nodes = JUX::NODECount;
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, ShortGames, testing::Range<size_t>(0, kRoutes));

}  // namespace
