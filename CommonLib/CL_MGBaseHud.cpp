#include "CommonLib/CL_MGBaseHud.h"

#include "CommonLib/CL_HudManager.h"

void MGHud_Show(int on) {
  if (CL_HudManager) CL_HudManager->Show(on);
}

void MGHud_ResetScores() {
  if (CL_HudManager) CL_HudManager->ResetScores();
}

void MGHud_SetScore(int player, int score) {
  if (CL_HudManager) CL_HudManager->SetScore(player, score);
}

int MGHud_GetScore(int player) { return CL_HudManager ? CL_HudManager->GetScore(player) : 0; }

void MGHud_SetTime(float seconds) {
  if (CL_HudManager) CL_HudManager->SetTime(seconds);
}

void MGHud_AddObjectBehindScores(JUX::OBJECT* obj) {
  if (CL_HudManager) CL_HudManager->AddObjectBehindScores(obj);
}

void MGHud_RemoveObjectBehindScores(JUX::OBJECT* obj) {
  if (CL_HudManager) CL_HudManager->RemoveObjectBehindScores(obj);
}

void MGHud_HideUserTextsAndClock() {
  if (!CL_HudManager) return;
  CL_HudManager->HideUserStrings();
  CL_HudManager->ClearTimeFontString();
}

void MGHud_EndMinigame() {
  if (CL_HudManager) CL_HudManager->EndMinigame();
}
