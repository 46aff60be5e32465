#include "CommonLib/CL_HighScoreWidgets.h"

#include "CommonLib/CL_HighScoreManager.h"

namespace {
int sShown = 0;
}

void HighScoreWidgets_MakeHint(CL_HIGHSCOREMANAGER*) {}
void HighScoreWidgets_ShowHint(CL_HIGHSCOREMANAGER*, int on) { sShown = on; }
int HighScoreWidgets_HintShown(CL_HIGHSCOREMANAGER*) { return sShown; }
