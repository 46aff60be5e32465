/*
 * Creates, places, shows and removes the nodes that menu screens are built from, and sets up their
 * lights. The helpers accept null nodes or missing managers, so a screen can be built and run when
 * fonts, models or sound are absent.
 */
#include "MenuLib/MenuHelpers.h"

#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/Object.h"

// The text is created even without a parent; the caller then has to attach it.
CL_SHADOWFONTSTRING* MenuText(JUX::NODE* parent, int size, float x, float y) {
  CL_SHADOWFONTSTRING* fs = CL_GameInfo ? CL_GameInfo->CreateShadowFontString(size, nullptr) : nullptr;
  if (!fs) return nullptr;
  fs->Transform.SetTranslation(x, y, 0.0f);
  if (parent) *parent += fs;
  return fs;
}

JUX::OBJECT* MenuModel(JUX::NODE* parent, BSHELL id, float x, float y, float z) {
  JUX::OBJECT* o = GetMenuObjectClone(id);
  if (!o) o = new JUX::OBJECT;
  o->Transform.SetTranslation(x, y, z);
  if (parent) *parent += o;
  return o;
}

JUX::OBJECT* MenuGroup(JUX::NODE* parent, float x, float y, float z) {
  auto* o = new JUX::OBJECT;
  o->Transform.SetTranslation(x, y, z);
  if (parent) *parent += o;
  return o;
}

void MenuShow(JUX::NODE* node, int show) {
  if (node) node->SetRender(show);
}

int MenuIsShown(const JUX::NODE* node) { return node && node->GetRender(); }

void MenuPlace(JUX::OBJECT* obj, float x, float y, float z) {
  if (obj) obj->Transform.SetTranslation(x, y, z);
}

void MenuSound(BCOMMONA sound) {
  if (CL_AudioManager) CL_AudioManager->PlayCommonResidentSound(sound, 0, 1.0f, 1.0f);
}

// The node leaves the slot's tree before it is deleted, so the tree isn't left pointing at freed
// memory.
void MenuDropNode(int slot, JUX::NODE* node) {
  if (!node) return;
  if (CL_ViewportManager) CL_ViewportManager->RemoveFromViewportScenegraph(slot, node);
  node->Delete();
}

// The position is worked out from the table and not from where the hint is, so repeated calls
// don't push it further out.
void MenuSpaceFarLeftHint(CL_BUTTONHELP* help) {
  constexpr float kMoreRoom = 16.0f;
  if (help)
    help->Transform.SetTranslation(ButtonHelpCoords[BUTTONHELP_POS_FARLEFT][0] - kMoreRoom,
                                   ButtonHelpCoords[BUTTONHELP_POS_FARLEFT][1], 0.0f);
}

void MenuSetLights(const JUX::VECTOR4& ambient, const JUX::VECTOR3& dir1, const JUX::VECTOR3& col1,
                   const JUX::VECTOR3& dir2, const JUX::VECTOR3& col2) {
  CL_GAMEINFO* gi = CL_GameInfo;
  JUX::gLight.Reset();
  if (gi) {
    // The count and the pointers are cleared before the new lights are added; otherwise the last
    // scene's entries would remain beside them.
    gi->NumLights = 0;
    for (auto*& l : gi->CurLightDataPtrs) l = nullptr;
  }
  JUX::gLight.ModifyAmbientColor(ambient);
  // The ambient colour needs only gLight, so it is set even without the game info; the directional
  // lights are not.
  if (!gi) return;
  gi->AddDirectionalLight(dir1, col1);
  gi->AddDirectionalLight(dir2, col2);
}
