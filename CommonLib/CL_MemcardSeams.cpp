// SEAM: stands in for the board manager until the board lands.
#include "CommonLib/CL_MemcardSeams.h"

bool MemcardSeam_HaveBoardManager() { return false; }  // SEAM

void MemcardSeam_SaveBoardManager(BOARDMEM&) {}  // SEAM

void MemcardSeam_RestoreBoardManager(const BOARDMEM&) {}  // SEAM

