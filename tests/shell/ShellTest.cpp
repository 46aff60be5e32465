// The shell's mode machine, booted headless from the test disc as main does
// it, and driven frame by frame by the game state's fields and scripted pads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_EndgameManager.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_Video.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/ZorvelsMain.h"
#include "MenuLib/MenuChooseMG.h"
#include "MenuLib/MenuMain.h"
#include "PauseLib/PauseManager.h"
#include "Sdk/dvd.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using shelltest::Shell;
using shelltest::kFrame;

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
  // The menu host opens the 3D main menu on the ship, with the shared models.
  ASSERT_NE(shell->MenuManager->MenuBase, nullptr);
  EXPECT_EQ(shell->MenuManager->CurMenuMode, MENUMODE_MAIN);
  ASSERT_NE(shell->MenuManager->MenuBase->MenuMain, nullptr);
  EXPECT_TRUE(MenuObjectsLoaded());
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_MENUS3D));
  // B in the main menu goes back to the title.
  ASSERT_TRUE(RunUntil(MAINMODE_MENUS, 2));
  Frames(60 * 9);
  Press(PAD_BUTTON_B);
  ASSERT_TRUE(RunUntil(MAINMODE_TITLE, 10));
  EXPECT_EQ(shell->MenuManager->MenuBase, nullptr) << "leaving the menus frees the switcher";
}

