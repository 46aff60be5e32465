// SEAM: the board's layout parameters are not built yet; the instruction
// screen asks here for the one it shows, and the lead replaces the call with
// the board's own as it lands.
#pragma once

// SEAM: the deck's favours needed to win (the board layout parameter
// NUMTRINKETSTOWIN of decks 0 to 4 and the tutorial board 5); the game
// state's value for any other deck.
int PromptsSeam_GetNumTrinketsToWin(int deck);
