/*
 * Fades the screen through a black quad whose alpha rises or falls over time. Init builds the
 * quad, StartDim hangs the dimmer under a parent node and picks the mode, and Move steps alpha,
 * waits out a short hold and then reports done. StopDim detaches it again.
 */
#include "CommonLib/CL_Dimmer.h"

#include "CommonLib/CL_GameInfo.h"

namespace {
constexpr float kBlackHold = 0.25f;  // after a fade to black, before IsDone
constexpr float kClearHold = 0.1f;   // after a fade to clear
constexpr float kImmediate = 0.001f;

float Clamp01(float a) { return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
}  // namespace

CL_DIMMER::CL_DIMMER()
    : DimMode(DIMMODE_NULL),
      DimModeDelayTime(0.0f),
      Length(0.0f),
      Speed(0.0f),
      TargetPercent(0.0f),
      QuadObjectPtr(nullptr),
      ParentPtr(nullptr),
      QuadDecalPtr(nullptr) {}

CL_DIMMER::~CL_DIMMER() {
  StopDim();
  if (QuadObjectPtr) {
    *this -= QuadObjectPtr;
    QuadObjectPtr->Delete();
    QuadObjectPtr = nullptr;
  }
  ShowDecal(0);
}

void CL_DIMMER::Init(JUX::OBJECT* quad) {
  DimMode = DIMMODE_NULL;
  ParentPtr = nullptr;
  // Init twice must not leave the first quad behind.
  if (QuadObjectPtr) {
    *this -= QuadObjectPtr;
    QuadObjectPtr->Delete();
  }
  if (QuadDecalPtr) {
    *this -= QuadDecalPtr;
    QuadDecalPtr->Delete();
    QuadDecalPtr = nullptr;
  }
  QuadObjectPtr = new JUX::OBJECT;
  if (quad) *QuadObjectPtr += quad;
  QuadObjectPtr->Transform.SetScale(640.0f, 480.0f, 1.0f);
  QuadObjectPtr->SetColorScale(0.0f, 0.0f, 0.0f, 0.0f);
  *this += QuadObjectPtr;

  // The decal is optional: without the shared one to clone, fades run with the black quad alone.
  JUX::OBJECT* decal = CL_GameInfo ? CL_GameInfo->ObjWhiteQuadDecal : nullptr;
  if (decal) {
    JUX::NODE* copy = decal->Clone(0);
    QuadDecalPtr = JUX::DynamicCast<JUX::OBJECT>(copy);
    // A clone that is not an OBJECT cannot be used, so it is deleted here rather than leaked.
    if (!QuadDecalPtr && copy) copy->Delete();
  }
  if (QuadDecalPtr) {
    QuadDecalPtr->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    *this += QuadDecalPtr;
  }
}

// Alpha is stored only in the quad, so Init must come before StartDim or a fade has nothing to
// accumulate in.
float CL_DIMMER::GetAlpha() const { return QuadObjectPtr ? QuadObjectPtr->GetColorScaleAlpha() : 0.0f; }

void CL_DIMMER::SetAlpha(float a) {
  if (QuadObjectPtr) QuadObjectPtr->SetColorScale(0.0f, 0.0f, 0.0f, a);
}

void CL_DIMMER::ShowDecal(int show) {
  if (QuadDecalPtr) QuadDecalPtr->SetRender(show);
}

void CL_DIMMER::StartDim(int toBlack, float seconds, JUX::NODE* parent, float target) {
  // Detaches from the previous parent first, so a restarted fade is not left under two nodes. It
  // also clears the mode, so it must precede the lines below.
  StopDim();
  TargetPercent = target;
  Length = seconds;
  // Too short to animate: alpha jumps to its end value and the hold is skipped. With target 1 that
  // is 1 for black and 0 for clear.
  if (seconds < kImmediate) {
    SetAlpha(Clamp01(toBlack ? target : 1.0f - target));
    DimMode = DIMMODE_DONE;
  } else {
    DimMode = toBlack ? DIMMODE_FADEDOWN : DIMMODE_FADEUP;
    SetAlpha(toBlack ? 0.01f : 1.0f);
    // Alpha per second: a 0.5 second fade gives 2, so a frame of 0.02 seconds moves alpha by 0.04.
    Speed = 1.0f / seconds;
  }
  ParentPtr = parent;
  if (ParentPtr) *ParentPtr += this;
}

void CL_DIMMER::StopDim() {
  DimMode = DIMMODE_NULL;
  if (ParentPtr) *ParentPtr -= this;
  ParentPtr = nullptr;
  ShowDecal(0);
}

void CL_DIMMER::Move(float dt) {
  switch (DimMode) {
    case DIMMODE_FADEDOWN: {
      const float a = Clamp01(GetAlpha() + dt * Speed);
      SetAlpha(a);
      // The clamp makes a large frame step land exactly on 1, so the end is not missed.
      if (a >= 1.0f) {
        SetAlpha(1.0f);
        DimMode = DIMMODE_DONE_DELAY;
        DimModeDelayTime = kBlackHold;
        ShowDecal(1);
      }
      break;
    }
    case DIMMODE_FADEUP: {
      ShowDecal(0);
      const float a = Clamp01(GetAlpha() - dt * Speed);
      SetAlpha(a);
      if (a <= 0.0f) {
        SetAlpha(0.0f);
        DimMode = DIMMODE_DONE_DELAY;
        DimModeDelayTime = kClearHold;
      }
      break;
    }
    case DIMMODE_DONE_DELAY:
      // The hold starts counting on the frame after the fade ends.
      DimModeDelayTime -= dt;
      if (DimModeDelayTime <= 0.0f) DimMode = DIMMODE_DONE;
      break;
    case DIMMODE_NULL:
    case DIMMODE_DONE:
      break;
  }
}

void CL_DIMMER::Render(unsigned int rflags) {
  // A finished fade is still drawn, so the screen stays black until StopDim or a new StartDim.
  if (DimMode != DIMMODE_NULL) JUX::OBJECT::Render(rflags);
}
