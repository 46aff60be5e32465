// SEAM: a stand-in for the central game state CL_GAMEINFO, which is not built yet.
// It holds only the fields the controller, audio and viewport managers read and
// write (the pause request, the end of attract play, the audio switches, the
// computer-turn fast-forward, the players' characters, the shared quads) and the
// text maker the screens call, under their final names, so that the real record
// (CommonLib/CL_GameInfo.h) replaces this file and the managers only change their
// include. The real SetPauseMode also moves the pads' up/down dead
// zone and opens the pause menu; this one only raises the flags.
#pragma once

#include "CommonLib/CL_GameEnums.h"
namespace JUX {
class OBJECT;
}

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

  int NoAudio = 0;           // no sound at all
  int NoStreamAudio = 0;     // no streamed music or voices
  float CurAISpeed = 1.0f;   // time factor of the frame loop (above 1 while a computer plays fast)
  CHARIX CharIx[16] = {};    // character of each turn slot: 0 to 3 the players
  // Viewport manager: the shared quads of the start-up archive that every
  // fader draws (null until that archive is loaded: faders then draw nothing).
  JUX::OBJECT* ObjWhiteQuad = nullptr;       // white, model-root flag set, facing the flat camera
  JUX::OBJECT* ObjWhiteQuadDecal = nullptr;  // 640 by 480, colour (0, 0, 0, 0)

  // Raises the bits of mode (nothing when all are already set) and remembers the pad.
  void SetPauseMode(int mode, int pad);
  void ClearPauseMode(int mode);

  // A new shadowed text with a buffer of size bytes, holding text when it is
  // not null; null before the font manager exists.
  CL_SHADOWFONTSTRING* CreateShadowFontString(int size, char* text);
};

// Null until the game state is made; the controller manager then skips the pause,
// and the audio manager plays as if no audio switch were set.
extern CL_GAMEINFO* CL_GameInfo;
