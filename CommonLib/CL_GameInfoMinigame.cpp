// SEAM: the minigame life cycle of the game state stands here until the
// minigame framework lands (it replaces this file with the real wrappers
// around CreateMinigame and MINIGAME_BASE).
#include "CommonLib/CL_GameInfo.h"

void CL_GAMEINFO::LoadMinigame(MINIGAMEINDEX) {}
void CL_GAMEINFO::InitMinigame(MINIGAMEINDEX) {}
void CL_GAMEINFO::StartMinigame(MINIGAMEINDEX) { PauseNotAllowed = 0; }
void CL_GAMEINFO::ShutdownMinigame() {}
int CL_GAMEINFO::IsMinigameDone() { return 1; }
void CL_GAMEINFO::ForceMinigameDone() {}
void CL_GAMEINFO::SetMinigameLights() {}
