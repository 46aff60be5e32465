/*
 * Shows a notice while the game state loads in steps. Load builds a viewport and hangs this object
 * and its two texts below the root; DoStart then alternates Move, which runs one loading step at a
 * time, with the display's Render until IsDone is set or the loop is broken, and frees the
 * viewport. Load has to come first, or the steps run without viewport or texts. Mode gates the
 * work: outside MODE_LEGAL, Move and UpdateDisplay return at once.
 */
#include "StartLib/StartManager.h"

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataSysStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "Sdk/platform.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Timer.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace {

constexpr int kTextSize = 512;
constexpr int kFramesAfterLoading = 4;

// Null when CL_GameInfo is missing or yields no string, so the users of both texts test the
// pointer first.
CL_SHADOWFONTSTRING* StartText(JUX::NODE* parent, float x, float y) {
  CL_SHADOWFONTSTRING* fs = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(kTextSize, nullptr) : nullptr;
  if (!fs) return nullptr;
  fs->Transform.SetTranslation(x, y, 0.0f);
  fs->SetRender(0);
  *parent += fs;
  return fs;
}

}  // namespace

STARTMANAGER::STARTMANAGER() = default;

STARTMANAGER::~STARTMANAGER() { FreeViewport(); }

void STARTMANAGER::Load() {
  if (ViewportPtr) return;
  ViewportPtr = new JUX::VIEWPORT(-320.0f, 320.0f, -240.0f, 240.0f, 10.0f, 1000.0f, 1.0f,
                                  JUX::VIEWPORT_ORTHO | JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH, 1.0f);
  ViewportPtr->BGColor = JUX::VECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
  ViewportPtr->Root = new JUX::NODE;
  *ViewportPtr->Root += this;
  if (JUX::gDisplay) JUX::gDisplay->SetViewport(*ViewportPtr, kDisplaySlot);
  fsCenterText = StartText(this, 0.0f, 32.0f);
  fsLoadingText = StartText(this, -100.0f, -193.0f);
  // Left-justified, the line keeps its start in place while Move appends dots.
  if (fsLoadingText) fsLoadingText->SetJustify(JUX::JUSTIFY_LEFT, JUX::JUSTIFY_CENTER);
  Mode = MODE_NONE;
}

void STARTMANAGER::FreeViewport() {
  if (!ViewportPtr) return;
  // The display gives up the slot before the viewport is deleted, or it would keep a dangling
  // pointer.
  if (JUX::gDisplay) JUX::gDisplay->RemoveViewport(kDisplaySlot);
  if (ViewportPtr->Root) {
    // The screen belongs to its creator, who deletes it; the root only held it.
    *ViewportPtr->Root -= this;
    ViewportPtr->Root->Delete();
    ViewportPtr->Root = nullptr;
  }
  delete ViewportPtr;
  ViewportPtr = nullptr;
}

void STARTMANAGER::UpdateDisplay() {
  if (Mode != MODE_LEGAL) return;
  if (fsCenterText) {
    fsCenterText->SetRender(1);
    fsCenterText->SetJustifyCenter();
    fsCenterText->Printf("%s", Data_GetDataTextSysString(DATASTRINGSYS_LEGAL_TEXT_GCN));
  }
  if (fsLoadingText) {
    fsLoadingText->Printf("%s . ", "\f<F2>Loading");
    fsLoadingText->SetRender(1);
  }
}

void STARTMANAGER::DoStart() {
  LoadCounter = 0;
  if (ViewportPtr) ViewportPtr->Flags |= JUX::VIEWPORT_ENABLED;
  // Set before UpdateDisplay, which does nothing in MODE_NONE.
  Mode = MODE_LEGAL;
  UpdateDisplay();
  if (CL_GameInfo) CL_GameInfo->PauseNotAllowed = 1;
  IsDone = 0;
  DelayTime = 0.0f;
  unsigned long long last = 0;
  JUX::TimerGetElapsed(last, 1);
  while (!IsDone) {
    // A closed window or a console reset ends the loading where it stands.
    if (!SdkPumpEvents() || AppReset_RestartRequested()) break;
    Move(JUX::TimerToSeconds(JUX::TimerGetElapsed(last, 1)));
    AppReset_Check();
    if (JUX::gDisplay) JUX::gDisplay->Render();
  }
  // Move has already done this if the last step ran; after a break it is done here.
  Mode = MODE_NONE;
  for (int i = 0; i < kFramesAfterLoading && JUX::gDisplay; ++i) JUX::gDisplay->Render();
  FreeViewport();
}

void STARTMANAGER::Move(float dt) {
  if (Mode == MODE_NONE) return;
  if (CL_ControllerManager) CL_ControllerManager->UpdateControllers(dt);
  // The delay runs once: after the first tenth of a second every frame loads
  // one step, however long the frame took.
  DelayTime += dt;
  // With frames of 0.03 s, DelayTime reaches 0.12 on the fourth, which loads step 0; the fifth
  // loads step 1.
  if (DelayTime <= kFirstStepDelay) return;
  if (CL_GameInfo) CL_GameInfo->LoadStuff(LoadCounter);
  ++LoadCounter;
  if (fsLoadingText) fsLoadingText->AppendPrintf("%s", ". ");
  // The counter is already past the step just run: it is 7 after step 6, so steps 0 to 6 run.
  if (LoadCounter >= kNumLoadSteps) {
    IsDone = 1;
    Mode = MODE_NONE;
  }
}

void STARTMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
