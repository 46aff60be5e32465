/*
 * Keeps copies of prize models evenly spaced on a turning ring. Each prize hangs in two nested
 * objects: the holder carries its angle around the ring, and the prize inside carries scale, own
 * spin and the offset out to the radius. AddPrize builds such a pair, and Move rebuilds the
 * transforms from the stored angles and scales on every update. The entries below iCurNumPrizes
 * are the ones in use in all the arrays.
 */
#include "CommonLib/CL_PrizeRing.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// The fuller the ring, the smaller its prizes, so that thirty still fit.
float ScaleForCount(int count) {
  if (count <= 6) return 1.0f;
  if (count <= 10) return 0.85f;
  if (count <= 15) return 0.7f;
  if (count <= 20) return 0.55f;
  if (count <= 25) return 0.4f;
  return 0.25f;
}
}  // namespace

CL_PRIZERING::CL_PRIZERING() {
  for (int i = 0; i < PRIZERING_MAXPRIZES; i++) {
    pPrizes[i] = nullptr;
    pHolder[i] = nullptr;
    fPrizeRotCur[i] = fPrizeRotDest[i] = 0.0f;
    fPrizeCurrentScale[i] = 0.001f;
  }
  // Must be zero before Init, which reads it to decide whether there are prizes to destroy.
  iCurNumPrizes = 0;
  Init();
}

CL_PRIZERING::~CL_PRIZERING() { Destroy(); }

void CL_PRIZERING::Init() {
  bSpinPrizes = 0;
  fRadius = 18.0f;
  fRotateSpeed = kPi;
  fPrizeScale = 1.0f;
  fMasterPrizeScale = 1.0f;
  fRingRot = 0.0f;
  fSpinRot = 0.0f;
  if (iCurNumPrizes) Destroy();
}

void CL_PRIZERING::AddPrize(JUX::OBJECT* obj) {
  if (!obj || iCurNumPrizes >= PRIZERING_MAXPRIZES) return;
  JUX::OBJECT* clone = static_cast<JUX::OBJECT*>(JUX::NODE::_DynamicCast(obj->Clone(0), &JUX::OBJECT::m_RTTI));
  if (!clone) return;
  const int n = iCurNumPrizes;
  // The factor alone: Move multiplies in the master scale when it draws.
  if (n + 1 > 6) fPrizeScale = ScaleForCount(n + 1);
  clone->SetRender(1);  // a copy of a prize that was waiting hidden
  clone->Transform.RotateZ(kPi * 0.5f);
  JUX::OBJECT* holder = new JUX::OBJECT;
  JUX::OBJECT* prize = new JUX::OBJECT;
  *prize += clone;
  prize->Transform.SetIdentity();
  prize->Transform.SetScale(0.001f);
  prize->Transform.SetTranslation(0.0f, -fRadius, 20.0f);
  *holder += prize;
  *this += holder;
  pHolder[n] = holder;
  pPrizes[n] = prize;
  fPrizeRotCur[n] = 0.0f;
  fPrizeRotDest[n] = 0.0f;
  fPrizeCurrentScale[n] = 0.001f;
  iCurNumPrizes = n + 1;
}

void CL_PRIZERING::Destroy() {
  for (int i = iCurNumPrizes - 1; i >= 0; i--) {
    if (pHolder[i]) {
      *this -= pHolder[i];
      pHolder[i]->Delete();
    }
    pHolder[i] = nullptr;
    pPrizes[i] = nullptr;
  }
  iCurNumPrizes = 0;
}

void CL_PRIZERING::Move(float dt) {
  fRingRot += fRotateSpeed * dt;
  if (fRingRot > kTwoPi) fRingRot -= kTwoPi;
  // SetIdentity would drop the ring's place in the scene, so the position is saved and put back.
  JUX::VECTOR3 at = Transform.GetTranslation();
  Transform.SetIdentity();
  Transform.RotateZ(fRingRot);
  Transform.SetTranslation(at);
  if (bSpinPrizes) {
    fSpinRot += kPi * 0.5f * dt;
    if (fSpinRot > kTwoPi) fSpinRot -= kTwoPi;
  }
  const int n = iCurNumPrizes;
  const float t = fPrizeScale * fMasterPrizeScale;
  for (int i = 0; i < n; i++) {
    // With four prizes the targets are 0, 90, 180 and 270 degrees. A fifth moves the second one's
    // target from 90 to 72, and the clamp below pulls it back at once.
    fPrizeRotDest[i] = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
    fPrizeRotCur[i] += kTwoPi * dt;
    if (fPrizeRotCur[i] > fPrizeRotDest[i]) fPrizeRotCur[i] = fPrizeRotDest[i];
    float& s = fPrizeCurrentScale[i];
    if (s != t) {
      const float d = s - t;
      if (dt > d)
        s = t;
      else
        s -= d * dt;
    }
    if (pHolder[i]) {
      pHolder[i]->Transform.SetIdentity();
      pHolder[i]->Transform.RotateZ(fPrizeRotCur[i]);
    }
    if (pPrizes[i]) {
      JUX::MATRIX& m = pPrizes[i]->Transform;
      m.SetIdentity();
      m.SetScale(s);
      if (bSpinPrizes) m.RotateZ(fSpinRot);
      m.SetTranslation(0.0f, -fRadius, 20.0f);
    }
  }
  JUX::NODE::Move(dt);
}
