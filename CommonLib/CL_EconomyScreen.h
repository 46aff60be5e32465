// What the cash machine and the trading post share: both are flat screens in
// viewport slot 15 built from resident models of "BCommon" (faces, favour
// icons, boxes), shadowed texts and button hints, and both show a snapshot of
// the four players' favours and credits taken when they open.
#pragma once
#include "CommonLib/CL_AssetEnums.h"
#include "CommonLib/CL_AudioManager.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vorl3d/Vorl3d/Object.h"

class CL_BUTTONHELP;
class CL_SHADOWFONTSTRING;

#define ECON_NUMPLAYERS 4
#define ECON_NUMCOLORS 3

// The three button hints both screens open with: A selects (right), the
// pad moves (left, twice; the second hidden), attached under parent.
void Econ_MakeButtonHelps(JUX::NODE* parent, CL_BUTTONHELP* helps[3]);
// Puts the screen into slot 15, which stays off until the screen shows, and hides it.
void Econ_AttachToSlot(JUX::OBJECT* screen);
// A hidden copy of a resident model under parent; null when it did not load.
JUX::OBJECT* Econ_Model(JUX::NODE* parent, BCOMMON id);
// A hidden text under parent.
CL_SHADOWFONTSTRING* Econ_Text(JUX::NODE* parent, int size, JUX::JUSTIFY justify, float scale);
void Econ_Place(JUX::OBJECT* node, float x, float y, float z);
void Econ_Place(JUX::FONTSTRING* text, float x, float y, float z);
void Econ_Show(JUX::NODE* node, int on);
void Econ_Play(BCOMMONA sound);
// The character name of a player's character.
const char* Econ_Name(int player);
int Econ_IsHuman(int pad);
int Econ_Credits(int player);
int Econ_Favors(int player, int color);
int Econ_TotalFavors(int player);
// Every player's favour counts per colour and credits, as they stand.
void Econ_Snapshot(int favors[ECON_NUMPLAYERS][ECON_NUMCOLORS], int credits[ECON_NUMPLAYERS]);
// Where one player's row of the partner or victim list puts its pieces.
struct ECON_ROWLAYOUT {
  float FaceX;
  float IconX[4];    // three favour colours, then the credits
  float NumberX[4];
};
// Shows the face of the player's character (of the six, the others hidden),
// its four icons and their counts (favours by colour, then credits) on the
// row at y.
void Econ_ShowRow(const ECON_ROWLAYOUT& layout, float y, int player, JUX::OBJECT* const faces[6],
                  JUX::OBJECT* const icons[4], CL_SHADOWFONTSTRING* const numbers[4], const int favors[3],
                  int credits);
// Rows to players: row 0 the given player, rows 1 to 3 the others in order.
void Econ_SlotPlayers(int first, int slots[ECON_NUMPLAYERS]);
