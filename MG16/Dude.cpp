/*
 * Runs one slider down the chute and lays out the collectables ahead of it. The slider's real
 * state is a section, a path time within it and a bank angle; its world position is derived from
 * these. Each frame the stick feeds the speed, the speed moves the path time, and crossing a
 * section's end opens and fills a section further ahead. Bank, heading and the collectables' tests
 * follow, and only then is the figure placed. That order matters, because each step reads what the
 * one before it wrote.
 */
#include "MG16/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG16/Coll.h"
#include "MG16/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG16 {

namespace {

// Shared by all sliders and set by the constructor, so the game must be live before a slider is
// made. While it is null, Move does nothing.
MINIGAME* pMG = nullptr;

constexpr float kRideRadius = 30.0f;  // from the chute's axis to the slider
constexpr float kCollRadius = 25.0f;  // to a collectable
// At bank 0 the slider rides 40 - 30 = 10 above the centre line, and a collectable stands 15 above
// it.
constexpr float kAxisHeight = 40.0f;  // the axis above the centre line
constexpr float kBonusSpan = 5.0f * MGB_PI / 24.0f;  // 37.5 degrees off the ideal: no bonus
// A squared distance: the computer looks about 3162 units ahead.
constexpr float kAIReach2 = 10000000.0f;

JUX::OBJECT* Chained(JUX::OBJECT* parent) {
  JUX::OBJECT* o = new JUX::OBJECT;
  *parent += o;
  return o;
}

}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3) {
  pMG = MINIGAME::Live();
  MINIGAME* mg = pMG;
  // 1. The hair is sorted when the figure is loaded.
  // 2. The chain: heading, roll, pitch, then the holder that faces forward.
  pRotZ = Chained(this);
  pRotY = Chained(pRotZ);
  pRotX = Chained(pRotY);
  pModel = Chained(pRotX);
  // This half turn cancels the MGB_PI added to the heading in the constructor and in Head.
  pModel->Transform.SetRotation(0.0f, 0.0f, MGB_PI);
  pModel->AddWorldTransform();
  pLowZRot = model;
  if (pLowZRot) {
    pLowZRot->SetNodeFlags(0x800000);
    *pModel += pLowZRot;
  }
  pFeet = Chained(pModel);
  pFeet->Transform.SetTranslation(JUX::VECTOR3(0, 50, 0));
  pFeet->AddWorldTransform();
  pAnim = MGB_NewModelAnim(pLowZRot, 3);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 0.0f);
  // 3. One path time into the slide.
  fCurTime = 1.0f;
  if (mg)
    while (iCurSection < kLastSection && mg->SectionLength(iCurSection) > 0.0f &&
           fCurTime > mg->SectionLength(iCurSection)) {
      // Turns the start time into a section and a remainder: if the first section were 0.6 long,
      // the slider would start 0.4 into the second.
      fCurTime -= mg->SectionLength(iCurSection);
      ++iCurSection;
    }
  vOldPos = Axis(iCurSection, fCurTime);
  // A second sample 0.01 further on gives the path a direction before the first frame; a single
  // point would leave the heading undefined.
  fCurTime += 0.01f;
  fOldTime = fCurTime;
  const JUX::VECTOR3 p = Axis(iCurSection, fCurTime);
  vPathDelta = p - vOldPos;
  vRotation = JUX::VECTOR3(0, 0, MGB_WrapTwoPi(GetZAngle(vPathDelta.x, vPathDelta.y) + MGB_PI));
  vTargetRot = vRotation;
  vPosition = p + JUX::VECTOR3(0, 0, -kRideRadius);
  vOldPos = p;
  const float run = std::sqrt(vPathDelta.x * vPathDelta.x + vPathDelta.y * vPathDelta.y);
  vRotation.x = -std::atan2(vPathDelta.z, run);
  pRotX->Transform.SetRotation(vRotation.x, 0, 0);
  pRotZ->Transform.SetRotation(0, 0, vRotation.z);
  Transform.SetTranslation(vPosition);
  PoseChain();
  // 4. The collectables, in the player's own root.
  for (int k = 0; k < kColls; ++k) {
    JUX::OBJECT* models[2] = {nullptr, nullptr};
    if (mg) {
      models[GEM] = MGB_CloneObject(mg->pRing);
      models[DYNAMITE] = MGB_CloneObject(mg->pDynamite);
    }
    pColls[k] = new COLL(Index, models);
    if (mg && mg->pRoots[Index]) *mg->pRoots[Index] += pColls[k];
  }
  // 5. The first window of sections shows; they stay empty.
  if (mg)
    for (int s = iCurSection; s <= iCurSection + kAhead && s < kSections; ++s)
      if (JUX::OBJECT* h = mg->pSectionHolders[Index][s]) h->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  PositionCamera(0.0f);
}

