// SEAM: see CL_GameInfoSeam.h; the central game state replaces this file.
#include "CommonLib/CL_GameInfoSeam.h"

CL_GAMEINFO* CL_GameInfo = nullptr;

void CL_GAMEINFO::SetPauseMode(int mode, int pad) {
  if ((PauseFlags & mode) == mode) return;
  PauseFlags |= mode;
  PausePlayerIx = pad;
}

void CL_GAMEINFO::ClearPauseMode(int mode) { PauseFlags &= ~mode; }
