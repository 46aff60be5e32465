// SEAM: see MenuChooseMGSeam.h.
#include "MenuLib/MenuChooseMGSeam.h"

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameEnums.h"
#include "CommonLib/CL_SeamLabel.h"

namespace {
// Kept outside the object, so the turn carries on when a new rack is made; after the last minigame
// it starts again at 0.
int sNextMinigame = 0;

int AnyPadPressed(CONTROLLERBUTTON b) {
  return CL_ControllerManager && CL_ControllerManager->GetButtonPressed(b, -1, 0);
}
}  // namespace

MENUCHOOSEMG::~MENUCHOOSEMG() { SeamLabel_Delete(this, Text); }

void MENUCHOOSEMG::Start(int, int buyMode) {
  IsDone = IsAborted = 0;
  IsBuyMode = buyMode;
  // The previous label goes first, so calling Start again doesn't leave two texts on top of each
  // other.
  SeamLabel_Delete(this, Text);
  Text = SeamLabel_Create(this, buyMode ? "Rack (stand-in): A or B main menu" : "Rack (stand-in): A next minigame  B back",
                          0.0f, 0.0f);
}

void MENUCHOOSEMG::Move(float dt) {
  JUX::OBJECT::Move(dt);
  // Once done, presses are ignored until Start clears the flags, so the chosen minigame can't
  // change.
  if (IsDone) return;
  if (AnyPadPressed(CONTROLLERBUTTON_A1)) {
    if (IsBuyMode) {
      IsDone = 1;
      return;
    }
    CurRealMG = sNextMinigame;
    sNextMinigame = (sNextMinigame + 1) % MINIGAMEINDEX_NUMBEROF;
    IsDone = 1;
  } else if (AnyPadPressed(CONTROLLERBUTTON_CA)) {
    IsDone = IsAborted = 1;
  }
}
