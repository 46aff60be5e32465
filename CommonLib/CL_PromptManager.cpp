#include "CommonLib/CL_PromptManager.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Viewport.h"

CL_PROMPTMANAGER* CL_PromptManager = nullptr;
CL_PROMPTMANAGER* CL_SysPromptManager = nullptr;

namespace {

constexpr int kPromptBuffer = PROMPT_MAXLEN + 1;

void CopyPrompt(char* to, const char* from) {
  std::snprintf(to, kPromptBuffer, "%s", from ? from : "");
}

CL_SHADOWFONTSTRING* MakeText(int size, float x, float y) {
  CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
  if (s) {
    s->SetJustifyCenter();
    s->Transform.SetTranslation(x, y, 0.0f);
  }
  return s;
}

CL_BUTTONHELP* MakeButtonHelp(CONTROLLERBUTTON button, DATASTRING caption, BUTTONHELP_POS pos, float shift) {
  return new CL_BUTTONHELP(button, Data_GetDataTextString(caption), pos, shift);
}

}  // namespace

void PromptFormat(char* buffer, int size, const char* format, va_list args) {
  if (!buffer || size < 1) return;
  buffer[0] = 0;
  if (!format) return;
  std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
  buffer[size - 1] = 0;
}

CL_PROMPTMANAGER::CL_PROMPTMANAGER(int slot)
    : ptrBackground(nullptr), PromptTime(0.0f), PromptEndTime(0.0f), fsPrompt(nullptr), PromptFlags(0),
      ViewportPtr(nullptr), CL_ButtonHelp{}, fsYesText(nullptr), fsNoText(nullptr) {
  CurPrompt[0] = PrevPrompt[0] = NextPrompt[0] = 0;
  // Both bars show the one shared backdrop quad; each holds it under a holder
  // of its own so that showing one bar's backdrop leaves the other's alone.
  if (CL_GameInfo && CL_GameInfo->ObjGenericBG) {
    ptrBackground = new JUX::OBJECT;
    *ptrBackground += CL_GameInfo->ObjGenericBG;
    *this += ptrBackground;
    ptrBackground->SetRender(0);
  }
  fsPrompt = MakeText(kPromptBuffer, 0.0f, -150.0f);
  fsYesText = MakeText(16, -160.0f, -110.0f);
  fsNoText = MakeText(16, 160.0f, -110.0f);
  for (CL_SHADOWFONTSTRING* s : {fsPrompt, fsYesText, fsNoText}) {
    if (!s) continue;
    *this += s;
  }
  for (CL_SHADOWFONTSTRING* s : {fsYesText, fsNoText}) {
    if (!s) continue;
    s->SetRender(0);
    s->SetStretchPulse(0);
  }
  SetRender(0);
  for (CL_BUTTONHELP*& hint : CL_ButtonHelp) {
    hint = MakeButtonHelp(CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_DONE, BUTTONHELP_POS_CENTER, 20.0f);
    if (!hint) continue;
    *this += hint;
    hint->SetRender(0);
  }
  if (CL_ViewportManager) {
    ViewportPtr = CL_ViewportManager->GetViewport(slot, 1);
    CL_ViewportManager->SetViewportEnabled(slot, 0);
    CL_ViewportManager->AddToViewportScenegraph(slot, this);
  }
}

CL_PROMPTMANAGER::~CL_PROMPTMANAGER() = default;

void CL_PROMPTMANAGER::Move(float dt) {
  if (!GetRender()) {
    PromptFlags = 0;
    return;
  }
  PromptTime += dt;
  if (PromptFlags && PromptTime >= PromptEndTime) {
    if (PromptFlags & PROMPTFLAG_NEXT) {
      if (NextPrompt[0]) {
        char next[kPromptBuffer];
        CopyPrompt(next, NextPrompt);
        Printf("%s", next);
        NextPrompt[0] = 0;
        PromptFlags &= ~PROMPTFLAG_NEXT;
      } else {
        SetRender(0);
      }
    }
    if (PromptFlags & PROMPTFLAG_RESTORE) {
      PromptFlags = 0;
      char prev[kPromptBuffer];
      CopyPrompt(prev, PrevPrompt);
      Printf("%s", prev);
    }
  }
  JUX::NODE::Move(dt);
}

