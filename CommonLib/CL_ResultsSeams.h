// SEAM: the results screen's way to the memory-card save until the card's
// save operation is in the tree; it counts every request so that the screen's
// "save once" rule can be checked.
#pragma once

// Asks for the game to be saved; 1 on success, 0 when nothing was saved.
int ResultsSeam_GameSave();
// Save requests made through ResultsSeam_GameSave since the start.
int ResultsSeam_GetNumSaveRequests();
