// SEAM: see TitleSeam.h.
#include "MenuLib/TitleSeam.h"

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_SeamLabel.h"
#include "CommonLib/CL_ViewportManager.h"

namespace {

// Kept outside the object, so a title screen made for a later visit still gets the short wait.
int sTitleShownBefore = 0;

int AnyPadPressed(CONTROLLERBUTTON b) {
  // Gives 0 without a controller manager; the wait then ends only by the time-out.
  return CL_ControllerManager && CL_ControllerManager->GetButtonPressed(b, -1, 0);
}

}  // namespace

TITLESCREEN::TITLESCREEN() {}

TITLESCREEN::~TITLESCREEN() { Free(); }

void TITLESCREEN::Load() {
  if (!CL_ViewportManager) return;
  CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_TITLESCREEN, 1);
  CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_TITLESCREEN, this);
  Text = SeamLabel_Create(this, "Zorvanta (title stand-in): press A", 0.0f, 0.0f);
  // Set last, once the viewport and the label are made. Without a viewport manager Load never gets
  // here, and Free has nothing to undo.
  Loaded = 1;
}

void TITLESCREEN::Show() {
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 1);
    CL_ViewportManager->StartMasterDim(0, 0.25f, 1.0f);
  }
  IsDone = 0;
  TimeLeft = sTitleShownBefore ? 5.0f : 60.0f;
  sTitleShownBefore = 1;
  Mode = TITLE_WAITING;
  if (CL_GameInfo) CL_GameInfo->SkipTheLongWaitToMain = 0;
}

void TITLESCREEN::Free() {
  if (!Loaded) return;
  SeamLabel_Delete(this, Text);
  if (CL_ViewportManager) {
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_TITLESCREEN, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_TITLESCREEN);
  }
  // Lets the destructor call Free again after an explicit Free without deleting the label twice.
  Loaded = 0;
  Mode = TITLE_OFF;
}

void TITLESCREEN::Move(float dt) {
  JUX::OBJECT::Move(dt);
  switch (Mode) {
    case TITLE_WAITING:
      TimeLeft -= dt;
      // A is tested before the clock, so when both fall in the same frame the title leads to
      // PLAYSTATE_NULL, not to attract play.
      if (AnyPadPressed(CONTROLLERBUTTON_A1)) {
        if (CL_GameInfo) CL_GameInfo->PlayState = PLAYSTATE_NULL;
      } else if (TimeLeft <= 0.0f) {
        if (CL_GameInfo) CL_GameInfo->PlayState = PLAYSTATE_ATTRACT;
        if (CL_AudioManager) CL_AudioManager->StopMusicStream();
      } else {
        // Leaves the whole switch, not just the if: the wait goes on and the fade below is not
        // started.
        break;
      }
      if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(1, 0.25f, 1.0f);
      Mode = TITLE_FADING;
      break;
    case TITLE_FADING:
      // Neither A nor the clock is read in this mode, so PlayState stays as chosen. Without a
      // viewport manager there is no fade to wait for.
      if (!CL_ViewportManager || CL_ViewportManager->MasterDimDone()) {
        IsDone = 1;
        Mode = TITLE_OFF;
      }
      break;
    case TITLE_OFF:
      break;
  }
}

