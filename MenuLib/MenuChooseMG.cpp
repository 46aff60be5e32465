/*
 * Shows the screen for choosing or buying a mini-game: a turning rack of postcards in its own 3D
 * viewport, with texts, button helps and hud cards over it in a 2D one. The constructor builds the
 * scene and the overlay. Start, which must follow, makes the cards, picks the starting column and
 * row and places the rack and camera. UpdateDisplay then derives the target angle, the speeds, the
 * selected mini-game and the visible hints from CurCol, CurRow, bBuyMode and eState.
 */
#include "MenuLib/MenuChooseMG.h"

#include <cstdio>

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "MenuLib/MenuHelpers.h"
#include "Vorl3d/Vorl3d/AnimControl.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/Viewport.h"

int MENUCHOOSEMG::intPreviousCol = 4;
int MENUCHOOSEMG::intPreviousRow = 0;
float MENUCHOOSEMG::fltPreviousRackAngle = 0.0f;

namespace {

constexpr float kPi = 3.14159265f;
// Neighbouring columns are 60 degrees apart, so column 4 stands at 240 degrees.
constexpr float kSideAngle = kPi / 3.0f;
constexpr float kBackDim = 0.5f;

JUX::OBJECT* AsObject(JUX::NODE* n) { return n ? JUX::DynamicCast<JUX::OBJECT>(n) : nullptr; }

// A named node of the scene, else of the rack.
JUX::OBJECT* FindIn(JUX::OBJECT* a, JUX::OBJECT* b, const char* name) {
  JUX::OBJECT* o = a ? AsObject(a->FindName(name)) : nullptr;
  if (!o && b) o = AsObject(b->FindName(name));
  return o;
}

}  // namespace

// ---------------------------------------------------------------- building

MENUCHOOSEMG::MENUCHOOSEMG() {
  BuildScene();
  BuildOverlay();
  IsDone = IsAborted = 0;
}

void MENUCHOOSEMG::BuildScene() {
  if (CL_VIEWPORTMANAGER* vm = CL_ViewportManager) {
    vm->GetNewViewport(VIEWPORTSLOT_MENUS3D, 0);
    vm->SetViewportEnabled(VIEWPORTSLOT_MENUS3D, 1);
    vm->AddToViewportScenegraph(VIEWPORTSLOT_MENUS3D, this);
    CamPtr = vm->GetViewportCamera(VIEWPORTSLOT_MENUS3D);
  }
  if (JUX::OBJECT* scene = GetMenuObjectClone(BSHELL_COMMON_MGSCENE)) {
    Scene = scene;
    acScene = JUX::DynamicCast<JUX::ANIMCONTROL>(scene);
  } else {
    // An empty object keeps Scene usable when the model is absent: FindIn finds nothing in it and
    // falls back on the rack.
    Scene = new JUX::OBJECT;
  }
  *this += Scene;
  objAVI = FindIn(Scene, nullptr, "neonsun");
  Rack = MenuModel(this, BSHELL_COMMON_MGRACK, 0.0f, 0.0f);
  Rack->Transform.SetIdentity();
  char name[24];
  for (int i = 0; i < MENUCHOOSEMG_NUMSIDES; ++i) {
    std::snprintf(name, sizeof name, "neonmarquis%03d", i + 1);
    NeonMarquis[i] = FindIn(Scene, Rack, name);
    if (NeonMarquis[i]) NeonMarquis[i]->SetTextureMatrixZOffset(0.0f);
    NeonMarquisTime[i] = JUX::LooksRandomF(2.0f * kPi);
    for (int j = 0; j < MENUCHOOSEMG_NUMBULBS; ++j) {
      // The letter names the side and the number the bulb, counted from 1: i = 1 and j = 4 ask for
      // neonlineB005.
      std::snprintf(name, sizeof name, "neonline%c%03d", 'A' + i, j + 1);
      NeonLines[i][j] = FindIn(Scene, Rack, name);
    }
  }
  for (int p = 0; p < MENUCHOOSEMG_NUMCARDS; ++p) {
    std::snprintf(name, sizeof name, "d_postcard%02d", p + 1);
    PostcardBeads[p] = AsObject(Rack->FindName(name));
    if (PostcardBeads[p]) PostcardBeads[p]->AddWorldTransform();
  }
  if (CamPtr) {
    CamPtr->Type = JUX::CAMERA_LOOKAT;
    CamPtr->UpVector = JUX::VECTOR3(0.0f, 0.0f, 1.0f);
    // Position and look point share the height 112, so the view is level. Start later changes both
    // z values together to keep it so.
    CamPtr->Position = JUX::VECTOR3(0.0f, -402.0f, 112.0f);
    CamPtr->LookVector = JUX::VECTOR3(0.0f, 0.0f, 112.0f);
  }
}

