/*
 * Runs one egg from its spawn to the bottom of the picture, after which the same object is used
 * again. MINIGAME::Call picks an egg that is not in play, calls Spawn to put it at the start and
 * then ChangeValue to give it a number and refresh its displays. Move then slows it, speaks the
 * number and lets Bump push other eggs on. The eggs share iLastEggIndex, through which a new egg
 * ends the pulse of the one before.
 */
#include "MG22/Egg.h"

#include <cmath>
#include <initializer_list>

#include "MG22/EggVal.h"
#include "MG22/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG22 {

namespace {
constexpr float kEnterSpeed = 8.0f;
constexpr float kSpacing = 2.3f;  // eggs are kept this far apart
constexpr float kInPlay = 15.0f, kCallAt = 14.0f, kGone = -18.0f;
constexpr float kPulseStart = 4.712389f;  // 3 pi / 2: the pulse's rest
}  // namespace

EGG::EGG(int index) : Index(index) {
  MINIGAME* mg = MINIGAME::Live();
  for (int k = 0; k < kSide; ++k) {
    pEgg[k] = MGB_CloneObject(mg ? mg->pEggModel[k] : nullptr);
    if (MGB_Attach(this, pEgg[k])) pEgg[k]->SetRender(0);
  }
  TakeNumber(mg ? mg->NextCall() : 1);
  // One model per letter hangs under the egg, and iCurVisible remembers the shown one so that
  // ChangeValue can hide it.
  if (pEgg[eggLetter]) pEgg[eggLetter]->SetRender(1);
  iCurVisible = eggLetter;
  bSpawned = bPlaySound = bScalePulse = 0;
  sineCounter = JUX::LooksRandomF(MGB_TWOPI);
  fSpeed = 0.0f;
  fScalePulseTimer = kPulseStart;
  SetRender(0);
  vRotation = JUX::VECTOR3(0, 0, 0);
  vPosition = vStartPos;
  Place();
}

EGG::~EGG() {}

void EGG::TakeNumber(int number) {
  // The call order holds 1 to 75 only; anything else is kept inside.
  iValue = number < 1 ? 1 : (number > 75 ? 75 : number);
  eggLetter = LetterOf(iValue);
  // 47 splits into 4 and 7; 7 splits into 0 and 7 with doubleDigit 0, which keeps the tens display
  // hidden.
  eggDigitL = iValue / 10;
  eggDigitR = iValue % 10;
  doubleDigit = iValue > 9;
}

void EGG::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

int EGG::IsValid() const { return GetRender() && vPosition.y < kInPlay; }

void EGG::Spawn() {
  vPosition = vStartPos;
  vRotation = JUX::VECTOR3(0, 0, 0);
  bSpawned = 1;
  bScalePulse = 0;
  fScalePulseTimer = kPulseStart;
  // Lets Move speak again once the egg passes y = 14; by then ChangeValue has set the new number.
  bPlaySound = 0;
  sineCounter = JUX::LooksRandomF(MGB_TWOPI);
  fSpeed = kEnterSpeed;
  SetRender(1);
  Place();
}

int EGG::ChangeValue() {
  MINIGAME* mg = MINIGAME::Live();
  TakeNumber(mg->NextCall());
  if (iCurVisible >= 0 && iCurVisible < kSide && pEgg[iCurVisible]) pEgg[iCurVisible]->SetRender(0);
  iCurVisible = eggLetter;
  if (pEgg[iCurVisible]) pEgg[iCurVisible]->SetRender(1);
  if (mg->pEggLetter[Index]) mg->pEggLetter[Index]->ChangeValue(Index, eggLetter, doubleDigit);
  if (mg->pEggDigitL[Index]) mg->pEggDigitL[Index]->ChangeValue(Index, eggDigitL, doubleDigit);
  if (mg->pEggDigitR[Index]) mg->pEggDigitR[Index]->ChangeValue(Index, eggDigitR, doubleDigit);
  for (EGGVAL* v : {mg->pEggLetter[Index], mg->pEggDigitL[Index], mg->pEggDigitR[Index], mg->pEggShadow[Index]})
    if (v) v->SetRender(1);
  return iValue;
}

void EGG::Pulse(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // The newest egg pulses; an older one finishes its beat and rests near 1.
  if (!bScalePulse && !(std::sin(fScalePulseTimer) > -0.95f)) return;
  fScalePulseTimer += 10.0f * dt;
  // The scale swings between 1 and 1.5. At 3 pi / 2 the sine is -1 and the scale 1, so a beat
  // starts without a jump; an older egg stops once the sine is at or below -0.95, at a scale of
  // 1.0125 at most.
  const float s = MGB_Clamp(1.0f + 0.5f * (std::sin(fScalePulseTimer) + 1.0f) / 2.0f, 1.0f, 1.5f);
  for (EGGVAL* v : {mg->pEggLetter[Index], mg->pEggDigitL[Index], mg->pEggDigitR[Index]})
    if (v) v->ScalePulse(s);
}

void EGG::Bump() {
  MINIGAME* mg = MINIGAME::Live();
  for (EGG* o : mg->pEgg) {
    if (!o || o == this || !o->IsValid() || o->vPosition.y > vPosition.y) continue;
    if (vPosition.y - o->vPosition.y >= kSpacing) continue;
    // The other lies at this one's height or below, so this one goes on top:
    // eggs level with each other part the same way, without a division.
    const float mid = (vPosition.y + o->vPosition.y) / 2.0f;
    // With this egg at 5 and the other at 4, the middle is 4.5 and they part to 5.65 and 3.35. A
    // speed of 4 drops to 2 while the other gains 3.
    vPosition.y = mid + kSpacing / 2.0f;
    o->vPosition.y = mid - kSpacing / 2.0f;
    const float speed = fSpeed;
    fSpeed = speed * 0.5f;
    o->fSpeed += speed * 0.75f;
  }
}

void EGG::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!GetRender()) return;
  // 1.
  if (bSpawned && !bScalePulse) {
    bScalePulse = 1;
    const int last = mg->iLastEggIndex;
    if (last >= 0 && last < kEggs && mg->pEgg[last]) {
      mg->pEgg[last]->bScalePulse = 0;
      // Clearing bSpawned too keeps the older egg from passing the test above again and taking the
      // pulse back.
      mg->pEgg[last]->bSpawned = 0;
    }
    mg->iLastEggIndex = Index;
  }
  // 2.
  if (!bPlaySound && vPosition.y < kCallAt) {
    mg->PlayStream(CallStream(iValue), 1.0f, 1.0f);
    bPlaySound = 1;
  }
  // 3 - 5.
  Pulse(dt);
  // The speed drops by 1 each second, so an egg entering at 8 would stop after 8 s and about 32
  // units unless bumped.
  fSpeed -= dt;
  if (fSpeed < 0.0f) fSpeed = 0.0f;
  vPosition.y -= fSpeed * dt;
  Bump();
  // 6.
  sineCounter += fSpeed * dt;
  vRotation.y = (std::sin(sineCounter) + 1.0f) / 2.0f * 1.0471976f - 0.5235988f;
  // The roll follows the distance covered: one full turn per 7.23 units, so a resting egg does not
  // spin.
  vRotation.x += (fSpeed / 7.23f) * MGB_TWOPI * dt;
  sineCounter = MGB_WrapTwoPi(sineCounter);
  // 7, 8.
  if (vPosition.y < kGone) SetRender(0);
  Place();
}

}  // namespace MINIGAME_MG22
