#include "Main/ShellScreens.h"

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_HighScoreManager.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_Memcard_GCN.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ResultsManager.h"
#include "CommonLib/CL_Video.h"

void Shell_ShowInstructions(int which) {
  if (CL_InstructionsManager) CL_InstructionsManager->ShowInstructions(static_cast<INSTRUCTIONS>(which));
}
int Shell_InstructionsIsDone() { return CL_InstructionsManager ? CL_InstructionsManager->GetIsDone() : 1; }
int Shell_InstructionsIsCancel() { return CL_InstructionsManager ? CL_InstructionsManager->GetIsCancel() : 0; }
int Shell_InstructionsIsPractice() { return CL_InstructionsManager ? CL_InstructionsManager->GetIsPractice() : 0; }

void Shell_HudShow(int show) {
  if (CL_HudManager) CL_HudManager->Show(show);
}

void Shell_HudQuitBoard() {
  if (!CL_HudManager) return;
  if (CL_HudManager->HUDCardQuad) CL_HudManager->HUDCardQuad->EndHypno();
  for (int i = 0; i < 2; i++)
    if (CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(i)) s->SetNodeFlags(0x2);
  CL_HudManager->SetButtonHelp(-1, CONTROLLERBUTTON_A1, nullptr);
}

void Shell_ResultsStart() {
  if (CL_ResultsManager) CL_ResultsManager->Start(RESULTSMODE_MINIGAME);
}
void Shell_ResultsStop() {
  if (CL_ResultsManager) CL_ResultsManager->Stop();
}
int Shell_ResultsIsDone() { return CL_ResultsManager ? CL_ResultsManager->GetIsDone() : 1; }
int Shell_ResultsIsPlayAgain() { return CL_ResultsManager ? CL_ResultsManager->GetIsPlayAgain() : 0; }
void Shell_HighScoreStop() {
  if (CL_HighScoreManager) CL_HighScoreManager->Stop();
}

void Shell_HidePrompts() {
  if (!CL_PromptManager) return;
  if (CL_PromptManager->CL_ButtonHelp[0]) CL_PromptManager->CL_ButtonHelp[0]->SetNodeFlags(0x2);
  CL_PromptManager->SetNodeFlags(0x2);
}

void Shell_GameSave() { GameSave(); }
void Shell_PlayAVideo(int movie, int humansOnly) { PlayAVideo(movie, humansOnly); }
