// The title's time-outs, the pause menu and the minigame rack, driven through
// the shell with scripted pads.
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_SettingsManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "MenuLib/MenuChooseMG.h"
#include "MenuLib/TitleScreen.h"
#include "PauseLib/PauseManager.h"
#include "tests/menus/MenuWorld.h"
#include "tests/support/Renderer.h"
#include "tests/support/ViewportLook.h"

namespace menutest {
namespace {

class FrontEnd : public MenuWorld {
 protected:
  void SetUp() override {
    // As after power-on: the first title waits a minute, the rack opens on side 4, row 0.
    TITLESCREEN::AttractSecondTime = 0;
    MENUCHOOSEMG::intPreviousCol = 4;
    MENUCHOOSEMG::intPreviousRow = 0;
    MenuWorld::SetUp();
  }
  void TearDown() override {
    TITLESCREEN::AttractSecondTime = 0;
    MENUCHOOSEMG::intPreviousCol = 4;
    MENUCHOOSEMG::intPreviousRow = 0;
  }
  // Frames until the shell leaves the title; -1 after max.
  int FramesAtTheTitle(int max) {
    for (int f = 0; f < max; ++f) {
      if (shell->MainMode != MAINMODE_TITLE) return f;
      Frame();
    }
    return -1;
  }
  PAUSEMANAGER* Pause() const { return static_cast<PAUSEMANAGER*>(gi->PauseManager); }
  MENUCHOOSEMG* Rack() const {
    MENUBASE* base = shell->MenuManager ? shell->MenuManager->MenuBase : nullptr;
    return base ? base->MenuChooseMG : nullptr;
  }
  bool RackSettled() const { return Rack() && Rack()->CurRackSpeed == 0.0f && Rack()->CameraZSpeed == 0.0f; }
  // The rack opened from the title, in buy mode or free play, taking input.
  void OpenRack(MENUMODE mode) {
    // As the shell goes to the menus after a board game or a minigame.
    gi->GameState = GAMESTATE_MENUS;
    shell->nextMenuMode = mode;
    shell->MainMode = MAINMODE_MENUS;
    ASSERT_TRUE(RunUntil([&] { return Rack() != nullptr; }, 60));
    Frames(30);
  }
  // A press on the rack, then frames until it stands still again.
  void RackTap(int pad, u16 buttons) {
    Tap(pad, buttons);
    ASSERT_TRUE(RunUntil([&] { return RackSettled(); }, 120));
  }
  static std::string Text(const CL_SHADOWFONTSTRING* fs) { return fs && fs->GetText() ? fs->GetText() : ""; }
};

TEST_F(FrontEnd, TheTitleWaitsAMinuteAfterPowerOnAndFiveSecondsOnLaterVisits) {
  ASSERT_NE(shell->TitleScreen, nullptr);
  const int first = FramesAtTheTitle(60 * 62);
  // The wait, then the fade to black.
  EXPECT_GT(first, 60 * 60);
  EXPECT_LT(first, 60 * 60 + 40);
  EXPECT_EQ(shell->MainMode, MAINMODE_MINIGAME_PLAYING);
  EXPECT_EQ(gi->PlayState, PLAYSTATE_ATTRACT);
  // START during attract play ends it: back to the title.
  Frames(30);
  Tap(2, PAD_BUTTON_START);
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }, 60));
  EXPECT_FLOAT_EQ(shell->TitleScreen->AttractTimeTarget, TITLESCREEN::kLaterAttractWait);
  const int later = FramesAtTheTitle(60 * 7);
  EXPECT_GT(later, 5 * 60);
  EXPECT_LT(later, 5 * 60 + 40);
  EXPECT_EQ(gi->PlayState, PLAYSTATE_ATTRACT);
}