void MENUCHOOSEMG::AddToOverlay(JUX::NODE* node) {
  if (node && CL_ViewportManager) CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MENUS2D, node);
}

// The pieces made here are added to the 2D viewport rather than to this node, so the destructor
// has to take each one out by itself.
void MENUCHOOSEMG::BuildOverlay() {
  if (CL_VIEWPORTMANAGER* vm = CL_ViewportManager) {
    vm->GetViewport(VIEWPORTSLOT_MENUS2D, 1);
    vm->SetViewportEnabled(VIEWPORTSLOT_MENUS2D, 1);
  }
  struct Help {
    CONTROLLERBUTTON button;
    const char* caption;
    BUTTONHELP_POS pos;
  };
  const Help helps[4] = {{CONTROLLERBUTTON_A1, "\f<F2>select", BUTTONHELP_POS_RIGHT},
                         {CONTROLLERBUTTON_CA, "\f<F2>back", BUTTONHELP_POS_LEFT},
                         {CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_CENTER},
                         {CONTROLLERBUTTON_FF, "\f<F2>video", BUTTONHELP_POS_FARLEFT}};
  for (int i = 0; i < 4; ++i) {
    CL_ButtonHelp[i] = new CL_BUTTONHELP(helps[i].button, helps[i].caption, helps[i].pos, 20.0f);
    if (helps[i].pos == BUTTONHELP_POS_FARLEFT) MenuSpaceFarLeftHint(CL_ButtonHelp[i]);
    MenuShow(CL_ButtonHelp[i], 0);
    AddToOverlay(CL_ButtonHelp[i]);
  }
  auto text = [&](int size, float x, float y, JUX::JUSTIFY v) {
    CL_SHADOWFONTSTRING* fs = MenuText(nullptr, size, x, y);
    if (fs) fs->SetJustify(JUX::JUSTIFY_CENTER, v);
    AddToOverlay(fs);
    return fs;
  };
  fsPostcardName = text(128, 0.0f, -76.0f, JUX::JUSTIFY_CENTER);
  if (fsPostcardName) fsPostcardName->SetStretchPulse(1);
  fsGameCost = text(64, 0.0f, -101.0f, JUX::JUSTIFY_CENTER);
  HudcardQuad = new CL_HUDCARDQUAD;
  MenuShow(HudcardQuad, 0);
  AddToOverlay(HudcardQuad);
  fsTitle = text(64, 0.0f, 200.0f, JUX::JUSTIFY_TOP);
  if (fsTitle) {
    fsTitle->Printf("%s", "\f<F3>Open Mini-Games!");
    fsTitle->SetTitleCycle(1);
  }
  fsMessage = text(128, 0.0f, 165.0f, JUX::JUSTIFY_TOP);
  fsSpendFavors = text(64, 0.0f, 100.0f, JUX::JUSTIFY_TOP);
  MenuShow(fsSpendFavors, 0);
  for (CL_SHADOWFONTSTRING*& p : fsPoints) {
    p = text(64, 0.0f, 0.0f, JUX::JUSTIFY_CENTER);
    MenuShow(p, 0);
  }
}

// Each card has four faces: 0 and 2 use the closed model, 1 and 3 the open one, and 2 and 3 are
// the dimmed backs. ShowCardFaces later shows one pair. The rack position p is turned into a
// mini-game number first, since the models are picked by that number.
void MENUCHOOSEMG::BuildPostcards() {
  for (int p = 0; p < MENUCHOOSEMG_NUMCARDS; ++p) {
    JUX::OBJECT* bead = PostcardBeads[p];
    const int mg = Data_GetMinigameFromOrder(p);
    for (int f = 0; f < 4; ++f) {
      // Faces made by an earlier Start are kept, so calling it again adds no second set.
      if (Postcards[p][f]) continue;
      const int open = f % 2;
      // Adding mg relies on the card models standing one after another in mini-game order in each
      // of the two BSHELL ranges.
      const BSHELL id = static_cast<BSHELL>((open ? BSHELL_COMMON_CARD00B : BSHELL_COMMON_CARD00A) + mg);
      JUX::OBJECT* card = MenuModel(bead ? bead : Rack, id, 0.0f, 0.0f);
      card->Transform.SetIdentity();
      card->Transform.RotateX(-kPi / 2.0f);
      if (f >= 2) {
        card->SetColorScale(kBackDim, kBackDim, kBackDim, 1.0f);
        card->Transform.SetTranslation(0.0f, -0.5f, 0.0f);
      }
      Postcards[p][f] = card;
    }
  }
}