DUDE::~DUDE() {}

JUX::VECTOR3 DUDE::Axis(int s, float t) const {
  if (!pMG) return JUX::VECTOR3(0, 0, kAxisHeight);
  return pMG->PathPoint(Index, s, t) + JUX::VECTOR3(0, 0, kAxisHeight);
}

void DUDE::PoseChain() {
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

void DUDE::FillHumanController() {
  vJoy = pMG ? pMG->GetJoystick(Index) : JUX::VECTOR3(0, 0, 0);
}

void DUDE::FillAIController(float dt) {
  fAIThinkTimer -= dt;
  if (fAIThinkTimer <= 0.0f) Think();
  // Every frame may zero the stick, and between decisions a zeroed stick
  // stays zero: the stick keeps its last value until the next decision.
  MGB_ApplySeasickRule(kSeasickRule, Index, &vJoy);
}

void DUDE::Think() {
  // The nearest collectable still ahead, gem or dynamite alike; without one
  // the stick stays and the computer thinks again next frame.
  const COLL* target = nullptr;
  float best = kAIReach2;
  for (const COLL* c : pColls) {
    if (!c || !c->bActive) continue;
    // Skips what lies behind, since a collectable just passed stays active and could otherwise be
    // the nearest.
    if (c->iSection < iCurSection || (c->iSection == iCurSection && c->fTime < fCurTime)) continue;
    const float d2 = (c->vPosition - vPosition).Length2();
    if (d2 < best) {
      best = d2;
      target = c;
    }
  }
  if (!target) return;
  // The first term grows with the present bank and offsets the pull back in Bank; the second
  // steers towards the target. At half of kMaxBank with the target at kMaxBank, the sum is 0.5 +
  // 0.75 = 1.25, so it can exceed a full stick.
  vJoy.x = MGB_Clamp(fRotate / kMaxBank, -1.0f, 1.0f) + MGB_Clamp((target->fRot - fRotate) * 1.5f / kMaxBank, -1.5f, 1.5f);
  vJoy.y = 0.0f;
  // Added rather than assigned, so the overshoot of the last wait carries over. The tripled wait
  // depends on the kind now being laid out, not on the target's kind.
  fAIThinkTimer += (0.25f + JUX::RandomFS(0.1f)) * (eGenType == DYNAMITE ? 3.0f : 1.0f);
}

void DUDE::SetSpeed(float dt) {
  const TTYPE kind = SectionKind(iCurSection);
  const float len = pMG ? pMG->SectionLength(iCurSection) : 0.0f;
  const float f = len < 1e-6f ? 0.0f : fCurTime / len;
  fSpeed += dt * (28.0f + fAccelBonuses[kind] + 8.0f * vJoy.y);
  if (kind != SHT && kind != SHB) {
    const float o = Interp(fOptimalRots, kind, f);
    // Falls evenly from 5 on the ideal line to 2.5 at 18.75 degrees off. Further out than 37.5
    // degrees it would turn negative, and the test below keeps it from braking.
    const float bonus = 5.0f - 5.0f * std::fabs(fRotate - o) / kBonusSpan;
    if (bonus > 0.0f) fSpeed += dt * bonus;
  }
  // Drag sets the settling speed: 28 / 3, about 9.3, with no bonuses, or 36 / 3 = 12 with the
  // stick fully forward.
  fSpeed -= 3.0f * fSpeed * dt;
  fOldTime = fCurTime;
  fCurTime += fSpeed * dt;
  // A blast can leave the slider without speed: it stops, it never climbs
  // back up into the section behind.
  if (fCurTime < 0.0f) fCurTime = 0.0f;
  if (pAnim) {
    pAnim->fSpeed = 0.4f + 2.6f * fSpeed / 15.0f;
    if (pAnim->bBlending) pAnim->fNextSpeed = pAnim->fSpeed;
  }
}

void DUDE::AdvanceSections() {
  if (!pMG) return;
  // Loops because one long frame can cross more than one section.
  for (;;) {
    const float len = pMG->SectionLength(iCurSection);
    if (fCurTime <= len) return;
    if (iCurSection >= kLastSection || len <= 0.0f) {
      // The end of the slide: the slider comes to rest there.
      fCurTime = len;
      fSpeed = 0.0f;
      return;
    }
    ++iCurSection;
    fCurTime -= len;
    // May go negative on purpose: crossing a section 5.0 long from 4.9 to 5.3 leaves -0.1 and 0.3.
    // PathDistance needs both times on the same scale.
    fOldTime -= len;
    // No range check here, so kLastSection + kAhead must stay inside the holder table.
    if (JUX::OBJECT* h = pMG->pSectionHolders[Index][iCurSection + kAhead]) h->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    FillSection(iCurSection + kAhead);
    if (iCurSection >= 2)
      if (JUX::OBJECT* h = pMG->pSectionHolders[Index][iCurSection - 2]) h->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
    if (Sections[iCurSection] == SHT) GateEffect();
  }
}

void DUDE::Bank(float dt) {
  const TTYPE kind = SectionKind(iCurSection);
  const float len = pMG ? pMG->SectionLength(iCurSection) : 0.0f;
  const float g = Interp(fGravityRots, kind, len < 1e-6f ? 0.0f : fCurTime / len);
  fRotateSpeed += 20.0f * vJoy.x * dt;
  if (pAnim && !pAnim->bBlending) {
    const int track = vJoy.x > 0.2f ? 2 : (vJoy.x < -0.2f ? 1 : 0);
    if (pAnim->iCurTrack != track) pAnim->BlendToTrack(track, pAnim->fSpeed, 0.4f);
  }
  // A damped spring towards the angle where gravity would rest the slider. A full stick balances
  // it 20 / 38 = 0.53 radians, about 30 degrees, to one side.
  fRotateSpeed += 38.0f * (g - fRotate) * dt;
  fRotateSpeed -= 1.8f * fRotateSpeed * dt;
  fRotate += fRotateSpeed * dt;
  if (std::fabs(fRotate) > kMaxBank) {
    fRotate = fRotate > 0.0f ? kMaxBank : -kMaxBank;
    fRotateSpeed -= 4.8f * fRotateSpeed * dt;
  }
}

void DUDE::Head(float dt) {
  const JUX::VECTOR3 p = Axis(iCurSection, fCurTime);
  vPathDelta = p - vOldPos;
  if (vPathDelta.x != 0.0f || vPathDelta.y != 0.0f)
    vTargetRot.z = MGB_WrapTwoPi(GetZAngle(vPathDelta.x, vPathDelta.y) + MGB_PI);
  // Closes 12 * dt of the remaining turn, a fifth of it per frame at 60 frames a second.
  vRotation.z = MGB_WrapTwoPi(vRotation.z + SignedAngleDiff(vRotation.z, vTargetRot.z) * 12.0f * dt);
}

void DUDE::Place() {
  // Rebuilds the point Head sampled, so it must run once after each Head, with vOldPos untouched
  // in between.
  const JUX::VECTOR3 p = vOldPos + vPathDelta;
  vOldPos = p;
  vPosition = p + TurnYZ(JUX::VECTOR3(0, 0, -kRideRadius), fRotate, vRotation.z);
  // The body leans less than it climbs the wall: a bank of 30 degrees rolls it 18.
  vRotation.y = 0.6f * fRotate;
  const JUX::VECTOR3& d = vPathDelta;
  vRotation.x = -std::atan2(d.z, std::sqrt(d.x * d.x + d.y * d.y));
  pRotX->Transform.SetRotation(vRotation.x, 0, 0);
  pRotY->Transform.SetRotation(0, vRotation.y, 0);
  pRotZ->Transform.SetRotation(0, 0, vRotation.z);
  Transform.SetTranslation(vPosition);
  PoseChain();
}

void DUDE::Spin(float dt) {
  fZRotVel -= 0.6f * fZRotVel * dt;
  fZRot = MGB_WrapTwoPi(fZRot);
  const float d = SignedAngleDiff(fZRot, 0.0f);
  // The pull back to facing forward grows from 250 degrees per second squared near zero to 1000 at
  // a half turn.
  const float pull = dt * (250.0f + 750.0f * std::fabs(d) / MGB_PI) * kDeg;
  if (d > 0.0f) fZRotVel += pull;
  if (d < 0.0f) fZRotVel -= pull;
  fZRot += fZRotVel * dt;
  // Only the figure turns; pFeet hangs beside it under pModel and does not spin.
  if (pLowZRot) pLowZRot->Transform.SetRotation(0, 0, fZRot);
}

void DUDE::Move(float dt) {
  if (!pMG) return;
  // 1.
  if (pMG->bPlayerIsHuman[Index]) FillHumanController();
  else FillAIController(dt);
  // 2.
  GateStars(dt);
  // 3-5.
  SetSpeed(dt);
  AdvanceSections();
  // 6.
  const float oldRotate = fRotate;
  Bank(dt);
  // 7.
  Head(dt);
  // 8.
  HandleCollectables(dt);
  // 9.
  Place();
  // 10.
  PositionCamera(dt);
  if (pAnim) pAnim->Update(dt);
  // 11.
  SplashSound(oldRotate);
  Spray(dt);
  ChuteSplashes(dt);
  // 12, 13.
  Spin(dt);
  Transform.SetTranslation(vPosition);
}

void DUDE::FillSection(int s) {
  if (!pMG || s < 0 || s >= kSections) return;
  const TTYPE kind = Sections[s];
  // 1. The end of a drop block turns gems into dynamite and back.
  if (s > 0 && kind == ST && Sections[s - 1] == SHB) eGenType = eGenType == GEM ? DYNAMITE : GEM;
  // 2. Drops carry nothing.
  if (kind == SHT || kind == SHB) return;
  const float len = pMG->SectionLength(s);
  // A section 6 long gets collectables at 1.6, 3.6 and 5.6. One shorter than 1.2 would put the
  // first before its own start.
  const float times[3] = {len / 3.0f - 0.4f, 2.0f * len / 3.0f - 0.4f, len - 0.4f};
  const float* ideal = fOptimalRots[kind];
  // The outer two lean a third towards the neighbouring section's ideal line, so the row bends
  // smoothly across the joins. If the previous section ends at 0.3 and this one starts at 0, the
  // first stands at about 0.1.
  float banks[3] = {0.334f * fOptimalRots[SectionKind(s - 1)][1] + 0.666f * ideal[0], 0.5f * (ideal[0] + ideal[1]),
                    0.666f * ideal[1] + 0.334f * fOptimalRots[SectionKind(s + 1)][0]};
  // On a straight the last two go 25 degrees to a random side. A slider at bank 0 then misses a
  // gem, which needs 20 degrees or less, and clears a stick.
  if (kind == ST)
    for (int k = 1; k < 3; ++k) banks[k] = JUX::Random(100) < 50 ? -25.0f * kDeg : 25.0f * kDeg;
  // 3.
  for (int k = 0; k < 3; ++k) {
    const JUX::VECTOR3 p1 = Axis(s, times[k]);
    const JUX::VECTOR3 p0 = Axis(s, times[k] - 0.01f);
    const JUX::VECTOR3 dir = p1 - p0;
    const float h = MGB_WrapTwoPi(GetZAngle(dir.x, dir.y) + MGB_PI);
    const JUX::VECTOR3 at = p1 + TurnYZ(JUX::VECTOR3(0, 0, -kCollRadius), banks[k], h);
    const JUX::VECTOR3 tilt(20.0f * kDeg + JUX::RandomF(10.0f * kDeg), 0, 0);
    fCollectableRot = banks[k];
    // With every collectable in use the section simply goes without.
    for (COLL* c : pColls)
      if (c && !c->bActive) {
        c->Spawn(eGenType, at, tilt, banks[k], s, times[k], dir);
        break;
      }
  }
}

void DUDE::HandleCollectables(float dt) {
  for (COLL* c : pColls)
    if (c) c->Move(dt);
}

}  // namespace MINIGAME_MG16
