// SEAM: see ShellScreens.h.
#include "Main/ShellScreens.h"

void Shell_ShowInstructions(int) {}
int Shell_InstructionsIsDone() { return 1; }
int Shell_InstructionsIsCancel() { return 0; }
int Shell_InstructionsIsPractice() { return 0; }
void Shell_HudShow(int) {}
void Shell_HudQuitBoard() {}
void Shell_ResultsStart(int) {}
void Shell_ResultsStop() {}
int Shell_ResultsIsDone() { return 1; }
int Shell_ResultsIsPlayAgain() { return 0; }
void Shell_HighScoreStop() {}
void Shell_HidePrompts() {}
void Shell_GameSave() {}
void Shell_PlayAVideo(int, int) {}
