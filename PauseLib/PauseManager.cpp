/*
 * Builds a pause menu once, keeps it in its own viewport and turns that viewport on and off as the
 * game is paused and resumed. Start silences sound and vibration and opens the main page, and Stop
 * undoes this and clears the game state's pause flag. ChangePauseMode is the one way between
 * pages: it resets the shared texts and the cursor, then lets the page fill in what it needs. Move
 * reads the pausing pad and either changes page, resumes, opens the settings or flags a quit for
 * the game state.
 */
#include "PauseLib/PauseManager.h"

#include <cmath>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_InstructionsManager.h"
#include "CommonLib/CL_SettingsManager.h"
#include "CommonLib/CL_ViewportManager.h"

const float PAUSEMANAGER::MenuXY[3][2] = {{0.0f, 80.0f}, {0.0f, -80.0f}, {0.0f, 0.0f}};

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kTextSize = 1024;
constexpr float kHelpShift = 20.0f;
constexpr float kPushed = 0.5f;

// Makes a centred text as a child of parent. Without a game state it gives null, which is why the
// callers test their text pointers before use.
CL_SHADOWFONTSTRING* PauseText(JUX::NODE* parent, float x, float y, int shown) {
  CL_SHADOWFONTSTRING* fs = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(kTextSize, nullptr) : nullptr;
  if (!fs) return nullptr;
  fs->Transform.SetTranslation(x, y, 0.0f);
  fs->SetJustifyCenter();
  fs->SetRender(shown);
  *parent += fs;
  return fs;
}

void Show(JUX::NODE* n, int show) {
  if (n) n->SetRender(show);
}

template <class T>
void Place(T* o, float x, float y) {
  if (o) o->Transform.SetTranslation(x, y, 0.0f);
}

}  // namespace

PAUSEMANAGER::PAUSEMANAGER() {
  // The game state holds the menu for the whole run: a slot's tree that is
  // freed must not take it along.
  IncRefCount();
  Load();
}

PAUSEMANAGER::~PAUSEMANAGER() {
  if (ViewportPtr && CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_PAUSE, this);
  // The background is the asset manager's own object, only borrowed.
  if (Background) *this -= Background;
}

void PAUSEMANAGER::Load() {
  // The viewport pointer doubles as the mark that the menu is already built.
  if (ViewportPtr) return;
  if (CL_VIEWPORTMANAGER* vm = CL_ViewportManager) {
    ViewportPtr = vm->GetNewViewport(VIEWPORTSLOT_PAUSE, 1);
    vm->SetViewportEnabled(VIEWPORTSLOT_PAUSE, 0);
    vm->AddToViewportScenegraph(VIEWPORTSLOT_PAUSE, this);
  }
  Background = CL_AssetManager ? CL_AssetManager->GetAssetObject(BCOMMON_COMMON_SHELLBG) : nullptr;
  if (Background) *this += Background;
  // Only the two entries start out shown; the other texts stay hidden until a page fills them.
  for (int i = 0; i < 2; ++i) fsMenu[i] = PauseText(this, MenuXY[i][0], MenuXY[i][1], 1);
  fsMG = PauseText(this, 0.0f, 150.0f, 0);
  fsTopText = PauseText(this, 0.0f, 180.0f, 0);
  fsCenterText = PauseText(this, 0.0f, 0.0f, 0);
  fsBottomText = PauseText(this, 0.0f, -97.0f, 0);
  CL_ButtonHelp[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_LEFT, kHelpShift);
  CL_ButtonHelp[1] = new CL_BUTTONHELP(CONTROLLERBUTTON_ST, "\f<F2>select", BUTTONHELP_POS_CENTER, kHelpShift);
  CL_ButtonHelp[2] = new CL_BUTTONHELP(CONTROLLERBUTTON_SG, "\f<F2>settings", BUTTONHELP_POS_RIGHT, kHelpShift);
  for (CL_BUTTONHELP* h : CL_ButtonHelp) *this += h;
  PauseMode = PAUSEMODE_NONE;
}

void PAUSEMANAGER::Start() {
  // Tests for the main page only, so a Start from the quit page leads back to the main page.
  if (PauseMode == PAUSEMODE_MAIN) return;
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PAUSE, 1);
  if (CL_AudioManager) CL_AudioManager->PauseAll();
  if (CL_ControllerManager) CL_ControllerManager->PauseVibration();
  ChangePauseMode(PAUSEMODE_MAIN);
  // The START press that paused must not also act on the menu.
  if (CL_ControllerManager) CL_ControllerManager->UpdateControllers(1.0f / 60.0f);
}

