/*
 * Thin calls over the one HUD manager, which keeps the scores; the state held here is a cache of
 * the number each score text last showed. MGHud_ShowScores compares the manager's scores with that
 * cache and lays out a text again only when it differs or is hidden. MGHud_HideUserTextsAndClock
 * hides the same texts and clears the cache.
 */
#include "CommonLib/CL_MGBaseHud.h"

#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_Helpers.h"

namespace {
// What each score text shows, so that a text is laid out again only when its
// score changes; -1 after the texts were hidden.
int gShownScores[4] = {-1, -1, -1, -1};
}  // namespace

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
  CL_HudManager->HideScoreStrings();
  CL_HudManager->ClearTimeFontString();
  // Forget the shown numbers along with the texts, so the cache never describes a text that was
  // hidden here.
  for (int& s : gShownScores) s = -1;
}

void MGHud_ShowScores(const int characters[4]) {
  if (!CL_HudManager || !characters) return;
  for (int p = 0; p < 4; ++p) {
    CL_SHADOWFONTSTRING* s = CL_HudManager->GetScoreString(p);
    if (!s) continue;
    const int score = CL_HudManager->GetScore(p);
    // The render test matters too: a text hidden elsewhere must come back even though its score is
    // unchanged.
    if (score == gShownScores[p] && s->GetRender()) continue;
    gShownScores[p] = score;
    s->Printf("\x0c<F6>%d", score);
    s->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_CENTER);
    // Centres at x -225, -75, 75 and 225: the middles of four 150-unit columns.
    s->Transform.SetTranslation(-225.0f + 150.0f * p, 205.0f, 0.0f);
    s->SetColorScale(GetCharacterColorC(characters[p]));
    s->SetRender(1);
  }
}

void MGHud_EndMinigame() {
  if (CL_HudManager) CL_HudManager->EndMinigame();
}
