/*
 * Creates the service managers, sets their globals, and passes pause menu and microgame calls on
 * to them. GameManagers_ClearAll has to come before the first managers are made, because
 * GameManagers_LoadStep takes a non-null global to mean that the manager already exists. The pause
 * menu is the exception: its pointer lives in the game state's record, so it is passed in as a
 * plain OBJECT and cast back before use. ShutdownMicrogames works on the same globals and accepts
 * that some may not be made yet.
 */
#include "CommonLib/CL_GameManagers.h"

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_BuyPointsManager.h"
#include "CommonLib/CL_CommonBG.h"
#include "CommonLib/CL_ATMManager.h"
#include "CommonLib/CL_EndgameManager.h"
#include "CommonLib/CL_TradeManager.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HighScoreManager.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_Pachinko.h"
#include "CommonLib/CL_PopQueryManager.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ResultsManager.h"
#include "CommonLib/CL_SettingsManager.h"
#include "PauseLib/PauseManager.h"
#include "Vorl3d/Vorl3d/Rtti.h"

namespace {
// Stands in for the null test the managers use. GameManagers_ClearAll leaves it set, so the
// emitters are loaded once in a program run.
bool sEmittersLoaded = false;
}

// Forgets the pointers without deleting anything. Called while managers are alive, it would strand
// them and let the next steps make second ones.
void GameManagers_ClearAll() {
  CL_AssetManager = nullptr;
  CL_AudioManager = nullptr;
  CL_ResultsManager = nullptr;
  CL_HighScoreManager = nullptr;
  CL_Pachinko = nullptr;
  CL_Micro_00 = nullptr;
  CL_Micro_01 = nullptr;
  CL_Micro_02 = nullptr;
  CL_Micro_03 = nullptr;
  CL_Micro_04 = nullptr;
  CL_Micro_05 = nullptr;
  CL_BuyPointsManager = nullptr;
  CL_EndgameManager = nullptr;
  CL_TradeManager = nullptr;
  CL_ATMManager = nullptr;
  CL_HudManager = nullptr;
  CL_CommonBG = nullptr;
  CL_PromptManager = nullptr;
  CL_SysPromptManager = nullptr;
  CL_InstructionsManager = nullptr;
  CL_PopQueryManager = nullptr;
  CL_SettingsManager = nullptr;
}

void GameManagers_LoadStep(CL_GAMEINFO* gi, int step) {
  switch (step) {
    case 0:
      if (!CL_AssetManager) CL_AssetManager = new CL_ASSETMANAGER;
      if (!sEmittersLoaded) {
        LoadEmitters();
        sEmittersLoaded = true;
      }
      if (!CL_CommonBG) CL_CommonBG = new CL_COMMONBG;
      if (!CL_ResultsManager) CL_ResultsManager = new CL_RESULTSMANAGER;
      if (!CL_HudManager) CL_HudManager = new CL_HUDMANAGER;
      if (!CL_PromptManager) CL_PromptManager = new CL_PROMPTMANAGER(19);
      if (!CL_InstructionsManager) CL_InstructionsManager = new CL_INSTRUCTIONSMANAGER;
      break;
    case 1:
      if (!CL_Pachinko) CL_Pachinko = new CL_PACHINKO;
      // Outside the null test, so a repeated step 1 sets the flag again on the existing object.
      CL_Pachinko->SetNodeFlags(0x2);
      if (!CL_Micro_00) CL_Micro_00 = new CL_MICRO_00;
      break;
    case 2:
      if (!CL_Micro_01) CL_Micro_01 = new CL_MICRO_01;
      break;
    case 3:
      if (!CL_Micro_02) CL_Micro_02 = new CL_MICRO_02;
      break;
    case 4:
      if (!CL_Micro_03) CL_Micro_03 = new CL_MICRO_03;
      break;
    case 5:
      if (!CL_Micro_04) CL_Micro_04 = new CL_MICRO_04;
      break;
    case 6:
      if (!CL_Micro_05) CL_Micro_05 = new CL_MICRO_05;
      if (!CL_BuyPointsManager) CL_BuyPointsManager = new CL_BUYPOINTSMANAGER;
      if (!CL_EndgameManager) CL_EndgameManager = new CL_ENDGAMEMANAGER;
      if (!CL_TradeManager) CL_TradeManager = new CL_TRADEMANAGER;
      if (!CL_PopQueryManager) CL_PopQueryManager = new CL_POPQUERYMANAGER;
      if (!CL_ATMManager) CL_ATMManager = new CL_ATMMANAGER;
      if (!CL_SettingsManager) CL_SettingsManager = new CL_SETTINGSMANAGER;
      // Does nothing when the game state's constructor has already made the manager. It must stay
      // ahead of Load, which uses the pointer untested.
      GameManagers_CreateHighScoreManager();
      CL_HighScoreManager->Load();
      // With a null gi the rest of step 6 still runs and only the pause menu is left out.
      if (gi && !gi->PauseManager) gi->PauseManager = new PAUSEMANAGER;
      break;
    default:
      break;
  }
}

void GameManagers_CreateHighScoreManager() {
  if (!CL_HighScoreManager) CL_HighScoreManager = new CL_HIGHSCOREMANAGER;
}

// The engine's checked cast: anything but a pause menu object stops the program.
static PAUSEMANAGER* PauseMenu(JUX::OBJECT* pauseManager) {
  // Tested before the cast, so that starting or stopping a pause menu not yet made does nothing.
  if (!pauseManager) return nullptr;
  return static_cast<PAUSEMANAGER*>(JUX::CheckedCast<JUX::OBJECT>(pauseManager));
}

void GameManagers_StartPauseMenu(JUX::OBJECT* pauseManager) {
  if (PAUSEMANAGER* p = PauseMenu(pauseManager)) p->Start();
}

void GameManagers_StopPauseMenu(JUX::OBJECT* pauseManager) {
  if (PAUSEMANAGER* p = PauseMenu(pauseManager)) p->Stop();
}

// Can run between load steps, since each global is tested on its own. The board position is
// restored last, after the microgames have stopped.
void CL_GAMEINFO::ShutdownMicrogames() {
  if (CL_Micro_00) CL_Micro_00->Stop();
  if (CL_Micro_01) CL_Micro_01->Stop();
  if (CL_Micro_02) CL_Micro_02->Stop();
  if (CL_Micro_03) CL_Micro_03->Stop();
  if (CL_Micro_04) CL_Micro_04->Stop();
  if (CL_Micro_05) CL_Micro_05->Stop();
  if (CL_PromptManager) CL_PromptManager->RestoreBoardPos();
}
