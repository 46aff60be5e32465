// SEAM: see PauseManagerSeam.h.
#include "PauseLib/PauseManagerSeam.h"

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_SeamLabel.h"
#include "CommonLib/CL_ViewportManager.h"

// Puts the menu into its viewport at once but leaves the viewport off, so nothing shows until
// Start.
PAUSEMANAGER::PAUSEMANAGER() {
  if (!CL_ViewportManager) return;
  CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_PAUSE, 1);
  CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PAUSE, 0);
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_PAUSE, this);
  Text = SeamLabel_Create(this, "Paused (stand-in): A resume  X quit", 0.0f, 0.0f);
}

void PAUSEMANAGER::Start() {
  // A repeated Start must not pause the sound and vibration a second time.
  if (IsOpen) return;
  IsOpen = 1;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PAUSE, 1);
  if (CL_AudioManager) CL_AudioManager->PauseAll();
  if (CL_ControllerManager) {
    CL_ControllerManager->PauseVibration();
    // The press that paused must not also pick a choice of the menu.
    CL_ControllerManager->UpdateControllers(1.0f / 60.0f);
  }
}

void PAUSEMANAGER::Stop() {
  if (!IsOpen) return;
  IsOpen = 0;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PAUSE, 0);
  // Start does not set this flag, so opening the menu does not by itself mark the game as paused.
  if (CL_GameInfo) CL_GameInfo->ClearPauseMode(PAUSEMODE_PAUSED);
  if (CL_AudioManager) CL_AudioManager->ResumeAll();
  if (CL_ControllerManager) CL_ControllerManager->ResumeVibration();
}

void PAUSEMANAGER::Move(float dt) {
  JUX::OBJECT::Move(dt);
  // While the menu is closed, presses belong to the game and must not resume or quit anything.
  if (!IsOpen || !CL_ControllerManager || !CL_GameInfo) return;
  int pad = CL_GameInfo->PausePlayerIx;
  // Asked first, so with both buttons pressed in one frame the game resumes and no quit is
  // flagged.
  if (CL_ControllerManager->GetButtonPressed(CONTROLLERBUTTON_A1, pad, 0)) {
    Stop();
  } else if (CL_ControllerManager->GetButtonPressed(CONTROLLERBUTTON_ZO, pad, 0)) {
    // Raised before Stop clears the pause, so the quit is already known when the game is released.
    CL_GameInfo->QuitFromPause = 1;
    Stop();
  }
}
