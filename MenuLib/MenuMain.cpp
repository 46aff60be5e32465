/*
 * Builds the ship scene in a 3D viewport and the flat menu in a 2D one, then runs both frame by
 * frame until a choice ends the menu. Move drives everything: it advances the animations, then
 * either waits for an open sign-in screen or calls ProcessMode. GoToMode clears the overlay, picks
 * a viewpoint and starts a flight; ProcessMode counts CurCameraTime down, and when it runs out
 * ArriveInMode shows what belongs to the mode. Only then do most modes take input, which may call
 * GoToMode again. Result is set before the flight out begins, and IsDone when it ends; settings
 * and back to title set both at once.
 */
#include "MenuLib/MenuMain.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Video.h"
#include "CommonLib/CL_ViewportManager.h"
#include "MenuLib/MenuCredits.h"
#include "MenuLib/MenuDude.h"
#include "MenuLib/MenuHelpers.h"
#include "MenuLib/MenuSigninName.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/Viewport.h"

// GoToMode picks a row through NextCamDataIndex, so the order is fixed. Row 0 is a place the
// camera is put, not flown to. Both vectors are points in the scene: LookAt is a target, not a
// direction.
const CAMERADATUM MENUMAIN::CameraData[MENUMAIN_NUMCAMERAS] = {
    {JUX::VECTOR3(4716.0f, -1780.0f, 619.0f), JUX::VECTOR3(4618.0f, -1769.0f, 604.0f), 0.0f},   // the first flight's start
    {JUX::VECTOR3(457.9f, -291.9f, 294.9f), JUX::VECTOR3(402.9f, -208.9f, 295.4f), 8.0f},    // main menu, sign-in
    {JUX::VECTOR3(351.0f, -141.0f, 370.0f), JUX::VECTOR3(272.0f, -86.0f, 339.0f), 1.0f},     // character selection
    {JUX::VECTOR3(0.0f, -743.0f, 149.0f), JUX::VECTOR3(0.0f, -643.0f, 153.0f), 1.0f},        // deck selection
    {JUX::VECTOR3(-1264.0f, -539.0f, 333.0f), JUX::VECTOR3(-1174.0f, -494.0f, 318.0f), 4.0f},  // leaving
    {JUX::VECTOR3(-664.0f, -539.0f, 333.0f), JUX::VECTOR3(-574.0f, -494.0f, 318.0f), 20.0f},   // credits
};

// Static so that it outlives the menu object: the destructor stores the selection and the next
// constructor starts from it.
int MENUMAIN::intPrevMainMenuSelection = 0;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSkipTo = 0.85f;  // a skipped flight still takes this long
constexpr float kShadowHeight = 312.0f;
constexpr float kPushed = 0.5f;
constexpr float kTitleScale = 1.25f;

// The index is the CHARIX value and the slot in Dudes; the numbers in the names do not follow it,
// so this order alone decides who stands where.
const char* const strCharBeads[6] = {"d_char_4", "d_char_3", "d_char_5", "d_char_1", "d_char_2", "d_char_6"};
// Heights 58 units apart, with deck 0 at the smallest y. The main menu runs the other way, which
// is why the two input handlers read the stick with opposite signs.
const float fltDeckNameCoords[MENUMAIN_NUMDECKS] = {-112, -54, 4, 62, 120};
const char* const kDeckNames[MENUMAIN_NUMDECKS] = {"Engine Rooms", "Crew's Quarters", "Quality Cabins", "Star Suites",
                                                   "Royal Staterooms"};
const char* const kMainEntries[3] = {"Long Travex", "Short Travexes", "Game Settings"};
// The blank third entry overwrites "Game Settings", because this menu has only two choices;
// PrintResumeMenu hides its frame as well.
const char* const kResumeEntries[3] = {"New Travex", "Resume Travex", " "};

// Null gives null, so a FindName result can be passed straight in.
JUX::OBJECT* AsObject(JUX::NODE* n) { return n ? JUX::DynamicCast<JUX::OBJECT>(n) : nullptr; }

// Keeps the fraction only: 1.25 becomes 0.25. With floor a negative value wraps upwards too, so
// -0.25 becomes 0.75.
float Wrap01(float v) { return v - std::floor(v); }

CL_CONTROLLERMANAGER* Pads() { return CL_ControllerManager; }
// Without a controller manager no button counts as pressed.
int Pressed(CONTROLLERBUTTON b, int pad, int humansOnly) {
  return Pads() && Pads()->GetButtonPressed(b, pad, humansOnly);
}

}  // namespace

// ---------------------------------------------------------------- building

MENUMAIN::MENUMAIN() {
  // The scene comes first because it also enables the 2D viewport slot that BuildOverlay then
  // fills.
  BuildScene();
  BuildOverlay();
  CurDeckSelection = 0;
  CurResumeSelection = 0;
  CurMainSelection = intPrevMainMenuSelection;
}

