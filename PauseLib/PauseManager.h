// The pause menu over a board game or a minigame, opened by START when
// pausing is allowed: resume, quit (behind an are-you-sure page) and the
// settings screen, with help text (the board's controls in a board game, the
// minigame's first instruction page in a minigame). One lives for the whole
// run, made by the staged loading and held by the game state; while the game
// is paused its slot is the only one that moves. Only the pad that paused
// steers it.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class VIEWPORT;
}
class CL_SHADOWFONTSTRING;
class CL_BUTTONHELP;

class PAUSEMANAGER : public JUX::OBJECT {
 public:
  // The menu's own page, apart from the game state's pause flags.
  enum PAUSEMODE { PAUSEMODE_NONE = 0, PAUSEMODE_MAIN = 1, PAUSEMODE_QUIT = 2 };

  PAUSEMANAGER();
  ~PAUSEMANAGER() override;
  void Load();
  void Start();
  void Stop();
  void ChangePauseMode(PAUSEMODE mode);
  void Move(float dt) override;
  void Render(unsigned int rflags) override;
  int IsOpen() const { return PauseMode != PAUSEMODE_NONE; }

  static const float MenuXY[3][2];

  PAUSEMODE PauseMode = PAUSEMODE_NONE;
  CL_SHADOWFONTSTRING* fsMG = nullptr;
  CL_SHADOWFONTSTRING* fsMenu[2] = {};
  CL_SHADOWFONTSTRING* fsTopText = nullptr;
  CL_SHADOWFONTSTRING* fsCenterText = nullptr;
  CL_SHADOWFONTSTRING* fsBottomText = nullptr;
  float BottomTextTime = 0.0f;
  int intCurCursor = 0;
  JUX::OBJECT* Background = nullptr;
  JUX::VIEWPORT* ViewportPtr = nullptr;
  CL_BUTTONHELP* CL_ButtonHelp[3] = {};

 private:
  void ShowMainPage();
  void ShowQuitPage();
  void HighlightEntries();
  void ShowHelps(int show);
};
