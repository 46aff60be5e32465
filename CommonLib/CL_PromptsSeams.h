// SEAM: the board, the board economy and the shell are not built yet; the
// instruction screen reaches them only through these calls, which the lead
// replaces with the real ones as they land.
#pragma once

// SEAM: the shell's LoadTheBoardManager (creates and loads the board when none
// exists). Does nothing for now.
void PromptsSeam_LoadTheBoardManager();
// SEAM: the board's StartBoardMusic. Does nothing for now.
void PromptsSeam_StartBoardMusic();
// SEAM: the deck's favours needed to win (the board layout's
// NUMTRINKETSTOWIN parameter); the game state's value for now.
int PromptsSeam_GetNumTrinketsToWin(int deck);
// SEAM: whether the buy-points screen is shown (its node is not hidden).
// Never, for now.
int PromptsSeam_BuyPointsShown();
