// The models of archive "BShell" that every front-end screen shares: loaded
// once into MenuObjects when the shell enters the title or the menus, and let
// go only when a board game starts (a minigame played from the menus keeps
// them). Entry i holds archive member i + 1; the last entry is never loaded.
#pragma once

namespace JUX {
class OBJECT;
class ANIMCONTROL;
class MATERIALLIST;
class NODE;
}  // namespace JUX

enum BSHELL {
  BSHELL_NULL = -1,
  BSHELL_COMMON_TITLEBG = 0,
  BSHELL_COMMON_CHARSELECTCURSOR = 1,
  BSHELL_COMMON_CHARSELECTCURSOR0 = 2,  // to 5, one marker per seat
  BSHELL_COMMON_C0 = 6,                 // to 11, the six characters' figures
  BSHELL_COMMON_SIGNUPARROW = 12,
  BSHELL_COMMON_MAINSCENE = 13,
  BSHELL_COMMON_MAINSHIP = 14,
  BSHELL_COMMON_MAINSKY = 15,
  BSHELL_COMMON_SEAGULL = 16,
  BSHELL_COMMON_SIGNUPPASSPORT = 17,
  BSHELL_COMMON_SIGNUPSTAMP = 18,
  BSHELL_COMMON_DECKSELECTFRAME = 19,
  BSHELL_COMMON_DECKSELECTDOOR0 = 20,  // to 24, one per deck
  BSHELL_COMMON_MGSCENE = 25,
  BSHELL_COMMON_MGRACK = 26,
  BSHELL_COMMON_CARD00A = 27,  // to 56, the postcards' fronts
  BSHELL_COMMON_CARD00B = 57,  // to 86, their backs
  BSHELL_GIFTDOOR_GIFTDOOR = 87,
  BSHELL_NUMBEROF = 88,
};

extern JUX::OBJECT* MenuObjects[BSHELL_NUMBEROF];
// Null exactly while the menu models are not loaded.
extern JUX::MATERIALLIST* MenuMaterials;

// Does nothing while the models are loaded. A member that is missing or not
// an object is reported and its entry stays null (its users draw nothing).
void LoadMenuObjects();
void FreeMenuObjects();
// 1 while the shared menu models are loaded.
int MenuObjectsLoaded();

// A new clone of a loaded menu object as an animation controller, owned by
// the caller; null when the entry is not loaded or is not animated.
JUX::ANIMCONTROL* GetMenuObjectAnim(BSHELL id);
// A new clone of a loaded menu object (animated or not); null when not loaded.
JUX::OBJECT* GetMenuObjectClone(BSHELL id);
