// SEAM: see ShellScreens.h.
#include "Main/ShellScreens.h"

#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_Video.h"

// The instructions do nothing and report themselves done at once, neither cancelled nor practice,
// so a caller that polls them moves straight on.
void Shell_ShowInstructions(int) {}
int Shell_InstructionsIsDone() { return 1; }
int Shell_InstructionsIsCancel() { return 0; }
int Shell_InstructionsIsPractice() { return 0; }
void Shell_HudShow(int show) {
  if (CL_HudManager) CL_HudManager->Show(show);
}

void Shell_HudQuitBoard() {
  // The HUD manager may not exist, and then there is nothing to take down.
  if (!CL_HudManager) return;
  if (CL_HudManager->HUDCardQuad) CL_HudManager->HUDCardQuad->EndHypno();
  // A user string can be null, so each is tested before its flags are set.
  for (int i = 0; i < 2; i++)
    if (CL_SHADOWFONTSTRING* s = CL_HudManager->GetUserString(i)) s->SetNodeFlags(0x2);
  CL_HudManager->SetButtonHelp(-1, CONTROLLERBUTTON_A1, nullptr);
}
void Shell_ResultsStart(int) {}
void Shell_ResultsStop() {}
// Done from the start, with no replay asked for.
int Shell_ResultsIsDone() { return 1; }
int Shell_ResultsIsPlayAgain() { return 0; }
void Shell_HighScoreStop() {}
void Shell_HidePrompts() {}
void Shell_GameSave() {}
void Shell_PlayAVideo(int movie, int protectFromComputer) { PlayAVideo(movie, protectFromComputer); }
