/*
 * Gives each pole its own clone of the pole model and switches it between free and held. MarkPole
 * sets the holder, colour and jump glow, and Move scrolls the glow only while there is a holder.
 * The connect glow is driven from outside: a closing circuit shows it and the end of a wire
 * anchored here hides it.
 */
#include "MG27/Pole.h"

#include "CommonLib/CL_Helpers.h"
#include "MG27/MiniMain.h"

namespace MINIGAME_MG27 {

namespace {
constexpr float kGrey = 0.8f;
}

POLE::POLE(int row, int col, JUX::VECTOR3 position) : vPosition(position), iRow(row), iCol(col) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* model = MGB_AttachClone(this, mg ? mg->pPoleModel : nullptr);
  pJumpGlow = MGB_FindObject(model, "JumpGlow");
  pConnectGlow = MGB_FindObject(model, "ConnectGlow");
  pPoleColor = MGB_FindObject(model, "PoleGlow");
  if (pJumpGlow) pJumpGlow->SetRender(0);
  if (pConnectGlow) pConnectGlow->SetRender(0);
  if (pPoleColor) SetObjectColorFromRGBA(pPoleColor, kGrey, kGrey, kGrey, 1.0f);
  ZSortBias = -1000.0f;
  Transform.SetTranslation(vPosition);
}

POLE::~POLE() {}

void POLE::MarkPole(int player) {
  MINIGAME* mg = MINIGAME::Live();
  iPlayer = player;
  if (player < 0) {
    // Any negative player is stored as -1.
    iPlayer = -1;
    if (pPoleColor) {
      SetObjectColorFromRGBA(pPoleColor, kGrey, kGrey, kGrey, 1.0f);
      // Undoes the scrolling that Move has built up, so a free pole's texture rests at its
      // starting offset.
      pPoleColor->SetTextureMatrixZOffset(0.0f);
    }
    if (pJumpGlow) pJumpGlow->SetRender(0);
    return;
  }
  if (pJumpGlow) pJumpGlow->SetRender(1);
  if (pPoleColor && mg && player < MGB_NUMPLAYERS) SetObjectToCharacterColor(pPoleColor, mg->iCharacter[player]);
}

void POLE::Move(float dt) {
  if (iPlayer < 0) return;
  // The glow runs along the pole.
  MGB_ScrollTextureOffset(pPoleColor, MGB_TEXTURE_Z, 2.0f * dt);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG27
