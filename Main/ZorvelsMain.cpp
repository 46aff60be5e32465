/*
 * Runs the frame loop and the mode machine that decides which top-level screen is up. Each frame
 * Run measures a capped time step, MoveAll steps the game state, the mode machine and the
 * viewports, and the display renders. CheckForNewMode turns a changed GameState or a winner into
 * MainMode and, when that differs from prevMainMode, calls LeaveMode and then EnterMode. CheckMode
 * polls the current screen and writes the next MainMode, which is entered on a later frame. Setup
 * must come before Run, because it creates the menu manager and sets the starting modes.
 */
#include "Main/ZorvelsMain.h"

#include <cstdio>

#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_ATMManager.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_EndgameManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Main/ShellScreens.h"
#include "Sdk/platform.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Timer.h"

ZORVELMAIN* ZorvelMain = nullptr;

// Set again by Setup and by entering or leaving the menus, and cleared on leaving the board
// instructions, so a board game shows them once and a later return from a minigame goes straight
// to the board.
int PleaseDisplayBoardGameInstructions = 1;
MINIGAMEINDEX mgiAttractList[MINIGAMEINDEX_NUMBEROF];
// 30 forces a shuffle before the first attract game.
int intCurAttractMG = MINIGAMEINDEX_NUMBEROF;

namespace {

constexpr int kResultsSlot = VIEWPORTSLOT_RESULTS;
constexpr float kMaxFrameTime = 1.0f / 15.0f;

void StickDeadZones(float zone) {
  if (!CL_ControllerManager) return;
  CL_ControllerManager->SetJoystickDeadZonesLR(zone);
  CL_ControllerManager->SetJoystickDeadZonesUD(zone);
}

void ShowBoard(int show) {
  if (BoardManager) BoardManager->Show(show);
}

int AllMinigamesOpen() {
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; mg++)
    if (Data_GetMinigamePrice(mg) != 0) return 0;
  return 1;
}

}  // namespace

// An existing board is kept and not loaded again, so EnterMode can call this each time the board
// comes back.
void LoadTheBoardManager() {
  if (BoardManager) return;
  BoardManager = new BOARDMANAGER;
  BoardManager->Load();
}

void ZORVELMAIN::Setup() {
  PleaseDisplayBoardGameInstructions = 1;
  CL_GameInfo->Init();
  CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MASTERDIMMER, -320, 320, -240, 240, 1.0f, 1000.0f, 1.0f, 1);
  CL_GameInfo->GameState = GAMESTATE_MENUS;
  // GameState equals prevGameState after this set-up, so CheckForNewMode does not replace the
  // title with the menus, while a prevMainMode of MAINMODE_NULL differs from MainMode and makes
  // the first frame enter the title.
  MainMode = MAINMODE_TITLE;
  prevMainMode = MAINMODE_NULL;
  TitleScreen = nullptr;
  MenuManager = new MENUMANAGER;
  prevGameState = GAMESTATE_MENUS;
  nextMenuMode = MENUMODE_MAIN;
  intWaitForDimSlot = -1;
  BoardManager = nullptr;
}

void (*ZorvelFrameHook)() = nullptr;

long ZORVELMAIN::Start(long maxFrames) {
  Setup();
  return Run(maxFrames);
}

// A negative maxFrames sets no limit and 0 runs no frame. The result counts this run alone, while
// FramesRun adds up over several runs.
long ZORVELMAIN::Run(long maxFrames) {
  unsigned long long last = 0;
  JUX::TimerGetElapsed(last, 1);
  long frames = 0;
  while (maxFrames < 0 || frames < maxFrames) {
    if (!SdkPumpEvents()) break;
    // A console reset ends the game's run; main decides what follows.
    if (AppReset_RestartRequested()) break;
    float dt = JUX::TimerToSeconds(JUX::TimerGetElapsed(last, 1));
    // However long a frame took (loading, a card dialog, a disc error), the
    // game moves on by at most 1/15 s times the fast-forward factor.
    if (dt > kMaxFrameTime) dt = kMaxFrameTime;
    // Scaling comes after the cap: at a factor of 2, a frame that took 0.5 s moves the game by
    // 2/15 s, about 0.133 s.
    dt *= CL_GameInfo->CurAISpeed;
    MoveAll(dt);
    JUX::gDisplay->Render();
    ++frames;
    ++FramesRun;
    if (ZorvelFrameHook) ZorvelFrameHook();
  }
  return frames;
}

