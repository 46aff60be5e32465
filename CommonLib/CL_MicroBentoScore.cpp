/*
 * Shows a value by switching render flags on twenty digit holders that hang under one turning
 * spinner. SetScore sets the target and the tick delay, and Move steps iValue towards it, calling
 * UpdateDigits after each step so the digits match. In floating mode Move also slows and fades the
 * whole, then ends in Reset.
 */
#include "CommonLib/CL_MicroBentoScore.h"

#include <cmath>
#include <cstdlib>

#include "CommonLib/CL_AssetManager.h"

namespace {
constexpr float kPi = 3.14159265f;
}

BENTO_SCORE::BENTO_SCORE() {
  pSpinner = new JUX::OBJECT;
  *this += pSpinner;
  for (int d = 0; d < 10; d++) {
    for (int place = 0; place < 2; place++) {
      JUX::OBJECT* o = new JUX::OBJECT;
      if (CL_AssetManager)
        if (JUX::OBJECT* digit = CL_AssetManager->GetAssetObjectClone(static_cast<BCOMMON>(BCOMMON_COMMON_POPUPDIGIT0 + d)))
          *o += digit;
      o->Transform.SetScale(0.15f);
      o->Transform.SetTranslation(place ? 3.0f : -3.0f, 0.0f, 0.0f);
      o->SetRender(0);
      *pSpinner += o;
      (place ? pDigit1s : pDigit10s)[d] = o;
    }
  }
  Reset();
}

void BENTO_SCORE::Reset() {
  vecPosition = vecVelocity = JUX::VECTOR3(0, 0, 0);
  fCurrentRot = 0.0f;
  fScoreTickTime = fScoreTickDelay = 0.01f;
  fScoreAlpha = 1.0f;
  iValue = iFutureValue = 0;
  fLogical = 0.0f;
  Mode = BSMODE_NORMAL;
  UpdateDigits();
}

void BENTO_SCORE::SetScore(int value, int immediate) {
  iFutureValue = value;
  if (immediate) {
    iValue = value;
    UpdateDigits();
  } else if (value != iValue) {
    // The delay is one second shared among the units to count: 0 to 20 ticks every 0.05 s. The
    // test above keeps the divisor from being zero.
    fScoreTickDelay = 1.0f / static_cast<float>(std::abs(value - iValue));
  }
}

void BENTO_SCORE::UpdateDigits() {
  const int v = iValue < 0 ? 0 : iValue % 100;
  for (int d = 0; d < 10; d++) {
    // Leading zeros stay hidden: 7 shows one digit, 40 shows both, 0 and 100 (which wraps to 0)
    // show none.
    pDigit10s[d]->SetRender(v >= 10 && d == v / 10);
    pDigit1s[d]->SetRender(v > 0 && d == v % 10);
  }
}

void BENTO_SCORE::Move(float dt) {
  float k = 1.0f + iValue / 85.0f;
  k = k < 1.0f ? 1.0f : k > 2.0f ? 2.0f : k;
  fCurrentRot += 2.0f * kPi * k * dt;
  if (iValue != iFutureValue) {
    fScoreTickTime -= dt;
    if (fScoreTickTime <= 0.0f) {
      fScoreTickTime = fScoreTickDelay;
      // A delay shorter than the frame needs larger steps: 90 units at 1/60 s give 1.5, rounded up
      // to 2.
      const int step = static_cast<int>(std::ceil(dt / fScoreTickDelay));
      iValue += iFutureValue > iValue ? (iValue + step > iFutureValue ? iFutureValue - iValue : step)
                                      : (iValue - step < iFutureValue ? iFutureValue - iValue : -step);
      UpdateDigits();
    }
  }
  vecPosition += vecVelocity * dt;
  if (Mode == BSMODE_FLOATING) {
    fLogical += dt;
    // Fixed steps of 1/60 s keep the slowdown independent of the frame rate.
    while (fLogical >= 1.0f / 60.0f) {
      fLogical -= 1.0f / 60.0f;
      vecVelocity *= 0.95f;
    }
    fScoreAlpha -= dt;
    if (fScoreAlpha <= 0.01f) Reset();
  }
  Transform.SetIdentity();
  Transform.SetTranslation(vecPosition);
  pSpinner->Transform.SetIdentity();
  pSpinner->Transform.RotateZ(fCurrentRot);
  SetColorScaleAlpha(fScoreAlpha);
  SetRender(fScoreAlpha > 0.02f);
  JUX::NODE::Move(dt);
}
