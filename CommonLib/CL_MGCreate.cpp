// The factory of the one live minigame: each index makes its own class.
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MinigameSeams.h"

MINIGAME_BASE* CreateMinigame(int index) {
  switch (index) {
#define MGB_CREATE(nn) \
  case 1##nn - 100:    \
    return new MINIGAME_MG##nn::MINIGAME;
    MGB_SEAM_MINIGAMES(MGB_CREATE)
#undef MGB_CREATE
    default:
      return nullptr;
  }
}
