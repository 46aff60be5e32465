#include "CommonLib/CL_GameManagers.h"

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"

namespace {
bool sEmittersLoaded = false;
}

void GameManagers_ClearAll() {
  CL_AssetManager = nullptr;
  CL_AudioManager = nullptr;
  CL_HudManager = nullptr;
  // SEAM: the other managers (prompts, results, common background,
  // instructions, the board economy's, high scores, queries, settings, the
  // pause menu) are cleared here as each lands.
}

void GameManagers_LoadStep(int step) {
  switch (step) {
    case 0:
      if (!CL_AssetManager) CL_AssetManager = new CL_ASSETMANAGER;
      if (!sEmittersLoaded) {
        LoadEmitters();
        sEmittersLoaded = true;
      }
      if (!CL_HudManager) CL_HudManager = new CL_HUDMANAGER;
      break;
    default:
      // SEAM: steps 1 to 6 make the board economy's managers and micro games,
      // the queries, the settings and the pause menu as each lands.
      break;
  }
}

void GameManagers_CreateHighScoreManager() {
  // SEAM: the high-score screen's manager is made here when it lands.
}

void GameManagers_StartPauseMenu(JUX::OBJECT*) {
  // SEAM: the pause menu (front end) opens here when it lands.
}

void GameManagers_StopPauseMenu(JUX::OBJECT*) {
  // SEAM: the pause menu (front end) closes here when it lands.
}

void CL_GAMEINFO::ShutdownMicrogames() {
  // SEAM: stops the six micro games of the board economy and puts the prompt
  // text back in place, as those land.
}
