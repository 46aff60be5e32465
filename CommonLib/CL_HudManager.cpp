#include "CommonLib/CL_HudManager.h"

#include <cstring>

CL_HUDMANAGER* CL_HudManager = nullptr;

CL_HUDMANAGER::CL_HUDMANAGER()
    : ViewportPtr(nullptr), fsTime(nullptr), iScores{}, IsHighScore{}, ScoreEffectTime(0), fltAttractPulseTime(0),
      CL_ButtonHelp{}, CL_ButtonHelpPractice(nullptr), CL_ButtonHelpAttract(nullptr), HUDCardQuad(nullptr),
      ObjectsBehindScores(nullptr), objPlayersHolder(nullptr), CountdownIsDone(0), CountdownIsActive(0),
      fsCountdown(nullptr), CountdownTimer(0), WarningsDone{}, pTimer(nullptr), pTimerHolder(nullptr),
      pHandBig(nullptr), pHandSmall(nullptr), pTimerAnim(nullptr), bTimeExpired(0), fTimerWave(0), pTimerDigit{},
      fAttractModeTimer(0), fsUserString{} {
  Load();
}
CL_HUDMANAGER::~CL_HUDMANAGER() {}
void CL_HUDMANAGER::Move(float dt) { JUX::NODE::Move(dt); }
void CL_HUDMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
void CL_HUDMANAGER::Load() {}
void CL_HUDMANAGER::Show(int) {}
void CL_HUDMANAGER::SetTime(float) {}
void CL_HUDMANAGER::SetScore(int player, int score) {
  if (player >= 0 && player < HUD_NUMPLAYERS) iScores[player] = score;
  SelectHighScores();
}
void CL_HUDMANAGER::SetScores(const int* scores) {
  if (scores) std::memcpy(iScores, scores, sizeof iScores);
  SelectHighScores();
}
void CL_HUDMANAGER::ResetScores() {
  std::memset(iScores, 0, sizeof iScores);
  SelectHighScores();
}
int CL_HUDMANAGER::GetScore(int player) { return player >= 0 && player < HUD_NUMPLAYERS ? iScores[player] : 0; }
int CL_HUDMANAGER::GetIsHighScore(int player) {
  return player >= 0 && player < HUD_NUMPLAYERS ? IsHighScore[player] : 0;
}
void CL_HUDMANAGER::SetButtonHelp(int, CONTROLLERBUTTON, const char*) {}
void CL_HUDMANAGER::SetCurCharacters() {}
void CL_HUDMANAGER::AddObjectBehindScores(JUX::OBJECT*) {}
void CL_HUDMANAGER::RemoveObjectBehindScores(JUX::OBJECT*) {}
void CL_HUDMANAGER::SetActiveCard(int) {}
void CL_HUDMANAGER::StartCardSlide(int) {}
void CL_HUDMANAGER::StartHypno(int) {}
void CL_HUDMANAGER::MoveHypnoSelected(int) {}
int CL_HUDMANAGER::GetChosenHypnoPlayer() { return -1; }
void CL_HUDMANAGER::StopHypno() {}
void CL_HUDMANAGER::ClearTimeFontString() {}
void CL_HUDMANAGER::HideUserStrings() {}
void CL_HUDMANAGER::StartCountdown() {}
void CL_HUDMANAGER::SelectHighScores() {
  int m = 0;
  for (int s : iScores)
    if (s > m) m = s;
  if (m == 0) m = 1;
  for (int i = 0; i < HUD_NUMPLAYERS; ++i) IsHighScore[i] = iScores[i] >= m;
}
void CL_HUDMANAGER::ShowDigit(int) {}
void CL_HUDMANAGER::SetHandAngles(float, float) {}
void CL_HUDMANAGER::SetTimerScale(float) {}
