#include "CommonLib/CL_ResultsSeams.h"

namespace {
int sSaveRequests = 0;
}

// SEAM: forwards to the memory card's GameSave() once that lands; until then
// the request is only counted.
int ResultsSeam_GameSave() {
  sSaveRequests++;
  return 0;
}

int ResultsSeam_GetNumSaveRequests() { return sSaveRequests; }
