/*
 * Judges one pooled collectable against its slider and keeps that slider's scoring chain. Spawn
 * arms the object, Move tests it each frame, and Take or Pass settles it. The test compares bank
 * angles and path times, not world positions, so DUDE must update its section, times and bank
 * before it calls Move. The chain value lives in the slider's iCurPoints, shared by all its
 * collectables. Take retires the object at once, while a passed one stays visible until the slider
 * is two sections on.
 */
#include "MG16/Coll.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG16/Dude.h"
#include "MG16/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG16 {

namespace {

constexpr float kGemBank = 0.349066f;      // 20 degrees
constexpr float kDynamiteBank = 0.174533f; // 10 degrees
constexpr float kGemReach = 0.5f;
constexpr float kDynamiteReach = 0.375f;
// Equal to kGemReach, so a gem cannot count as passed while it can still be taken. For dynamite,
// distances from 0.375 to 0.5 settle nothing yet.
constexpr float kPassed = 0.5f;

// The floating number drifts the way its slider travels.
void AimScore(const DUDE& s) {
  JUX::VECTOR3 d = s.vPosition - s.vOldPos;
  if (d.Length2() > 1e-12f) d.Normalize();
  ParTypes[PT_SCORE].vStartBaseVel.x = 400.0f * d.x;
  ParTypes[PT_SCORE].vStartBaseVel.y = 400.0f * d.y;
}

// Called after the score is paid, so a run starting at 1 pays 1, 2, 3, 4, 5 and then 5 each time.
void ChainUp(DUDE& s) {
  if (s.iCurPoints <= 4) s.iCurPoints += 1;
}

}  // namespace

