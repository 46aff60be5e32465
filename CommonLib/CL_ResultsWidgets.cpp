#include "CommonLib/CL_ResultsWidgets.h"

#include "CommonLib/CL_ResultsManager.h"

namespace {
int sShown[4];
}

void ResultsWidgets_MakePillars(CL_RESULTSMANAGER*, int) {}
void ResultsWidgets_ResetPillars(CL_RESULTSMANAGER*) {}
void ResultsWidgets_PlayPillars(CL_RESULTSMANAGER*) {}
void ResultsWidgets_MakeHints(CL_RESULTSMANAGER*) {}
void ResultsWidgets_ShowHints(CL_RESULTSMANAGER*, int a, int b, int c, int d) {
  sShown[0] = a;
  sShown[1] = b;
  sShown[2] = c;
  sShown[3] = d;
}
int ResultsWidgets_HintShown(CL_RESULTSMANAGER*, int hint) { return hint >= 0 && hint < 4 ? sShown[hint] : 0; }
