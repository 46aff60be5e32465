// Small pieces the front-end screens share: texts, placed clones of the menu
// models, showing and hiding, and the common interface sounds.
#pragma once

#include "CommonLib/CL_AudioManager.h"
#include "MenuLib/MenuObjects.h"

class CL_SHADOWFONTSTRING;

// A new text of size bytes under parent at (x, y); null without fonts.
CL_SHADOWFONTSTRING* MenuText(JUX::NODE* parent, int size, float x, float y);
// A clone of the menu model under parent at (x, y, z); an empty object when
// the model is not loaded, so that callers can always place and colour it.
JUX::OBJECT* MenuModel(JUX::NODE* parent, BSHELL id, float x, float y, float z = 0.0f);
JUX::OBJECT* MenuGroup(JUX::NODE* parent, float x, float y, float z = 0.0f);
void MenuShow(JUX::NODE* node, int show);
int MenuIsShown(const JUX::NODE* node);
void MenuPlace(JUX::OBJECT* obj, float x, float y, float z = 0.0f);
void MenuSound(BCOMMONA sound);
class CL_BUTTONHELP;
namespace JUX {
struct VECTOR3;
struct VECTOR4;
}  // namespace JUX
// A menu scene's lights, in place of whatever lit the last scene: an ambient
// colour and two directional lights (direction, colour).
void MenuSetLights(const JUX::VECTOR4& ambient, const JUX::VECTOR3& dir1, const JUX::VECTOR3& col1,
                   const JUX::VECTOR3& dir2, const JUX::VECTOR3& col2);
// The far-left place of a hint leaves its caption almost touching the hint in
// the left place; the menus that show both move the far-left one out a little.
void MenuSpaceFarLeftHint(CL_BUTTONHELP* help);
// Takes a node out of its viewport slot's tree and deletes it; null is fine.
void MenuDropNode(int slot, JUX::NODE* node);
template <class T>
void MenuDropFromSlot(int slot, T*& node) {
  MenuDropNode(slot, node);
  node = nullptr;
}
