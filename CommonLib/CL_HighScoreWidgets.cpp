/*
 * Makes, shows and queries one button hint, which the manager owns as a child and keeps in
 * CL_ButtonHelp[0].
 */
#include "CommonLib/CL_HighScoreWidgets.h"

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_HighScoreManager.h"

void HighScoreWidgets_MakeHint(CL_HIGHSCOREMANAGER* m) {
  // A filled slot means the hint exists, so repeated calls add no second child.
  if (!m || m->CL_ButtonHelp[0]) return;
  m->CL_ButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_DONE),
                                          BUTTONHELP_POS_CENTER, 20.0f);
  *m += m->CL_ButtonHelp[0];
}

void HighScoreWidgets_ShowHint(CL_HIGHSCOREMANAGER* m, int on) {
  if (m && m->CL_ButtonHelp[0]) m->CL_ButtonHelp[0]->SetRender(on);
}

int HighScoreWidgets_HintShown(CL_HIGHSCOREMANAGER* m) {
  return m && m->CL_ButtonHelp[0] ? m->CL_ButtonHelp[0]->GetRender() : 0;
}