void MENUMAIN::BuildScene() {
  CL_VIEWPORTMANAGER* vm = CL_ViewportManager;
  if (vm) {
    JUX::VIEWPORT* vp = vm->GetNewViewport(VIEWPORTSLOT_MENUS3D, -320, 320, -240, 240, 2.0f, 2000.0f, 1.0f, 0);
    vm->SetViewportEnabled(VIEWPORTSLOT_MENUS3D, 1);
    vm->AddToViewportScenegraph(VIEWPORTSLOT_MENUS3D, this);
    if (vp) {
      vp->BGColor = JUX::VECTOR4(0.0745f, 0.2039f, 0.4f, 1.0f);
      // The first flight starts about 5,080 units from the origin, where the ship group stands, so
      // the far plane has to reach well past that.
      vp->ZFar = 24000.0f;
      vp->FOV = 1.8f;
      vp->SetMatrices();
    }
    vm->GetViewport(VIEWPORTSLOT_MENUS2D, 1);
    vm->SetViewportEnabled(VIEWPORTSLOT_MENUS2D, 1);
    CameraPtr = vm->GetViewportCamera(VIEWPORTSLOT_MENUS3D);
    if (CameraPtr) {
      CameraPtr->Type = JUX::CAMERA_LOOKAT;
      // The scene's height axis is z; the flat overlay uses y for height instead.
      CameraPtr->UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
    }
  }
  MenuSetLights(JUX::VECTOR4(0.15f, 0.15f, 0.15f, 1.0f), JUX::VECTOR3(0.56f, 0.55f, 0.67f),
                JUX::VECTOR3(1.0f, 0.95f, 0.85f), JUX::VECTOR3(-0.27f, -0.8f, -0.31f), JUX::VECTOR3(0.6f, 0.7f, 0.95f));

  Ocean = MenuModel(this, BSHELL_COMMON_MAINSCENE, 0, 0);
  OceanSlide = AsObject(Ocean->FindName("Ocean_Good"));
  Scene = MenuGroup(this, 0, 0);
  // Loaded before the gulls, torches and characters because their attachment points are looked up
  // in it by name. If it is null, gulls and characters hang from Scene and the torches are left
  // out.
  acShip = GetMenuObjectAnim(BSHELL_COMMON_MAINSHIP);
  Ship = MenuGroup(Scene, 0, 0);
  if (acShip) *Ship += acShip;
  // Two confetti groups exist, this one on the ship for deck selection and pMMEmitterGroup by the
  // characters; ShowConfetti switches between them.
  pDSEmitterGroup = MenuGroup(Ship, 0, 0);
  for (EMITTER_TYPE t : {DS_CONFETTI, DS_CONFETTI2, DS_CONFETTI3, DS_CONFETTILIGHT})
    if (CLP_EMITTER* e = GetEmitter(t)) {
      e->Transform.SetTranslation(0.0f, -50.0f, 500.0f);
      *pDSEmitterGroup += e;
    }
  for (float x : {33.0f, -100.0f})
    if (CLP_EMITTER* e = GetEmitter(SMOKESTACK)) {
      e->Transform.SetTranslation(x, 0.0f, 550.0f);
      *Scene += e;
    }
  for (int i = 0; i < 3; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Seagull%d", i + 1);
    BirdBeads[i] = acShip ? AsObject(acShip->FindName(name)) : nullptr;
    Birds[i] = GetMenuObjectAnim(BSHELL_COMMON_SEAGULL);
    if (Birds[i]) {
      // Starting at 0, 1 and 2 seconds keeps the three gulls from moving in step; Move also runs
      // each at a slightly different speed.
      Birds[i]->SetTime(static_cast<float>(i));
      if (BirdBeads[i])
        *BirdBeads[i] += Birds[i];
      else
        *Scene += Birds[i];
    }
    std::snprintf(name, sizeof name, "Torch%d", i + 1);
    TorchBeads[i] = acShip ? AsObject(acShip->FindName(name)) : nullptr;
    // This ends the pass for a missing torch, so anything that must happen for every i belongs
    // above it.
    if (!TorchBeads[i]) continue;
    // The first two torches lean their flames a little.
    const float tilt[3][2] = {{30.0f, 20.0f}, {15.0f, 10.0f}, {0.0f, 0.0f}};
    for (EMITTER_TYPE t : {TIKIFIRE, TIKIEMBERS, TIKICORE})
      if (CLP_EMITTER* e = GetEmitter(t)) {
        // Only the flame itself is tilted; embers and core stay upright. The table is in degrees
        // and is converted here, 30 becoming about 0.52 radians.
        if (t == TIKIFIRE && i < 2) {
          e->Transform.RotateX(tilt[i][0] * kPi / 180.0f);
          e->Transform.RotateY(tilt[i][1] * kPi / 180.0f);
        }
        *TorchBeads[i] += e;
      }
  }
  Sky = MenuModel(Scene, BSHELL_COMMON_MAINSKY, 0, 0);

  for (int c = 0; c < 6; ++c) {
    // All six slots are filled here, and GoToMode later uses them without a null test.
    Dudes[c] = new MENUDUDE;
    Dudes[c]->Init(static_cast<CHARIX>(c), c);
    Dudes[c]->Transform.RotateZ(kPi);
    JUX::OBJECT* bead = acShip ? AsObject(acShip->FindName(strCharBeads[c])) : nullptr;
    // The chosen parent is remembered because the destructor has to detach the character from that
    // same node.
    Dudes[c]->objMyParent = bead ? bead : Scene;
    *Dudes[c]->objMyParent += Dudes[c];
  }
  // Has to follow the loop above, since it hangs from the parent chosen for character 0, 200 units
  // up.
  pMMEmitterGroup = MenuGroup(Dudes[0]->objMyParent, 0.0f, 0.0f, 200.0f);
  for (EMITTER_TYPE t : {MM_CONFETTI, MM_CONFETTI2, MM_CONFETTI3, MM_CONFETTILIGHT})
    if (CLP_EMITTER* e = GetEmitter(t)) *pMMEmitterGroup += e;
}

void MENUMAIN::AddToOverlay(JUX::NODE* node) {
  if (node && CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS2D, node);
}

