// The screens the mode machine drives (instructions, HUD, results, high
// scores, prompts, the card save, movies), each call safe before the staged
// loading has made its screen: a screen that is not there yet is done at once.
#pragma once

#include "CommonLib/CL_DataMinigames.h"

void Shell_ShowInstructions(int which);
int Shell_InstructionsIsDone();
int Shell_InstructionsIsCancel();
int Shell_InstructionsIsPractice();

void Shell_HudShow(int show);
// Quitting a board game from the pause menu: the HUD's card quad, its first
// two user texts and its button helps go away.
void Shell_HudQuitBoard();

void Shell_ResultsStart();
void Shell_ResultsStop();
int Shell_ResultsIsDone();
int Shell_ResultsIsPlayAgain();
void Shell_HighScoreStop();

// Hides the prompt manager's first button help and the prompt manager.
void Shell_HidePrompts();

void Shell_GameSave();
void Shell_PlayAVideo(int movie, int humansOnly);
