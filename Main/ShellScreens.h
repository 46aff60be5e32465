// SEAM: the screens the mode machine drives that are still being built
// (instructions, HUD, results, high scores, prompts, the card save, movies).
// Each call forwards to its screen once that screen has landed; until then it
// does what lets the shell run on (a screen that is not there is done at once).
#pragma once

#include "CommonLib/CL_GameEnums.h"

// The instruction sets the shell opens besides the minigames' own.
enum : int {
  SHELL_INSTRUCTIONS_NULL = -1,
  SHELL_INSTRUCTIONS_ZBOARDGAME = 31,
};
enum : int { SHELL_RESULTSMODE_MINIGAME = 1 };

void Shell_ShowInstructions(int which);
int Shell_InstructionsIsDone();
int Shell_InstructionsIsCancel();
int Shell_InstructionsIsPractice();

void Shell_HudShow(int show);
// Quitting a board game from the pause menu: the HUD's card quad, its first
// two user texts and its button helps go away.
void Shell_HudQuitBoard();

void Shell_ResultsStart(int mode);
void Shell_ResultsStop();
int Shell_ResultsIsDone();
int Shell_ResultsIsPlayAgain();
void Shell_HighScoreStop();

// Hides the prompt manager's first button help and the prompt manager.
void Shell_HidePrompts();

void Shell_GameSave();
void Shell_PlayAVideo(int movie, int protectFromComputer);
