// The program's spine: the endless frame loop and the top-level mode machine.
// Other parts steer it only through fields of the game state (GameState,
// PlayState, WinnerIx, QuitFromPause, ...) and the done, cancel and
// play-again flags of the screens it polls.
#pragma once

#include "CommonLib/CL_GameInfo.h"
#include "MenuLib/MenuManager.h"
#include "MenuLib/MenuObjects.h"
#include "MenuLib/TitleScreen.h"

enum MAINMODE {
  MAINMODE_NULL = -1,
  MAINMODE_TITLE = 0,
  MAINMODE_MENUS = 1,
  MAINMODE_MINIGAME_INSTRUCTIONS = 2,
  MAINMODE_MINIGAME_BUYPOINTS = 3,
  MAINMODE_MINIGAME_PLAYING = 4,
  MAINMODE_MINIGAME_RESULTS = 5,
  MAINMODE_BOARD = 6,
  MAINMODE_BOARDINSTRUCTIONS = 7,
  MAINMODE_ENDGAME = 8,
  MAINMODE_QUIT = 9,
};

struct ZORVELMAIN {
  MAINMODE MainMode;
  MAINMODE prevMainMode;
  TITLESCREEN* TitleScreen;
  MENUMANAGER* MenuManager;
  GAMESTATE prevGameState;
  MENUMODE nextMenuMode;
  int intWaitForDimSlot;  // the slot whose fade the shell waits for, -1 none
  long FramesRun = 0;     // frames of the frame loop so far (a reset hands the rest of a run on)

  // Sets the shell up and runs the frame loop. It returns only when the
  // host asks the program to end (the window closed, or a run of a given
  // number of frames is over); the number of frames run.
  long Start(long maxFrames);
  // Start's two halves: the set-up, then the frame loop.
  void Setup();
  long Run(long maxFrames);
  void MoveAll(float dt);
  void CheckForNewMode(float dt);
  int CheckQuitBoardFromPause();
  void DeleteBoardManager();

 private:
  void LeaveMode(MAINMODE mode);
  void EnterMode();
  // The per-frame check of MainMode; 1 when the frame ends without the slot walk.
  int CheckMode();
  void NextAttractMinigame();
  void QuitMinigamesOnly();
  void GoToMenus(MENUMODE menu);
};

extern ZORVELMAIN* ZorvelMain;
// Called after every frame of the frame loop when set (the memory report).
extern void (*ZorvelFrameHook)();

// Creates and loads the board manager when none exists (the board-game
// instruction screen calls it while it shows its loading text).
void LoadTheBoardManager();

// The module statics of the mode machine, for tests.
extern int PleaseDisplayBoardGameInstructions;
extern int intCurAttractMG;
extern MINIGAMEINDEX mgiAttractList[MINIGAMEINDEX_NUMBEROF];
