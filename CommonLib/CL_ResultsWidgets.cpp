/*
 * Makes, resets and animates the neon pillars and button hints of a CL_RESULTSMANAGER, working on
 * its public arrays and keeping no state here. Pillars hang under the manager's Scene, hints under
 * the manager itself. ResetPillars puts the pillars in NEON_MODE_NONE, and PlayPillars changes
 * only those in that mode, so a new round needs the reset first.
 */
#include "CommonLib/CL_ResultsWidgets.h"

#include <initializer_list>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_NeonPillar.h"
#include "CommonLib/CL_ResultsManager.h"

namespace {

// Each pillar stands round its column's foot; the bulbs a little lower.
constexpr float kNeonLift = 10.0f;
constexpr float kBulbLift = 2.0f;

void PlacePillar(CL_NEONPILLAR* p, const JUX::VECTOR3& foot, float lift) {
  if (p) p->Transform.SetTranslation(foot.x, foot.y, foot.z + lift);
}

}  // namespace

void ResultsWidgets_MakePillars(CL_RESULTSMANAGER* m, int i) {
  // Call it once per column, after Scene exists: a second call would overwrite the pointers to
  // pillars still attached.
  if (!m || i < 0 || i >= 4 || !m->Scene) return;
  m->pNeonPillar[i] = new CL_NEONPILLAR(0, m->Scene);
  m->pLightBulbs[i] = new CL_NEONPILLAR(1, m->Scene);
  *m->Scene += m->pNeonPillar[i];
  *m->Scene += m->pLightBulbs[i];
}

// Reads vColumnPos, so the columns' feet must be known before this runs. With a foot at z 5 the
// tubes stand at 15 and the bulbs at 7.
void ResultsWidgets_ResetPillars(CL_RESULTSMANAGER* m) {
  if (!m) return;
  for (int i = 0; i < 4; i++) {
    for (CL_NEONPILLAR* p : {m->pNeonPillar[i], m->pNeonPillarUW[i], m->pLightBulbs[i]}) {
      if (!p) continue;
      p->Reset();
      p->eMode = NEON_MODE_NONE;
      p->SetColor(i);
    }
    PlacePillar(m->pNeonPillar[i], m->vColumnPos[i], kNeonLift);
    PlacePillar(m->pLightBulbs[i], m->vColumnPos[i], kBulbLift);
  }
}

// The test for NEON_MODE_NONE lets this be called repeatedly without restarting a pattern. Players
// tied for place 0 all get the winner's patterns.
void ResultsWidgets_PlayPillars(CL_RESULTSMANAGER* m) {
  if (!m) return;
  for (int i = 0; i < 4; i++) {
    // The winner's pillars flash, the others chase.
    const bool first = m->PlayerRanks[i] == 0;
    if (m->pNeonPillar[i] && m->pNeonPillar[i]->eMode == NEON_MODE_NONE)
      m->pNeonPillar[i]->eMode = first ? NEON_MODE_FLASH : NEON_MODE_TRAIL_CW;
    if (m->pLightBulbs[i] && m->pLightBulbs[i]->eMode == NEON_MODE_NONE)
      m->pLightBulbs[i]->eMode = first ? NEON_MODE_TRAIL_CCW : NEON_MODE_SLOW_GLOW;
  }
}

void ResultsWidgets_MakeHints(CL_RESULTSMANAGER* m) {
  if (!m) return;
  struct Hint {
    CONTROLLERBUTTON button;
    int text;
    BUTTONHELP_POS pos;
  };
  // The order is the index that ShowHints and HintShown use. The first two share a button and the
  // centre position, so show only one of them at a time.
  const Hint hints[4] = {
      {CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_PLAYAGAIN, BUTTONHELP_POS_CENTER},
      {CONTROLLERBUTTON_A1, DATASTRING_BUTTONHELP_BH_PLAY, BUTTONHELP_POS_CENTER},
      {CONTROLLERBUTTON_CA, DATASTRING_BUTTONHELP_BH_BACK, BUTTONHELP_POS_LEFT},
      {CONTROLLERBUTTON_HS, DATASTRING_BUTTONHELP_BH_HIGHSCORES, BUTTONHELP_POS_RIGHT},
  };
  for (int k = 0; k < 4; k++) {
    m->CL_ButtonHelp[k] = new CL_BUTTONHELP(hints[k].button, Data_GetDataTextString(hints[k].text), hints[k].pos, 20.0f);
    *m += m->CL_ButtonHelp[k];
  }
}

void ResultsWidgets_ShowHints(CL_RESULTSMANAGER* m, int playAgain, int play, int back, int highScores) {
  if (!m) return;
  const int on[4] = {playAgain, play, back, highScores};
  for (int k = 0; k < 4; k++)
    if (m->CL_ButtonHelp[k]) m->CL_ButtonHelp[k]->SetRender(on[k]);
}

// A bad index or a hint not yet made counts as not shown.
int ResultsWidgets_HintShown(CL_RESULTSMANAGER* m, int hint) {
  if (!m || hint < 0 || hint >= 4 || !m->CL_ButtonHelp[hint]) return 0;
  return m->CL_ButtonHelp[hint]->GetRender();
}