// While a fade is awaited the mode machine stands still, so a MainMode already chosen stays
// pending. On the frame the fade ends only the clean-up runs, and the new mode is entered on the
// next one. A 1 from CheckMode skips the viewport walk for this frame.
void ZORVELMAIN::MoveAll(float dt) {
  CL_GameInfo->Move(dt);
  if (intWaitForDimSlot >= 0) {
    if (CL_ViewportManager->DimIsDone(intWaitForDimSlot)) {
      Shell_ResultsStop();
      CL_ViewportManager->StopDim(intWaitForDimSlot);
      intWaitForDimSlot = -1;
    }
  } else {
    CheckForNewMode(dt);
    if (CheckMode()) return;
  }
  CL_ViewportManager->Move(dt);
}

// Goes through the minigames in a random order with no repeats until the list is used up, then
// shuffles again. The index is raised first, so the starting value 30 becomes 31 and fails the
// range test at once.
void ZORVELMAIN::NextAttractMinigame() {
  intCurAttractMG++;
  if (intCurAttractMG >= MINIGAMEINDEX_NUMBEROF) {
    // The empty marks must be put back first: the loop below looks for a free slot, and on a full
    // list it would never end. When mg is placed only mg slots are taken, so at least one is free.
    for (MINIGAMEINDEX& m : mgiAttractList) m = MINIGAMEINDEX_NULL;
    for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; mg++) {
      int at;
      do {
        at = JUX::Random(MINIGAMEINDEX_NUMBEROF);
      } while (mgiAttractList[at] != MINIGAMEINDEX_NULL);
      mgiAttractList[at] = static_cast<MINIGAMEINDEX>(mg);
    }
    intCurAttractMG = 0;
  }
  CL_GameInfo->mgiCurMinigame = mgiAttractList[intCurAttractMG];
  const CHARIX attractCast[4] = {static_cast<CHARIX>(0), static_cast<CHARIX>(2), static_cast<CHARIX>(3),
                                 static_cast<CHARIX>(4)};
  for (int p = 0; p < 4; p++) {
    CL_GameInfo->CharIx[p] = attractCast[p];
    CL_ControllerManager->SetIsHuman(p, 0);
  }
}

void ZORVELMAIN::GoToMenus(MENUMODE menu) {
  CL_GameInfo->GameState = GAMESTATE_MENUS;
  nextMenuMode = menu;
  MainMode = MAINMODE_MENUS;
}

// Takes down a minigame outside a board game. QuitFromPause stays set here; EnterMode clears it
// when the menus come up.
void ZORVELMAIN::QuitMinigamesOnly() {
  Shell_ResultsStop();
  Shell_HighScoreStop();
  CL_GameInfo->ShutdownMinigame();
  if (CL_AudioManager) CL_AudioManager->StopAllSounds();
  Shell_ShowInstructions(INSTRUCTIONS_NULL);
  GoToMenus(MENUMODE_CHOOSEMG);
  CL_GameInfo->ClearPauseMode(PAUSEMODE_PAUSED);
}

void ZORVELMAIN::CheckForNewMode(float) {
  CL_GAMEINFO* gi = CL_GameInfo;
  // Only a change of GameState counts. Acting on its value every frame would overwrite finer
  // modes, such as the results, that CheckMode has chosen.
  if (gi->GameState != prevGameState) {
    switch (gi->GameState) {
      case GAMESTATE_BOARD:
        MainMode = PleaseDisplayBoardGameInstructions ? MAINMODE_BOARDINSTRUCTIONS : MAINMODE_BOARD;
        break;
      case GAMESTATE_MENUS:
        MainMode = MAINMODE_MENUS;
        break;
      case GAMESTATE_MINIGAME:
        MainMode = gi->PlayState == PLAYSTATE_ATTRACT ? MAINMODE_MINIGAME_PLAYING : MAINMODE_MINIGAME_INSTRUCTIONS;
        break;
      case GAMESTATE_TITLE:
        MainMode = MAINMODE_TITLE;
        break;
      case GAMESTATE_NULL:
        break;
    }
    prevGameState = gi->GameState;
  }
  // -1 means no winner. This test overrides the choice above on each call until the endgame case
  // in CheckMode puts WinnerIx back to -1.
  if (gi->WinnerIx > -1) {
    gi->PauseNotAllowed = 1;
    MainMode = MAINMODE_ENDGAME;
  }
  if (MainMode == prevMainMode) return;
  gi->CurAISpeed = 1.0f;
  LeaveMode(prevMainMode);
  EnterMode();
  // Stored last, because LeaveMode and EnterMode may themselves change MainMode, for example from
  // MAINMODE_QUIT to MAINMODE_MENUS; an earlier copy would make the next frame enter the mode a
  // second time.
  prevMainMode = MainMode;
}

