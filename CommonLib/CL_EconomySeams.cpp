// SEAM: see CL_EconomySeams.h.
#include "CommonLib/CL_EconomySeams.h"

CL_ENDGAMEMANAGER* CL_EndgameManager = nullptr;