// A prompt of blanks (the board clears its prompt with one) keeps its text
// but is not drawn: it would draw only blank glyphs, its shadow's and its own.
void CL_PROMPTMANAGER::Show(const char* text) {
  if (!fsPrompt) return;
  fsPrompt->Printf("%s", text);
  const char* c = text;
  while (*c == ' ') ++c;
  fsPrompt->SetRender(*c != 0 || c == text);
}

void CL_PROMPTMANAGER::ShowBar() {
  SetRender(1);
  if (ViewportPtr) ViewportPtr->Flags |= JUX::VIEWPORT_ENABLED;
}

// The texts are formatted aside first: a caller may well pass one of the
// bar's own texts as an argument, and formatting into the buffer being read
// would scramble it.
void CL_PROMPTMANAGER::Printf(const char* format, ...) {
  char text[kPromptBuffer];
  va_list args;
  va_start(args, format);
  PromptFormat(text, kPromptBuffer, format, args);
  va_end(args);
  CopyPrompt(PrevPrompt, CurPrompt);
  CopyPrompt(CurPrompt, text);
  Show(CurPrompt);
  ShowBar();
}

void CL_PROMPTMANAGER::SetPrompt(float timeout, int flags, const char* format, ...) {
  // A text that is itself waiting to bring back the one before it is not
  // worth returning to.
  char text[kPromptBuffer];
  va_list args;
  va_start(args, format);
  PromptFormat(text, kPromptBuffer, format, args);
  va_end(args);
  if (!(PromptFlags & PROMPTFLAG_RESTORE)) CopyPrompt(PrevPrompt, CurPrompt);
  PromptFlags = flags;
  PromptEndTime = timeout;
  CopyPrompt(CurPrompt, text);
  PromptTime = 0.0f;
  Show(CurPrompt);
  ShowBar();
}

void CL_PROMPTMANAGER::SetNextPrompt(const char* format, ...) {
  char next[kPromptBuffer];
  va_list args;
  va_start(args, format);
  PromptFormat(next, kPromptBuffer, format, args);
  va_end(args);
  if (PromptFlags & PROMPTFLAG_NEXT) {
    CopyPrompt(NextPrompt, next);
    return;
  }
  // Shown now, so it is no longer waiting: a later time-out must not bring
  // it up a second time.
  NextPrompt[0] = 0;
  Printf("%s", next);
}

void CL_PROMPTMANAGER::SetFlags(int flags, float timeout) {
  PromptFlags = flags;
  PromptEndTime = timeout;
  PromptTime = 0.0f;
}

void CL_PROMPTMANAGER::RestorePrevPrompt() {
  Show(PrevPrompt);
  CopyPrompt(PrevPrompt, CurPrompt);
  if (ViewportPtr) ViewportPtr->Flags |= JUX::VIEWPORT_ENABLED;
}

JUX::VECTOR3 CL_PROMPTMANAGER::GetPos() const {
  return fsPrompt ? fsPrompt->Transform.GetTranslation() : JUX::VECTOR3(0.0f, -150.0f, 0.0f);
}

void CL_PROMPTMANAGER::SetPos(float x, float y, float z) {
  if (fsPrompt) fsPrompt->Transform.SetTranslation(x, y, z);
}

void CL_PROMPTMANAGER::SetPromptScale(float scale) {
  if (fsPrompt) fsPrompt->Transform.SetScale(scale);
}

void CL_PROMPTMANAGER::SetBackgroundRender(int on) {
  if (ptrBackground) ptrBackground->SetRender(on);
}

int CL_PROMPTMANAGER::GetBackgroundRender() const { return ptrBackground ? ptrBackground->GetRender() : 0; }

void CL_PROMPTMANAGER::Hide() {
  if (ViewportPtr) ViewportPtr->Flags &= ~JUX::VIEWPORT_ENABLED;
}