TEST_F(FrontEnd, AOnTheTitleCountsDuringTheFadeInAndTheTimeOutStillCountsWhileItFadesOut) {
  ASSERT_NE(shell->TitleScreen, nullptr);
  EXPECT_EQ(shell->TitleScreen->DimMode, TITLESCREEN::DIMMODE_UP);
  Tap(3, PAD_BUTTON_A);  // any pad, a computer's too
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode != MAINMODE_TITLE; }, 60));
  EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  EXPECT_EQ(gi->PlayState, PLAYSTATE_NULL);
  Frames(5);  // the menus are entered

  // Back on the title, A a tenth of a second before the time-out: the picture
  // fades, the time-out comes during the fade and decides.
  Again();
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }, 60));
  Frames(30);
  TITLESCREEN* title = shell->TitleScreen;
  title->AttractTime = title->AttractTimeTarget - 0.1f;
  Tap(0, PAD_BUTTON_A);
  EXPECT_EQ(gi->PlayState, PLAYSTATE_NULL);
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode != MAINMODE_TITLE; }, 60));
  EXPECT_EQ(gi->PlayState, PLAYSTATE_ATTRACT);
  EXPECT_EQ(shell->MainMode, MAINMODE_MINIGAME_PLAYING);
}

TEST_F(FrontEnd, OnlyThePadThatPausedSteersThePauseMenuThroughItsPages) {
  PAUSEMANAGER* pause = Pause();
  ASSERT_NE(pause, nullptr);
  gi->NumTrinketsToWin = 7;
  gi->PauseNotAllowed = 0;
  gi->SetPauseMode(PAUSEMODE_PAUSED, 1);
  ASSERT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_MAIN);
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PAUSE));
  // Outside a minigame: the board's help, its number filled in, shown as text.
  char board[1024];
  Instructions_FormatNumberedPage(board, sizeof board, Data_GetDataTextString(DATASTRING_PAUSEHELP_INSTRUCTIONS), 7);
  EXPECT_EQ(Text(pause->fsCenterText), board);
  EXPECT_NE(Text(pause->fsCenterText).find("Collect 7 party favors"), std::string::npos);
  pause->Start();
  EXPECT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_MAIN) << "a second start changes nothing";

  Frames(2);
  Tap(0, PAD_BUTTON_B);
  Tap(2, PAD_BUTTON_START);
  EXPECT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_MAIN) << "other pads are ignored";
  Tap(1, PAD_BUTTON_B);
  ASSERT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_QUIT);
  EXPECT_EQ(pause->intCurCursor, 0);
  EXPECT_EQ(Text(pause->fsCenterText), "Are you sure you want to quit?");
  EXPECT_EQ(Text(pause->fsMenu[0]), "No, cancel.");
  EXPECT_EQ(Text(pause->fsMenu[1]), "Yes, quit.");
  Tap(1, PAD_BUTTON_B);
  EXPECT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_QUIT) << "B does nothing on the quit page";
  Tap(1, PAD_BUTTON_A);
  ASSERT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_MAIN) << "A on \"No, cancel.\"";

  // X opens the settings; while they show, the pause menu reads nothing.
  Tap(1, PAD_BUTTON_X);
  ASSERT_FALSE(CL_SettingsManager->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
  Tap(1, PAD_BUTTON_START);
  EXPECT_TRUE(pause->IsOpen());
  EXPECT_EQ(gi->PauseFlags, PAUSEMODE_PAUSED);
  Tap(0, PAD_BUTTON_B);  // the settings' own back
  EXPECT_TRUE(CL_SettingsManager->GetNodeFlags() & JUX::NODEFLAG_HIDDEN);
  EXPECT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_MAIN);

  // Yes, quit: the shell is asked to leave; the menu stays until it does.
  Tap(1, PAD_BUTTON_B);
  Tap(1, PAD_BUTTON_DOWN);
  EXPECT_EQ(pause->intCurCursor, 1);
  gi->PauseNotAllowed = 0;
  Tap(1, PAD_BUTTON_A);
  EXPECT_EQ(gi->QuitFromPause, 1);
  EXPECT_EQ(gi->PauseNotAllowed, 1);
  EXPECT_TRUE(pause->IsOpen());
  gi->ClearPauseMode(PAUSEMODE_PAUSED);
  EXPECT_FALSE(pause->IsOpen());
  EXPECT_FALSE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PAUSE));
  gi->QuitFromPause = 0;
}

