// A number egg of Didod Uvore: sent rolling in from the top of the picture
// with the next number of the call order, it calls its number as it comes
// in, slows down, bumps the eggs below it on, pulses while it is the newest
// and vanishes at the bottom.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class EGG : public JUX::OBJECT {
 public:
  explicit EGG(int index);
  ~EGG() override;
  void Move(float dt) override;

  void Spawn();
  int ChangeValue();
  int GetValue() const { return iValue; }
  float GetPosition() const { return vPosition.y; }
  // Shown and below y = 15: the computer players may go for its number.
  int IsValid() const;
  // Parts this egg from those in play at its height or just below.
  void Bump();

  int Index = 0;
  int eggLetter = 0;
  int iValue = 1;
  int eggDigitL = 0, eggDigitR = 0;
  int bPlaySound = 0;
  int iCurVisible = 0;
  int doubleDigit = 0;
  int bScalePulse = 0;
  int bSpawned = 0;
  float sineCounter = 0.0f;
  float fSpeed = 0.0f;
  float fScalePulseTimer = 0.0f;
  JUX::VECTOR3 vPosition, vRotation;
  JUX::OBJECT* pEgg[kSide] = {};

 private:
  void TakeNumber(int number);
  void Pulse(float dt);
  void Place();
};

}  // namespace MINIGAME_MG22
