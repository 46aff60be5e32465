/*
 * Draws the cursor over a pair of cells chosen elsewhere: DUDE changes iCursorCol and iCursorRow,
 * and the next Move works the position out afresh from them, so the cursor jumps rather than
 * glides.
 */
#include "MG00/Cursor.h"

#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "MG00/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG00 {

CURSOR::CURSOR(int index, int col, int row) : iIndex(index), iCursorRow(row), iCursorCol(col) {
  MINIGAME* mg = MINIGAME::Live();
  pModel = mg && mg->pCursorModel ? mg->pCursorModel->Clone(0) : nullptr;
  if (pModel) *this += pModel;
  pArrows[0] = MGB_FindObject(pModel, "LeftArrow");
  pArrows[1] = MGB_FindObject(pModel, "RightArrow");
  fScaleMod = JUX::RandomF(1.0f);
  PositionCursor();
  ZSortBias = -1200.0f;
  Transform.SetScale(1.8f);
  Transform.SetTranslation(vPosition);
}

CURSOR::~CURSOR() {}

void CURSOR::PositionCursor() {
  vPosition = gBrickTowerPosition[iIndex & 3] +
              JUX::VECTOR3(kColSpacing * iCursorCol + 2.25f, -2.0f, kRowSpacing * iCursorRow + 0.85f);
}

void CURSOR::Move(float dt) {
  fScaleMod += 20.0f * dt;
  // Swings between 1.0 and 1.4, about three pulses a second (20 radians a second).
  const float s = 0.2f * std::sin(fScaleMod) + 1.2f;
  for (int k = 0; k < 2; ++k) {
    fScale[k] = s;
    if (!pArrows[k]) continue;
    // Put back after the scaling, so that each arrow pulses where it stands.
    const JUX::VECTOR3 at = pArrows[k]->Transform.GetTranslation();
    pArrows[k]->Transform.SetScale(s);
    pArrows[k]->Transform.SetTranslation(at);
  }
  PositionCursor();
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG00