TEST_F(FrontEnd, InAMinigameThePauseMenuShowsItsNameAndFirstPageAndStartResumes) {
  PAUSEMANAGER* pause = Pause();
  // The menu only reads the state: no frame runs while the game state says minigame.
  gi->GameState = GAMESTATE_MINIGAME;
  gi->mgiCurMinigame = MINIGAME04;
  gi->SetPauseMode(PAUSEMODE_PAUSED, 0);
  EXPECT_EQ(Text(pause->fsMG), Data_GetMinigameDisplayName(MINIGAME04));
  EXPECT_TRUE(pause->fsMG->GetRender());
  EXPECT_EQ(Text(pause->fsCenterText), Data_GetDataMinigameInstructions(MINIGAME04, 0));
  pause->Stop();
  EXPECT_EQ(gi->PauseFlags, 0);
  gi->GameState = GAMESTATE_MENUS;

  gi->SetPauseMode(PAUSEMODE_PAUSED, 0);
  EXPECT_FALSE(pause->fsMG->GetRender()) << "the board's help has no minigame name";
  Frames(2);
  Tap(0, PAD_BUTTON_START);
  EXPECT_FALSE(pause->IsOpen());
  EXPECT_EQ(gi->PauseFlags, 0);
}

// The buy mode's spending, side 4 row 1 of the rack (position 21): each case
// sets the favours of pads 0 and 1 (both people) and the card's price, and
// presses directions and A on the rack.
struct SpendCase {
  const char* name;
  int favours[2];
  int price;
  std::vector<u16> presses;  // by the spender of the moment
  int priceAfter;
  int favoursAfter[2];
  MENUCHOOSEMG::BUYMODE_STATE state;
  int spender;  // the pad whose turn it is after the presses, -1 none
};

const SpendCase kSpendCases[] = {
    {"three on four: the price stays one, the next player chooses", {3, 5}, 4, {PAD_BUTTON_A, PAD_BUTTON_RIGHT}, 1, {0, 5},
     MENUCHOOSEMG::BS_CHOOSING, 1},
    {"fewest favours first", {5, 2}, 10, {}, 10, {5, 2}, MENUCHOOSEMG::BS_CHOOSING, 1},
    {"up spends one, down takes it back", {4, 0}, 10, {PAD_BUTTON_A, PAD_BUTTON_UP, PAD_BUTTON_UP, PAD_BUTTON_DOWN}, 9, {3, 0},
     MENUCHOOSEMG::BS_SPENDING, 0},
    {"right spends five at most", {12, 0}, 10, {PAD_BUTTON_A, PAD_BUTTON_RIGHT}, 5, {7, 0}, MENUCHOOSEMG::BS_SPENDING, 0},
    {"paid in full: opened", {12, 0}, 7, {PAD_BUTTON_A, PAD_BUTTON_RIGHT, PAD_BUTTON_RIGHT}, 0, {5, 0}, MENUCHOOSEMG::BS_BOUGHT, 0},
    {"A stops spending: what was paid stays paid", {6, 0}, 10, {PAD_BUTTON_A, PAD_BUTTON_UP, PAD_BUTTON_A}, 9, {5, 0},
     MENUCHOOSEMG::BS_CHOOSING, 0},
};

TEST_F(FrontEnd, TheRackSpendsFavoursFewestFirstAndKeepsPartialPayments) {
  const int mg = Data_GetMinigameFromOrder(21);
  const int z = gi->ConvertMGToZorvelism(static_cast<MINIGAMEINDEX>(mg));
  for (const SpendCase& c : kSpendCases) {
    SCOPED_TRACE(c.name);
    Data_SetMinigamePrice(mg, c.price);
    gi->SetZorvelism(z, 0);
    for (int p = 0; p < 4; ++p) {
      CL_ControllerManager->SetIsHuman(p, p < 2);
      gi->iNumTrinketsToSpend[p] = p < 2 ? c.favours[p] : 0;
    }
    ASSERT_NO_FATAL_FAILURE(OpenRack(MENUMODE_BUYMGS));
    RackTap(0, PAD_BUTTON_DOWN);
    RackTap(1, PAD_BUTTON_DOWN);
    ASSERT_EQ(Rack()->CurRealMG, mg);
    for (u16 press : c.presses) RackTap(Rack()->ixController, press);
    Frame();
    EXPECT_EQ(Data_GetMinigamePrice(mg), c.priceAfter);
    EXPECT_EQ(gi->iNumTrinketsToSpend[0], c.favoursAfter[0]);
    EXPECT_EQ(gi->iNumTrinketsToSpend[1], c.favoursAfter[1]);
    EXPECT_EQ(Rack()->eState, c.state);
    EXPECT_EQ(Rack()->ixController, c.spender);
    EXPECT_EQ(gi->GetZorvelism(z), c.priceAfter == 0) << "an opened minigame unlocks its bonus video";
    Again();
    ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }, 200));
  }
}

