// SEAM: see BoardManagerSeam.h.
#include "BoardLib/BoardManagerSeam.h"

#include "BoardLib/BoardMem.h"

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_SeamLabel.h"
#include "CommonLib/CL_ViewportManager.h"

BOARDMANAGER* BoardManager = nullptr;

namespace {
constexpr float kTurnSeconds = 2.0f;
constexpr int kDoorsToWin = 3;
}  // namespace

BOARDMANAGER::BOARDMANAGER() {
  if (CL_GameInfo) CL_GameInfo->ResetForNewBoardgame();
}

BOARDMANAGER::~BOARDMANAGER() { Free(); }

void BOARDMANAGER::Load() {
  // Without a viewport manager Loaded stays 0, so a later Load can still do the work and Free has
  // nothing to undo.
  if (Loaded || !CL_ViewportManager) return;
  CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_BOARD, 1);
  CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_BOARD, 0);
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_BOARD, this);
  Text = SeamLabel_Create(this, "Board (stand-in)", 0.0f, 100.0f);
  // SEAM: a resumed game takes back the game-state side of its snapshot (the
  // inventories, effects and the deck), as the real board's Load does.
  if (BoardMem.GetIsReadyToRestore()) {
    BoardMem.RestoreGameState();
    // RestoreGameState does not touch the deck, so it is copied here on its own.
    if (CL_GameInfo) CL_GameInfo->CurrentDeck = BoardMem.GetCurDeck();
  }
  Loaded = 1;
}

void BOARDMANAGER::Free() {
  if (!Loaded) return;
  SeamLabel_Delete(this, Text);
  if (CL_ViewportManager) {
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_BOARD, this);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_BOARD);
  }
  Loaded = 0;
  Running = 0;
}

void BOARDMANAGER::Start() {
  Running = 1;
  TurnTime = kTurnSeconds;
}

void BOARDMANAGER::Show(int show) {
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_BOARD, show);
  // Showing the board does not begin a turn: Start must be called for that. Hiding it stops the
  // turn, and the next Start counts from the full time again.
  if (show)
    ClearNodeFlags(0x2);
  else
    SetNodeFlags(0x2);
  if (!show) Running = 0;
}

void BOARDMANAGER::Move(float dt) {
  JUX::OBJECT::Move(dt);
  if (!Running || !CL_GameInfo) return;
  // The turn's waits count down the scaled time, as the real board's do.
  TurnTime -= dt;
  if (TurnTime > 0.0f) return;
  // Cleared before the outcome is chosen, so one Start gives exactly one outcome and later frames
  // return early.
  Running = 0;
  CL_GameInfo->PausePleaseSave = 1;
  // The count is tested before it grows. The first three turns see 0, 1 and 2 and each open a
  // minigame; the fourth sees 3 and names the winner instead, leaving GameState as it was.
  if (DoorsOpened >= kDoorsToWin) {
    CL_GameInfo->WinnerIx = 0;
    return;
  }
  CL_GameInfo->mgiCurMinigame = static_cast<MINIGAMEINDEX>(DoorsOpened % MINIGAMEINDEX_NUMBEROF);
  DoorsOpened++;
  CL_GameInfo->NextGameState = GAMESTATE_BOARD;
  CL_GameInfo->GameState = GAMESTATE_MINIGAME;
}

void StartBoardMusic() {}
void StopBoardMusic() {}
