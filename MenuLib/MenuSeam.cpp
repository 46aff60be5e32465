// SEAM: see MenuSeam.h.
#include "MenuLib/MenuSeam.h"

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_SeamLabel.h"
#include "CommonLib/CL_ViewportManager.h"

namespace {

int sMenuObjectsLoaded = 0;
// Kept outside the class, so it outlasts a single title screen object.
int sTitleShownBefore = 0;
// Also outlives the menu, so successive visits go through the minigames in turn.
int sNextMinigame = 0;

int AnyPadPressed(CONTROLLERBUTTON b) {
  if (!CL_ControllerManager) return 0;
  for (int pad = 0; pad < 4; pad++)
    if (CL_ControllerManager->GetButtonPressed(b, pad, 0)) return 1;
  return 0;
}

// The stand-in menu screen: one line of choices, read from any pad.
class SEAMMENU : public JUX::OBJECT {
 public:
  void Move(float dt) override {
    JUX::OBJECT::Move(dt);
    // Once a choice has changed the state, presses are ignored even if this object is still being
    // moved.
    if (!CL_GameInfo || CL_GameInfo->GameState != GAMESTATE_MENUS) return;
    if (AnyPadPressed(CONTROLLERBUTTON_A1)) {
      CL_GameInfo->PlayState = PLAYSTATE_MINIGAMES;
      CL_GameInfo->mgiCurMinigame = static_cast<MINIGAMEINDEX>(sNextMinigame);
      // After the last minigame the count wraps to 0.
      sNextMinigame = (sNextMinigame + 1) % MINIGAMEINDEX_NUMBEROF;
      // Seat 0 becomes human whichever pad was pressed, so the game starts with at least one
      // person.
      if (CL_ControllerManager) CL_ControllerManager->SetIsHuman(0, 1);
      CL_GameInfo->GameState = GAMESTATE_MINIGAME;
    } else if (AnyPadPressed(CONTROLLERBUTTON_FF)) {
      CL_GameInfo->PlayState = PLAYSTATE_BOARDGAME;
      CL_GameInfo->NextGameState = GAMESTATE_BOARD;
      CL_GameInfo->ResetForNewBoardgame();
      if (CL_ControllerManager) CL_ControllerManager->SetIsHuman(0, 1);
      CL_GameInfo->GameState = GAMESTATE_BOARD;
    } else if (AnyPadPressed(CONTROLLERBUTTON_CA)) {
      CL_GameInfo->GameState = GAMESTATE_TITLE;
    }
  }
};

}  // namespace

TITLESCREEN::TITLESCREEN() {}

TITLESCREEN::~TITLESCREEN() { Free(); }

// The viewport stays off until Show. Loaded is set only at the end, so without a viewport manager
// Free finds nothing to undo.
void TITLESCREEN::Load() {
  if (!CL_ViewportManager) return;
  CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_TITLESCREEN, 1);
  CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_TITLESCREEN, this);
  Text = SeamLabel_Create(this, "Zorvanta (title stand-in): press A", 0.0f, 0.0f);
  Loaded = 1;
}

void TITLESCREEN::Show() {
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 1);
    CL_ViewportManager->StartMasterDim(0, 0.25f, 1.0f);
  }
  IsDone = 0;
  // The first title of a run waits 60 seconds for a press, later ones only 5.
  TimeLeft = sTitleShownBefore ? 5.0f : 60.0f;
  sTitleShownBefore = 1;
  Mode = TITLE_WAITING;
  if (CL_GameInfo) CL_GameInfo->SkipTheLongWaitToMain = 0;
}

// Called by the shell's side or by the destructor; Loaded makes the second call do nothing. The
// object must leave the scene graph while it is still whole.
void TITLESCREEN::Free() {
  if (!Loaded) return;
  SeamLabel_Delete(this, Text);
  if (CL_ViewportManager) {
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_TITLESCREEN, this);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_TITLESCREEN, 0);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_TITLESCREEN);
  }
  Loaded = 0;
  Mode = TITLE_OFF;
}

// Goes from waiting to fading to off. PlayState records the outcome when the fade starts, NULL for
// a press and ATTRACT for a timeout, but IsDone is raised only when the picture is dark.
void TITLESCREEN::Move(float dt) {
  JUX::OBJECT::Move(dt);
  switch (Mode) {
    case TITLE_WAITING:
      TimeLeft -= dt;
      // The press is tested first, so one that arrives in the frame where the time runs out still
      // counts.
      if (AnyPadPressed(CONTROLLERBUTTON_A1)) {
        if (CL_GameInfo) CL_GameInfo->PlayState = PLAYSTATE_NULL;
      } else if (TimeLeft <= 0.0f) {
        if (CL_GameInfo) CL_GameInfo->PlayState = PLAYSTATE_ATTRACT;
        if (CL_AudioManager) CL_AudioManager->StopMusicStream();
      } else {
        // Leaves the switch, so the fade below starts only after a press or a timeout.
        break;
      }
      if (CL_ViewportManager) CL_ViewportManager->StartMasterDim(1, 0.25f, 1.0f);
      Mode = TITLE_FADING;
      break;
    case TITLE_FADING:
      if (!CL_ViewportManager || CL_ViewportManager->MasterDimDone()) {
        IsDone = 1;
        Mode = TITLE_OFF;
      }
      break;
    case TITLE_OFF:
      break;
  }
}

MENUMANAGER::MENUMANAGER() {}

// The menu is built on the first call and reused until Free. The mode is only stored; the same
// line of choices appears for each one.
void MENUMANAGER::Show(MENUMODE mode) {
  if (!CL_ViewportManager) return;
  if (!Root) {
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MENUS, 1);
    Root = new SEAMMENU;
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS, Root);
    SeamLabel_Create(Root, "Menus (stand-in): A minigame  Y board game  B title", 0.0f, 0.0f);
  }
  CurMode = mode;
  CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS, 1);
}

// Root leaves the scene graph before it is deleted, and clearing it makes the next Show build a
// new menu.
void MENUMANAGER::Free() {
  if (Root && CL_ViewportManager) {
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_MENUS, Root);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS);
  }
  if (Root) Root->Delete();
  Root = nullptr;
  CurMode = MENUMODE_NULL;
}

// No models are loaded here; the flag just gives MenuObjectsLoaded a consistent answer.
void LoadMenuObjects() { sMenuObjectsLoaded = 1; }
void FreeMenuObjects() { sMenuObjectsLoaded = 0; }
int MenuObjectsLoaded() { return sMenuObjectsLoaded; }
