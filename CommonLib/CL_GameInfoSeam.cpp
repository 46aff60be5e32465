// SEAM: see CL_GameInfoSeam.h; the central game state replaces this file.
#include "CommonLib/CL_GameInfoSeam.h"

#include "CommonLib/CL_FontManager.h"

CL_GAMEINFO* CL_GameInfo = nullptr;

void CL_GAMEINFO::SetPauseMode(int mode, int pad) {
  if ((PauseFlags & mode) == mode) return;
  PauseFlags |= mode;
  PausePlayerIx = pad;
}

void CL_GAMEINFO::ClearPauseMode(int mode) { PauseFlags &= ~mode; }

CL_SHADOWFONTSTRING* CL_GAMEINFO::CreateShadowFontString(int size, char* text) {
  if (!CL_FontManager) return nullptr;
  CL_SHADOWFONTSTRING* s = CL_FontManager->CreateShadowFontString(size, 0);
  // The text goes in as it stands: none of the game's texts holds a conversion,
  // and one that did must not read arguments nobody passed.
  if (text) s->Printf("%s", text);
  return s;
}
