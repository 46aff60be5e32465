// SEAM: stand-ins for the front end's title screen and menu host, with the
// interface the shell calls, until the front end lands and replaces this
// file. The stand-in title fades in, waits for A on any pad (or times out into
// attract play) and fades out; the stand-in menu offers A: play the next
// minigame in minigames-only play, X: start a board game, B: back to the title.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

enum MENUMODE {
  MENUMODE_NULL = -1,
  MENUMODE_MAIN = 0,
  MENUMODE_CHOOSEMG = 1,  // the minigame rack
  MENUMODE_BUYMGS = 2,    // opening minigames with favours
  MENUMODE_SETTINGS = 3,
  MENUMODE_GOTOBOARD = 4,
  MENUMODE_NUMBEROF = 5,
};

class TITLESCREEN : public JUX::OBJECT {
 public:
  TITLESCREEN();
  ~TITLESCREEN() override;
  void Load();
  void Show();
  void Free();
  void Move(float dt) override;

  int IsDone = 0;

 private:
  enum { TITLE_OFF, TITLE_WAITING, TITLE_FADING } Mode = TITLE_OFF;
  float TimeLeft = 0.0f;
  int Loaded = 0;
  CL_SHADOWFONTSTRING* Text = nullptr;
};

class MENUMANAGER {
 public:
  MENUMANAGER();
  void Show(MENUMODE mode);
  void Free();

  MENUMODE CurMode = MENUMODE_NULL;
  JUX::OBJECT* Root = nullptr;  // the stand-in menu, under slot 8
};

// Loads the shared menu models once; FreeMenuObjects lets them go.
void LoadMenuObjects();
void FreeMenuObjects();
// 1 while the shared menu models are loaded.
int MenuObjectsLoaded();
