// What an egg of Didod Uvore shows above itself: its letter, its tens or its
// ones digit (one model of each shown at a time), or its shadow below it.
#pragma once
#include "MG22/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG22 {

class EGGVAL : public JUX::OBJECT {
 public:
  EGGVAL(int egg, int value, int side, int shadow, int twoDigits);
  ~EGGVAL() override;
  void Move(float dt) override;

  void ScalePulse(float s);
  void ChangeValue(int egg, int value, int twoDigits);

  int Index = 0;
  int eggValue = 0;
  int Side = SE_LT;
  int ToB = 0;
  JUX::OBJECT* pShadow = nullptr;
  JUX::OBJECT* pLetters[kSide] = {};
  JUX::OBJECT* pDigits_L[10] = {};
  JUX::OBJECT* pDigits_R[10] = {};
  JUX::VECTOR3 vPosition;

 private:
  void ShowOnly(JUX::OBJECT* const* set, int n, int shown);
  void Place();
};

}  // namespace MINIGAME_MG22
