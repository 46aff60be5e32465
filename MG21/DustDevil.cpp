/*
 * Runs the whirlwind as two states: while bActive is 0, Move checks the leading car for a reason
 * to start, and while it is 1, Move advances one sweep until the funnel hides again. fTime is both
 * clock and phase: its sine places the funnel along a curve given by v3AttackPts, and the same
 * value drives the fade and the end. Cars are reached through pMG, and a catch is a write to the
 * car's fTwirlTime. ParTypes[DUST] is shared, so spin values set here before a puff stay in that
 * type afterwards.
 */
#include "MG21/DustDevil.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG21/Dude.h"
#include "MG21/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG21 {

const float DUSTDEVIL::MIN_TIME = 3.0f * kPi / 2.0f;
const float DUSTDEVIL::DUST_DELAY = 0.1f;
// The phase covers 7/4 pi, about 5.5 seconds: sine -1 at 4.71, +1 at 7.85 and -0.71 at 10.21. It
// reads MIN_TIME, so it must stay defined after it.
const float DUSTDEVIL::MAX_TIME = DUSTDEVIL::MIN_TIME + kTwoPi - kPi / 4.0f;

namespace {

MINIGAME* pMG = nullptr;

void Puffs(JUX::VECTOR3 at, int count) {
  if (pMG && pMG->pParticles[0] && count > 0) pMG->pParticles[0]->Spawn(ParTypes[DUST], at, count);
}

}  // namespace

