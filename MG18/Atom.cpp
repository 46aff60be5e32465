/*
 * Runs the molecules. The constructor hangs both models on one carrier, and MakeNormal and
 * MakeSpecial then choose which of them shows; IsSpecial reads that choice back from the render
 * state, so there is no separate flag to keep in step. Move advances position, spin and scale,
 * then copies them to the transforms at its end. Destroy deletes nothing: it starts the fImmune
 * countdown that Move runs down. The molecules share the live game's bActiveSpecial and omni
 * light, and the global ParTypes table.
 */
#include "MG18/Atom.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Particles.h"
#include "MG18/AtomBomb.h"
#include "MG18/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG18 {

namespace {
MINIGAME* pMG = nullptr;

// The molecules' own table: the playback speed of each row's animation.
const float fAnimSpeeds[kRows] = {1.1f, 1.3f, 1.5f};
constexpr float kSpecialScale = 1.5f;
constexpr float kEndScale = 0.6f;       // near the field's ends
constexpr float kExplodedScale = 0.4f;  // while immune
constexpr float kShrinkFrom = 175.0f;
constexpr float kWrapAt = 195.0f;
constexpr float kSpiralStraightens = 140.0f;
constexpr float kSpeedStepEvery = 3.0f;
}  // namespace

ATOM::ATOM(int type, JUX::VECTOR3 position) {
  pMG = MINIGAME::Live();
  MINIGAME* mg = pMG;
  // 1.
  eType = static_cast<ATOM_TYPE>(type < 0 ? 0 : (type >= kRows ? kRows - 1 : type));
  vPosition = position;
  vRotation = JUX::VECTOR3(0, JUX::RandomF(MGB_TWOPI * 0.9999f), 0);
  // 2, 3. Both models ride one carrier, offset from the centre in the middle row.
  pSpiralObject = new JUX::OBJECT;
  pSpiralObject->AddWorldTransform();
  *this += pSpiralObject;
  pModel = MGB_CloneObject(mg ? mg->pAtomModels[eType] : nullptr, 1);
  pSpecialModel = MGB_CloneObject(mg ? mg->pSpecialAtom : nullptr, 1);
  pSpecialModel->Transform.SetScale(kSpecialScale);
  *pSpiralObject += pModel;
  *pSpiralObject += pSpecialModel;
  // The carrier sits 10 units off the molecule's centre, so the spin about y that Move adds to the
  // parent swings it round in a circle.
  vSpiralPosition = eType == AT_SPIRAL ? JUX::VECTOR3(10, 0, 0) : JUX::VECTOR3(0, 0, 0);
  pSpiralObject->Transform.SetTranslation(vSpiralPosition);
  // 4.
  pAnim = MGB_NewModelAnim(pModel, 1);
  *this += pAnim;
  pAnim->SwitchToTrack(0, fAnimSpeeds[eType]);
  pSpecialAnim = MGB_NewModelAnim(pSpecialModel, 1);
  *this += pSpecialAnim;
  pSpecialAnim->SwitchToTrack(0, 2.0f);
  // 5.
  fSpeed = mg ? mg->GetParam(PARAM_SPEED + static_cast<int>(eType)) : 0.0f;
  fSpeedTimer = kSpeedStepEvery;
  fScale = fTargetScale = fScaleStart[eType];
  fImmune = fSpawnAtomBomb = 0.0f;
  // 6.
  MakeNormal();
  pModel->Transform.SetScale(fScale);
  ApplyTransform();
  SetRender(1);
}

ATOM::~ATOM() {}

int ATOM::IsSpecial() const { return pSpecialModel && pSpecialModel->GetRender(); }

void ATOM::ApplyTransform() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

JUX::VECTOR3 ATOM::HitCentre() {
  // Posing under an identity matrix keeps whatever matrix is current out of the result. The pose
  // uses the transforms as last written, so Move must have run for the answer to match this frame.
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
  return MGB_WorldPosition(pSpiralObject, vPosition);
}

void ATOM::MakeSpecial() {
  pModel->SetRender(0);
  pSpecialModel->SetRender(1);
  if (pMG) pMG->bActiveSpecial = 1;
  fSpawnAtomBomb = 1.0f + JUX::RandomF(2.0f);
  fRotSpeed = 4.0f + JUX::RandomF(4.0f);
  if (JUX::Random(100) <= 49) fRotSpeed = -fRotSpeed;
}

void ATOM::MakeNormal() {
  pSpecialModel->SetRender(0);
  pModel->SetRender(1);
  fRotSpeed = 2.0f + JUX::RandomF(3.0f);
  if (JUX::Random(100) < 50) fRotSpeed = -fRotSpeed;
  if (!pMG) return;
  pMG->bActiveSpecial = 0;
  // The sub-zero molecule's light goes out.
  pMG->ChangeOmni(0, vPosition, JUX::VECTOR3(0, 0, 0), 0, 1, 5, 1, 10, 1);
}

// The tests are strict and the molecule lands exactly on 195 or -195, so it does not wrap straight
// back on the next frame. A sub-zero molecule turns normal here and gets no new draw in the same
// wrap; bActiveSpecial keeps a second one from turning while one is about.
void ATOM::Wrap() {
  int wrapped = 0;
  if (vPosition.x > kWrapAt) {
    vPosition.x = -kWrapAt;
    wrapped = 1;
  } else if (vPosition.x < -kWrapAt) {
    vPosition.x = kWrapAt;
    wrapped = 1;
  }
  if (!wrapped) return;
  if (IsSpecial()) {
    MakeNormal();
  } else if (pMG && !pMG->bActiveSpecial && eType == AT_ROTATE && JUX::Random(100) <= 39) {
    MakeSpecial();
  }
}

