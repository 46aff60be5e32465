// The title screen: the title picture, "Press A to begin" and the menu music.
// A on any pad leads to the menus; waiting leads to the attract mode, where
// the shell plays minigames with four computer players. The shell makes one
// per visit (Load, Show), polls IsDone and then reads PlayState: attract
// play, or anything else for the main menu; it frees it when it leaves.
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

class TITLESCREEN : public JUX::OBJECT {
 public:
  enum DIMMODE { DIMMODE_NONE = 0, DIMMODE_UP = 1, DIMMODE_DOWN = 2 };

  // The wait before attract play: a minute on the first visit after power-on,
  // five seconds on every later one.
  static constexpr float kFirstAttractWait = 60.0f;
  static constexpr float kLaterAttractWait = 5.0f;

  TITLESCREEN();
  ~TITLESCREEN() override;
  void Load();
  void Show();
  void Free();
  void Move(float dt) override;
  void Render(unsigned int rflags) override;
  int GetIsDone() const { return IsDone; }

  DIMMODE DimMode = DIMMODE_NONE;
  CL_SHADOWFONTSTRING* fsAttract = nullptr;
  int MusicStreamIndex = -1;
  JUX::OBJECT* TitleBackground = nullptr;
  float AttractTime = 0.0f;
  float AttractTimeTarget = 0.0f;
  int IsDone = 0;
  // Whether the title has been shown since power-on (kept for the whole run).
  static int AttractSecondTime;

 private:
  void FadeOut();
};