// MainMode already holds the mode to come while the parameter names the one being left, so a case
// can look ahead or redirect the change.
void ZORVELMAIN::LeaveMode(MAINMODE mode) {
  CL_GAMEINFO* gi = CL_GameInfo;
  switch (mode) {
    case MAINMODE_TITLE:
      CL_ViewportManager->StopMasterDim();
      if (TitleScreen) {
        TitleScreen->Free();
        TitleScreen->Delete();
        TitleScreen = nullptr;
      }
      break;
    case MAINMODE_MENUS:
      PleaseDisplayBoardGameInstructions = 1;
      CL_ViewportManager->StopMasterDim();
      CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS, 0);
      CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
      MenuManager->Free();
      if (MainMode == MAINMODE_BOARDINSTRUCTIONS) FreeMenuObjects();
      StickDeadZones(0.5f);
      break;
    case MAINMODE_MINIGAME_INSTRUCTIONS:
      Shell_ShowInstructions(INSTRUCTIONS_NULL);
      break;
    case MAINMODE_MINIGAME_PLAYING:
      Shell_HudShow(0);
      StickDeadZones(0.5f);
      break;
    case MAINMODE_BOARD:
      // The board manager outlives this mode when NextGameState is GAMESTATE_BOARD. Otherwise a
      // winner's board is only hidden, to be deleted when the endgame is over. With no winner, a
      // board that still exists is deleted now and the change is sent to the menus.
      if (gi->NextGameState != GAMESTATE_BOARD) {
        if (gi->WinnerIx > -1) {
          ShowBoard(0);
        } else if (BoardManager) {
          DeleteBoardManager();
          gi->GameState = GAMESTATE_MENUS;
          MainMode = MAINMODE_MENUS;
        }
        nextMenuMode = MENUMODE_MAIN;
      }
      Shell_HudShow(0);
      break;
    case MAINMODE_BOARDINSTRUCTIONS:
      Shell_ShowInstructions(INSTRUCTIONS_NULL);
      PleaseDisplayBoardGameInstructions = 0;
      break;
    default:
      break;
  }
}

void ZORVELMAIN::EnterMode() {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (MainMode == MAINMODE_QUIT) {
    MainMode = MAINMODE_MENUS;
    nextMenuMode = MENUMODE_MAIN;
  }
  switch (MainMode) {
    case MAINMODE_TITLE:
      LoadMenuObjects();
      gi->PauseNotAllowed = 1;
      TitleScreen = new TITLESCREEN;
      TitleScreen->Load();
      TitleScreen->Show();
      break;
    case MAINMODE_MENUS:
      PleaseDisplayBoardGameInstructions = 1;
      LoadMenuObjects();
      // The quit request from the pause menu is used up here; left set, it would end the next
      // minigame on its first check.
      gi->QuitFromPause = 0;
      gi->PauseNotAllowed = 1;
      JUX::gDisplay->Flush();
      MenuManager->Show(nextMenuMode);
      CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS, 1);
      for (int& p : gi->PointsToStartWith) p = 0;
      break;
    case MAINMODE_BOARDINSTRUCTIONS:
      Shell_ShowInstructions(INSTRUCTIONS_ZBOARDGAME);
      break;
    case MAINMODE_BOARD:
      gi->GameState = GAMESTATE_BOARD;
      gi->PauseNotAllowed = 1;
      gi->PausePleaseSave = 0;
      gi->QuitFromPause = 0;
      // Coming straight from the menus, the instruction screen that would
      // have made the board did not run.
      LoadTheBoardManager();
      BoardManager->Show(1);
      BoardManager->Start();
      gi->PauseNotAllowed = 0;
      break;
    case MAINMODE_MINIGAME_PLAYING:
      gi->PauseNotAllowed = 1;
      Data_LoadBin_Minigames();
      ShowBoard(0);
      Shell_ShowInstructions(INSTRUCTIONS_NULL);
      if (CL_BuyPointsManager) CL_BuyPointsManager->Show(0, 0);
      Shell_HudShow(1);
      JUX::gDisplay->Flush();
      gi->StartMinigame(gi->mgiCurMinigame);
      gi->PauseNotAllowed = 0;
      break;
    case MAINMODE_MINIGAME_INSTRUCTIONS:
      gi->PauseNotAllowed = 1;
      ShowBoard(0);
      // Cleared on each entry, so a practice round that comes back here is followed by a real one
      // unless practice is chosen again.
      gi->IsPractice = 0;
      Shell_ShowInstructions(gi->mgiCurMinigame);
      gi->PauseNotAllowed = 0;
      break;
    case MAINMODE_MINIGAME_BUYPOINTS:
      if (CL_BuyPointsManager) CL_BuyPointsManager->Show(1, 0);
      break;
    case MAINMODE_ENDGAME:
      gi->PauseNotAllowed = 1;
      ShowBoard(0);
      if (CL_EndgameManager) CL_EndgameManager->Start();
      break;
    default:
      break;
  }
}

