// SEAM: a stand-in for the central game state CL_GAMEINFO, which is not built yet.
// It holds only what the controller manager reads and writes (the pause
// request and the end of attract play) and the text maker the screens call,
// under their final names, so that the
// real record (CommonLib/CL_GameInfo.h) replaces this file and the manager only
// changes its include. The real SetPauseMode also moves the pads' up/down dead
// zone and opens the pause menu; this one only raises the flags.
#pragma once

// Bit flags of CL_GAMEINFO::PauseFlags.
enum PAUSEMODE {
  PAUSEMODE_NONE = 0,
  PAUSEMODE_PAUSED = 1,
  PAUSEMODE_MEMCARD = 2,
  PAUSEMODE_CONTROLLER = 4,
  PAUSEMODE_FREEZE = 8,
};

enum PLAYSTATE {
  PLAYSTATE_NULL = 0,
  PLAYSTATE_BOARDGAME = 1,
  PLAYSTATE_MINIGAMES = 2,
  PLAYSTATE_ATTRACT = 3,
};

class CL_SHADOWFONTSTRING;

struct CL_GAMEINFO {
  PLAYSTATE PlayState = PLAYSTATE_NULL;
  int PauseNotAllowed = 0;  // non-zero: START does not pause
  int PauseFlags = 0;       // PAUSEMODE bits
  int QuitFromPause = 0;    // leave the game (pause menu quit, or a button in attract play)
  int PausePlayerIx = 0;    // the pad that paused

  // Raises the bits of mode (nothing when all are already set) and remembers the pad.
  void SetPauseMode(int mode, int pad);
  void ClearPauseMode(int mode);

  // A new shadowed text with a buffer of size bytes, holding text when it is
  // not null; null before the font manager exists.
  CL_SHADOWFONTSTRING* CreateShadowFontString(int size, char* text);
};

// Null until the game state is made; the controller manager then skips the pause.
extern CL_GAMEINFO* CL_GameInfo;