COLL::COLL(int index, JUX::OBJECT** models) : Index(index & 3) {
  for (int k = 0; k < 2; ++k) {
    pModels[k] = models ? models[k] : nullptr;
    if (!pModels[k]) continue;
    *this += pModels[k];
    pModels[k]->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

COLL::~COLL() {}

void COLL::Spawn(COLL_TYPE type, JUX::VECTOR3 position, JUX::VECTOR3 rotation, float rot, int section, float time,
                 JUX::VECTOR3 /*dir*/) {
  MINIGAME* mg = MINIGAME::Live();
  eType = type;
  vPosition = position;
  vRotation = rotation;
  fRot = rot;
  iSection = section;
  fTime = time;
  bNukedDude = 0;
  bActive = 1;
  fAge = 0.0f;
  // Pointers left from an earlier use are dropped without a Kill, because those particles may have
  // expired and been reused.
  pGlows[0] = pGlows[1] = nullptr;
  for (int k = 0; k < 2; ++k)
    if (pModels[k]) {
      if (k == type) pModels[k]->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
      else pModels[k]->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    }
  if (JUX::OBJECT* m = pModels[type]) {
    m->Transform.SetRotation(vRotation);
    m->Transform.SetTranslation(vPosition);
  }
  ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (type == GEM) {
    CLP_MANAGER* parts = mg ? mg->pParticles[Index] : nullptr;
    for (CLP_PARTICLE*& g : pGlows) g = parts ? parts->Spawn(ParTypes[PT_GEMGLOW], vPosition, 1) : nullptr;
    SetObjectColorFromRGBA(this, 0.5f, 1.0f, 0.5f, 1.0f);
  } else {
    SetObjectColorFromRGBA(this, 1.0f, 1.0f, 1.0f, 1.0f);
  }
}

float COLL::PathDistance(const DUDE& s, float t) const {
  MINIGAME* mg = MINIGAME::Live();
  if (iSection == s.iCurSection) return std::fabs(fTime - t);
  // With a section 10 long, a gem at 9.8 and the slider 0.2 into the next give 0.2 + 0.2 = 0.4.
  // AdvanceSections can make fOldTime negative, so the sum may fall below 0, which still counts as
  // within reach.
  if (iSection == s.iCurSection - 1 && mg) return (mg->SectionLength(iSection) - fTime) + t;
  return 1000.0f;
}

void COLL::Retire() {
  bActive = 0;
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

void COLL::Take(DUDE& s) {
  MINIGAME* mg = MINIGAME::Live();
  AimScore(s);
  if (eType == GEM) {
    MGB_AddScoreWithPopUp(mg, Index, s.iCurPoints, vPosition, ParTypes[PT_SCORE], Index);
    ChainUp(s);
    mg->PlaySound(BMG16A_AUDIO_SCORE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    // A glow past its life may already be another particle.
    for (CLP_PARTICLE*& g : pGlows) {
      if (g && fAge < ParTypes[PT_GEMGLOW].fTimeToLive) g->Kill();
      g = nullptr;
    }
  } else {
    s.iCurPoints = 1;
    // The loss is not clamped: a slider at speed 3 leaves at -2. SetSpeed then keeps its path time
    // from falling below 0.
    s.fSpeed -= 5.0f;
    s.fZRotVel = JUX::LooksRandomF(100.0f) < 50.0f ? 15.0f : -15.0f;
    if (CLP_MANAGER* parts = mg->pParticles[Index]) {
      parts->Spawn(ParTypes[PT_BLAST], vPosition, 1);
      parts->Spawn(ParTypes[PT_BLASTRING], vPosition, 1);
    }
    mg->SetVibration(Index, 1, 0.3f, 150, 0.3f);
    mg->PlaySound(BMG16A_AUDIO_DYNABOOM, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  }
  Retire();
}

void COLL::Pass(DUDE& s) {
  MINIGAME* mg = MINIGAME::Live();
  // Marks the collectable as settled, so later frames neither score it nor break the chain again.
  bNukedDude = 1;
  if (eType == GEM) {
    s.iCurPoints = 1;
    return;
  }
  // A stick dodged scores where the slider is, not at the stick.
  AimScore(s);
  const JUX::MATRIX* feet = s.pFeet ? s.pFeet->GetWorldTransform() : nullptr;
  const JUX::VECTOR3 at = feet ? feet->GetTranslation() : s.vPosition;
  MGB_AddScoreWithPopUp(mg, Index, s.iCurPoints, at, ParTypes[PT_SCORE], Index);
  ChainUp(s);
}

void COLL::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* s = mg ? mg->pDude[Index] : nullptr;
  if (!bActive || !s) return;
  fAge += dt;
  // 1. Two sections behind: gone, and a gem never settled breaks the chain.
  if (iSection < s->iCurSection - 1) {
    Retire();
    if (!bNukedDude) s->iCurPoints = 1;
  }
  // 2.
  vRotation.z += 1.5f * MGB_PI * dt;
  if (JUX::OBJECT* m = pModels[eType]) {
    m->Transform.SetRotation(vRotation);
    m->Transform.SetTranslation(vPosition);
  }
  if (eType == GEM && JUX::LooksRandomF(12.0f) < 1.0f)
    if (CLP_MANAGER* parts = mg->pParticles[Index]) parts->Spawn(ParTypes[PT_SPARKLE], vPosition, 1);
  // 3.
  if (iSection > s->iCurSection) return;
  // 4, 5.
  const float d1 = PathDistance(*s, s->fCurTime), d2 = PathDistance(*s, s->fOldTime);
  // The nearer end of this frame's step counts. For a gem at 4.0 and a step from 3.4 to 3.55, d is
  // 0.45, within reach.
  const float d = d1 < d2 ? d1 : d2;
  const float bank = eType == GEM ? kGemBank : kDynamiteBank;
  const float reach = eType == GEM ? kGemReach : kDynamiteReach;
  if (bActive && std::fabs(fRot - s->fRotate) < bank && d < reach) {
    Take(*s);
  } else if (!bNukedDude) {
    // 6.
    const int here = iSection == s->iCurSection;
    // Distance alone cannot tell ahead from behind: a gem at 4.0 is also 2.0 away from a slider at
    // 2.0. Within one section, its time must therefore be behind the slider's too.
    if ((here && d > kPassed && fTime < s->fCurTime) || (iSection < s->iCurSection && d > kPassed)) Pass(*s);
  }
  // 7. The burning fuse.
  if (eType == DYNAMITE) MGB_ScrollTexture(pModels[DYNAMITE], &fFuse, 1.5f, dt);
}

}  // namespace MINIGAME_MG16