TEST_F(FrontEnd, NothingToSpendOrEverythingOpenEndsTheBuyingAndARefusedSaveIsSaid) {
  for (int p = 0; p < 4; ++p) {
    CL_ControllerManager->SetIsHuman(p, p == 0);
    gi->iNumTrinketsToSpend[p] = 0;
  }
  ASSERT_NO_FATAL_FAILURE(OpenRack(MENUMODE_BUYMGS));
  EXPECT_EQ(Rack()->eState, MENUCHOOSEMG::BS_DONE);
  EXPECT_EQ(Text(Rack()->fsMessage), "All Favors have been spent!");
  // No save can be made (one failed before): the players are told, the
  // prices stay as they are, and the next A leaves.
  gbHaveValidMemoryCard = 0;
  Tap(0, PAD_BUTTON_A);
  EXPECT_FALSE(Rack()->GetIsDone());
  EXPECT_NE(Text(Rack()->fsMessage).find("not saved"), std::string::npos);
  Tap(0, PAD_BUTTON_A);
  ASSERT_TRUE(RunUntil([&] { return Main() != nullptr; }, 30)) << "back to the main menu";

  // The last locked minigame paid: everything is open.
  Again();
  ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }, 200));
  for (int m = 0; m < MINIGAMEINDEX_NUMBEROF; ++m) Data_SetMinigamePrice(m, 0);
  const int mg = Data_GetMinigameFromOrder(20);
  Data_SetMinigamePrice(mg, 2);
  CL_ControllerManager->SetIsHuman(0, 1);
  gi->iNumTrinketsToSpend[0] = 4;
  ASSERT_NO_FATAL_FAILURE(OpenRack(MENUMODE_BUYMGS));
  RackTap(0, PAD_BUTTON_A);
  RackTap(0, PAD_BUTTON_RIGHT);
  ASSERT_EQ(Rack()->eState, MENUCHOOSEMG::BS_BOUGHT);
  RackTap(0, PAD_BUTTON_A);
  EXPECT_EQ(Rack()->eState, MENUCHOOSEMG::BS_DONE);
  EXPECT_EQ(Text(Rack()->fsMessage), "Everything is finally opened!\nNow all items are on all decks!");
  EXPECT_EQ(gi->iNumTrinketsToSpend[0], 2);
  // With the card there the save is made once, and A leaves at once.
  gbHaveValidMemoryCard = 1;
  Tap(0, PAD_BUTTON_A);
  EXPECT_EQ(gbHaveValidMemoryCard, 1) << "the save was written";
  EXPECT_EQ(Rack(), nullptr);
  EXPECT_NE(Main(), nullptr) << "back to the main menu";
  EXPECT_EQ(Data_GetMinigamePrice(mg), 0);
}

