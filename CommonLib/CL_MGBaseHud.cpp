#include "CommonLib/CL_MGBaseHud.h"

// The HUD manager lands separately; until then scores are kept nowhere.
void MGHud_Show(int) {}
void MGHud_ResetScores() {}
void MGHud_SetScore(int, int) {}
int MGHud_GetScore(int) { return 0; }
void MGHud_SetTime(float) {}
void MGHud_AddObjectBehindScores(JUX::OBJECT*) {}
void MGHud_RemoveObjectBehindScores(JUX::OBJECT*) {}
void MGHud_HideUserTextsAndClock() {}