void MENUMAIN::BuildOverlay() {
  // One cursor per seat, built hidden. The shared model is kept in CharCursorsRotate so that Move
  // can spin it alone, while the seat's own model beside it stays still.
  for (int p = 0; p < 4; ++p) {
    CharCursors[p] = MenuGroup(nullptr, 0, -108.0f);
    CharCursorsRotate[p] = MenuModel(CharCursors[p], BSHELL_COMMON_CHARSELECTCURSOR, 0, 0);
    // Relies on the four seat cursors having consecutive BSHELL values; the deck doors below need
    // the same for their five.
    MenuModel(CharCursors[p], static_cast<BSHELL>(BSHELL_COMMON_CHARSELECTCURSOR0 + p), 0, 0);
    MenuShow(CharCursors[p], 0);
    AddToOverlay(CharCursors[p]);
  }
  DeckStuffParent = MenuGroup(nullptr, 0, 0);
  DeckPrompt = MenuText(DeckStuffParent, 128, 0.0f, -165.0f);
  if (DeckPrompt) DeckPrompt->Printf("%s", "\f<F2>Every 3 new mini-games opens up another deck!");
  for (int i = 0; i < MENUMAIN_NUMDECKS; ++i) {
    DeckFrames[i] = MenuModel(DeckStuffParent, BSHELL_COMMON_DECKSELECTFRAME, 4.0f, fltDeckNameCoords[i]);
    // Doors alternate sides: even decks at x -129, odd decks at 129.
    DeckDoors[i] = MenuModel(DeckStuffParent, static_cast<BSHELL>(BSHELL_COMMON_DECKSELECTDOOR0 + i),
                             i % 2 == 0 ? -129.0f : 129.0f, fltDeckNameCoords[i]);
    // The 0.85 scale sits on a parent group, which leaves the string's own transform free for the
    // stretch pulse.
    DeckNameParents[i] = MenuGroup(DeckStuffParent, 0.0f, fltDeckNameCoords[i] - 4.0f);
    DeckNameParents[i]->Transform.SetScale(0.85f);
    DeckNameParents[i]->Transform.SetTranslation(0.0f, fltDeckNameCoords[i] - 4.0f, 0.0f);
    DeckNames[i] = MenuText(DeckNameParents[i], 64, 0.0f, 0.0f);
  }
  MenuShow(DeckStuffParent, 0);
  AddToOverlay(DeckStuffParent);

  struct Help {
    CONTROLLERBUTTON button;
    const char* caption;
    BUTTONHELP_POS pos;
  };
  // The rest of the code refers to these by index: 0 to 2 on every input screen, 3 and 4 on the
  // main menu, 5 during a skippable flight, 6 on deck selection. Entries 4 and 6 share a button
  // and a place, as 2 and 5 share a place, so they must not be shown together.
  const Help helps[MENUMAIN_NUMHELPS] = {
      {CONTROLLERBUTTON_A1, "\f<F2>select", BUTTONHELP_POS_RIGHT},   {CONTROLLERBUTTON_CA, "\f<F2>back", BUTTONHELP_POS_LEFT},
      {CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_CENTER},    {CONTROLLERBUTTON_CR, "\f<F2>credits", BUTTONHELP_POS_FARRIGHT},
      {CONTROLLERBUTTON_FF, "\f<F2>trailer", BUTTONHELP_POS_FARLEFT}, {CONTROLLERBUTTON_A1, "\f<F2>skip", BUTTONHELP_POS_CENTER},
      {CONTROLLERBUTTON_FF, "\f<F2>video", BUTTONHELP_POS_FARLEFT},
  };
  for (int i = 0; i < MENUMAIN_NUMHELPS; ++i) {
    CL_ButtonHelp[i] = new CL_BUTTONHELP(helps[i].button, helps[i].caption, helps[i].pos, 20.0f);
    if (helps[i].pos == BUTTONHELP_POS_FARLEFT) MenuSpaceFarLeftHint(CL_ButtonHelp[i]);
    MenuShow(CL_ButtonHelp[i], 0);
    AddToOverlay(CL_ButtonHelp[i]);
  }

  fsTitle = MenuText(nullptr, 128, 0.0f, 170.0f);
  if (fsTitle) {
    fsTitle->SetTitleCycle(1);
    fsTitle->Transform.SetScale(kTitleScale);
    fsTitle->Transform.SetTranslation(0.0f, 170.0f, 0.0f);
    MenuShow(fsTitle, 0);
    AddToOverlay(fsTitle);
  }

  objMenuParent = MenuGroup(nullptr, 0, 0);
  for (int i = 0; i < 3; ++i) {
    // Frames lie at y 122, 72 and 22, and their texts 4 units lower. Entry 0 has the largest y.
    MenuFrames[i] = MenuModel(objMenuParent, BSHELL_COMMON_DECKSELECTFRAME, 179.0f, 122.0f - 50.0f * i);
    TextMenuParents[i] = MenuGroup(objMenuParent, 0, 0);
    TextMenuParents[i]->Transform.SetScale(0.85f);
    TextMenuParents[i]->Transform.SetTranslation(179.0f, 118.0f - 50.0f * i, 0.0f);
    fsTextMenu[i] = MenuText(TextMenuParents[i], 64, -4.0f, 0.0f);
  }
  MenuShow(objMenuParent, 0);
  AddToOverlay(objMenuParent);
}

