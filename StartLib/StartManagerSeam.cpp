// SEAM: see StartManagerSeam.h.
#include "StartLib/StartManagerSeam.h"

#include <cstring>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_SeamLabel.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/platform.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Timer.h"

namespace {
constexpr int kStartSlot = 16;
constexpr int kLastStep = 6;
}

STARTMANAGER::STARTMANAGER() {}

STARTMANAGER::~STARTMANAGER() {
  SeamLabel_Delete(this, Text);
}

void STARTMANAGER::Load() {
  // Without a viewport manager Text stays null, yet Move still runs the loading steps.
  if (!CL_ViewportManager) return;
  CL_ViewportManager->GetNewViewport(kStartSlot, 1);
  CL_ViewportManager->AddToViewportScenegraph(kStartSlot, this);
  Text = SeamLabel_Create(this, Line, 0.0f, -150.0f);
}

void STARTMANAGER::Move(float dt) {
  JUX::OBJECT::Move(dt);
  if (CL_ControllerManager) CL_ControllerManager->UpdateControllers(dt);
  // Wait is not set again, so once it is used up each Move runs a step until NextStep is 7.
  Wait -= dt;
  if (Wait > 0.0f || NextStep > kLastStep) return;
  if (CL_GameInfo) CL_GameInfo->LoadStuff(NextStep);
  NextStep++;
  size_t n = std::strlen(Line);
  // Keeps room for the dot and the terminator: seven dots bring "Loading" from 7 to 14 characters,
  // inside the 32 bytes.
  if (n + 1 < sizeof Line) {
    Line[n] = '.';
    Line[n + 1] = 0;
  }
  if (Text) Text->SetText(Line);
}

void STARTMANAGER::DoStart() {
  if (CL_GameInfo) CL_GameInfo->PauseNotAllowed = 1;
  unsigned long long last = 0;
  JUX::TimerGetElapsed(last, 1);
  int after = 4;
  while (after > 0) {
    if (!SdkPumpEvents()) break;
    float dt = JUX::TimerToSeconds(JUX::TimerGetElapsed(last, 1));
    // Even after a long stall the first step waits for the second Move: 0.1 less the capped 0.067
    // leaves 0.033.
    if (dt > 1.0f / 15.0f) dt = 1.0f / 15.0f;
    Move(dt);
    AppReset_Check();
    if (JUX::gDisplay) JUX::gDisplay->Render();
    // The frame that runs step 6 counts as the first of the four, so three more follow.
    if (NextStep > kLastStep) after--;
  }
  if (CL_ViewportManager) {
    CL_ViewportManager->RemoveFromViewportScenegraph(kStartSlot, this);
    CL_ViewportManager->FreeViewport(kStartSlot);
  }
}
