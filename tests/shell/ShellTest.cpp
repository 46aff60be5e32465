// The shell's mode machine, booted headless from the test disc as main does
// it, and driven frame by frame by the game state's fields and scripted pads.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardLib/BoardManagerSeam.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_EconomySeams.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/ZorvelsMain.h"
#include "PauseLib/PauseManagerSeam.h"
#include "Sdk/dvd.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "tests/support/HeadlessEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    SdkOptions o = SdkGetOptions();
    o.headless = true;
    SdkConfigure(o);
    SdkDvdSetRoot(ZORVEL_BINARY_DIR "/disc");
    __main();
    JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, testsupport::PadState(0));
    CL_GameInfo = new CL_GAMEINFO;
    CL_AudioManager = new CL_AUDIOMANAGER;
    shell = ZorvelMain = new ZORVELMAIN;
    shell->Setup();
    gi = CL_GameInfo;
  }

  // One frame as the loop runs it: the next field, the engine's controller
  // read, then the shell's frame.
  void Frame(float dt = kFrame) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    shell->MoveAll(dt);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Runs frames until the mode is reached (at most n); true when it was.
  bool RunUntil(MAINMODE mode, int n = 600) {
    for (int i = 0; i < n; ++i) {
      if (shell->MainMode == mode && shell->prevMainMode == mode) return true;
      Frame();
    }
    return shell->MainMode == mode;
  }
  // Pad 0 presses a button for two fields.
  void Press(u16 button) {
    u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(button));
    SdkPadScriptSetPad(now + 3, 0, testsupport::PadState(0));
    Frames(4);
  }

  // The minigame in play ends at once, as one that ends early does.
  static void EndMinigameEarly() {
    if (pMinigame && pMinigame->eState == MGB_STATE_PLAYING) pMinigame->eState = MGB_STATE_DONE;
  }

  ZORVELMAIN* shell = nullptr;
  CL_GAMEINFO* gi = nullptr;
};

TEST_F(Shell, BootsToTheTitleAndAButtonOpensTheMainMenu) {
  Frame();
  EXPECT_EQ(shell->MainMode, MAINMODE_TITLE);
  ASSERT_NE(shell->TitleScreen, nullptr);
  EXPECT_EQ(gi->PauseNotAllowed, 1);
  // The staged loading ran: every manager of the seven steps is there.
  EXPECT_NE(gi->PauseManager, nullptr);
  EXPECT_NE(CL_Micro_05, nullptr);
  EXPECT_NE(CL_BuyPointsManager, nullptr);

  Press(PAD_BUTTON_A);
  ASSERT_TRUE(RunUntil(MAINMODE_MENUS, 60));
  EXPECT_EQ(shell->TitleScreen, nullptr);
  EXPECT_EQ(shell->nextMenuMode, MENUMODE_MAIN);
  EXPECT_EQ(gi->GameState, GAMESTATE_MENUS);
  EXPECT_EQ(gi->PlayState, PLAYSTATE_NULL);
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_MENUS));
}

TEST_F(Shell, TheTitleTimesOutIntoAttractPlayOverEveryMinigameOncePerCycle) {
  Frame();
  // The first showing waits a minute; attract games end at once here (no
  // minigame is built), so each cycle is title, game, title again.
  std::vector<int> played;
  for (int guard = 0; guard < 60000 && played.size() < 31; ++guard) {
    MAINMODE before = shell->MainMode;
    Frame(1.0f / 15.0f);
    if (before != MAINMODE_MINIGAME_PLAYING && shell->MainMode == MAINMODE_MINIGAME_PLAYING) {
      played.push_back(gi->mgiCurMinigame);
      EXPECT_EQ(gi->PlayState, PLAYSTATE_ATTRACT);
      for (int p = 0; p < 4; ++p) EXPECT_EQ(CL_ControllerManager->GetIsHuman(p), 0);
      EXPECT_EQ(gi->CharIx[0], 0);
      EXPECT_EQ(gi->CharIx[1], 2);
      EXPECT_EQ(gi->CharIx[2], 3);
      EXPECT_EQ(gi->CharIx[3], 4);
    }
  }
  ASSERT_EQ(played.size(), 31u);
  std::vector<int> cycle(played.begin(), played.begin() + 30);
  std::sort(cycle.begin(), cycle.end());
  for (int i = 0; i < 30; ++i) EXPECT_EQ(cycle[i], i);
  // The 31st game starts a new shuffle.
  EXPECT_EQ(intCurAttractMG, 0);
}

