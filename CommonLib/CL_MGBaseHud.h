// What the minigame framework asks of the HUD, in one place: the four scores
// (the only place minigame scores live), the clock, the layer behind the
// scores and the free texts. Each call does nothing (or reads 0) while the
// HUD does not exist, as in tests that run a minigame without it.
#pragma once

namespace JUX {
class OBJECT;
}

void MGHud_Show(int on);
void MGHud_ResetScores();
void MGHud_SetScore(int player, int score);
int MGHud_GetScore(int player);
void MGHud_SetTime(float seconds);
void MGHud_AddObjectBehindScores(JUX::OBJECT* obj);
void MGHud_RemoveObjectBehindScores(JUX::OBJECT* obj);
// The eight free texts and the score texts hidden again, the clock text
// blanked and hidden.
void MGHud_HideUserTextsAndClock();
// The four scores along the top of the screen, player 0 on the left, each in
// its player's character colour, in the HUD's score texts (the eight free
// texts stay the minigame's own).
void MGHud_ShowScores(const int characters[4]);
// The minigame is gone: the HUD hides everything it showed for it.
void MGHud_EndMinigame();
