#include "CommonLib/CL_SettingsSeams.h"

namespace {
// SEAM: stands for the card's switch; saving starts on.
int sHaveValidMemoryCard = 1;
}  // namespace

// SEAM: with no card code yet a save is refused, which switches saving off as
// a failed save does.
int SettingsSeam_GameSave() {
  if (!sHaveValidMemoryCard) return 0;
  sHaveValidMemoryCard = 0;
  return 0;
}

int SettingsSeam_GetHaveValidMemoryCard() { return sHaveValidMemoryCard; }
void SettingsSeam_SetHaveValidMemoryCard(int on) { sHaveValidMemoryCard = on; }
