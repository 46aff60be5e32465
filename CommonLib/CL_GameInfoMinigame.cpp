// The game state's side of the minigame's life: create and load, initialise
// (the HUD shows once the scene stands), start, poll and shut down the one
// live minigame held in pMinigame.
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGBaseHud.h"

void CL_GAMEINFO::LoadMinigame(MINIGAMEINDEX mg) {
  if (pMinigame) return;  // one live minigame at a time
  pMinigame = CreateMinigame(mg);
  if (!pMinigame) return;
  if (pMinigame->Load() != MGB_LOAD_OK) {
    // A minigame without its archives cannot run: it is released at once, and
    // with no minigame the game state reports it done, so the shell goes on.
    ShutdownMinigame();
  }
}

void CL_GAMEINFO::InitMinigame(MINIGAMEINDEX mg) {
  if (!pMinigame) LoadMinigame(mg);
  if (!pMinigame) return;
  pMinigame->Init();
  MGHud_Show(1);
}

void CL_GAMEINFO::StartMinigame(MINIGAMEINDEX mg) {
  if (!pMinigame) InitMinigame(mg);
  PauseNotAllowed = 0;
  if (!pMinigame) return;
  // Every way into play comes through here. The instruction pages and the
  // buy-points screen light themselves after the minigame has loaded; where a
  // door opened onto the minigame it was lit then, and is not lit again (its
  // omni lights keep what it gave them), but with no door (the pages leaving
  // by themselves when nobody is seated) play would start under the page's
  // lights.
  if (!pMinigame->LightsAreSet()) pMinigame->SetLights();
  pMinigame->Start();
}

void CL_GAMEINFO::ShutdownMinigame() {
  if (!pMinigame) return;
  MINIGAME_BASE* mg = pMinigame;
  mg->Unload();
  mg->Delete();
  pMinigame = nullptr;
  // Every way a minigame ends comes through here (its end, a quit from the
  // pause menu or the instruction pages, a board game given up): whatever it
  // put on the HUD must not stay on the next screen.
  MGHud_EndMinigame();
}

int CL_GAMEINFO::IsMinigameDone() { return !pMinigame || pMinigame->eState == MGB_STATE_DONE; }

void CL_GAMEINFO::ForceMinigameDone() { ShutdownMinigame(); }

void CL_GAMEINFO::SetMinigameLights() {
  if (pMinigame) pMinigame->SetLights();
}
