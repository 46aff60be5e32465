// The high-score screen's use of the shared button hint.
#pragma once

class CL_HIGHSCOREMANAGER;

void HighScoreWidgets_MakeHint(CL_HIGHSCOREMANAGER* m);
void HighScoreWidgets_ShowHint(CL_HIGHSCOREMANAGER* m, int on);
int HighScoreWidgets_HintShown(CL_HIGHSCOREMANAGER* m);
