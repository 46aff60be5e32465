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
  ProcessCursorState(dt);
  SeamMoveTurn(dt);
}

// SEAM: the turn machine's own states come with it. Until then the state
// setter and the frame step run only the visitors', tags', duel's and
// activities' states (BoardActivityStates.cpp); every other state is only
// recorded, and the board's Move above does not step the machine.
void BOARDMANAGER::SetCursorState(int state) {
  if (state == CursorState) return;
  PrevCursorState = CursorState;
  CursorState = state;
  EnterActivityState(state);
}

void BOARDMANAGER::ProcessCursorState(float dt) {
  CursorStateTime -= dt;
  ProcessActivityState(CursorState, dt);
}

void BOARDMANAGER::TurnCharTowardChar(int a, int b) {
  if (b >= 0 && b < BOARD_NUMSLOTS) TurnCharTowardCoords(a, CurDudeCoords[b]);
}

void BOARDMANAGER::TurnCharTowardCoords(int a, BOARDCOORDS to) {
  if (a < 0 || a >= BOARD_NUMSLOTS) return;
  const BOARDCOORDS from = CurDudeCoords[a];
  const int dr = to.Row - from.Row, dc = to.Col - from.Col;
  const int dir = (dr < 0 ? -dr : dr) > (dc < 0 ? -dc : dc) ? (dr >= 0 ? BOARDDIR_SOUTH : BOARDDIR_NORTH)
                                                            : (dc >= 0 ? BOARDDIR_EAST : BOARDDIR_WEST);
  if (DudeManager) DudeManager->StartTurn(a, DudeManager->GetDudeDirection(a), dir);
  PrevDudeDirection[a] = CurDudeDirection[a] = CurCursorDirection[a] = dir;
}

void BOARDMANAGER::StartPortholeEffect(BOARDCOORDS) { SetCursorState(CURSORSTATE_DOINGPORTHOLEEFFECT); }