void PAUSEMANAGER::Stop() {
  if (PauseMode == PAUSEMODE_NONE) return;
  // Sets PauseMode to PAUSEMODE_NONE, so a second Stop returns early and sound and vibration are
  // resumed once.
  ChangePauseMode(PAUSEMODE_NONE);
  if (CL_ViewportManager) CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_PAUSE, 0);
  // PAUSEMODE_PAUSED is a flag of the game state, not a page of this menu. Start does not set it.
  if (CL_GameInfo) CL_GameInfo->ClearPauseMode(PAUSEMODE_PAUSED);
  if (CL_AudioManager) CL_AudioManager->ResumeAll();
  if (CL_ControllerManager) CL_ControllerManager->ResumeVibration();
}

void PAUSEMANAGER::ShowHelps(int show) {
  for (CL_BUTTONHELP* h : CL_ButtonHelp) Show(h, show);
}

void PAUSEMANAGER::ChangePauseMode(PAUSEMODE mode) {
  // Comes before the early return, so asking for the current page still brings the button helps
  // back. It also restores the third help, which the quit page hides.
  ShowHelps(1);
  if (mode == PauseMode) return;
  PauseMode = mode;
  // Each page opens on entry 0; on the quit page that is "No, cancel.", so a hasty A does not
  // quit.
  intCurCursor = 0;
  Show(fsTopText, 0);
  Show(fsMG, 0);
  Show(fsCenterText, 0);
  if (fsCenterText) {
    // The centre text ends up visible and back in the middle for each mode, since both pages write
    // to it. The main page may move it afterwards.
    fsCenterText->SetRender(1);
    fsCenterText->SetJustifyCenter();
    Place(fsCenterText, 0.0f, 0.0f);
  }
  Show(fsBottomText, 0);
  for (CL_SHADOWFONTSTRING* e : fsMenu) Show(e, 1);
  if (mode == PAUSEMODE_MAIN)
    ShowMainPage();
  else if (mode == PAUSEMODE_QUIT)
    ShowQuitPage();
}

void PAUSEMANAGER::ShowMainPage() {
  CL_GAMEINFO* gi = CL_GameInfo;
  // The main page works by buttons alone, so the two entries just shown by ChangePauseMode are
  // hidden again.
  for (CL_SHADOWFONTSTRING* e : fsMenu) Show(e, 0);
  if (fsTopText) {
    fsTopText->Printf("%s", Data_GetDataTextString(DATASTRING_PAUSEHELP_TITLE));
    fsTopText->SetRender(1);
    fsTopText->SetTitleCycle(1);
  }
  if (fsBottomText) {
    fsBottomText->Printf("%s", Data_GetDataTextString(DATASTRING_PAUSEHELP_PAUSED));
    Place(fsBottomText, 0.0f, -124.0f);
    fsBottomText->SetJustify(JUX::JUSTIFY_CENTER, JUX::JUSTIFY_TOP);
    fsBottomText->SetRender(1);
  }
  // Restarts the pulse of the bottom text at its middle alpha of 0.75, on the way up.
  BottomTextTime = 0.0f;
  if (CL_ButtonHelp[0]) CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_CA, "\f<F2>quit", BUTTONHELP_POS_LEFT, 0.0f);
  if (CL_ButtonHelp[1]) CL_ButtonHelp[1]->SetButtonHelp(CONTROLLERBUTTON_ST, "\f<F2>resume", BUTTONHELP_POS_CENTER, 0.0f);
  if (CL_ButtonHelp[2]) CL_ButtonHelp[2]->SetButtonHelp(CONTROLLERBUTTON_SG, "\f<F2>settings", BUTTONHELP_POS_RIGHT, 0.0f);
  if (!fsCenterText || !gi) return;
  // The help texts are shown as they stand, never used as a format: only the
  // number of favours needed is filled in.
  char page[1024];
  // Outside a minigame the text sits 20 units higher and fsMG stays hidden; in a minigame fsMG
  // shows the name above the instructions.
  if (gi->GameState != GAMESTATE_MINIGAME) {
    Instructions_FormatNumberedPage(page, sizeof page, Data_GetDataTextString(DATASTRING_PAUSEHELP_INSTRUCTIONS),
                                    gi->NumTrinketsToWin);
    fsCenterText->Printf("%s", page);
    Place(fsCenterText, 0.0f, 20.0f);
  } else {
    if (fsMG) {
      fsMG->Printf("%s", Data_GetMinigameDisplayName(gi->mgiCurMinigame));
      fsMG->SetRender(1);
    }
    Instructions_FormatNumberedPage(page, sizeof page, Data_GetDataMinigameInstructions(gi->mgiCurMinigame, 0),
                                    gi->NumTrinketsToWin);
    fsCenterText->Printf("%s", page);
    Place(fsCenterText, 0.0f, 0.0f);
  }
}