MENUMAIN::~MENUMAIN() {
  // Saved for the next menu object, whose constructor reads it back.
  intPrevMainMenuSelection = CurMainSelection;
  if (CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_MENUS3D, this);
  // Later null tests on MenuCredits and MenuSigninName depend on this helper clearing the pointer
  // it is given.
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuCredits);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuSigninName);
  for (int& key : VoiceKeys) {
    if (key && CL_AudioManager) CL_AudioManager->StopVoice(key);
    key = 0;
  }
  for (JUX::OBJECT*& c : CharCursors) MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, c);
  for (MENUDUDE*& d : Dudes) {
    if (!d) continue;
    // Detached before Delete so that the parent does not keep a child that is gone.
    if (d->objMyParent) *d->objMyParent -= d;
    d->Delete();
    d = nullptr;
  }
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, DeckStuffParent);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, objMenuParent);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, fsTitle);
  for (CL_BUTTONHELP*& h : CL_ButtonHelp) MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, h);
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS2D, 0);
    CL_ViewportManager->ResetCheapShadowZ(VIEWPORTSLOT_MENUS3D);
    // The 3D slot is freed last, after this object has left its scenegraph. The 2D slot is only
    // disabled.
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS3D);
  }
}

// ---------------------------------------------------------------- modes

void MENUMAIN::Start(int goingBack) {
  IsDone = 0;
  for (int& k : VoiceKeys) k = 0;
  // Puts the slow turn made in Move back to zero; otherwise a sky that had reached its limit would
  // stay there.
  if (Sky) Sky->Transform.SetIdentity();
  if (CL_ViewportManager) CL_ViewportManager->SetCheapShadowZ(VIEWPORTSLOT_MENUS3D, kShadowHeight);
  GoToMode(goingBack ? MAINMODE_RETURNTOMAIN : MAINMODE_STARTTOMAIN);
}

// Restores the usual scale, which sign-in reduces, but leaves the position alone, so callers place
// the title themselves.
void MENUMAIN::SetTitle(const char* text) {
  if (!fsTitle) return;
  fsTitle->Transform.SetScale(kTitleScale);
  fsTitle->Printf("%s", text);
  MenuShow(fsTitle, 1);
}

// Jumps without a flight. It is also used at the end of one, so the camera lands exactly on the
// viewpoint whatever the frame steps added up to.
void MENUMAIN::SetCamera(const CAMERADATUM& d) {
  if (!CameraPtr) return;
  CameraPtr->Position = d.Position;
  CameraPtr->LookVector = d.LookAt;
}

// Sets constant speeds that cover the remaining distance in the given time, starting from wherever
// the camera is now, so it can be called again in mid-flight. From viewpoint 0 to 1 in 8 seconds,
// x changes by (457.9 - 4716) / 8, about -532 units a second. Zero seconds returns early to avoid
// dividing by zero.
void MENUMAIN::AimCamera(float seconds) {
  if (!CameraPtr || seconds == 0.0f) return;
  const CAMERADATUM& to = CameraData[NextCamDataIndex];
  vecCameraPosVel = (to.Position - CameraPtr->Position) * (1.0f / seconds);
  vecCameraLookVel = (to.LookAt - CameraPtr->LookVector) * (1.0f / seconds);
}

void MENUMAIN::ShowConfetti(int mainMenu) {
  MenuShow(pMMEmitterGroup, mainMenu);
  MenuShow(pDSEmitterGroup, !mainMenu);
}

// Clears the previous mode's overlay and voices, then chooses the destination and starts the
// flight. What the new mode displays is mostly left to ArriveInMode. For MAINMODE_BYEBYE, Result
// must already be set.
void MENUMAIN::GoToMode(MAINMODE mode) {
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuCredits);
  Mode = mode;
  ButtonHelp6Render = ButtonHelp6Blink = 0;
  MenuShow(DeckStuffParent, 0);
  MenuShow(objMenuParent, 0);
  for (CL_BUTTONHELP* h : CL_ButtonHelp) MenuShow(h, 0);
  MenuShow(fsTitle, 0);
  for (JUX::OBJECT* c : CharCursors) MenuShow(c, 0);
  for (CL_SHADOWFONTSTRING* n : DeckNames) MenuShow(n, 0);
  for (int& key : VoiceKeys) {
    if (key && CL_AudioManager) CL_AudioManager->StopVoice(key);
    key = 0;
  }
  for (MENUDUDE* d : Dudes) d->SetNextDudeAnim(MENUDUDE::DUDEANIM_IDLE);

  switch (mode) {
    case MAINMODE_STARTTOMAIN:
      MenuShow(CL_ButtonHelp[5], 1);
      SetCamera(CameraData[0]);
      NextCamDataIndex = 1;
      break;
    case MAINMODE_RETURNTOMAIN:
      SetCamera(CameraData[0]);
      NextCamDataIndex = 1;
      break;
    case MAINMODE_MAIN:
      PrintMainMenu();
      NextCamDataIndex = 1;
      break;
    case MAINMODE_CREDITS:
      NextCamDataIndex = 5;
      break;
    case MAINMODE_SIGNIN:
      NextCamDataIndex = 1;
      break;
    case MAINMODE_CHARSELECT_HUMAN:
    case MAINMODE_CHARSELECT_AI:
      NextCamDataIndex = 2;
      break;
    case MAINMODE_DECKSELECT:
      NextCamDataIndex = 3;
      ShowConfetti(0);
      break;
    case MAINMODE_BYEBYE:
      // Result 1 resumes the saved board game, so it must survive. Any other way out discards it,
      // but only here: giving up at sign-in or going back earlier still leaves it available to
      // resume.
      if (Result != 1) {
        BoardMem.SetIsReadyToRestore(0);
        if (CL_GameInfo) CL_GameInfo->ResetForNewBoardgame();
      }
      MenuShow(CL_ButtonHelp[5], 1);
      NextCamDataIndex = 4;
      break;
    default:
      // Modes without a viewpoint, such as MAINMODE_RESUME, end up here with the overlay hidden
      // and no flight. That is why ProcessMainInput enters and leaves the resume menu by setting
      // Mode directly.
      return;
  }
  if (NextCamDataIndex == 1 || NextCamDataIndex == 2) ShowConfetti(1);
  CL_GAMEINFO* gi = CL_GameInfo;
  const int toMain = mode == MAINMODE_STARTTOMAIN || mode == MAINMODE_RETURNTOMAIN;
  if (toMain && gi && gi->SkipTheLongWaitToMain) {
    SetCamera(CameraData[1]);
    // Just below zero, so the next ProcessMode takes its arrival branch at once. AimCamera then
    // receives -0.1, but the camera is already on its target, so both speeds come out as zero.
    CurCameraTime = -0.1f;
  } else {
    CurCameraTime = CameraData[NextCamDataIndex].Time;
    // Viewpoint 1 has 8 seconds in the table, which suits the opening flight only; these shorter
    // trips to it take one.
    if (mode == MAINMODE_RETURNTOMAIN || mode == MAINMODE_MAIN || mode == MAINMODE_SIGNIN) CurCameraTime = 1.0f;
  }
  // Set by every call that gets this far, so later trips to the main menu skip the flight for as
  // long as the flag stays set.
  if (gi) gi->SkipTheLongWaitToMain = 1;
  AimCamera(CurCameraTime);
}