int ZORVELMAIN::CheckMode() {
  CL_GAMEINFO* gi = CL_GameInfo;
  const int boardGame = gi->PlayState == PLAYSTATE_BOARDGAME;
  switch (MainMode) {
    case MAINMODE_TITLE:
      if (!TitleScreen || !TitleScreen->IsDone) break;
      if (gi->PlayState == PLAYSTATE_ATTRACT) {
        NextAttractMinigame();
        MainMode = MAINMODE_MINIGAME_PLAYING;
        TitleScreen->Free();
        TitleScreen->Delete();
        TitleScreen = nullptr;
        gi->QuitFromPause = 0;
      } else {
        GoToMenus(MENUMODE_MAIN);
      }
      break;
    case MAINMODE_BOARD:
      CheckQuitBoardFromPause();
      break;
    case MAINMODE_BOARDINSTRUCTIONS:
      if (CheckQuitBoardFromPause()) return 1;
      if (Shell_InstructionsIsCancel())
        GoToMenus(MENUMODE_MAIN);
      else if (Shell_InstructionsIsDone())
        MainMode = MAINMODE_BOARD;
      break;
    case MAINMODE_MINIGAME_INSTRUCTIONS:
      if (boardGame) {
        if (CheckQuitBoardFromPause()) return 1;
      } else if (gi->QuitFromPause) {
        gi->ShutdownMinigame();
        if (CL_AudioManager) CL_AudioManager->StopAllSounds();
        Shell_ShowInstructions(INSTRUCTIONS_NULL);
        gi->GameState = GAMESTATE_MENUS;
        Shell_HudShow(0);
        nextMenuMode = MENUMODE_CHOOSEMG;
        MainMode = MAINMODE_MENUS;
        gi->ClearPauseMode(PAUSEMODE_PAUSED);
        Shell_HidePrompts();
        return 1;
      }
      // If several flags are up, practice wins over cancel and cancel over done.
      if (Shell_InstructionsIsPractice()) {
        gi->IsPractice = 1;
        MainMode = MAINMODE_MINIGAME_PLAYING;  // starting play lights the minigame
      } else if (Shell_InstructionsIsCancel()) {
        gi->ForceMinigameDone();
        GoToMenus(MENUMODE_CHOOSEMG);
      } else if (Shell_InstructionsIsDone()) {
        MainMode = boardGame ? MAINMODE_MINIGAME_BUYPOINTS : MAINMODE_MINIGAME_PLAYING;
      }
      break;
    case MAINMODE_MINIGAME_BUYPOINTS:
      if (CheckQuitBoardFromPause()) {
        if (CL_BuyPointsManager) CL_BuyPointsManager->Show(0, 0);
        return 1;
      }
      if (CL_BuyPointsManager && CL_BuyPointsManager->GetIsDone()) MainMode = MAINMODE_MINIGAME_PLAYING;
      break;
    case MAINMODE_MINIGAME_PLAYING: {
      if (!gi->QuitFromPause && !gi->IsMinigameDone()) break;
      const int quit = gi->QuitFromPause;
      gi->ForceMinigameDone();
      Shell_HudShow(0);
      JUX::gDisplay->Flush();
      if (gi->PlayState == PLAYSTATE_ATTRACT) {
        MainMode = MAINMODE_TITLE;
        return 1;
      }
      if (!quit) {
        if (gi->IsPractice) {
          MainMode = MAINMODE_MINIGAME_INSTRUCTIONS;
        } else {
          // Started here because EnterMode has no case for the results mode.
          Shell_ResultsStart();
          MainMode = MAINMODE_MINIGAME_RESULTS;
        }
        gi->ClearPauseMode(PAUSEMODE_PAUSED);
      } else if (boardGame) {
        CheckQuitBoardFromPause();
        gi->ClearPauseMode(PAUSEMODE_PAUSED);
      } else {
        QuitMinigamesOnly();
      }
      break;
    }
    case MAINMODE_MINIGAME_RESULTS:
      if (boardGame) {
        if (CheckQuitBoardFromPause()) {
          Shell_ResultsStop();
          return 1;
        }
      } else if (gi->QuitFromPause) {
        QuitMinigamesOnly();
        Shell_HudShow(0);
        // The results were stopped by the teardown: nothing is left to check
        // this frame (a second pass would act on a screen that is gone).
        break;
      }
      if (!Shell_ResultsIsDone()) break;
      if (Shell_ResultsIsPlayAgain()) {
        Shell_ResultsStop();
        MainMode = gi->PlayState == PLAYSTATE_MINIGAMES ? MAINMODE_MINIGAME_PLAYING : MAINMODE_MINIGAME_INSTRUCTIONS;
        break;
      }
      if (boardGame) {
        gi->GameState = GAMESTATE_BOARD;
        MainMode = MAINMODE_BOARD;
      } else {
        GoToMenus(MENUMODE_CHOOSEMG);
      }
      // The results stay up while their slot fades. MoveAll stops them once DimIsDone reports the
      // end, and only after that is the mode chosen above entered.
      intWaitForDimSlot = kResultsSlot;
      CL_ViewportManager->StartDim(kResultsSlot, 1, 0.25f, 1.0f);
      break;
    case MAINMODE_ENDGAME:
      if (!CL_EndgameManager || !CL_EndgameManager->IsDone) break;
      gi->PauseNotAllowed = 1;
      CL_EndgameManager->Stop();
      // Character 2 gives movie 27. This must run before WinnerIx is cleared, and the mask keeps
      // the index within the four players.
      if (gi->WinnerIx > -1) Shell_PlayAVideo(25 + gi->CharIx[gi->WinnerIx & 3], 1);
      DeleteBoardManager();
      // Left set, it would make CheckForNewMode pull MainMode back to the endgame on the next
      // frame.
      gi->WinnerIx = -1;
      gi->GameState = GAMESTATE_MENUS;
      MainMode = MAINMODE_MENUS;
      nextMenuMode =
          (CL_ControllerManager->GetNumHumans() == 0 || AllMinigamesOpen()) ? MENUMODE_MAIN : MENUMODE_BUYMGS;
      break;
    default:
      break;
  }
  return 0;
}