// The overlay pieces leave the 2D slot one by one before it is switched off. The 3D slot is freed
// last, after this node has left it.
MENUCHOOSEMG::~MENUCHOOSEMG() {
  if (CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_MENUS3D, this);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, fsPostcardName);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, fsGameCost);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, HudcardQuad);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, fsTitle);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, fsMessage);
  MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, fsSpendFavors);
  for (CL_SHADOWFONTSTRING*& p : fsPoints) MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, p);
  for (CL_BUTTONHELP*& h : CL_ButtonHelp) MenuDropFromSlot(VIEWPORTSLOT_MENUS2D, h);
  if (CL_ViewportManager) {
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_MENUS2D, 0);
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_MENUS3D);
  }
}

// ---------------------------------------------------------------- starting

void MENUCHOOSEMG::Start(int, int buyMode) {
  if (CL_HudManager) CL_HudManager->Show(0);
  bBuyMode = buyMode;
  eState = BS_CHOOSING;
  bSaveTried = bSaveFailed = 0;
  if (buyMode && HudcardQuad) {
    HudcardQuad->Init();
    MenuShow(HudcardQuad, 1);
    HudcardQuad->SetCardsForInstructions();
    HudcardQuad->StartCardSlide(1);
    for (int i = 0; i < 4; ++i) HudcardQuad->HUDCard[i]->SetOwner(i, 0);
  }
  MenuShow(fsTitle, buyMode);
  if (CL_ViewportManager) {
    if (JUX::VIEWPORT* vp = CL_ViewportManager->GetViewport(VIEWPORTSLOT_MENUS3D, 0)) {
      vp->FOV = 0.8f;
      vp->SetMatrices();
    }
  }
  MenuSetLights(JUX::VECTOR4(0.55f, 0.55f, 0.4f, 1.0f), JUX::VECTOR3(-0.15f, -0.65f, 0.85f),
                JUX::VECTOR3(0.0f, 0.25f, 0.35f), JUX::VECTOR3(0.42f, -0.33f, 0.15f), JUX::VECTOR3(0.4f, 0.2f, 0.6f));
  IsDone = IsAborted = 0;
  BuildPostcards();
  // The first beads, one for each row, belong to column 0, and their heights serve every column. A
  // missing bead gives 112, the camera height set in BuildScene.
  for (int r = 0; r < MENUCHOOSEMG_NUMROWS; ++r)
    CameraRowZs[r] = PostcardBeads[r] ? PostcardBeads[r]->Transform.GetTranslation().z : 112.0f;
  CurCol = intPreviousCol;
  CurRow = intPreviousRow;
  // Rack and camera are placed at their targets at once, so the screen opens without a turn or a
  // slide. This must come before UpdateDisplay, which measures the remaining way from CurRackAngle
  // and the camera height.
  CurRackAngle = CurCol * kSideAngle;
  PostcardZ = 0.0f;
  if (CamPtr) {
    CamPtr->Position.z = CameraRowZs[CurRow];
    CamPtr->LookVector.z = CameraRowZs[CurRow];
  }
  CameraZSpeed = 0.0f;
  Rack->Transform.SetIdentity();
  Rack->Transform.RotateZ(CurRackAngle);
  UpdateDisplay();
  ixController = -1;
  // UpdateDisplay has just worked out CurMGIx, so this copy has to follow it.
  CurPostcard = CurMGIx;
}

// ---------------------------------------------------------------- display

int MENUCHOOSEMG::IsOpen(int mg) const { return Data_GetMinigamePlayable(mg) && Data_GetMinigamePrice(mg) == 0; }

// A null caption leaves the button and text as they are and changes only the visibility, which is
// how UpdateDisplay hides an entry.
void MENUCHOOSEMG::SetHelp(int i, int button, const char* caption, int pos, int show) {
  CL_BUTTONHELP* h = CL_ButtonHelp[i];
  if (!h) return;
  if (caption) h->SetButtonHelp(static_cast<CONTROLLERBUTTON>(button), caption, static_cast<BUTTONHELP_POS>(pos), 0.0f);
  MenuShow(h, show);
}

// With a name, format must hold one %s for it. Without one the text goes through a plain %s, so a
// percent sign in it is printed as it stands.
void MENUCHOOSEMG::SetMessage(const char* format, const char* name) {
  if (!fsMessage) return;
  if (name)
    fsMessage->Printf(format, name);
  else
    fsMessage->Printf("%s", format);
}

void MENUCHOOSEMG::ShowCardFaces() {
  for (int p = 0; p < MENUCHOOSEMG_NUMCARDS; ++p) {
    const int open = IsOpen(Data_GetMinigameFromOrder(p));
    // IsOpen yields 0 or 1, so it can be compared with the face's parity: an open game shows faces
    // 1 and 3, a closed one 0 and 2.
    for (int f = 0; f < 4; ++f) MenuShow(Postcards[p][f], (f % 2) == open);
  }
}

