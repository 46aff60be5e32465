/*
 * Moves one buggy through a frame of driving physics and then places its shadow, wheels, camera
 * and driver to match. Move runs the steps in a fixed order: throttle and gravity change the
 * velocity, steering advances yaw and position, bumps part the buggies, and then a single tyre is
 * swept against the platform. That contact yields the ground normal the chassis tilts to and the
 * fHitGround value that gates throttle and steering in the next frame. The constructor uses the
 * same placing, shadow and camera code, so a new buggy starts in a consistent state.
 */
#include "MG23/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG23/MiniMain.h"

namespace MINIGAME_MG23 {

namespace {

// Set by each constructor and shared by all buggies. Bump and GroundContact use it untested,
// because Move returns early when it is null.
MINIGAME* pMG = nullptr;

constexpr float kBuggiesTouch2 = 19600.0f;  // 140 squared
constexpr float kTyreRadius = 10.0f;

// A surface may report its normal from either side; turning it upward makes contacts always push
// the buggy up.
JUX::VECTOR3 Upward(JUX::VECTOR3 n) { return n.z < 0.0f ? -n : n; }

JUX::VECTOR3 Row(const JUX::MATRIX& m, int r) { return JUX::VECTOR3(m[r].x, m[r].y, m[r].z); }

// Rows 0 to 2 are axes and take w = 0; row 3 is the translation and takes w = 1.
void SetRow(JUX::MATRIX& m, int r, const JUX::VECTOR3& v) { m[r] = JUX::VECTOR4(v.x, v.y, v.z, r == 3 ? 1.0f : 0.0f); }

}  // namespace

// The mask keeps Index within 0 to 3 for the per-player arrays. PutAtStart must precede the shadow
// ray and the camera, since both work from vPosition and the Transform it sets.
DUDE::DUDE(int index, JUX::OBJECT* buggy, JUX::OBJECT* shadow, JUX::OBJECT* driver) : Index(index & 3) {
  // 1.
  pMG = MINIGAME::Live();
  pModel = buggy;
  MGB_Attach(this, pModel);
  // 2.
  pShadowModel = shadow;
  pShadow = new JUX::OBJECT;
  if (pShadowModel) {
    pShadowModel->Transform.SetScale(1.0f);
    SetObjectColorFromRGBA(pShadowModel, 0.1f, 0.1f, 0.1f, 0.6f);
    *pShadow += pShadowModel;
  }
  // The shadow hangs from the root and not from the buggy, so it doesn't inherit the buggy's tilt.
  if (pMG && pMG->pRoots[0]) *pMG->pRoots[0] += pShadow;
  // 3. A buggy without a seat carries its driver on itself.
  pDudeModel = driver;
  if (!MGB_Attach(MGB_FindObject(pModel, "CH_Dummy"), pDudeModel)) MGB_Attach(this, pDudeModel);
  pDudeAnim = MGB_NewModelAnim(pDudeModel, 2);
  pDudeAnim->SwitchToTrack(0, 1.0f);
  *this += pDudeAnim;
  // 4.
  for (int k = 0; k < 4; ++k) {
    pTireDummies[k] = MGB_FindObject(pModel, "%s", TireDummyNames[k]);
    if (pTireDummies[k] && !pTireDummies[k]->GetWorldTransform()) pTireDummies[k]->AddWorldTransform();
    pTires[k] = MGB_FindObject(pModel, "%s", TireNames[k]);
    vTireRots[k] = JUX::VECTOR3(0, 0, 0);
  }
  fTireRot = 0.0f;
  // 5.
  PutAtStart();
  // 6. The ray of the start meets the platform; without one the shadow is
  // put far below, out of sight, as in play.
  MGB_DROPSHADOW drop;
  if (CastShadow(&drop)) {
    vShadowNormal = drop.vNormal;
    vShadowPos = drop.vPosition;
  } else {
    vShadowNormal = JUX::VECTOR3(0, 0, 1);
    vShadowPos = JUX::VECTOR3(0, 0, -50000.0f);
  }
  pShadow->Transform = MGB_FrameOnSurface(vShadowNormal, 0.0f, vShadowPos);
  const float h = vPosition.z - vShadowPos.z;
  // Full size on the ground, 0.625 at a height of 75, and a quarter from 150 up.
  if (pShadowModel) pShadowModel->Transform.SetScale(MGB_Clamp(1.0f - 0.75f * h / 150.0f, 0.25f, 1.0f));
  // 7.
  vJoy = JUX::VECTOR3(0, 0, 0);
  fHitGround = fOldHitGround = fSpeed = fOldSpeed = 0.0f;
  iCurTire = 0;
  bAction1 = bAction2 = bHandbrake = 0;
  // No delay and no target make a computer driver pick a ball and a direction on its first frame.
  fAIChangeMindDelay = 0.0f;
  iAITarget = -1;
  // 8. The suspension is a pose scrubbed along the track, never played.
  pAnim = MGB_NewModelAnim(pModel, 1);
  if (pAnim->bWrap && pAnim->iNumTracks > 0) pAnim->bWrap[0] = 0;
  pAnim->SwitchToTrack(0, 0.0f);
  *this += pAnim;
  // 9.
  fBouncePower = fBounceSin = 0.0f;
  vForward = Row(Transform, 1);
  vForward.Normalize();
  iEngineSample = -1;
  eCamState = CS_NORMAL;
  fDirtTimer = fDustTimer = 0.0f;
  // 10.
  PositionCamera(0.0f);
}

DUDE::~DUDE() {}

// A missing marker puts the buggy at the origin. The old tyre points collapse onto vPosition, or
// the next sweep would run from where the buggy fell all the way to its start. Speed, contact and
// camera state are left to the caller.
void DUDE::PutAtStart() {
  const JUX::OBJECT* marker = pMG ? pMG->pStartDummies[Index] : nullptr;
  const JUX::MATRIX* at = marker ? marker->GetWorldTransform() : nullptr;
  TargetTransform = at ? *at : JUX::MATRIX::Identity();
  Transform = TargetTransform;
  for (JUX::VECTOR3& n : vNormals) n = JUX::VECTOR3(0, 0, 1);
  vNormal = JUX::VECTOR3(0, 0, 1);
  vPosition = TargetTransform.GetTranslation();
  vRotation = JUX::VECTOR3(0, 0, TargetTransform.GetRotation().z);
  vVelocity = JUX::VECTOR3(0, 0, 0);
  vRotVel = JUX::VECTOR3(0, 0, 0);
  for (JUX::VECTOR3& p : vOldTirePos) p = vPosition;
}

JUX::VECTOR3 DUDE::WorldPos(const JUX::OBJECT* o) const { return MGB_WorldPosition(o, vPosition); }

// Refreshes the world positions of the tyre points in mid-frame; WorldPos would otherwise return
// where they were before Transform changed.
void DUDE::PoseSelf() {
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

int DUDE::CastShadow(MGB_DROPSHADOW* drop) const {
  if (!pMG) return 0;
  const JUX::MATRIX base = pMG->FloorBase();
  return drop->Cast(pMG->pTheFloor, vPosition, nullptr, &base);
}

void DUDE::Move(float dt) {
  if (!pMG) return;
  // 1.
  if (iEngineSample < 0) iEngineSample = pMG->PlaySoundLoop(BMG23A_AUDIO_ENGINELOOP, 1.0f, 1.0f);
  // 2.
  MGB_FillController(pMG, this, kSeasickRule, dt);
  // 3. Off the platform and far below it: back at the start, score kept.
  const float away2 = vPosition.Length2();
  if (vPosition.z < -1500.0f && away2 > kEdge2) {
    PutAtStart();
    fSpeed = fHitGround = fOldHitGround = fOldSpeed = 0.0f;
    eCamState = CS_NORMAL;
    PositionCamera(0.0f);
  }
  // 4.
  if (vPosition.z < 80.0f && vPosition.Length2() > kEdge2) eCamState = CS_WATCHFALL;
  // 5 to 8.
  vForward = Row(Transform, 1);
  Drive(dt);
  // 9.
  EngineNoise();
  // 10 to 12.
  Steer(dt);
  // 13.
  BumpBuggies();
  // 14.
  Transform.SetTranslation(vPosition);
  // One tyre is tested per frame, so each gets its turn every fourth frame and the other three
  // keep their earlier normals.
  iCurTire = (iCurTire + 1) % 4;
  PoseSelf();
  // 15 to 17.
  const int i = iCurTire;
  const JUX::VECTOR3 p = GroundContact(i, dt);
  // Draws all four normals towards their average, faster with speed: at full contact, speed 500
  // and 60 frames a second, half the difference goes each frame.
  for (JUX::VECTOR3& n : vNormals) n += (vNormal - n) * (fHitGround * fSpeed * 0.001f * dt * 60.0f);
  vOldTirePos[i] = p;
  // 18 to 20.
  Orient(dt);
  TurnTyres(dt);
  Bounce(dt);
  // 21, 22.
  PositionCamera(dt);
  // Taken after friction and bumps; Steer bases the next frame's turn rate on it.
  fOldSpeed = vVelocity.Length();
  // 23, 24.
  const float height = PlaceShadow();
  // The contact lift and the tilt have moved the wheels since the first pose, and ThrowDirt spawns
  // at their world positions.
  PoseSelf();
  // 25, 26.
  ThrowDirt(dt);
  AnimateDriver(height, dt);
}

void DUDE::Drive(float dt) {
  // 6. Both buttons together accelerate at the difference.
  if (fHitGround > 0.5f) {
    if (bAction1) vVelocity += vForward * (1400.0f * dt);
    if (bAction2) vVelocity -= vForward * (1190.0f * dt);
  }
  // 7.
  vVelocity.z -= 700.0f * dt;
  if (eCamState == CS_WATCHFALL) vVelocity.z -= 500.0f * dt;
  // 8.
  fSpeed = vVelocity.Length();
  // The cap covers the whole vector, so a fast fall also shrinks the horizontal speed.
  if (fSpeed > kTopSpeed) {
    vVelocity *= kTopSpeed / fSpeed;
    fSpeed = kTopSpeed;
  }
}

void DUDE::Steer(float dt) {
  // 10. Reversing turns the other way; the handbrake triples the turn.
  if (fHitGround > 0.4f) {
    float s = vVelocity * vForward >= 0.0f ? 1.0f : -1.0f;
    if (bHandbrake) s *= 3.0f;
    vRotVel.z += vJoy.x * TurnAcceleration(fOldSpeed) * dt * s;
  }
  // 11.
  vRotVel.z = DampYawRate(vRotVel.z, fHitGround, bHandbrake, dt);
  // 12.
  vPosition += vVelocity * dt;
  vRotation.z = MGB_WrapTwoPi(vRotation.z + vRotVel.z * dt);
}

void DUDE::BumpBuggies() {
  for (DUDE* other : pMG->pDude)
    if (other && other != this) Bump(other);
}

// Each pair is tested twice a frame, once from either side. The push apart below keeps the second
// test from firing unless the two have closed in again.
void DUDE::Bump(DUDE* other) {
  const JUX::VECTOR3 d = vPosition - other->vPosition;
  if (d.Length2() >= kBuggiesTouch2) return;
  const float len = d.Length();
  // Two buggies at one point part along +x.
  const JUX::VECTOR3 n = len > 0.000001f ? d / len : JUX::VECTOR3(1, 0, 0);
  // Each one's speed towards the other, before either changes.
  const float a = other->vVelocity * n;
  const float b = -(vVelocity * n);
  // With n pointing from the other buggy to this one, hitting a standing buggy at 100 gives a = 0
  // and b = 100: this one keeps 10 and the other leaves at 250. Head-on at 100 each, both rebound
  // at 240.
  vVelocity += n * (2.5f * a + 0.9f * b);
  other->vVelocity -= n * (0.9f * a + 2.5f * b);
  // Just beyond the touching distance of 140; only this buggy is moved.
  vPosition = other->vPosition + n * 140.7f;
  const float impact = std::fabs(a) + std::fabs(b);
  if (impact > 80.0f) {
    pMG->PlaySound(BMG23A_AUDIO_CARHITCAR, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    pMG->SetVibration(Index, 0, 0.0f, 125, 0.2f);
    pMG->SetVibration(other->Index, 0, 0.0f, 125, 0.2f);
  }
  ParTypes[COLLIDE_SPARK].vStartBaseVel = vVelocity + other->vVelocity;
  // An impact of 100 gives 15 sparks, 200 or more gives 30, and below about 6.7 there are none.
  const int sparks = static_cast<int>(MGB_Clamp(30.0f * impact / 200.0f, 0.0f, 30.0f));
  if (pMG->pParticles[0] && sparks > 0)
    pMG->pParticles[0]->Spawn(ParTypes[COLLIDE_SPARK], (vPosition + other->vPosition) * 0.5f, sparks);
}

JUX::VECTOR3 DUDE::GroundContact(int i, float dt) {
  // 1. Contact decays every frame; each tyre's touch renews it.
  fHitGround = std::fmax(0.0f, (29.0f * fHitGround - 1.0f) / 30.0f);
  // 2.
  JUX::VECTOR3 p = WorldPos(pTireDummies[i]);
  if (!pTireDummies[i]) return p;
  // A tyre standing still would give a sweep of no length, so its start is raised a little.
  if ((p - vOldTirePos[i]).Length2() < 0.0001f) vOldTirePos[i].z += 0.01f;
  const JUX::MATRIX base = pMG->FloorBase();
  // 3.
  MGB_CONTACT hit;
  if (!MGB_SweepSphere(pMG->pTheFloor, vOldTirePos[i], p, kTyreRadius, &hit, &base)) return p;
  // 4.
  const JUX::VECTOR3 from = p + Upward(hit.vNormal) * (50.0f * dt * 60.0f);
  if (!MGB_SweepSphere(pMG->pTheFloor, from, p, kTyreRadius, &hit, &base)) return p;
  // 5. The whole buggy is lifted so that the tyre rests on the surface.
  const JUX::VECTOR3 n = Upward(hit.vNormal);
  const JUX::VECTOR3 c = hit.vPoint - p;
  vPosition += c;
  p += c;
  // Nine tenths of the speed along the normal is lost: landing at 100 leaves 10.
  vVelocity -= n * (0.9f * (vVelocity * n));
  Transform.SetTranslation(vPosition);
  vNormals[i] = n;
  vNormal = (vNormals[0] + vNormals[1] + vNormals[2] + vNormals[3]) / 4.0f;
  // 6, 7.
  Friction(dt);
  // Touching every frame, the value settles at 0.875; without a touch it drops from there below
  // the throttle's 0.5 within seven frames.
  fHitGround = (2.0f * fHitGround + 1.0f) / 3.0f;
  return p;
}

// Runs only on a frame whose tyre touches. Per sixtieth of a second, rolling loses 1.6% and
// sideways sliding 13%; the handbrake changes these to 6.4% and 3.9%, so the buggy slows but
// drifts.
void DUDE::Friction(float dt) {
  const float frame = dt * 60.0f;
  const JUX::VECTOR3 along = vForward * (vVelocity * vForward);
  const JUX::VECTOR3 side = vVelocity - along;
  vVelocity -= along * (0.016f * frame * (bHandbrake ? 4.0f : 1.0f));
  vVelocity -= side * (0.13f * frame * (bHandbrake ? 0.3f : 1.0f));
  if (fSpeed > 10.0f && !bHandbrake) vVelocity += vForward * (0.5f * 0.13f * frame);
}

void DUDE::Orient(float dt) {
  // 1.
  TargetTransform = MGB_FrameOnSurface(vNormal, vRotation.z, vPosition);
  // 2. The yaw follows the steering at once...
  Transform.RotateZ(vRotVel.z * dt);
  // 3. ... while the tilt eases towards the ground's slope.
  JUX::QUATERNION target, current;
  CalculateRotation(TargetTransform, target);
  Normalize(target);
  CalculateRotation(Transform, current);
  Normalize(current);
  // At 60 frames a second a fifth of the remaining angle is closed each frame.
  JUX::QUATERNION q = Slerp(current, target, 0.2f * 60.0f * dt);
  Normalize(q);
  Transform.MakeFromQuaternion(q);
  // 4. Orthonormal again.
  JUX::VECTOR3 r0 = Row(Transform, 0), r1 = Row(Transform, 1), r2 = Row(Transform, 2);
  r0.Normalize();
  // Row 0 keeps its direction, row 1 loses its part along row 0, and row 2 its parts along both.
  // Transform feeds into the next frame, so small errors would otherwise add up.
  r1 -= r0 * (r1 * r0);
  r1.Normalize();
  r2 -= r0 * (r2 * r0) + r1 * (r2 * r1);
  r2.Normalize();
  SetRow(Transform, 0, r0);
  SetRow(Transform, 1, r1);
  SetRow(Transform, 2, r2);
  Transform.SetTranslation(vPosition);
}

float DUDE::PlaceShadow() {
  // The ground's normal under the buggy is smoothed over the frames.
  MGB_DROPSHADOW drop;
  drop.fSmoothing = 9.0f;
  drop.vNormal = vShadowNormal;
  if (CastShadow(&drop)) {
    vShadowNormal = drop.vNormal;
    vShadowPos = drop.vPosition;
  } else {
    // The height then comes out near 50000, which AnimateDriver takes as airborne.
    vShadowPos = JUX::VECTOR3(0, 0, -50000.0f);
  }
  const float h = vPosition.z - vShadowPos.z;
  if (pShadow) pShadow->Transform = MGB_FrameOnSurface(vShadowNormal, vRotation.z, vShadowPos);
  // Here the shadow shrinks from double size at a height of 25 to 1.5 at 175 and 1 from 325 up.
  if (pShadowModel) pShadowModel->Transform.SetScale(MGB_Clamp(2.0f - (h - 25.0f) / 300.0f, 1.0f, 2.0f));
  return h;
}

}  // namespace MINIGAME_MG23
