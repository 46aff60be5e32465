#include "CommonLib/CL_PromptManager.h"

#include <cstdio>
#include <cstring>

CL_PROMPTMANAGER* CL_PromptManager = nullptr;
CL_PROMPTMANAGER* CL_SysPromptManager = nullptr;

void PromptFormat(char* buffer, int size, const char* format, va_list args) {
  if (!buffer || size < 1) return;
  buffer[0] = 0;
  if (!format) return;
  std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
  buffer[size - 1] = 0;
}

CL_PROMPTMANAGER::CL_PROMPTMANAGER(int)
    : ptrBackground(nullptr), PromptTime(0), PromptEndTime(0), fsPrompt(nullptr), PromptFlags(0),
      ViewportPtr(nullptr), CL_ButtonHelp{}, fsYesText(nullptr), fsNoText(nullptr) {
  CurPrompt[0] = PrevPrompt[0] = NextPrompt[0] = 0;
}
CL_PROMPTMANAGER::~CL_PROMPTMANAGER() = default;
void CL_PROMPTMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_PROMPTMANAGER::Printf(const char*, ...) {}
void CL_PROMPTMANAGER::SetPrompt(float, int, const char*, ...) {}
void CL_PROMPTMANAGER::SetNextPrompt(const char*, ...) {}
void CL_PROMPTMANAGER::SetFlags(int flags, float timeout) {
  PromptFlags = flags;
  PromptEndTime = timeout;
  PromptTime = 0;
}
void CL_PROMPTMANAGER::RestorePrevPrompt() {}
JUX::VECTOR3 CL_PROMPTMANAGER::GetPos() const { return JUX::VECTOR3{0, -150, 0}; }
void CL_PROMPTMANAGER::SetPos(float, float, float) {}
void CL_PROMPTMANAGER::SetPromptScale(float) {}
void CL_PROMPTMANAGER::SetBackgroundRender(int) {}
int CL_PROMPTMANAGER::GetBackgroundRender() const { return 0; }
void CL_PROMPTMANAGER::Hide() {}
void CL_PROMPTMANAGER::Show(const char*) {}
void CL_PROMPTMANAGER::ShowBar() {}