TEST_F(Shell, MinigamesOnlyPlayRunsInstructionsPlayResultsAndBackToTheRack) {
  Frame();
  // The results screen's flat slot, with its fader.
  if (!CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_RESULTS)) CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_RESULTS, 1);
  gi->PlayState = PLAYSTATE_MINIGAMES;
  gi->mgiCurMinigame = MINIGAME04;
  gi->GameState = GAMESTATE_MINIGAME;
  gi->CurAISpeed = 3.0f;
  Frame();
  EXPECT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_INSTRUCTIONS);
  EXPECT_EQ(gi->CurAISpeed, 1.0f) << "every mode change resets the fast-forward";
  EXPECT_EQ(gi->PauseNotAllowed, 0);
  for (int i = 0; i < 10 && shell->intWaitForDimSlot < 0; ++i) {
    EndMinigameEarly();
    Frame();
  }
  // Results done: the results slot fades to black for 0.25 s, and no mode
  // check runs meanwhile.
  EXPECT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_RESULTS);
  EXPECT_EQ(shell->intWaitForDimSlot, VIEWPORTSLOT_RESULTS);
  EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  gi->GameState = GAMESTATE_TITLE;
  int waited = 0;
  while (shell->intWaitForDimSlot >= 0 && waited < 120) {
    EXPECT_NE(shell->prevMainMode, MAINMODE_TITLE) << "no mode check while the slot fades";
    Frame();
    ++waited;
  }
  EXPECT_GE(waited, 14);
  EXPECT_LE(waited, 40);
  EXPECT_EQ(shell->nextMenuMode, MENUMODE_CHOOSEMG);
  Frame();
  EXPECT_EQ(shell->MainMode, MAINMODE_TITLE);
}

TEST_F(Shell, ABoardGameGoesThroughItsDoorsToTheEndOfTheGame) {
  Frame();
  gi->PlayState = PLAYSTATE_BOARDGAME;
  CL_ControllerManager->SetIsHuman(0, 1);
  gi->GameState = GAMESTATE_BOARD;
  Frame();
  EXPECT_EQ(shell->prevMainMode, MAINMODE_BOARDINSTRUCTIONS);
  ASSERT_TRUE(RunUntil(MAINMODE_BOARD, 10));
  ASSERT_NE(BoardManager, nullptr);
  EXPECT_EQ(PleaseDisplayBoardGameInstructions, 0);
  int doors = 0;
  for (int i = 0; i < 5000 && shell->MainMode != MAINMODE_MENUS; ++i) {
    MAINMODE before = shell->prevMainMode;
    EndMinigameEarly();
    Frame();
    MAINMODE entered = shell->prevMainMode;
    if (before == MAINMODE_BOARD && entered == MAINMODE_MINIGAME_INSTRUCTIONS) {
      ++doors;
      EXPECT_EQ(gi->NextGameState, GAMESTATE_BOARD);
    }
    if (entered == MAINMODE_MINIGAME_PLAYING) EXPECT_NE(BoardManager, nullptr) << "the board waits";
    if (before != MAINMODE_ENDGAME && entered == MAINMODE_ENDGAME) EXPECT_EQ(gi->PauseNotAllowed, 1);
  }
  EXPECT_EQ(doors, 3);
  EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  EXPECT_EQ(BoardManager, nullptr);
  EXPECT_EQ(gi->WinnerIx, -1);
  // A human played and minigames are still closed: the menus open on buying them.
  EXPECT_EQ(shell->nextMenuMode, MENUMODE_BUYMGS);
}

TEST_F(Shell, QuitFromThePauseMenuInABoardGameSavesOnlyAfterATurnAndDeletesTheBoard) {
  Frame();
  gi->PlayState = PLAYSTATE_BOARDGAME;
  gi->GameState = GAMESTATE_BOARD;
  ASSERT_TRUE(RunUntil(MAINMODE_BOARD, 10));
  gi->PauseNotAllowed = 0;
  gi->SetPauseMode(PAUSEMODE_PAUSED, 0);
  auto* pause = static_cast<PAUSEMANAGER*>(gi->PauseManager);
  EXPECT_TRUE(pause->IsOpen);
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PAUSE));
  Frames(2);
  Press(PAD_BUTTON_X);
  EXPECT_FALSE(pause->IsOpen);
  EXPECT_EQ(gi->PauseFlags, 0);
  Frame();
  EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  EXPECT_EQ(BoardManager, nullptr);
  EXPECT_EQ(gi->QuitFromPause, 0) << "entering the menus clears the quit";
  EXPECT_EQ(gi->PausePleaseSave, 0);
}

TEST_F(Shell, QuitFromThePauseMenuInMinigamesOnlyPlayGoesBackToTheRack) {
  Frame();
  gi->PlayState = PLAYSTATE_MINIGAMES;
  gi->mgiCurMinigame = MINIGAME00;
  gi->GameState = GAMESTATE_MINIGAME;
  // The pause menu's quit arrives while the instruction pages show.
  gi->QuitFromPause = 1;
  Frame();
  EXPECT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_INSTRUCTIONS);
  EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  EXPECT_EQ(shell->nextMenuMode, MENUMODE_CHOOSEMG);
  EXPECT_EQ(gi->GameState, GAMESTATE_MENUS);
}

}  // namespace