void MENUMAIN::PrintMainMenu() {
  for (int i = 0; i < 3; ++i) {
    if (fsTextMenu[i]) fsTextMenu[i]->Printf("\f<F2>%s", kMainEntries[i]);
    // All three are shown again because the resume menu hides the last one.
    MenuShow(MenuFrames[i], 1);
  }
}

void MENUMAIN::PrintResumeMenu() {
  for (int i = 0; i < 3; ++i)
    if (fsTextMenu[i]) fsTextMenu[i]->Printf("\f<F2>%s", kResumeEntries[i]);
  MenuShow(MenuFrames[2], 0);
}

// Opens the sign-in screen without changing Mode. As long as MenuSigninName exists, Move does not
// call ProcessMode, so the menu beneath takes no input. WhoSelected must hold the pad that chose.
// The menu passes 0 for keepHumans, and arriving in MAINMODE_SIGNIN passes 1.
void MENUMAIN::StartSignIn(int keepHumans) {
  for (CL_BUTTONHELP* h : CL_ButtonHelp) MenuShow(h, 0);
  // Move changes this caption back to "select" when sign-in ends.
  CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_A1, "\f<F2>accept", BUTTONHELP_POS_RIGHT, 0.0f);
  for (int i = 0; i < 3; ++i) MenuShow(CL_ButtonHelp[i], 1);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuSigninName);
  MenuSigninName = new MENUSIGNINNAME;
  if (CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS2D, MenuSigninName);
  MenuSigninName->StartSignin(keepHumans, WhoSelected);
  if (fsTitle) {
    fsTitle->Printf("\f<F3>%s", CurMainSelection == 1 ? "Sign Up For the Short Travexes!" : "Sign Up For the Long Travex!");
    // The long sign-up line fits the screen's width only at the plain size.
    fsTitle->Transform.SetScale(1.0f);
    fsTitle->Transform.SetTranslation(0.0f, 180.0f, 0.0f);
    MenuShow(fsTitle, 1);
  }
  MenuShow(objMenuParent, 0);
}

void MENUMAIN::StartDeckSelect() {
  // Each arrival starts again at the first deck, which is open in every case.
  CurDeckSelection = 0;
  if (fsTitle) fsTitle->Transform.SetTranslation(0.0f, 180.0f, 0.0f);
  SetTitle("\f<F3>Choose a Deck!");
}

// Works out which decks are open from the mini-games, then sets the video hint and repaints every
// name, frame and door. NumDecksOpened, set here, is also the limit for the stick in
// ProcessDeckSelectInput.
void MENUMAIN::UpdateDeckSelectDisplay() {
  CL_GAMEINFO* gi = CL_GameInfo;
  PleaseUpdateDeckDisplay = 0;
  int open = 0;
  for (int mg = 0; mg < MINIGAMEINDEX_NUMBEROF; ++mg) open += Data_GetMinigamePrice(mg) == 0;
  // Fifteen free mini-games open the first deck and every three more open another: 20 gives 5 / 3
  // + 1 = 2, 21 gives 3, and 27 gives all five. Beyond that the next line caps the count.
  NumDecksOpened = (open - 15) / 3 + 1;
  if (NumDecksOpened > MENUMAIN_NUMDECKS) NumDecksOpened = MENUMAIN_NUMDECKS;
  // Fewer than fifteen open (a card edited by hand) still leaves the first deck.
  if (NumDecksOpened < 1) NumDecksOpened = 1;
  if (NumDecksOpened == MENUMAIN_NUMDECKS) MenuShow(DeckPrompt, 0);
  if (gi)
    for (int i = 0; i < NumDecksOpened; ++i) gi->SetZorvelism(gi->ConvertDeckToZorvelism(i), 1);

  ButtonHelp6Blink = 0;
  // The select hint being visible stands for the screen taking input; without it the video hint is
  // hidden too.
  if (MenuIsShown(CL_ButtonHelp[0]) && gi) {
    const int z = gi->ConvertDeckToZorvelism(CurDeckSelection);
    ButtonHelp6Render = gi->GetZorvelism(z) != 0;
    if (ButtonHelp6Render && !gi->GetZorvelismViewed(z)) {
      ButtonHelp6Blink = 1;
      ButtonHelp6Time = 0.0f;
    }
  } else {
    ButtonHelp6Render = 0;
  }
  MenuShow(CL_ButtonHelp[6], ButtonHelp6Render);

  for (int i = 0; i < MENUMAIN_NUMDECKS; ++i) {
    CL_SHADOWFONTSTRING* name = DeckNames[i];
    MenuShow(name, 1);
    MenuShow(DeckFrames[i], 1);
    if (name) name->Printf("%s", kDeckNames[i]);
    if (i == CurDeckSelection) {
      if (name && gi) {
        name->SetColorScale(gi->GetMenuHighlightColor(0), gi->GetMenuHighlightColor(1), gi->GetMenuHighlightColor(2), 1.0f);
        name->SetStretchPulse(1);
      }
      DeckFrames[i]->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
      // Offset 0 is kept for locked doors. The selected door sweeps from 0.21 to just under 1.0,
      // so a DeckDoorTime of 0.5 gives 0.605, while other open doors rest at 0.22.
      DeckDoors[i]->SetTextureMatrixZOffset(DeckDoorTime * 0.79f + 0.21f);
    } else {
      if (name) {
        if (i < NumDecksOpened)
          name->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
        else
          name->SetColorScale(0.7f, 0.7f, 0.3f, 1.0f);
        name->SetStretchPulse(0);
      }
      DeckFrames[i]->SetColorScale(0.5f, 0.5f, 0.5f, 1.0f);
      DeckDoors[i]->SetTextureMatrixZOffset(i < NumDecksOpened ? 0.22f : 0.0f);
    }
  }
}

