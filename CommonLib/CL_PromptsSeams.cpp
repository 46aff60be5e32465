/*
 * Looks up a win target per deck, falling back to the game state's number.
 */
#include "CommonLib/CL_PromptsSeams.h"

#include "CommonLib/CL_GameInfo.h"

// SEAM
int PromptsSeam_GetNumTrinketsToWin(int deck) {
  static const int kToWin[] = {3, 4, 5, 6, 7, 0};
  if (deck >= 0 && deck < 6) return kToWin[deck];
  return CL_GameInfo ? CL_GameInfo->NumTrinketsToWin : 0;
}
