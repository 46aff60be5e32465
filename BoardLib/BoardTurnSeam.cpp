// SEAM: the turn machine comes later. Until then each entry into the board
// mode "plays a turn" for two seconds of (scaled) game time and then opens a
// minigame door: the game state goes to the minigame with the board waiting.
// After three doors player 0 wins. The shell's flow, and its tests, rely on
// a board game that reaches its end this way.
#include "BoardLib/BoardManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_SimpleAnim.h"
#include "CommonLib/CL_TextureAnim.h"

namespace {
constexpr float kSeamTurnSeconds = 2.0f;
constexpr int kSeamDoorsToWin = 3;
}  // namespace

void BOARDMANAGER::SeamStartTurn() { SeamTurnTime = kSeamTurnSeconds; }

void BOARDMANAGER::SeamShow(int show) {
  if (!show) SeamTurnTime = 0.0f;
}

void BOARDMANAGER::SeamMoveTurn(float dt) {
  CL_GAMEINFO* gi = CL_GameInfo;
  if (SeamTurnTime <= 0.0f || !gi) return;
  SeamTurnTime -= dt;
  if (SeamTurnTime > 0.0f) return;
  SeamTurnTime = 0.0f;
  gi->PausePleaseSave = 1;
  if (SeamDoorsOpened >= kSeamDoorsToWin) {
    gi->WinnerIx = 0;
    return;
  }
  gi->mgiCurMinigame = static_cast<MINIGAMEINDEX>(SeamDoorsOpened % MINIGAMEINDEX_NUMBEROF);
  SeamDoorsOpened++;
  gi->NextGameState = GAMESTATE_BOARD;
  gi->GameState = GAMESTATE_MINIGAME;
}

void BOARDMANAGER::Move(float dt) {
  for (int i = 0; i < NumTilesWithAVI; ++i) TextureAnims[i].Move(dt * TextureAnimSpeed);
  for (int i = 0; i < NumTilesWithAnims; ++i) SimpleAnims[i].Move(dt * SimpleAnimSpeed);
  JUX::OBJECT::Move(dt);
  UpdatePrompt(dt);
  SeamMoveTurn(dt);
}
