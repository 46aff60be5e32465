// SEAM: a stand-in for the title screen, with the interface the shell calls,
// until the title screen lands and replaces this file. It fades in, waits for
// A on any pad (or times out into attract play) and fades out.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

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
