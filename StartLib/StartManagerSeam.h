// SEAM: a stand-in for the front end's start screen, with the interface main
// calls, until the front end lands and replaces this file. It runs the game
// state's seven loading steps, one a frame, on a black screen with a loading
// line, and blocks until they are done.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

class STARTMANAGER : public JUX::OBJECT {
 public:
  STARTMANAGER();
  ~STARTMANAGER() override;
  void Load();
  // Blocks until the staged loading is done (renders its own frames).
  void DoStart();
  void Move(float dt) override;

 private:
  int NextStep = 0;
  float Wait = 0.1f;
  char Line[32] = "Loading";
  CL_SHADOWFONTSTRING* Text = nullptr;
};