void ATOM::Move(float dt) {
  const float f = 60.0f * dt;
  // 1. Spin.
  vRotation.y += fRotSpeed * dt;
  if (eType == AT_ROTATE) vRotation.x += fRotSpeed * dt;
  // 2. Every three seconds a small step away from zero in the row's direction.
  fSpeedTimer -= dt;
  if (fSpeedTimer < 0.0f) {
    fSpeedTimer = kSpeedStepEvery;
    fSpeed += eType == AT_SPIRAL ? -35.0f * dt : 35.0f * dt;
  }
  // 3, 4.
  vPosition.x += fSpeed * dt;
  // The order decides: the ends win over immunity, and immunity over the sub-zero size. At x = 180
  // the target is 0.6 even for an exploded molecule, which would otherwise aim for 0.4.
  if (vPosition.x > kShrinkFrom || vPosition.x < -kShrinkFrom)
    fTargetScale = kEndScale;
  else if (fImmune > 0.0f)
    fTargetScale = kExplodedScale;
  else
    fTargetScale = IsSpecial() ? kSpecialScale : fScaleStart[eType];
  // 5. The middle row's model circles its centre, but not near the ends.
  if (eType == AT_SPIRAL) {
    const int nearEnd = vPosition.x > kSpiralStraightens || vPosition.x < -kSpiralStraightens;
    const JUX::VECTOR3 goal = nearEnd ? JUX::VECTOR3(0, 0, 0) : JUX::VECTOR3(10, 0, 0);
    // Closes 4% of the gap per sixtieth of a second, so an offset of 10 heading for 0 becomes 9.6
    // after one such step. Starting at 140 leaves time to come close to the row's line before the
    // wrap at 195.
    vSpiralPosition += (goal - vSpiralPosition) * (0.04f * f);
    pSpiralObject->Transform.SetTranslation(vSpiralPosition);
  }
  // 6, 7.
  Wrap();
  // A fifth of the gap per sixtieth of a second: from 0.6 towards 1.5 the first step gives 0.78.
  fScale += (fTargetScale - fScale) * 0.2f * f;
  // 8.
  if (fImmune > 0.0f) {
    fImmune -= dt;
    if (fImmune < 0.0f) {
      fImmune = 0.0f;
      fTargetScale = fScaleStart[eType];
    }
  }
  if (fImmune <= 0.0f) pAnim->Update(dt);
  // 9. The sub-zero molecule drops bombs (not while exploded), glows and lights the scene.
  if (IsSpecial()) {
    if (fImmune <= 0.0f) {
      fSpawnAtomBomb -= dt;
      if (fSpawnAtomBomb < 0.0f) {
        // The timer restarts even when SpawnAtomBomb drops nothing because two bombs are already
        // out.
        fSpawnAtomBomb = JUX::RandomF(0.999f);
        SpawnAtomBomb();
      }
    }
    MGB_ScrollTexture(pSpecialModel, &fSpecialScroll, 3.0f, dt);
    if (pMG) pMG->ChangeOmni(0, vPosition, JUX::VECTOR3(0.25f, 0.7f, 1.0f), 0.5f, 1.0f, 140.0f, 0.9f, 190.0f, 0.1f);
    pSpecialAnim->Update(dt);
  }
  // 10.
  pModel->Transform.SetScale(fScale);
  pSpecialModel->Transform.SetScale(fScale);
  ApplyTransform();
}

void ATOM::Destroy() {
  MINIGAME* mg = pMG;
  // 1.
  fImmune = IsSpecial() ? 0.5f : (mg ? mg->GetParam(PARAM_IMMUNE + static_cast<int>(eType)) : 1.0f);
  // The immunity is set before these returns, so the hit counts even when there is no manager to
  // draw its effects.
  if (!mg) return;
  CLP_MANAGER* parts = mg->pParticles[0];
  if (!parts) return;
  // 2. Four shock rings, each turned its own way.
  for (int i = 1; i <= 4; ++i) {
    // The turns are a full, a half, a third and a quarter circle.
    const float turn = MGB_TWOPI / static_cast<float>(i);
    for (int k : {SHOCKWAVE, SHOCKWAVE2}) {
      // Both ring types are filled because the draw below may pick either, and ATOMBOMB::Destroy
      // writes its own size into SHOCKWAVE. Types 0, 1 and 2 give scales 0.5, 1.3 and 2.1.
      ParTypes[k].fScaleStart = 0.8f * static_cast<float>(eType) + 0.5f;
      ParTypes[k].vStartBaseRot = JUX::VECTOR3(turn, turn, 0);
    }
    parts->Spawn(ParTypes[JUX::LooksRandom(2) ? SHOCKWAVE2 : SHOCKWAVE], vPosition, 1);
  }
  // 3. Debris of the row's own colour, fewer for the smaller rows.
  static const int kBits[kRows] = {6, 4, 3};
  ParTypes[ATOMBITS].pModel = mg->pAtomBitModels[eType];
  parts->Spawn(ParTypes[ATOMBITS], vPosition, kBits[eType]);
}

void ATOM::SpawnAtomBomb() {
  // At most two bombs fly at once. ATOMBOMB::Spawn and ATOMBOMB::Destroy keep the count.
  if (!pMG || pMG->iActiveBombs > 1) return;
  if (ATOMBOMB* b = pMG->pAtomBomb.Take()) b->Spawn(vPosition);
}

}  // namespace MINIGAME_MG18