void PAUSEMANAGER::ShowQuitPage() {
  if (fsCenterText) fsCenterText->Printf("%s", "Are you sure you want to quit?");
  if (fsMenu[0]) fsMenu[0]->Printf("%s", "No, cancel.");
  if (fsMenu[1]) fsMenu[1]->Printf("%s", "Yes, quit.");
  if (CL_ButtonHelp[0]) CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_LEFT, 0.0f);
  if (CL_ButtonHelp[1]) CL_ButtonHelp[1]->SetButtonHelp(CONTROLLERBUTTON_A1, "\f<F2>select", BUTTONHELP_POS_CENTER, 0.0f);
  // The settings button is not read on this page, so its help goes too.
  Show(CL_ButtonHelp[2], 0);
}

void PAUSEMANAGER::HighlightEntries() {
  CL_GAMEINFO* gi = CL_GameInfo;
  for (int i = 0; i < 2; ++i) {
    CL_SHADOWFONTSTRING* e = fsMenu[i];
    if (!e) continue;
    // Runs anew each frame, so the colours follow the game state's current highlight colour.
    // Without a game state no entry is highlighted.
    if (i == intCurCursor && gi) {
      e->SetColorScale(gi->GetMenuHighlightColor(0), gi->GetMenuHighlightColor(1), gi->GetMenuHighlightColor(2),
                       e->GetColorScaleAlpha());
      e->SetStretchPulse(1);
    } else {
      e->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
      e->SetStretchPulse(0);
      // An entry that has just lost the cursor returns to its plain size and its place in MenuXY,
      // whatever the pulse left behind.
      e->Transform.SetScale(1.0f);
      e->Transform.SetTranslation(MenuXY[i][0], MenuXY[i][1], 0.0f);
    }
  }
}

void PAUSEMANAGER::Move(float dt) {
  CL_SETTINGSMANAGER* settings = CL_SettingsManager;
  if (settings && !(settings->GetNodeFlags() & JUX::NODEFLAG_HIDDEN)) {
    // While paused the viewport walk moves only this slot: the settings
    // screen is moved from here, and the menu reads nothing meanwhile.
    settings->Move(dt);
    // Closing the settings hides them, so the menu takes input again from the next Move on.
    if (settings->GetIsDone()) settings->Show(0, 0);
    return;
  }
  HighlightEntries();
  CL_CONTROLLERMANAGER* pads = CL_ControllerManager;
  CL_GAMEINFO* gi = CL_GameInfo;
  const int pad = gi ? gi->PausePlayerIx : 0;
  if (pads) {
    const float ud = pads->GetDirectionUD(pad, 1);
    // With two entries a step either way lands on the other one, 0 to 1 or 1 to 0. The cursor also
    // moves unseen on the main page, which does no harm because ChangePauseMode sets it back to 0.
    if (ud < -kPushed) intCurCursor = (intCurCursor + 1) % 2;
    if (ud > kPushed) intCurCursor = (intCurCursor + 1) % 2;
  }
  BottomTextTime += dt;
  // Keeps only the fraction, so 1.02 becomes 0.02 and the time stays small however long the pause
  // lasts. The sine has a period of 1, so the wrap does not show: alpha is 1.0 at 0.25 and 0.5 at
  // 0.75.
  BottomTextTime -= std::floor(BottomTextTime);
  if (fsBottomText) fsBottomText->SetColorScaleAlpha(0.75f + 0.25f * std::sin(2.0f * kPi * BottomTextTime));
  // One chain for both pages, so a press that opens the quit page cannot also answer it in the
  // same frame.
  if (pads && gi && PauseMode == PAUSEMODE_MAIN) {
    if (pads->GetButtonPressed(CONTROLLERBUTTON_CA, pad, 0))
      ChangePauseMode(PAUSEMODE_QUIT);
    else if (pads->GetButtonPressed(CONTROLLERBUTTON_ST, pad, 0))
      Stop();
    else if (pads->GetButtonPressed(CONTROLLERBUTTON_SG, pad, 0) && settings)
      settings->Show(1, 0);
  } else if (pads && gi && PauseMode == PAUSEMODE_QUIT && pads->GetButtonPressed(CONTROLLERBUTTON_A1, pad, 0)) {
    // The cursor was moved earlier in this call, so a step and A in the same frame pick the new
    // entry.
    if (intCurCursor == 0) {
      ChangePauseMode(PAUSEMODE_MAIN);
    } else {
      // Quitting only raises flags. Stop is not called here, so the menu stays up and the sound
      // stays paused, with the button helps hidden.
      gi->PauseNotAllowed = 1;
      gi->QuitFromPause = 1;
      ShowHelps(0);
    }
  }
  JUX::OBJECT::Move(dt);
}

void PAUSEMANAGER::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
