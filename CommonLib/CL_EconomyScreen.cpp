/*
 * Building blocks shared by flat menu screens: some create hidden models, texts and hints during
 * set-up, others place, show and fill them while the screen runs. Helpers that go through a global
 * manager test it first and fall back to null, 0 or an empty name. Favours and credits are read
 * live from CL_GameInfo, but Econ_ShowRow prints only the figures passed to it, so a screen can
 * keep showing the copy Econ_Snapshot took.
 */
#include "CommonLib/CL_EconomyScreen.h"

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_DataStrings.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"

void Econ_MakeButtonHelps(JUX::NODE* parent, CL_BUTTONHELP* helps[3]) {
  helps[0] = new CL_BUTTONHELP(CONTROLLERBUTTON_A1, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_SELECT),
                               BUTTONHELP_POS_RIGHT, 20.0f);
  for (int k = 1; k < 3; ++k)
    helps[k] = new CL_BUTTONHELP(CONTROLLERBUTTON_DP, Data_GetDataTextString(DATASTRING_BUTTONHELP_BH_MOVE),
                                 BUTTONHELP_POS_LEFT, 20.0f);
  for (int k = 0; k < 3; ++k) *parent += helps[k];
  helps[2]->SetRender(0);
}

void Econ_AttachToSlot(JUX::OBJECT* screen) {
  if (CL_ViewportManager) {
    CL_ViewportManager->GetViewport(VIEWPORTSLOT_INSTRUCTIONS, 1);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_INSTRUCTIONS, screen);
    CL_ViewportManager->SetViewportEnabled(VIEWPORTSLOT_INSTRUCTIONS, 0);
  }
  screen->SetRender(0);
}

JUX::OBJECT* Econ_Model(JUX::NODE* parent, BCOMMON id) {
  JUX::OBJECT* o = CL_AssetManager ? CL_AssetManager->GetAssetObject(id) : nullptr;
  if (!o) return nullptr;
  o->SetRender(0);
  if (parent) *parent += o;
  return o;
}

CL_SHADOWFONTSTRING* Econ_Text(JUX::NODE* parent, int size, JUX::JUSTIFY justify, float scale) {
  CL_SHADOWFONTSTRING* s = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
  if (!s) return nullptr;
  s->SetJustify(justify, JUX::JUSTIFY_CENTER);
  // The transform is reset first so that the scale starts from a known state.
  s->Transform.SetIdentity();
  s->Transform.Scale(scale);
  s->SetRender(0);
  if (parent) *parent += s;
  return s;
}

void Econ_Place(JUX::OBJECT* node, float x, float y, float z) {
  if (node) node->Transform.SetTranslation(x, y, z);
}

void Econ_Place(JUX::FONTSTRING* text, float x, float y, float z) {
  if (text) text->Transform.SetTranslation(x, y, z);
}

// Accepting null here and in Econ_Place lets callers pass on the result of Econ_Model or Econ_Text
// without checking whether it was created.
void Econ_Show(JUX::NODE* node, int on) {
  if (node) node->SetRender(on);
}

void Econ_Play(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

const char* Econ_Name(int player) {
  if (!CL_GameInfo) return "";
  return CL_GameInfo->GetCharacterName(CL_GameInfo->GetCharIx(player));
}

int Econ_IsHuman(int pad) { return CL_ControllerManager ? CL_ControllerManager->GetIsHuman(pad) : 0; }

int Econ_Credits(int player) { return CL_GameInfo ? CL_GameInfo->DudeInventoryGetNumCredits(player) : 0; }

int Econ_Favors(int player, int color) {
  return CL_GameInfo ? CL_GameInfo->DudeInventoryGetNumTrinkets(player, color) : 0;
}

int Econ_TotalFavors(int player) {
  int n = 0;
  for (int c = 0; c < ECON_NUMCOLORS; ++c) n += Econ_Favors(player, c);
  return n;
}

void Econ_Snapshot(int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS], int credits[ECON_NUMPLAYERS]) {
  for (int p = 0; p < ECON_NUMPLAYERS; ++p) {
    for (int c = 0; c < ECON_NUMCOLORS; ++c) favors[p][c] = Econ_Favors(p, c);
    credits[p] = Econ_Credits(p);
  }
}

// With first = 2 the rows become 2, 0, 1, 3.
void Econ_SlotPlayers(int first, int slots[ECON_NUMPLAYERS]) {
  slots[0] = first;
  int row = 1;
  // The limit on row matters when first is not a valid player: nobody is skipped then, and without
  // it a fifth entry would be written.
  for (int p = 0; p < ECON_NUMPLAYERS && row < ECON_NUMPLAYERS; ++p)
    if (p != first) slots[row++] = p;
}

void Econ_ShowRow(const ECON_ROWLAYOUT& layout, float y, int player, JUX::OBJECT* const faces[6],
                  JUX::OBJECT* const icons[4], CL_SHADOWFONTSTRING* const numbers[4], const int favors[3],
                  int credits) {
  // Faces are indexed by character, not by player; the player number serves only when there is no
  // game info.
  const int c = CL_GameInfo ? CL_GameInfo->GetCharIx(player) : player;
  JUX::OBJECT* face = c >= 0 && c < 6 ? faces[c] : nullptr;
  Econ_Place(face, layout.FaceX, y, -0.1f);
  // Nothing here switches a face off, so a row that changes player needs its earlier face hidden
  // by the caller.
  Econ_Show(face, 1);
  for (int k = 0; k < 4; ++k) {
    Econ_Place(icons[k], layout.IconX[k], y, -0.1f);
    Econ_Show(icons[k], 1);
    if (CL_SHADOWFONTSTRING* n = numbers[k]) {
      // Columns 0 to 2 are favours and column 3 is credits: favours {2, 0, 1} with 45 credits read
      // 2, 0, 1, 45.
      n->Printf("\f<F7>%d", k < 3 ? favors[k] : credits);
      Econ_Place(n, layout.NumberX[k], y, -0.1f);
      n->SetRender(1);
    }
  }
}
