// SEAM: a stand-in for the minigame rack, with the interface the menu switcher
// calls, until the rack lands and replaces this file. In free play A plays the
// next minigame in turn and B goes back to the main menu; in buy mode A or B
// goes back to the main menu (nothing is bought).
#pragma once

#include "Vorl3d/Vorl3d/Object.h"

class CL_SHADOWFONTSTRING;

class MENUCHOOSEMG : public JUX::OBJECT {
 public:
  MENUCHOOSEMG() = default;
  ~MENUCHOOSEMG() override;
  void Move(float dt) override;

  // goingBack: coming back from a minigame; buyMode: open minigames with favours.
  void Start(int goingBack, int buyMode);
  int GetIsDone() const { return IsDone; }
  int GetIsAborted() const { return IsAborted; }

  int IsDone = 0;
  int IsAborted = 0;
  int IsBuyMode = 0;
  int CurRealMG = 0;  // the minigame chosen

 private:
  CL_SHADOWFONTSTRING* Text = nullptr;
};