void MENUCHOOSEMG::UpdateDisplay() {
  DesRackAngle = CurCol * kSideAngle;
  // The difference is brought into the range -180 to 180 degrees so the rack takes the shorter
  // way: from 300 to 0 degrees gives -300, which becomes +60. Only its sign goes into the speed,
  // whose size is fixed.
  float diff = DesRackAngle - CurRackAngle;
  while (diff > kPi) diff -= 2.0f * kPi;
  while (diff < -kPi) diff += 2.0f * kPi;
  CurRackSpeed = diff < 0.0f ? -1.0f / 3.0f : 1.0f / 3.0f;
  // The camera reaches the row in half a second.
  const float camZ = CamPtr ? CamPtr->Position.z : CameraRowZs[CurRow];
  CameraZSpeed = 2.0f * (CameraRowZs[CurRow] - camZ);
  CurMGIx = CurCol * MENUCHOOSEMG_NUMROWS + CurRow;
  CurRealMG = Data_GetMinigameFromOrder(CurMGIx);

  MenuShow(fsSpendFavors, 0);
  // The entries change roles with the mode: entry 1 is back here, but in buy mode it is move or
  // the add and subtract hint.
  if (!bBuyMode) {
    SetHelp(0, CONTROLLERBUTTON_A1, "\f<F2>select", BUTTONHELP_POS_RIGHT, 1);
    SetHelp(1, CONTROLLERBUTTON_CA, "\f<F2>back", BUTTONHELP_POS_LEFT, 1);
    SetHelp(2, CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_CENTER, 1);
  } else {
    switch (eState) {
      case BS_CHOOSING:
        SetHelp(0, CONTROLLERBUTTON_A1, "\f<F2>select", BUTTONHELP_POS_RIGHT, 1);
        SetHelp(1, CONTROLLERBUTTON_DP, "\f<F2>move", BUTTONHELP_POS_CENTER, 1);
        SetHelp(2, 0, nullptr, 0, 0);
        break;
      case BS_SPENDING:
        if (fsSpendFavors) {
          fsSpendFavors->Printf("\f<F2>SPEND FAVORS: %d", iNumFavorsSpentOnThisMG);
          MenuShow(fsSpendFavors, 1);
        }
        // ixController is -1 after Start, which is no valid index into CharIx, so the message
        // waits for a real player.
        if (CL_GameInfo && ixController >= 0)
          SetMessage("Spend Away, %s!", CL_GameInfo->GetCharacterName(CL_GameInfo->CharIx[ixController]));
        SetHelp(0, CONTROLLERBUTTON_A1, "\f<F2>done", BUTTONHELP_POS_RIGHT, 1);
        // Far left: the long caption would run into the hint on the right.
        SetHelp(1, CONTROLLERBUTTON_DP, "\f<F2>add (up), subtract (down)", BUTTONHELP_POS_FARLEFT, 1);
        SetHelp(2, 0, nullptr, 0, 0);
        break;
      case BS_BOUGHT:
        SetMessage("You've opened a mini-game\nand earned a bonus video!", nullptr);
        SetHelp(0, CONTROLLERBUTTON_A1, "\f<F2>accept", BUTTONHELP_POS_RIGHT, 1);
        SetHelp(1, 0, nullptr, 0, 0);
        SetHelp(2, 0, nullptr, 0, 0);
        break;
      case BS_DONE:
        SetHelp(0, CONTROLLERBUTTON_A1, "\f<F2>done", BUTTONHELP_POS_RIGHT, 1);
        SetHelp(1, 0, nullptr, 0, 0);
        SetHelp(2, 0, nullptr, 0, 0);
        break;
    }
  }
  CL_GAMEINFO* gi = CL_GameInfo;
  const int z = gi ? gi->ConvertMGToZorvelism(static_cast<MINIGAMEINDEX>(CurRealMG)) : -1;
  // The video hint appears only outside buy mode and when GetZorvelism gives non-zero; it is set
  // to blink until GetZorvelismViewed does too.
  if (!bBuyMode && gi && z >= 0 && gi->GetZorvelism(z)) {
    ButtonHelp3Render = 1;
    MenuShow(CL_ButtonHelp[3], 1);
    ButtonHelp3Blink = gi->GetZorvelismViewed(z) ? 0 : 1;
    ButtonHelp3Time = 0.0f;
  } else {
    ButtonHelp3Render = ButtonHelp3Blink = 0;
    MenuShow(CL_ButtonHelp[3], 0);
  }
  // Repeated on each update, so a card whose price has dropped to 0 changes to its open faces.
  ShowCardFaces();
}

void MENUCHOOSEMG::Render(unsigned int rflags) { JUX::OBJECT::Render(rflags); }