// Repaints the first entries of the shared menu: 3 for the main menu, 2 for the resume menu, which
// leaves its third frame hidden. There are only three slots, so entries must not exceed 3.
void MENUMAIN::HighlightMenu(int entries, int selected) {
  CL_GAMEINFO* gi = CL_GameInfo;
  for (int i = 0; i < entries; ++i) {
    MenuShow(MenuFrames[i], 1);
    CL_SHADOWFONTSTRING* t = fsTextMenu[i];
    if (i == selected) {
      if (t && gi) {
        t->SetColorScale(gi->GetMenuHighlightColor(0), gi->GetMenuHighlightColor(1), gi->GetMenuHighlightColor(2), 1.0f);
        t->SetStretchPulse(1);
      }
      MenuFrames[i]->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      if (t) {
        t->SetColorScale(1.0f, 1.0f, 1.0f, 1.0f);
        t->SetStretchPulse(0);
        // The pulse works on the string's own transform, so an entry that loses the selection is
        // put back to its resting size and place.
        t->Transform.SetScale(1.0f);
        t->Transform.SetTranslation(-4.0f, 0.0f, 0.0f);
      }
      MenuFrames[i]->SetColorScale(0.5f, 0.5f, 0.5f, 1.0f);
    }
  }
}

// Called once per flight, when the time has run out, to show the overlay that GoToMode hid.
void MENUMAIN::ArriveInMode() {
  switch (Mode) {
    case MAINMODE_STARTTOMAIN:
    case MAINMODE_RETURNTOMAIN:
      // Switches Mode and falls into the main menu's case. GoToMode also starts a one-second
      // flight, which ProcessMode cancels by overwriting CurCameraTime right after this returns.
      GoToMode(MAINMODE_MAIN);
      [[fallthrough]];
    case MAINMODE_MAIN:
      MenuShow(objMenuParent, 1);
      for (int i = 0; i < 5; ++i) MenuShow(CL_ButtonHelp[i], 1);
      if (fsTitle) {
        fsTitle->Printf("\f<F3>%s", "Party Travex!");
        // Centred over the menu's frames; with a wide font its end runs off the right edge.
        fsTitle->Transform.SetScale(kTitleScale);
        fsTitle->Transform.SetTranslation(180.0f, 164.8f, 0.0f);
        MenuShow(fsTitle, 1);
      }
      break;
    case MAINMODE_SIGNIN:
      StartSignIn(1);
      break;
    case MAINMODE_CHARSELECT_HUMAN:
      for (int i = 0; i < 3; ++i) MenuShow(CL_ButtonHelp[i], 1);
      StartCharacterSelect();
      break;
    case MAINMODE_DECKSELECT:
      MenuShow(DeckStuffParent, 1);
      for (int i = 0; i < 3; ++i) MenuShow(CL_ButtonHelp[i], 1);
      StartDeckSelect();
      UpdateDeckSelectDisplay();
      break;
    case MAINMODE_BYEBYE:
      if (CL_ViewportManager) CL_ViewportManager->ResetCheapShadowZ(VIEWPORTSLOT_MENUS3D);
      // Set only now, so the flight away is seen before the menu reports that it is finished.
      // Result was chosen earlier.
      IsDone = 1;
      break;
    default:
      break;
  }
}

// CurCameraTime decides the stage: above zero the camera is flying, from zero down to -100 it has
// just arrived, and below that the mode is running. Outside GAMESTATE_MENUS the countdown stands
// still.
void MENUMAIN::ProcessMode(float dt) {
  if (!CL_GameInfo || CL_GameInfo->GameState != GAMESTATE_MENUS) return;
  CurCameraTime -= dt;
  if (CurCameraTime > 0.0f) {
    if (CameraPtr) {
      CameraPtr->Position += vecCameraPosVel * dt;
      CameraPtr->LookVector += vecCameraLookVel * dt;
    }
    if ((Mode == MAINMODE_STARTTOMAIN || Mode == MAINMODE_BYEBYE) && CurCameraTime > kSkipTo &&
        Pressed(CONTROLLERBUTTON_A1, -1, 0)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      // Shortens the rest to 0.85 seconds and aims again from the present position. The test above
      // needs more than that, so a flight can be skipped only once.
      CurCameraTime = kSkipTo;
      AimCamera(kSkipTo);
      MenuShow(CL_ButtonHelp[5], 0);
    } else if (Mode != MAINMODE_CREDITS) {
      return;
    }
  } else if (Mode == MAINMODE_CREDITS) {
    // Credits have nothing to show on arrival, so they skip ArriveInMode and simply hold the
    // camera on the viewpoint.
    SetCamera(CameraData[NextCamDataIndex]);
  } else if (CurCameraTime > -100.0f) {
    SetCamera(CameraData[NextCamDataIndex]);
    ArriveInMode();
    // Far below -100, so the arrival branch cannot run again for this mode; the countdown only
    // takes it lower until GoToMode sets a new time.
    CurCameraTime = -900.0f;
  }
  const MAINMODE before = Mode;
  ProcessCharSelectModes(dt);
  // A selection that changed the mode (or finished) ends the frame.
  if (Mode != before || IsDone) return;
  switch (Mode) {
    case MAINMODE_MAIN:
    case MAINMODE_RESUME:
      ProcessMainInput();
      break;
    case MAINMODE_CREDITS:
      ProcessCreditsInput();
      break;
    case MAINMODE_DECKSELECT:
      ProcessDeckSelectInput();
      break;
    default:
      break;
  }
}

