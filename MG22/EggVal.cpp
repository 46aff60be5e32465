/*
 * Shows one piece of an egg's number, or its shadow, as an object beside the egg rather than under
 * it, so it does not roll along. The constructor makes hidden copies of each model it may need;
 * ChangeValue then just switches which one is seen, and Move follows the egg's height.
 */
#include "MG22/EggVal.h"

#include "MG22/Egg.h"
#include "MG22/MiniMain.h"

namespace MINIGAME_MG22 {

namespace {
constexpr float kLift = 1.29f;  // the displays stand this far above the egg

JUX::OBJECT* CopyOf(JUX::NODE* proto, JUX::OBJECT* holder) {
  JUX::OBJECT* o = MGB_CloneObject(proto);
  if (MGB_Attach(holder, o)) o->SetRender(0);
  return o;
}
}  // namespace

EGGVAL::EGGVAL(int egg, int value, int side, int shadow, int twoDigits)
    : Index(egg), eggValue(value), Side(side), ToB(shadow) {
  MINIGAME* mg = MINIGAME::Live();
  // The egg must already stand in mg->pEgg, or the start position is used instead.
  EGG* e = mg && egg >= 0 && egg < kEggs ? mg->pEgg[egg] : nullptr;
  vPosition = e ? e->vPosition : vStartPos;
  if (ToB) {
    pShadow = CopyOf(mg ? mg->pEggShadowModel : nullptr, this);
    if (pShadow) pShadow->SetRender(1);
    vPosition += JUX::VECTOR3(0.5f, -0.5f, -0.95f);
  } else {
    if (Side == SE_LT) {
      for (int k = 0; k < kSide; ++k) pLetters[k] = CopyOf(mg ? mg->pLetterModel[k] : nullptr, this);
      ShowOnly(pLetters, kSide, value);
      vPosition.x = -0.78f;
    } else if (Side == SE_RT) {
      for (int d = 0; d < 10; ++d) pDigits_R[d] = CopyOf(mg ? mg->pEggDigitModel[d] : nullptr, this);
      ShowOnly(pDigits_R, 10, value);
      // A single digit moves to the middle place: 47 has its 7 at 0.78, while a plain 7 stands at
      // 0.08, where the tens would be.
      vPosition.x = twoDigits ? 0.78f : 0.08f;
    } else {
      for (int d = 0; d < 10; ++d) pDigits_L[d] = CopyOf(mg ? mg->pEggDigitModel[d] : nullptr, this);
      // No copy has index -1, so this hides all the tens digits.
      ShowOnly(pDigits_L, 10, twoDigits ? value : -1);
      vPosition.x = 0.08f;
    }
    vPosition.z += kLift;
  }
  SetRender(0);
  Place();
}

EGGVAL::~EGGVAL() {}

void EGGVAL::ShowOnly(JUX::OBJECT* const* set, int n, int shown) {
  for (int k = 0; k < n; ++k)
    if (set[k]) set[k]->SetRender(k == shown);
}

void EGGVAL::Place() { Transform.SetTranslation(vPosition); }

void EGGVAL::Move(float) {
  MINIGAME* mg = MINIGAME::Live();
  EGG* e = mg && Index >= 0 && Index < kEggs ? mg->pEgg[Index] : nullptr;
  // Only y follows the egg; x and z keep their values from the constructor or ChangeValue.
  if (e) vPosition.y = e->vPosition.y - (ToB ? 0.5f : 0.0f);
  Place();
}

void EGGVAL::ScalePulse(float s) {
  // The place is read before scaling and written back after, so the pulse cannot shift the
  // display.
  const JUX::VECTOR3 p = Transform.GetTranslation();
  Transform.SetScale(s);
  Transform.SetTranslation(p);
}

void EGGVAL::ChangeValue(int, int value, int twoDigits) {
  if (ToB) return;
  eggValue = value;
  if (Side == SE_LT) {
    ShowOnly(pLetters, kSide, value);
  } else if (Side == SE_ME) {
    ShowOnly(pDigits_L, 10, twoDigits ? value : -1);
  } else {
    ShowOnly(pDigits_R, 10, value);
    vPosition.x = twoDigits ? 0.78f : 0.08f;
  }
  Place();
}

}  // namespace MINIGAME_MG22
