// A minigame's road through the game as the shell takes it: its instruction
// pages create, load and initialise it behind them; with four computer
// players the pages finish by themselves after their wait; play starts, the
// clock runs down on the HUD with its warnings, the game waits two seconds
// and is done; the shutdown frees its viewport slots and keeps the scores.
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "tests/prompts/PromptsFixture.h"

namespace {

class MinigameRoad : public ptest::GameFixture {
 protected:
  void TearDown() override { gi->ShutdownMinigame(); }
};

TEST_F(MinigameRoad, FourComputersLeaveThePagesAndPlayTheGameToItsEnd) {
  AllComputers();
  gi->PlayState = PLAYSTATE_BOARDGAME;
  gi->mgiCurMinigame = MINIGAME16;  // four views in split screen
  CL_InstructionsManager->ShowInstructions(static_cast<INSTRUCTIONS>(MINIGAME16));
  // Behind the pages the minigame stands loaded and initialised.
  ASSERT_NE(pMinigame, nullptr);
  EXPECT_EQ(pMinigame->eState, MGB_STATE_LOADED);
  EXPECT_EQ(pMinigame->eViewportStyle, MGB_VIEWPORTSTYLE_SPLITSCREEN_FOUR_ROOTS);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(pMinigame->bPlayerIsHuman[p], 0);
  for (int slot = 0; slot < 4; ++slot) EXPECT_NE(CL_ViewportManager->ViewportArray[slot], nullptr);
  EXPECT_NE(pMinigame->pDivider, nullptr);

  int frames = 0;
  while (!CL_InstructionsManager->GetIsDone() && frames < 600) Frame(), ++frames;
  EXPECT_TRUE(CL_InstructionsManager->GetIsDone());
  EXPECT_NEAR(frames / 60.0f, 3.0f, 0.3f);  // the pages' wait for computers
  EXPECT_EQ(pMinigame->eState, MGB_STATE_LOADED) << "the clock stands until play starts";
  EXPECT_FLOAT_EQ(pMinigame->fGameTimer, 60.0f);

  gi->StartMinigame(gi->mgiCurMinigame);
  EXPECT_EQ(pMinigame->eState, MGB_STATE_PLAYING);
  frames = 0;
  int waitAt = -1;
  bool warned = false;
  while (!gi->IsMinigameDone() && frames < 70 * 60) {
    Frame();
    ++frames;
    if (waitAt < 0 && pMinigame->eState == MGB_STATE_WAITDONE) waitAt = frames;
    warned = warned || CL_HudManager->WarningsDone[3];
  }
  ASSERT_EQ(gi->IsMinigameDone(), 1);
  EXPECT_NEAR(waitAt, 3600, 3);
  EXPECT_NEAR(frames - waitAt, 120, 3);
  EXPECT_TRUE(warned);
  EXPECT_TRUE(CL_HudManager->bTimeExpired);

  gi->ShutdownMinigame();
  EXPECT_EQ(pMinigame, nullptr);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(CL_ViewportManager->ViewportArray[slot], nullptr) << slot;
  EXPECT_EQ(CL_HudManager->ObjectsBehindScores->Child(), nullptr);
}

}  // namespace