// 1 when a button acted (the frame ends there).
int MENUMAIN::ProcessMainInput() {
  if (Mode == MAINMODE_MAIN) {
    if (Pressed(CONTROLLERBUTTON_CR, -1, 0)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      // Must come before the credits are created, because GoToMode drops any MenuCredits it finds.
      GoToMode(MAINMODE_CREDITS);
      if (!MenuCredits) {
        MenuCredits = new MENUCREDITS;
        if (CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS2D, MenuCredits);
      }
      if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_CREDITS, -1);
      return 1;
    }
    if (Pressed(CONTROLLERBUTTON_FF, -1, 0)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      if (CL_AudioManager) CL_AudioManager->StopMusicStream();
      PlayAVideo(4, 1);
      if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
      return 1;
    }
  }
  for (int pad = 0; pad < 4; ++pad) {
    const float ud = Pads() ? Pads()->GetDirectionUD(pad, 0) : 0.0f;
    // All four pads move one shared selection, and the reference picks the one belonging to the
    // menu on screen.
    int& sel = Mode == MAINMODE_MAIN ? CurMainSelection : CurResumeSelection;
    const int last = Mode == MAINMODE_MAIN ? 2 : 1;
    const int before = sel;
    // Pushing positive lowers the index, as entry 0 is at the top. The selection stops at both
    // ends instead of wrapping.
    if (ud > kPushed && sel > 0) --sel;
    if (ud < -kPushed && sel < last) ++sel;
    if (sel != before) MenuSound(BCOMMONA_COMMON_HIGHLIGHT);

    if (Pressed(CONTROLLERBUTTON_CA, pad, 0)) {
      MenuSound(BCOMMONA_COMMON_BACK);
      if (Mode == MAINMODE_RESUME) {
        // The camera is already in place, so Mode is set directly and only what the resume menu
        // changed is restored: texts, third frame, title and hints 3 and 4.
        Mode = MAINMODE_MAIN;
        PrintMainMenu();
        SetTitle("\f<F3>Party Travex!");
        MenuShow(CL_ButtonHelp[3], 1);
        MenuShow(CL_ButtonHelp[4], 1);
      } else {
        IsDone = 1;
        Result = 5;
        MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuCredits);
      }
      return 1;
    }
    if (Pressed(CONTROLLERBUTTON_A1, pad, 0)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      WhoSelected = pad;
      if (Mode == MAINMODE_MAIN) {
        // With a saved board game the long game first asks whether to resume it. Otherwise it goes
        // to sign-in, as the short games do.
        if (CurMainSelection == 0 && BoardMem.GetIsReadyToRestore()) {
          Mode = MAINMODE_RESUME;
          PrintResumeMenu();
          if (fsTitle) fsTitle->Printf("\f<F3>%s", "Long Travex");
          for (int i = 3; i < MENUMAIN_NUMHELPS; ++i) MenuShow(CL_ButtonHelp[i], 0);
        } else if (CurMainSelection <= 1) {
          StartSignIn(0);
        } else {
          IsDone = 1;
          Result = 4;
        }
      } else if (CurResumeSelection == 0) {
        // CurMainSelection is still 0 here, so the sign-in title names the long game.
        StartSignIn(0);
      } else {
        // Set before GoToMode, which would otherwise treat this as a new game and give up the
        // saved one.
        Result = 1;
        if (CL_GameInfo) CL_GameInfo->CurrentDeck = BoardMem.GetCurDeck();
        GoToMode(MAINMODE_BYEBYE);
      }
      return 1;
    }
  }
  // Reached only when no button acted, so a menu that has just been closed is not lit again.
  HighlightMenu(Mode == MAINMODE_MAIN ? 3 : 2, Mode == MAINMODE_MAIN ? CurMainSelection : CurResumeSelection);
  return 0;
}

void MENUMAIN::ProcessCreditsInput() {
  if (!MenuCredits || !MenuCredits->IsDone()) return;
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuCredits);
  if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
  GoToMode(MAINMODE_MAIN);
}