TEST_F(FrontEnd, FreePlayRefusesALockedCardAndReopensOnTheCardPlayedLast) {
  CL_ControllerManager->SetIsHuman(0, 1);
  ASSERT_NO_FATAL_FAILURE(OpenRack(MENUMODE_CHOOSEMG));
  EXPECT_EQ(Rack()->CurCol, 4);
  EXPECT_EQ(Rack()->CurRow, 0);
  RackTap(0, PAD_BUTTON_DOWN);  // position 21: locked at power-on
  ASSERT_NE(Data_GetMinigamePrice(Rack()->CurRealMG), 0);
  Tap(0, PAD_BUTTON_A);
  EXPECT_FALSE(Rack()->GetIsDone());
  EXPECT_EQ(Text(Rack()->fsGameCost), "\f<F2>COST TO OPEN: " + std::to_string(Data_GetMinigamePrice(Rack()->CurRealMG)));
  // Left from side 4 is side 3; right twice from there wraps past 5 to 0.
  RackTap(0, PAD_BUTTON_LEFT);
  EXPECT_EQ(Rack()->CurCol, 3);
  RackTap(0, PAD_BUTTON_RIGHT);
  RackTap(0, PAD_BUTTON_RIGHT);
  RackTap(0, PAD_BUTTON_RIGHT);
  RackTap(0, PAD_BUTTON_UP);
  EXPECT_EQ(Rack()->CurCol, 0);
  EXPECT_EQ(Rack()->CurRow, 0);
  // Position 0 is locked too; down to position 4, open.
  for (int r = 0; r < 4; ++r) RackTap(0, PAD_BUTTON_DOWN);
  ASSERT_EQ(Rack()->CurRealMG, Data_GetMinigameFromOrder(4));
  ASSERT_EQ(Data_GetMinigamePrice(Rack()->CurRealMG), 0);
  Tap(0, PAD_BUTTON_A);
  EXPECT_TRUE(Rack()->GetIsDone());
  EXPECT_EQ(MENUCHOOSEMG::intPreviousCol, 0);
  EXPECT_EQ(MENUCHOOSEMG::intPreviousRow, 4);
  ASSERT_TRUE(RunUntil([&] { return gi->GameState == GAMESTATE_MINIGAME; }, 60));
  EXPECT_EQ(gi->mgiCurMinigame, Data_GetMinigameFromOrder(4));
}

// The rack's six lines of bulbs: every third bulb is lit and the light moves
// on a bulb every third of a second. Two pictures a third of a second apart:
// in each a third of the bulbs' pixels are lit, and the lit ones of the first
// are dark in the second.
TEST_F(FrontEnd, TheRacksBulbsChaseAlongTheirLinesInAPicture) {
  testsupport::DrawWithGL();
  ASSERT_NO_FATAL_FAILURE(OpenRack(MENUMODE_CHOOSEMG));
  // The bulbs hang in the two margins beside the rack.
  auto bulbs = [](float x) { return x < -170.0f || x > 170.0f; };
  // The lit frame is a pale yellow, the dark one a brown, both shaded.
  auto isLit = [](const testsupport::Rgb& c) { return c[0] > 170 && c[1] > 160 && c[2] > 90 && c[2] < 160; };
  auto isDark = [](const testsupport::Rgb& c) {
    return c[0] > 40 && c[0] < 90 && c[1] > 30 && c[1] < 60 && c[2] < 35 && c[0] > c[1] + 10;
  };
  struct Picture {
    std::vector<char> lit;  // per pixel looked at: 1 lit, 2 dark, 0 anything else
    int numLit = 0, numDark = 0;
  };
  auto picture = [&](const char* file) {
    Picture p;
    testsupport::DrawCheckAndShoot(file, [&] {
      for (float y = -120.0f; y < 200.0f; y += 1.0f)
        for (float x = -318.0f; x < 318.0f; x += 1.0f) {
          if (!bulbs(x)) continue;
          const testsupport::Rgb c = testsupport::PixelAt(x, y);
          const char k = isLit(c) ? 1 : isDark(c) ? 2 : 0;
          p.numLit += k == 1;
          p.numDark += k == 2;
          p.lit.push_back(k);
        }
    });
    return p;
  };
  const Picture before = picture("rack_bulbs-0.png");
  Frames(20);
  const Picture after = picture("rack_bulbs-1.png");
  for (const Picture* p : {&before, &after}) {
    EXPECT_GT(p->numLit, 200) << "lit bulbs";
    EXPECT_NEAR(p->numDark, 2 * p->numLit, p->numLit / 2) << "two dark bulbs to each lit one";
  }
  int moved = 0;
  for (size_t i = 0; i < before.lit.size() && i < after.lit.size(); ++i) moved += before.lit[i] == 1 && after.lit[i] == 2;
  EXPECT_GT(moved, before.numLit * 3 / 4) << "the light moved on";
}

}  // namespace
}  // namespace menutest
