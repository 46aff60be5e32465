#include "CommonLib/CL_PromptsSeams.h"

#include "CommonLib/CL_GameInfo.h"

// SEAM
void PromptsSeam_LoadTheBoardManager() {}

// SEAM
void PromptsSeam_StartBoardMusic() {}

// SEAM
int PromptsSeam_GetNumTrinketsToWin(int) { return CL_GameInfo ? CL_GameInfo->NumTrinketsToWin : 0; }

// SEAM
int PromptsSeam_BuyPointsShown() { return 0; }