// Returns 0 and changes nothing unless a quit was asked for. Otherwise it ends the whole board
// game, points the mode machine at the main menu and returns 1, so that callers can stop working
// on screens that are gone.
int ZORVELMAIN::CheckQuitBoardFromPause() {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (!gi->QuitFromPause) return 0;
  if (CL_ATMManager) CL_ATMManager->Show(0, 0);
  Shell_HudQuitBoard();
  gi->ShutdownMinigame();
  gi->ShutdownMicrogames();
  if (CL_AudioManager) CL_AudioManager->StopAllSounds();
  // Saving comes before DeleteBoardManager, while the board still exists. The flag is then
  // cleared, so one request saves once.
  if (gi->PausePleaseSave) Shell_GameSave();
  gi->PausePleaseSave = 0;
  DeleteBoardManager();
  Shell_ShowInstructions(INSTRUCTIONS_NULL);
  gi->GameState = GAMESTATE_MENUS;
  Shell_HidePrompts();
  nextMenuMode = MENUMODE_MAIN;
  MainMode = MAINMODE_MENUS;
  return 1;
}

void ZORVELMAIN::DeleteBoardManager() {
  Shell_ResultsStop();
  if (CL_EndgameManager) CL_EndgameManager->Stop();
  Shell_HighScoreStop();
  if (BoardManager) {
    delete BoardManager;
    // LoadTheBoardManager creates a board only when this pointer is null, so the next board game
    // depends on this reset.
    BoardManager = nullptr;
  }
  CL_GameInfo->ClearPauseMode(PAUSEMODE_PAUSED);
  CL_GameInfo->ResetDudeEffects();
}
