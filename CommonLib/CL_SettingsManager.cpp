#include "CommonLib/CL_SettingsManager.h"

CL_SETTINGSMANAGER* CL_SettingsManager = nullptr;
int bAutoSaveStatus = 0;

CL_SMLIGHT::CL_SMLIGHT(JUX::OBJECT* model) : iMode(0), fPulse(0.0f), pChild(model) {
  if (model) *this += model;
}
CL_SMLIGHT::~CL_SMLIGHT() = default;
void CL_SMLIGHT::Move(float dt) { JUX::NODE::Move(dt); }

CL_SETTINGSMANAGER::CL_SETTINGSMANAGER() {}
CL_SETTINGSMANAGER::~CL_SETTINGSMANAGER() = default;
void CL_SETTINGSMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_SETTINGSMANAGER::Show(int, int) {}