TEST_F(Shell, TheTitleTimesOutIntoAttractPlayOverEveryMinigameOncePerCycle) {
  Frame();
  // The first showing waits a minute, later ones five seconds; each cycle is
  // title, attract game, title again.
  std::vector<int> played;
  for (int guard = 0; guard < 60000 && played.size() < 31; ++guard) {
    MAINMODE before = shell->MainMode;
    Frame(1.0f / 15.0f);
    if (before != MAINMODE_MINIGAME_PLAYING && shell->MainMode == MAINMODE_MINIGAME_PLAYING) {
      played.push_back(gi->mgiCurMinigame);
      // A button on any pad ends attract play; the clock would end it too.
      gi->QuitFromPause = 1;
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

constexpr size_t kNumMinigames = 30;

TEST_F(Shell, AttractPlayShowsEachMinigameItselfUntilItsEndOrClockThenTheTitle) {
  Frame();
  // Untouched pads through one shuffle of the thirty: each minigame plays
  // by itself until it ends or the attract clock does. Each time the title gives way, what is alive is what
  // was alive the first time.
  std::set<int> written;
  int titleNodes = -1;
  for (int guard = 0; guard < 200000 && written.size() < kNumMinigames; ++guard) {
    const MAINMODE before = shell->prevMainMode;
    if (before == MAINMODE_TITLE && shell->MainMode == MAINMODE_MINIGAME_PLAYING) {
      if (titleNodes < 0) titleNodes = JUX::NODECount;
      EXPECT_EQ(JUX::NODECount, titleNodes) << "nodes left behind by minigame " << gi->mgiCurMinigame << " or before";
    }
    Frame();
    if (before == MAINMODE_MINIGAME_PLAYING || shell->prevMainMode != MAINMODE_MINIGAME_PLAYING) continue;
    const int mg = gi->mgiCurMinigame;
    ASSERT_NE(pMinigame, nullptr);
    SCOPED_TRACE(testing::Message() << "minigame " << mg);
    int frames = 0;
    bool ended = false;
    while (shell->prevMainMode == MAINMODE_MINIGAME_PLAYING && frames < 60 * 40) {
      ended = ended || (pMinigame && pMinigame->eState == MGB_STATE_DONE);
      Frame();
      ++frames;
    }
    ASSERT_EQ(shell->prevMainMode, MAINMODE_TITLE);
    EXPECT_TRUE(ended || frames >= 60 * 29) << "ended after " << frames << " frames";
    EXPECT_GT(frames, 60 * 5) << "played for a while";
    EXPECT_EQ(pMinigame, nullptr);
    written.insert(mg);
  }
  EXPECT_EQ(written.size(), kNumMinigames);
  // The title after the last of them gives way as the others did.
  ASSERT_TRUE(RunUntil(MAINMODE_TITLE, 10));
  for (int f = 0; f < 60 * 10 && shell->MainMode == MAINMODE_TITLE; ++f) Frame();
  EXPECT_EQ(JUX::NODECount, titleNodes) << "nodes left behind";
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
  CL_ControllerManager->SetIsHuman(0, 1);
  // A pages through the instructions; B leaves the results (A would play again).
  ASSERT_TRUE(Drive([&] { return shell->prevMainMode == MAINMODE_MINIGAME_RESULTS; }));
  ASSERT_TRUE(Drive([&] { return shell->intWaitForDimSlot >= 0; }, 20000, PAD_BUTTON_B));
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
  for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, 0);
  gi->PlayState = PLAYSTATE_BOARDGAME;
  gi->GameState = GAMESTATE_BOARD;
  Frame();
  EXPECT_EQ(shell->prevMainMode, MAINMODE_BOARDINSTRUCTIONS);
  ASSERT_TRUE(Drive([&] { return shell->prevMainMode == MAINMODE_BOARD; }));
  ASSERT_NE(BoardManager, nullptr);
  EXPECT_EQ(PleaseDisplayBoardGameInstructions, 0);
  // The computers play turns until a piece enters a minigame door; back on
  // the board after it, player 0 (a person from now on) holds a winning set
  // of favours, and the game ends when that door's turn does.
  int doors = 0;
  bool won = false;
  MAINMODE before = shell->prevMainMode;
  // The ceremony names its winner (or a tie) before it ends; the winner's
  // movie follows it.
  static std::vector<int> movies;
  movies.clear();
  gPlayAVideoHook = [](int index) { movies.push_back(index); };
  int ceremonyWinner = -2;
  Drive([&] {
    MAINMODE entered = shell->prevMainMode;
    if (entered == MAINMODE_ENDGAME && CL_EndgameManager->GetPrizeMode() == EG_PRIZEMODE_ENDPAUSE &&
        !CL_EndgameManager->GetIsDone()) {
      ceremonyWinner = gi->WinnerIx;
    }
    if (before == MAINMODE_BOARD && entered == MAINMODE_MINIGAME_INSTRUCTIONS) {
      ++doors;
      EXPECT_EQ(gi->NextGameState, GAMESTATE_BOARD);
    }
    if (entered == MAINMODE_MINIGAME_PLAYING) {
      EXPECT_NE(BoardManager, nullptr) << "the board waits";
    }
    if (doors > 0 && !won && entered == MAINMODE_BOARD && BoardManager) {
      for (int k = 0; k < BoardManager->BoardLayoutInfo.NumTrinketsToWin; ++k) gi->DudeInventory[0]->AddTrinket(-1, 0);
      CL_ControllerManager->SetIsHuman(0, 1);
      won = true;
    }
    if (before != MAINMODE_ENDGAME && entered == MAINMODE_ENDGAME) {
      EXPECT_EQ(gi->PauseNotAllowed, 1);
    }
    before = entered;
    return entered == MAINMODE_MENUS;
  }, 40000);
  gPlayAVideoHook = nullptr;
  EXPECT_EQ(doors, 1);
  ASSERT_NE(ceremonyWinner, -2) << "the award ceremony ran to its end";
  if (ceremonyWinner >= 0) {
    EXPECT_EQ(movies, std::vector<int>{25 + gi->GetCharIx(ceremonyWinner)}) << "the winner's movie";
  } else {
    EXPECT_TRUE(movies.empty()) << "a tie plays no movie";
  }
  EXPECT_EQ(shell->MainMode, MAINMODE_MENUS);
  EXPECT_EQ(BoardManager, nullptr);
  EXPECT_EQ(gi->WinnerIx, -1);
  // A human played and minigames are still closed: the menus open on buying them.
  EXPECT_EQ(shell->nextMenuMode, MENUMODE_BUYMGS);
  Frame();
  ASSERT_NE(shell->MenuManager->MenuBase, nullptr);
  EXPECT_EQ(shell->MenuManager->MenuBase->MenuMode, MENUMODE_BUYMGS);
  EXPECT_NE(shell->MenuManager->MenuBase->MenuChooseMG, nullptr) << "the rack, in its buy mode";
}

TEST_F(Shell, QuitFromThePauseMenuInABoardGameSavesOnlyAfterATurnAndDeletesTheBoard) {
  Frame();
  gi->PlayState = PLAYSTATE_BOARDGAME;
  gi->GameState = GAMESTATE_BOARD;
  ASSERT_TRUE(Drive([&] { return shell->prevMainMode == MAINMODE_BOARD; }));
  gi->PauseNotAllowed = 0;
  gi->SetPauseMode(PAUSEMODE_PAUSED, 0);
  auto* pause = static_cast<PAUSEMANAGER*>(gi->PauseManager);
  EXPECT_TRUE(pause->IsOpen());
  EXPECT_TRUE(CL_ViewportManager->GetViewportEnabled(VIEWPORTSLOT_PAUSE));
  Frames(2);
  // B opens the are-you-sure page; down and A say yes.
  Press(PAD_BUTTON_B);
  EXPECT_EQ(pause->PauseMode, PAUSEMANAGER::PAUSEMODE_QUIT);
  Press(PAD_BUTTON_DOWN);
  Press(PAD_BUTTON_A);
  EXPECT_FALSE(pause->IsOpen());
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

// The minigame's own lights, as its row of the light table gives them: the
// ambient, two directionals, and each omni light a live slot of that set.
void ExpectTheMinigamesOwnLights(CL_GAMEINFO* gi) {
  ASSERT_NE(pMinigame, nullptr);
  const float* L = gi->GetMinigameLights(gi->mgiCurMinigame);
  ASSERT_NE(L, nullptr);
  const JUX::LIGHT& lights = JUX::gLight;
  EXPECT_FLOAT_EQ(lights.Ambient.x, L[0]);
  EXPECT_FLOAT_EQ(lights.Ambient.y, L[1]);
  EXPECT_FLOAT_EQ(lights.Ambient.z, L[2]);
  ASSERT_EQ(gi->NumLights, 2);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(testing::Message() << "directional " << k);
    const JUX::LIGHTDATA* d = gi->CurLightDataPtrs[k];
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Type, JUX::LIGHT_DIRECTIONAL);
    // The way it points; the light set keeps it at a length of its own.
    const float* row = L + 3 + 6 * k;
    const float len = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    const JUX::VECTOR4& v = d->Direction;
    const float got = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    EXPECT_NEAR(v.x / got, row[0] / len, 1e-4f);
    EXPECT_NEAR(v.y / got, row[1] / len, 1e-4f);
    EXPECT_NEAR(v.z / got, row[2] / len, 1e-4f);
    EXPECT_FLOAT_EQ(d->Color.r, row[3]);
    EXPECT_FLOAT_EQ(d->Color.g, row[4]);
    EXPECT_FLOAT_EQ(d->Color.b, row[5]);
  }
  const int omnis = pMinigame->iNumOmniLights;
  ASSERT_GT(omnis, 0);
  std::set<const JUX::LIGHTDATA*> slots(gi->CurLightDataPtrs, gi->CurLightDataPtrs + 2);
  for (int k = 0; k < omnis; ++k) {
    const JUX::LIGHTDATA* o = pMinigame->pOmniLights[k];
    ASSERT_NE(o, nullptr) << "omni " << k;
    EXPECT_TRUE(o >= lights.Light && o < lights.Light + JUX::kMaxLights) << "omni " << k;
    EXPECT_EQ(o->Type, JUX::LIGHT_OMNI) << "omni " << k << " is a live slot";
    EXPECT_TRUE(slots.insert(o).second) << "omni " << k << " shares a slot";
  }
  EXPECT_EQ(lights.NumLights, static_cast<u32>(2 + omnis));
}

// However play begins, the minigame plays under its own lights, set once:
// where a door opened onto it, under the set made then. Vaveva Zed keeps an
// omni light at each of its four wheels.
TEST_F(Shell, EveryWayIntoPlayStartsUnderTheMinigamesOwnLights) {
  struct Way {
    const char* name;
    PLAYSTATE play;
    bool person;     // pad 0 is a person's, tapping the button
    u16 button;
    bool door;       // a door opens onto the minigame first
  } ways[] = {
      {"minigames only, nobody seated: the pages leave by themselves", PLAYSTATE_MINIGAMES, false, 0, false},
      {"minigames only, a person presses A", PLAYSTATE_MINIGAMES, true, PAD_BUTTON_A, true},
      {"attract play", PLAYSTATE_ATTRACT, false, 0, false},
      {"a board game's door, through buying points", PLAYSTATE_BOARDGAME, true, PAD_BUTTON_A, true},
      {"a board game's practice", PLAYSTATE_BOARDGAME, true, PAD_TRIGGER_Z, false},
  };
  Frame();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // From the menus, as the rack or the board sends the game to a minigame.
    gi->GameState = GAMESTATE_MENUS;
    shell->MainMode = MAINMODE_MENUS;
    Frames(2);
    ASSERT_EQ(shell->prevMainMode, MAINMODE_MENUS);
    for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, p == 0 && way.person);
    gi->PlayState = way.play;
    gi->mgiCurMinigame = MINIGAME29;
    gi->GameState = GAMESTATE_MINIGAME;
    u32 doorSet = 0;
    bool doorSeen = false;
    for (int f = 0; f < 60 * 60 && shell->prevMainMode != MAINMODE_MINIGAME_PLAYING; ++f) {
      if (way.person) {
        const u32 now = SdkPadScriptFrame();
        SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(f % 20 < 2 ? way.button : 0));
      }
      Frame();
      if (!doorSeen && CL_CommonBG && CL_CommonBG->IsDoorOpening()) {
        doorSeen = true;
        doorSet = JUX::gLight.Generation;
      }
    }
    ASSERT_EQ(shell->prevMainMode, MAINMODE_MINIGAME_PLAYING);
    EXPECT_EQ(gi->IsPractice, way.button == PAD_TRIGGER_Z);
    ExpectTheMinigamesOwnLights(gi);
    EXPECT_EQ(doorSeen, way.door);
    if (way.door) {
      EXPECT_EQ(JUX::gLight.Generation, doorSet) << "lit once, as the door opened";
    }
    // A few frames of play change the wheels' lights in their own slots.
    Frames(30);
    ExpectTheMinigamesOwnLights(gi);
    // Back to the menus (or the title) for the next way in.
    gi->QuitFromPause = 1;
    for (int f = 0; f < 120 && shell->prevMainMode == MAINMODE_MINIGAME_PLAYING; ++f) Frame();
    Frames(2);
    ASSERT_NE(shell->prevMainMode, MAINMODE_MINIGAME_PLAYING);
  }
}

}  // namespace
