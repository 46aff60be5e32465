// SEAM: a line of text for the stand-ins of screens that are not built yet
// (title, menus, pause menu, board, the board economy's screens), so that a
// run shows which stand-in is on screen. Goes when the last stand-in goes.
#pragma once

class CL_SHADOWFONTSTRING;
namespace JUX {
class NODE;
}

// A centred text at (x, y) of the 640 by 480 screen space under parent; null
// without a font manager.
CL_SHADOWFONTSTRING* SeamLabel_Create(JUX::NODE* parent, const char* text, float x, float y);
// Detaches and deletes it; null is fine.
void SeamLabel_Delete(JUX::NODE* parent, CL_SHADOWFONTSTRING*& label);
