// The menu host and its switcher. The shell makes one MENUMANAGER and, each
// time it enters its menus mode, shows it with the screen it chose; the host
// holds one MENUBASE, which owns exactly one screen at a time (the main menu,
// the minigame rack or the settings screen), keeps the menu music playing
// across them, fades the picture through the master dimmer, and hands the game
// back to the shell by writing GameState and PlayState. Each exit from the
// menus frees the switcher, so every visit starts with a fresh one.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

namespace JUX {
class VIEWPORT;
}
class MENUMAIN;
class MENUCHOOSEMG;

enum MENUMODE {
  MENUMODE_NULL = -1,
  MENUMODE_MAIN = 0,
  MENUMODE_CHOOSEMG = 1,  // the minigame rack: pick a minigame to play
  MENUMODE_BUYMGS = 2,    // the rack: open minigames with favours
  MENUMODE_SETTINGS = 3,
  MENUMODE_GOTOBOARD = 4,  // no screen
  MENUMODE_NUMBEROF = 5,
};

class MENUBASE : public JUX::OBJECT {
 public:
  enum DIMMODE { DIMMODE_NONE = 0, DIMMODE_UP = 1, DIMMODE_DOWN = 2 };
  enum DIMTO { DIMTO_MINIGAME = 0, DIMTO_BOARD = 1 };

  MENUBASE();
  ~MENUBASE() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  void Show(MENUMODE mode);
  // Replaces the current screen by the one of the mode.
  void SetMenuMode(MENUMODE mode);
  void Load();
  void Free();

  MENUMODE MenuMode = MENUMODE_MAIN;
  DIMMODE DimMode = DIMMODE_NONE;
  DIMTO DimTo = DIMTO_MINIGAME;
  int MusicStreamIndex = -1;
  MENUMAIN* MenuMain = nullptr;
  MENUCHOOSEMG* MenuChooseMG = nullptr;
  int IsGoingBack = 0;  // the next screen is entered by coming back to it

 private:
  void FadeOut(DIMTO to);
  void CheckMainMenu();
  void CheckRack();
  void CheckSettings();
};

// A plain record: the shell's handle on the menus.
struct MENUMANAGER {
  MENUMANAGER() = default;
  ~MENUMANAGER();
  MENUMANAGER(const MENUMANAGER&) = delete;
  MENUMANAGER& operator=(const MENUMANAGER&) = delete;

  void Load();
  void Show(MENUMODE mode);
  void Free();

  JUX::OBJECT* objRoot = nullptr;
  JUX::VIEWPORT* ViewportPtr = nullptr;
  MENUBASE* MenuBase = nullptr;
  MENUMODE CurMenuMode = MENUMODE_NULL;
};
