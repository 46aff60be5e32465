/*
 * Runs the menus as a small state machine polled once per frame. MENUMANAGER builds the viewport
 * and root, hangs MENUBASE on it and enables the picture; MENUBASE::Move then waits for the
 * current screen to report that it is done and either loads the next one or starts a fade to
 * black. The choice of a board or a minigame is only noted in DimTo; the game state changes when
 * the picture is dark. Which of MenuMain and MenuChooseMG is set decides what Move polls, and both
 * being null means the settings screen.
 */
#include "MenuLib/MenuManager.h"

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_SettingsManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "MenuLib/MenuChooseMG.h"
#include "MenuLib/MenuMain.h"

namespace {

constexpr float kFadeSeconds = 0.25f;
constexpr float kMenuDeadZone = 0.75f;

void StartMasterFade(int toBlack) {
  if (CL_ViewportManager) CL_ViewportManager->StartDim(VIEWPORTSLOT_MASTERDIMMER, toBlack, kFadeSeconds, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------- the switcher

MENUBASE::MENUBASE() = default;

// A stream index of -1 means the music was already given up at the end of a fade-out, so whatever
// plays by then is not stopped.
MENUBASE::~MENUBASE() {
  Free();
  if (MusicStreamIndex != -1 && CL_AudioManager) CL_AudioManager->StopMusicStream();
  MusicStreamIndex = -1;
}

void MENUBASE::Show(MENUMODE mode) {
  // The stream is started only when none is held, so showing the menus again doesn't restart the
  // music.
  if (MusicStreamIndex == -1 && CL_AudioManager)
    MusicStreamIndex = CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
  SetMenuMode(mode);
  DimMode = DIMMODE_UP;
  StartMasterFade(0);
}

void MENUBASE::SetMenuMode(MENUMODE mode) {
  // The old screen goes first: Load overwrites the pointers, and a screen still held there would
  // be lost.
  Free();
  MenuMode = mode;
  Load();
  if (!CL_ControllerManager) return;
  CL_ControllerManager->SetJoystickDeadZonesLR(kMenuDeadZone);
  CL_ControllerManager->SetJoystickDeadZonesUD(kMenuDeadZone);
  // A button still held from the last screen is not a new press on this one.
  CL_ControllerManager->UpdateControllers(0.0f);
}

void MENUBASE::Load() {
  switch (MenuMode) {
    case MENUMODE_MAIN:
      MenuMain = new MENUMAIN;
      MenuMain->Start(IsGoingBack);
      break;
    case MENUMODE_CHOOSEMG:
      MenuChooseMG = new MENUCHOOSEMG;
      MenuChooseMG->Start(IsGoingBack, 0);
      break;
    case MENUMODE_BUYMGS:
      // Both rack modes share one class and one pointer; the second argument of Start tells buying
      // from playing, and CheckRack looks at MenuMode for the same purpose.
      MenuChooseMG = new MENUCHOOSEMG;
      MenuChooseMG->Start(0, 1);
      break;
    case MENUMODE_SETTINGS:
      // The settings screen belongs to its own manager, so nothing is created here and both screen
      // pointers stay null. The sound paused here is resumed in CheckSettings.
      if (CL_SettingsManager) {
        if (CL_AudioManager) CL_AudioManager->PauseAll();
        CL_SettingsManager->Show(1, 0);
      }
      break;
    default:
      break;
  }
}

void MENUBASE::Free() {
  // The main menu and the rack hang in their own slot's tree; their
  // destructors take them out.
  delete MenuChooseMG;
  // Cleared because Move picks its check by these pointers, and SetMenuMode may load a mode that
  // fills neither.
  MenuChooseMG = nullptr;
  delete MenuMain;
  MenuMain = nullptr;
}

void MENUBASE::Render(unsigned int rflags) {
  if (CL_GameInfo && CL_GameInfo->PauseFlags == PAUSEMODE_PAUSED) return;
  JUX::OBJECT::Render(rflags);
}

void MENUBASE::FadeOut(DIMTO to) {
  DimTo = to;
  DimMode = DIMMODE_DOWN;
  StartMasterFade(1);
}

void MENUBASE::Move(float dt) {
  if (DimMode == DIMMODE_UP) {
    // The fade-in doesn't hold up the screen: the checks and the tree below still run during it.
    if (!CL_ViewportManager || CL_ViewportManager->MasterDimDone()) {
      if (CL_ViewportManager) CL_ViewportManager->StopMasterDim();
      DimMode = DIMMODE_NONE;
    }
  } else if (DimMode == DIMMODE_DOWN) {
    // Until the picture is dark nothing else runs, so a finished screen isn't polled again and
    // can't start a second fade. Without a viewport manager the fade counts as finished.
    if (CL_ViewportManager && !CL_ViewportManager->MasterDimDone()) return;
    DimMode = DIMMODE_NONE;
    if (CL_GameInfo) {
      const int board = DimTo == DIMTO_BOARD;
      CL_GameInfo->PlayState = board ? PLAYSTATE_BOARDGAME : PLAYSTATE_MINIGAMES;
      CL_GameInfo->GameState = board ? GAMESTATE_BOARD : GAMESTATE_MINIGAME;
    }
    if (CL_AudioManager) CL_AudioManager->StopMusicStream();
    MusicStreamIndex = -1;
    // The shell sees the new state and leaves the menus.
    return;
  }
  // A finished screen is replaced here, before the tree is moved, and so never from within its own
  // Move.
  if (MenuMain && MenuMain->GetIsDone())
    CheckMainMenu();
  else if (MenuChooseMG && MenuChooseMG->GetIsDone())
    CheckRack();
  else if (!MenuMain && !MenuChooseMG)
    CheckSettings();
  JUX::OBJECT::Move(dt);
}

void MENUBASE::CheckMainMenu() {
  switch (MenuMain->GetResult()) {
    case 1:
      // The saved line-up comes back: characters, human flags and names.
      BoardMem.RestorePlayers();
      FadeOut(DIMTO_BOARD);
      break;
    case 0:
    case 3:
      FadeOut(DIMTO_BOARD);
      break;
    case 2:
      SetMenuMode(MENUMODE_CHOOSEMG);
      break;
    case 4:
      SetMenuMode(MENUMODE_SETTINGS);
      break;
    case 5:
      // The title is entered without a fade, unlike the board and the minigames.
      if (CL_GameInfo) CL_GameInfo->GameState = GAMESTATE_TITLE;
      break;
    default:
      break;
  }
}

void MENUBASE::CheckRack() {
  // Leaving the buying rack, or backing out of the playing one, leads to the main menu; only a
  // real pick in the playing rack goes on to a minigame.
  if (MenuMode != MENUMODE_BUYMGS && !MenuChooseMG->GetIsAborted()) {
    const int mg = MenuChooseMG->GetCurMG();
    // A minigame that cannot be played leaves the rack done and nothing happens.
    if (Data_GetMinigamePlayable(mg) && CL_GameInfo) {
      CL_GameInfo->mgiCurMinigame = static_cast<MINIGAMEINDEX>(mg);
      if (DimMode != DIMMODE_DOWN) FadeOut(DIMTO_MINIGAME);
    }
    return;
  }
  IsGoingBack = 1;
  SetMenuMode(MENUMODE_MAIN);
}

void MENUBASE::CheckSettings() {
  CL_SETTINGSMANAGER* settings = CL_SettingsManager;
  // A hidden settings screen may still be marked done from an earlier visit, so only a visible one
  // counts.
  if (!settings || (settings->GetNodeFlags() & JUX::NODEFLAG_HIDDEN) || !settings->GetIsDone()) return;
  settings->Show(0, 0);
  if (CL_AudioManager) CL_AudioManager->ResumeAll();
  IsGoingBack = 1;
  SetMenuMode(MENUMODE_MAIN);
}

// ---------------------------------------------------------------- the host

MENUMANAGER::~MENUMANAGER() { Free(); }

void MENUMANAGER::Load() {
  if (ViewportPtr || !CL_ViewportManager) return;
  ViewportPtr = CL_ViewportManager->GetViewport(VIEWPORTSLOT_MENUS, 1);
  // The viewport stays off until Show has put a screen into it.
  CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS, 0);
  objRoot = new JUX::OBJECT;
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS, objRoot);
}

void MENUMANAGER::Show(MENUMODE mode) {
  Load();
  if (!MenuBase) {
    MenuBase = new MENUBASE;
    if (objRoot) *objRoot += MenuBase;
  }
  CurMenuMode = mode;
  MenuBase->Show(mode);
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS, 1);
}

// Takes things down from the inside out: switcher, root, then viewport, each detached before it is
// deleted. The pointers are cleared, so the destructor may follow an earlier call and a later Show
// builds everything anew.
void MENUMANAGER::Free() {
  if (MenuBase) {
    if (objRoot) *objRoot -= MenuBase;
    MenuBase->Delete();
    MenuBase = nullptr;
  }
  if (objRoot) {
    if (CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_MENUS, objRoot);
    objRoot->Delete();
    objRoot = nullptr;
  }
  if (ViewportPtr && CL_ViewportManager) CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS);
  ViewportPtr = nullptr;
  CurMenuMode = MENUMODE_NULL;
}
