// The two-digit value that floats above each cup of micro game 3: it counts
// to a new value in about a second, spins faster the more it is worth, and
// drifts up and fades once its cup has been scored.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

enum BENTOSCOREMODE { BSMODE_NORMAL = 0, BSMODE_FLOATING = 1 };

class BENTO_SCORE : public JUX::OBJECT {
 public:
  BENTO_SCORE();  // the digits are clones of the common pop-up digits
  void Reset();
  void SetScore(int value, int immediate);
  void IncScore() { SetScore(iFutureValue + 1, 0); }
  void DecScore() { SetScore(iFutureValue > 0 ? iFutureValue - 1 : 0, 0); }
  void UpdateDigits();
  void SetVelocity(JUX::VECTOR3 v) { vecVelocity = v; }
  void SetPosition(JUX::VECTOR3 p) { vecPosition = p; }
  void SetAlpha(float a) { fScoreAlpha = a; }
  void Move(float dt) override;

  JUX::OBJECT* pSpinner = nullptr;
  JUX::OBJECT* pDigit10s[10] = {};
  JUX::OBJECT* pDigit1s[10] = {};
  float fCurrentRot = 0.0f;
  JUX::VECTOR3 vecPosition, vecVelocity;
  int iValue = 0;
  int iFutureValue = 0;
  float fScoreTickTime = 0.01f;
  float fScoreTickDelay = 0.01f;
  float fScoreAlpha = 1.0f;
  float fLogical = 0.0f;
  BENTOSCOREMODE Mode = BSMODE_NORMAL;
};
