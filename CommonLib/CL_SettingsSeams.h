// SEAM: the memory card's save switch and save, until the card's save and load
// land; then these go and the settings screen calls GameSave and
// gbHaveValidMemoryCard directly.
#pragma once

// SEAM: GameSave(): 1 on success, 0 when saving is off or the save failed.
int SettingsSeam_GameSave();
// SEAM: gbHaveValidMemoryCard (saving is on).
int SettingsSeam_GetHaveValidMemoryCard();
void SettingsSeam_SetHaveValidMemoryCard(int on);
