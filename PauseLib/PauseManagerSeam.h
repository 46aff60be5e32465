// SEAM: a stand-in for the front end's pause menu, with the interface the game
// state calls, until the front end lands and replaces this file. While it is
// open only its slot moves; A resumes, X quits the game (QuitFromPause).
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

class PAUSEMANAGER : public JUX::OBJECT {
 public:
  PAUSEMANAGER();
  void Start();
  void Stop();
  void Move(float dt) override;

  int IsOpen = 0;

 private:
  CL_SHADOWFONTSTRING* Text = nullptr;
};
