/*
 * Carries ten number models in the character's colour and shows one at a time. A roll follows
 * sineCounter: at half of pi the shown model is swapped, at pi the wheel is squared up and stops.
 * The owner sets number, direction and motion; Move then plays the roll to its end.
 */
#include "MG12/Digit.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG12/MiniMain.h"

namespace MINIGAME_MG12 {

DIGIT::DIGIT(int index, int side) : Index(index & 3), Side(side == GE_RT ? GE_RT : GE_LT) {
  MINIGAME* mg = MINIGAME::Live();
  for (int d = 0; d < 10; ++d) {
    JUX::NODE* proto = mg->pDigitModel[d];
    pModel[d] = MGB_AttachClone(this, proto);
    if (!pModel[d]) continue;
    if (d != 0) pModel[d]->SetRender(0);
    SetObjectToCharacterColor(pModel[d], mg->iCharacter[Index]);
  }
  vPosition = JUX::VECTOR3(Side == GE_LT ? -4.0f : 4.0f, 0, 0);
  Transform.SetTranslation(vPosition);
}

DIGIT::~DIGIT() {}

void DIGIT::Show(int d, int on) {
  if (d >= 0 && d < 10 && pModel[d]) pModel[d]->SetRender(on);
}

void DIGIT::Move(float dt) {
  if (Moving == 1) {
    // Half-way round the number is swapped, clicking once per roll.
    const float s = std::sin(sineCounter);
    if (sineCounter >= MGB_PI / 2.0f) {
      if (bSwitched != 1) MINIGAME::Live()->PlaySound(BMG12A_AUDIO_PULL, 0.5f, 0.5f);
      // Hides before it shows: for the rest of the roll dIndexC equals dIndexN, and the reverse
      // order would leave the wheel blank.
      Show(dIndexC, 0);
      Show(dIndexN, 1);
      bSwitched = 1;
      dIndexC = dIndexN;
    }
    // Per frame, not scaled by the frame time.
    if (iDirection == -1)
      vRotation.x -= s * 0.85f;
    else
      vRotation.x += s * 0.85f;
    sineCounter += dt * 7.5f;
    if (sineCounter >= MGB_PI) {
      bSwitched = 0;
      sineCounter = 0.0f;
      vRotation.x = 0.0f;
      Moving = 0;
    }
  }
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG12