void MENUMAIN::ProcessDeckSelectInput() {
  CL_GAMEINFO* gi = CL_GameInfo;
  for (int pad = 0; pad < 4; ++pad) {
    if (!Pads() || !Pads()->GetIsHuman(pad)) continue;
    const float ud = Pads()->GetDirectionUD(pad, 1);
    // Only pads held by humans count. Negative goes to a lower deck because deck 0 is at the
    // bottom, and the selection stays between 0 and NumDecksOpened - 1, so a locked deck cannot be
    // chosen.
    if (ud < -kPushed && CurDeckSelection > 0) {
      --CurDeckSelection;
      MenuSound(BCOMMONA_COMMON_HIGHLIGHT);
      PleaseUpdateDeckDisplay = 1;
    } else if (ud > kPushed && CurDeckSelection < NumDecksOpened - 1) {
      ++CurDeckSelection;
      MenuSound(BCOMMONA_COMMON_HIGHLIGHT);
      PleaseUpdateDeckDisplay = 1;
    }
    if (Pressed(CONTROLLERBUTTON_CA, pad, 1)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      // Going back leads to the humans' character selection, not to the main menu.
      GoToMode(MAINMODE_CHARSELECT_HUMAN);
      return;
    }
    if (Pressed(CONTROLLERBUTTON_A1, pad, 1)) {
      MenuSound(BCOMMONA_COMMON_SELECT);
      if (gi) gi->CurrentDeck = CurDeckSelection;
      Result = 3;
      GoToMode(MAINMODE_BYEBYE);
      return;
    }
    const int z = gi ? gi->ConvertDeckToZorvelism(CurDeckSelection) : 0;
    if (Pressed(CONTROLLERBUTTON_FF, pad, 1) && gi && gi->GetZorvelism(z)) {
      if (CL_AudioManager) CL_AudioManager->StopMusicStream();
      MenuSound(BCOMMONA_COMMON_SELECT);
      PlayAVideo(z + 5, 1);
      // Once marked as viewed, the next display update leaves ButtonHelp6Blink at 0 for this deck.
      gi->SetZorvelismViewed(z, 1);
      if (CL_AudioManager) CL_AudioManager->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
      PleaseUpdateDeckDisplay = 1;
      return;
    }
  }
  if (PleaseUpdateDeckDisplay) UpdateDeckSelectDisplay();
}

void MENUMAIN::Move(float dt) {
  JUX::Random(100);  // one draw a frame, as the menus have always made
  // Raised every frame, so deck selection repaints continuously; the selected door needs this, as
  // its offset follows DeckDoorTime.
  PleaseUpdateDeckDisplay = 1;
  if (CL_BUTTONHELP* h6 = CL_ButtonHelp[6]) {
    if (!ButtonHelp6Render) {
      MenuShow(h6, 0);
    } else if (!ButtonHelp6Blink) {
      h6->SetColorScaleAlpha(1.0f);
    } else {
      ButtonHelp6Time += 8.0f * dt;
      if (ButtonHelp6Time >= 2.0f * kPi) ButtonHelp6Time -= 2.0f * kPi;
      h6->SetColorScaleAlpha(0.75f + 0.25f * std::sin(ButtonHelp6Time));
    }
  }
  CharCursorsAviTime = Wrap01(CharCursorsAviTime + dt);
  for (JUX::OBJECT* c : CharCursorsRotate) c->SetTextureMatrixZOffset(CharCursorsAviTime);
  DeckDoorTime = Wrap01(DeckDoorTime + dt);
  // At 0.13 a second one pass of the water texture takes about 7.7 seconds.
  OceanTime = Wrap01(OceanTime + 0.13f * dt);
  if (OceanSlide) OceanSlide->SetTextureMatrixYOffset(OceanTime);
  if (Sky) {
    // The sky turns slowly to an eighth of a turn, then stays. RotateZ turns
    // +y towards +x, so its angle is the x axis's image measured clockwise.
    const float angle = -std::atan2(Sky->Transform.m[0].y, Sky->Transform.m[0].x);
    // At 1/150 radian a second the limit is reached after about 118 seconds. The angle is read
    // back from the matrix, so resetting the transform in Start is enough to begin again.
    if (angle > -kPi / 4.0f) Sky->Transform.RotateZ(-dt / 150.0f);
  }
  for (int i = 0; i < 3; ++i)
    if (Birds[i]) Birds[i]->AddTime(dt * (1.0f + 0.1f * i));
  for (int p = 0; p < 4; ++p)
    if (CharSelectMode[p] == CHARSELECTMODE_ISDONE) CharCursorsRotate[p]->Transform.RotateZ(4.0f * dt);
  if (Ocean) Ocean->SetTextureMatrixXOffset(Wrap01(Ocean->GetTextureMatrixXOffset() + 0.5f * dt));
  if (Scene) Scene->SetTextureMatrixXOffset(Wrap01(Scene->GetTextureMatrixXOffset() + 2.0f * dt));
  if (acShip) {
    acShip->AddTime(0.35f * dt);
    float s = 0.0f, e = 0.0f;
    // Subtracting the range's end instead of setting zero keeps the overshoot, so the loop does
    // not jerk: with an end of 10, a time of 10.02 goes on at 0.02.
    if (acShip->GetAnimRangeTime(0, &s, &e) && e > 0.0f && acShip->GetTime() >= e) acShip->SetTime(acShip->GetTime() - e);
  }
  if (!MenuSigninName) {
    ProcessMode(dt);
  } else if (MenuSigninName->GetIsDone()) {
    CL_ButtonHelp[0]->SetButtonHelp(CONTROLLERBUTTON_A1, "\f<F2>select", BUTTONHELP_POS_RIGHT, 0.0f);
    // Read before the screen is dropped on the next line.
    const int aborted = MenuSigninName->GetIsAborted();
    MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, MenuSigninName);
    if (aborted) {
      GoToMode(MAINMODE_MAIN);
      // Cancels the one-second flight GoToMode has just set, as the camera is already at viewpoint
      // 1. The next ProcessMode then arrives at once and brings the menu back.
      CurCameraTime = 0.0f;
    } else {
      GoToMode(MAINMODE_CHARSELECT_HUMAN);
    }
  }
  JUX::NODE::Move(dt);
}