DUSTDEVIL::DUSTDEVIL(int index, JUX::OBJECT* model, JUX::OBJECT* shadowModel) : Index(index) {
  pMG = MINIGAME::Live();
  // 1. The shadow is the whirlwind squashed flat.
  pModel = model;
  pShadowModel = shadowModel;
  if (pModel) *this += pModel;
  pShadowModelHolder = new JUX::OBJECT;
  *this += pShadowModelHolder;
  if (pShadowModel) *pShadowModelHolder += pShadowModel;
  pShadowModelHolder->Transform.SetScale(1.0f, 1.0f, 0.0f);
  SetObjectAlpha(pShadowModelHolder, 0.5f);
  // 2. Idle off the track.
  v3BasePts[0] = JUX::VECTOR3(0, 0, 0);
  v3BasePts[1] = JUX::VECTOR3(-40, -60, 0);
  v3BasePts[2] = JUX::VECTOR3(-75, -75, 0);
  v3BasePts[3] = JUX::VECTOR3(-95, 0, 0);
  for (int k = 0; k < 4; ++k) v3AttackPts[k] = v3BasePts[k];
  fTime = MIN_TIME;
  bActive = 0;
  fDustTimer = -1.0f;
  iDudeToTwirl = -1;
  vRotation = JUX::VECTOR3(0, 0, 0);
  vPosition = JUX::VECTOR3(-500, 0, 0);
  Place();
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

DUSTDEVIL::~DUSTDEVIL() {}

void DUSTDEVIL::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

float DUSTDEVIL::FadeAt(float t) {
  // q is pi/4, about 0.79 seconds, so MIN_TIME + 0.39 gives about 0.5. From MAX_TIME on the result
  // is 1 again, not 0, so the caller must test for the end itself.
  const float q = (MAX_TIME - MIN_TIME) / 7.0f;
  if (t >= MIN_TIME && t < MIN_TIME + q) return std::fabs(q) < 1e-6f ? 0.0f : (t - MIN_TIME) / q;
  if (t > MAX_TIME - q && t < MAX_TIME) return std::fabs(q) < 1e-6f ? 1.0f : 1.0f - (t - (MAX_TIME - q)) / q;
  return 1.0f;
}

void DUSTDEVIL::Move(float dt) {
  if (bActive) {
    Sweep(dt);
  } else {
    Idle();
  }
  Place();
}

void DUSTDEVIL::Idle() {
  if (!pMG) return;
  const int h = pMG->iHighLap;
  if (h <= 0) return;
  // The best score on the leading lap so far, in index order; each time it
  // stands on the south side a sweep (re)starts.
  int bestScore = 0;
  const DUDE* best = nullptr;
  for (int i = 0; i < kPlayers; ++i) {
    const DUDE* d = pMG->pDude[i];
    if (!d || d->iLaps < h) continue;
    const int score = pMG->GetScore(i);
    // A car needs a score above 0 to be chosen, and on equal scores the lower index stays.
    if (score > bestScore) {
      bestScore = score;
      best = d;
    }
    if (best && best->vPosition.x < 100.0f && best->vPosition.y < -85.0f) StartSweep();
  }
}

void DUSTDEVIL::StartSweep() {
  // 1. Heard from where it stands before it moves.
  PlaySoundAt(BMG21A_AUDIO_WHIRL, vPosition.x);
  // 2.
  for (int k = 0; k < 4; ++k) v3AttackPts[k] = v3BasePts[k];
  v3AttackPts[1].x += JUX::RandomF(25.0f);
  v3AttackPts[1].y -= JUX::RandomF(20.0f);
  // Built from the shifted point 1, so the two stay close in y; the base y of -75 plays no part in
  // a sweep.
  v3AttackPts[2].y = v3AttackPts[1].y + JUX::RandomF(15.0f);
  // 3, 4.
  fDustTimer = DUST_DELAY;
  iDudeToTwirl = -1;
  fTime = MIN_TIME;
  vPosition = v3AttackPts[1];
  Transform.SetTranslation(vPosition);
  // 5.
  ParTypes[DUST].vStartBaseSpin = JUX::VECTOR3(0, kPi / 2, 0);
  ParTypes[DUST].vInitSpinRandomLimit = JUX::VECTOR3(0, kPi / 4, 0);
  Puffs(vPosition, 1 + JUX::Random(2));
  Puffs(vPosition + JUX::VECTOR3(0, 0, 4), 2 + JUX::Random(3));
  // 6.
  bActive = 1;
  ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
}

void DUSTDEVIL::Catch() {
  if (!pMG) return;
  int candidate = -1;
  // A squared distance, 18.3 units, measured over all three axes.
  float nearest = 334.89f;
  for (int i = 0; i < kPlayers; ++i) {
    const DUDE* d = pMG->pDude[i];
    if (!d) continue;
    // One car spinning at a time.
    if (d->fTwirlTime > 0.0f) return;
    const float d2 = (d->vPosition - vPosition).Length2();
    if (d2 < nearest) {
      nearest = d2;
      candidate = i;
    }
  }
  // When the nearest car is the last one caught nobody is taken, even if another car is in range.
  if (candidate < 0 || candidate == iDudeToTwirl) return;
  PlaySoundAt(BMG21A_AUDIO_WHIRL, vPosition.x);
  pMG->pDude[candidate]->fTwirlTime = 0.75f;
  if (iDudeToTwirl >= 0 && pMG->pDude[iDudeToTwirl]) pMG->pDude[iDudeToTwirl]->fTwirlTime = -1.0f;
  iDudeToTwirl = candidate;
  PlaySoundAt(BMG21A_AUDIO_CAPTURE, vPosition.x);
}

void DUSTDEVIL::Sweep(float dt) {
  // 1.
  fTime += dt;
  fDustTimer -= dt;
  if (fDustTimer < 0.0f) {
    ParTypes[DUST].vStartBaseSpin = JUX::VECTOR3(0, kPi / 4, 0);
    ParTypes[DUST].vInitSpinRandomLimit = JUX::VECTOR3(0, kPi / 8, 0);
    Puffs(vPosition, 1 + JUX::Random(2));
    fDustTimer = DUST_DELAY;
  }
  // 2, 3.
  vRotation.z = MGB_WrapTwoPi(vRotation.z + 3.0f * dt);
  const float a = FadeAt(fTime);
  // 4.
  Catch();
  // 5. The funnel's texture runs up it.
  if (pModel) {
    fScroll += dt;
    fScroll -= std::floor(fScroll);
    pModel->SetTextureMatrixXOffset(fScroll);
  }
  // 6. Out from point 1 to point 2 and partway back.
  vPosition = CalculateCSPosFrom4((std::sin(fTime) + 1.0f) / 2.0f, 0.2f, v3AttackPts);
  // 7. On the sand.
  MGB_CONTACT hit;
  // The curve's height is only a start: a sphere of radius 12 is swept from 35 above to 35 below,
  // and a miss leaves the point on the curve.
  if (pMG && MGB_SweepSphere(pMG->pTheFloor, vPosition + JUX::VECTOR3(0, 0, 35), vPosition - JUX::VECTOR3(0, 0, 35),
                             12.0f, &hit))
    vPosition = hit.vPoint;
  // 8. Over once faded out. A frame long enough to step past the fade's
  // last moments still ends it, so a sweep never runs on for ever.
  if ((fTime > MAX_TIME - (MAX_TIME - MIN_TIME) * 0.125f && a < 0.1f) || fTime >= MAX_TIME) {
    // Alpha is also below 0.1 as the fade in begins, so the time test, true only in the last 0.69
    // seconds, keeps a new sweep from ending at once.
    bActive = 0;
    if (pModel) SetObjectAlpha(pModel, 0.0f);
    SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  } else if (pModel) {
    SetObjectAlpha(pModel, a);
  }
}

}  // namespace MINIGAME_MG21
