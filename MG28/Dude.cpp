/*
 * Simulates one boat and poses it, with vPosition, vRotation, vVelocity and vRotVel as the true
 * state and the transforms derived from them. Move fills the controls from a player or the AI,
 * works on the velocity in the boat's own frame, turns it back to the world, applies drag and
 * steering, takes the step, resolves collisions and finally tilts, bobs and poses the boat. The
 * order matters, since later steps reuse speed, the places saved before the move and the last
 * posed centre. Hazards, waves and other boats also write to the velocity or place between these
 * steps.
 */
#include "MG28/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG28/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG28 {

namespace {

constexpr float kLean = 0.785398f;        // 45 degrees of roll at the full turn rate
constexpr float kBowSwing = 0.349066f;    // 20 degrees of pitch at full speed
constexpr float kSprayDepth = -4.5f;      // no spray or wake from a boat further under

// Gives the child a parent of its own, so that a rotation can be set on the parent each frame
// without overwriting the scale set on the child.
JUX::OBJECT* Holding(JUX::OBJECT* child) {
  JUX::OBJECT* o = new JUX::OBJECT;
  MGB_Attach(o, child);
  return o;
}

}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* boat, JUX::OBJECT* arrow) : Index(index & 3), pModel(boat) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  pModelHolder = Holding(pModel);
  *this += pModelHolder;
  pCenter = MGB_FindObject(pModel, "Center");
  pRear = MGB_FindObject(pModel, "Rear");
  for (JUX::OBJECT* o : {pCenter, pRear})
    if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  // 2.
  if (arrow) arrow->Transform.SetScale(1.5f, 2.0f, 1.5f);
  pArrow = Holding(arrow);
  pArrow->Transform.SetTranslation(JUX::VECTOR3(0, 6, 25));
  *this += pArrow;
  // 3.
  if (JUX::OBJECT* hull = MGB_FindObject(pModel, "boat")) hull->ZSortBias = -1030.0f;
  pBottom = MGB_FindObject(pModel, "ref");
  if (pBottom) {
    pBottom->Transform.Scale(1.0f, 1.0f, 0.6f);
    SetObjectAlpha(pBottom, 0.35f);
    pBottom->ZSortBias = 3000.0f;
  }
  // 4. The boat takes its start place whole.
  JUX::OBJECT* start = mg ? MGB_FindObject(mg->pScene, "%s", DudeStartNames[Index]) : nullptr;
  if (start && !start->GetWorldTransform()) start->AddWorldTransform();
  // The start node's world transform is filled by posing the scene, so this must come after it is
  // added and before it is read.
  if (mg && mg->pScene) {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    mg->pScene->Pose();
  }
  if (start) Transform = *start->GetWorldTransform();
  // 5.
  vVelocity = vRotVel = JUX::VECTOR3(0, 0, 0);
  if (pModel) pModel->Transform.SetScale(1.25f);
  vRotation = Transform.GetRotation();
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  vPosition = Transform.GetTranslation();
  vOldPos = vPosition;
  PokeRotation();
  Transform.SetTranslation(vPosition);
  // 6.
  fBoatWakeParticleTimer = fEngineParticleTimer = 0.25f;
  fSinceScored = 0.0f;
  bShowArrow = 0;
  fArrowSin = -MGB_HALFPI;
  bVulnerableToWhirlpool = 1;
  fHeightSin = fBob = fAIGetClearTimer = fAIBuoyFrequency = fTargetRoll = fTargetPitch = 0.0f;
  fArrowRot = 0.0f;
  SetObjectAlpha(pArrow, 0.0f);
  // Posed once here so that CentrePosition is already right for whoever asks before the first
  // Move.
  PoseBoat();
}

DUDE::~DUDE() {}

JUX::VECTOR3 DUDE::CentrePosition() const { return MGB_WorldPosition(pCenter, vPosition); }

JUX::OBJECT* DUDE::TargetBuoy() const {
  MINIGAME* mg = MINIGAME::Live();
  return mg && iTargetGate >= 0 && iTargetGate < kBuoys ? mg->pBuoys[iTargetGate] : nullptr;
}

// Pitch and roll go to the holder, the heading to the boat itself. The arrow hangs outside the
// holder, so it turns with the boat but stays level when the hull tilts.
void DUDE::PokeRotation() {
  if (pModelHolder) pModelHolder->Transform.SetRotation(vRotation.x, vRotation.y, 0.0f);
  Transform.SetRotation(0.0f, 0.0f, vRotation.z);
}

void DUDE::PoseBoat() {
  PokeRotation();
  Transform.SetTranslation(vPosition);
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD);
  bAction2 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_HELD);
}

void DUDE::FillAIController(float dt) {
  // 1.
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = bAction2 = 0;
  // 2, 3. Full throttle, steering for the own buoy, harder the further off.
  if (JUX::OBJECT* b = TargetBuoy()) {
    const JUX::VECTOR3 d = b->Transform.GetTranslation() - vPosition;
    const float a = SignedAngleDiff(vRotation.z, GetZAngle(d.x, d.y));
    // Dead ahead gives 0.3, 45 degrees off 0.425, and 90 or more 0.55; even a boat on course keeps
    // steering a little.
    const float m = MGB_Clamp(0.3f + 0.25f * std::fabs(a) / MGB_HALFPI, 0.3f, 0.55f);
    vJoy.x = a > 0.0f ? m : -m;
  }
  bAction1 = 1;
  // 4. A boat that keeps bumping buoys backs out for a while.
  if (fAIBuoyFrequency > 9.0f) {
    fAIBuoyFrequency = 0.0f;
    fAIGetClearTimer = 1.25f;
  }
  // 5. Reverse, turning right.
  if (fAIGetClearTimer > 0.0f) {
    fAIGetClearTimer -= dt;
    vJoy.x = 1.0f;
    bAction1 = 0;
    bAction2 = 1;
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1.
  vPosition.z -= fBob;
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  // 2.
  if (mg->bPlayerIsHuman[Index]) {
    FillHumanController();
  } else {
    FillAIController(dt);
    vJoy = MGB_SeasickAIJoystick(Index, vJoy);
  }
  // 3.
  fSinceScored += dt;
  // 4-8.
  Thrust(dt);
  Float(dt);
  // Must be read before the velocity is turned back to the world below; after that, y no longer
  // means ahead.
  const float localForward = vVelocity.y;
  Spray(dt, localForward);
  // 9.
  const int forward = localForward > 0.0f;
  vVelocity.RotateZ(vRotation.z);
  // 10-12.
  Drag(dt);
  Turn(dt);
  // 13.
  vLastPos = vPosition;
  vLastRot = vRotation;
  vPosition += vVelocity * dt;
  vRotation += vRotVel * dt;
  // 14.
  Wake(dt);
  // 15.
  DoDudeCollides(0);
  if (DoWorldCollide()) DoDudeCollides(0);
  if (DoBuoyCollides()) fAIBuoyFrequency += 1.0f;
  // 16.
  if (fAIBuoyFrequency > 0.0f) fAIBuoyFrequency -= dt;
  if (std::fabs(vRotVel.z) > kMaxTurnRate) vRotVel.z = vRotVel.z > 0.0f ? kMaxTurnRate : -kMaxTurnRate;
  // 17, 18.
  Attitude(dt, forward);
  // 19.
  Arrow(dt);
  // 20. Bobbing; the two heaviest characters' boats bob half as much.
  const int c = mg->iCharacter[Index];
  const float amplitude = c == CHARIX_TOBRIK || c == CHARIX_GRUNDA ? 0.4f : 0.8f;
  fHeightSin += 3.0f * dt + JUX::RandomFS(0.3f * dt);
  fBob = amplitude * std::sin(fHeightSin);
  vPosition.z += fBob;
  // 21.
  SetObjectAlpha(pArrow, (std::sin(fArrowSin) + 1.0f) / 2.0f);
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  PoseBoat();
  // The next shore sweep starts here, so it also covers any shove another boat gives this one
  // before then.
  vOldPos = CentrePosition();
}

// Holding both buttons still nets 20 a second ahead.
void DUDE::Thrust(float dt) {
  // 4. In the boat's frame: y ahead, x sideways (left alone: the boat drifts).
  vVelocity.RotateZ(-vRotation.z);
  bThrottle = bAction1 || bAction2;
  if (bAction1) vVelocity.y += 90.0f * dt;
  if (bAction2) vVelocity.y -= 70.0f * dt;
}

void DUDE::Float(float dt) {
  JUX::VECTOR3& p = vPosition;
  // 5. The reflection fades as the boat goes under.
  if (pBottom) SetObjectAlpha(pBottom, MGB_Clamp(0.35f * (1.0f + p.z / 9.0f), 0.0f, 0.35f));
  // 6. Under, it floats up; above, it falls.
  if (p.z < -2.0f) vVelocity.z += 100.0f * dt;
  if (p.z > 2.0f) {
    bVulnerableToWhirlpool = 1;
    vVelocity.z -= 400.0f * dt;
  }
  // Factors with 60.0f * dt are shares per frame at 60 frames a second: here 2% of the vertical
  // speed.
  vVelocity.z -= vVelocity.z * 0.02f * 60.0f * dt;
  // 7. At the whirlpool's bottom it is thrown back out.
  if (p.z < kSinkDepth) {
    p.z = kSinkDepth;
    JUX::VECTOR3 flat(vVelocity.x, vVelocity.y, 0);
    const float len = flat.Length();
    if (len > 0.0f) {
      vVelocity.x *= 300.0f / len;
      vVelocity.y *= 300.0f / len;
    }
    bVulnerableToWhirlpool = 0;
  }
}

void DUDE::Spray(float dt, float localForward) {
  MINIGAME* mg = MINIGAME::Live();
  // 8. From the stern, while a throttle is held.
  if (fEngineParticleTimer >= 0.0f) fEngineParticleTimer -= dt;
  while (fEngineParticleTimer <= 0.0f && bThrottle && vPosition.z > kSprayDepth) {
    const JUX::VECTOR3 rear = MGB_WorldPosition(pRear, vPosition);
    JUX::VECTOR3 dir = CentrePosition() - rear;
    dir.Normalize();
    ParTypes[BOAT_ENGINE].vStartBaseVel = dir * -20.0f + dir * (0.8f * localForward) + JUX::VECTOR3(0, 0, 10);
    if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[BOAT_ENGINE], rear, 1);
    fEngineParticleTimer += 0.04f;
  }
}

void DUDE::Drag(float dt) {
  // 10. More drag sliding sideways than along the hull.
  float a = AngleDiff(GetZAngle(vVelocity.x, vVelocity.y), vRotation.z);
  if (a > MGB_HALFPI) a = MGB_PI - a;
  const float s = vVelocity.Length();
  const float k = (0.015f + 0.01f * a / MGB_HALFPI) * (0.6f + 0.4f * s / kMaxSpeed);
  vVelocity -= vVelocity * (k * 60.0f * dt);
  // 11.
  speed = vVelocity.Length();
  if (speed > kMaxSpeed) {
    vVelocity *= kMaxSpeed / speed;
    speed = kMaxSpeed;
  }
}

void DUDE::Turn(float dt) {
  // 12.
  float& w = vRotVel.z;
  w += vJoy.x * TurnFactor(speed, bThrottle) * dt;
  const float k = MGB_Clamp(0.04f + 0.06f * w / kMaxTurnRate, 0.04f, 0.1f);
  w -= w * k * 60.0f * dt;
  if (std::fabs(w) > kMaxTurnRate) w = w > 0.0f ? kMaxTurnRate : -kMaxTurnRate;
}

void DUDE::Wake(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 14. A sliding boat makes a bigger wake, nearer its centre.
  if (fBoatWakeParticleTimer >= 0.0f) fBoatWakeParticleTimer -= dt;
  if (speed <= 14.0f || vPosition.z <= kSprayDepth) return;
  while (fBoatWakeParticleTimer <= 0.0f) {
    const float h = MGB_WrapTwoPi(GetZAngle(vVelocity.x, vVelocity.y));
    // 1 when moving along the hull, 0 when broadside. A 45 degree slide gives 0.5: the wake sits 8
    // from the centre at scale 0.55.
    const float a = std::fabs(AngleDiff(h, vRotation.z) - MGB_HALFPI) / MGB_HALFPI;
    JUX::VECTOR3 o(0, 4.0f + 8.0f * a, 0);
    o.RotateZ(h);
    JUX::VECTOR3 at = CentrePosition() + o;
    at.z = 0.0f;
    CLP_TYPE& kind = ParTypes[BOAT_WAKE];
    kind.fScaleStart = 0.8f - 0.5f * a;
    kind.vStartBaseRot = JUX::VECTOR3(0, 0, h);
    if (CLP_PARTICLE* p = mg->pParticles[0] ? mg->pParticles[0]->Spawn(kind, at, 1) : nullptr) {
      // This colour slot carries the direction of travel at length 10, not a colour. The speed
      // test above keeps the division away from zero.
      p->Type.vColors[0] = vVelocity * (10.0f / speed);
      p->iFlags[0] = Index;
    }
    fBoatWakeParticleTimer += MGB_Clamp(0.06f - 0.03f * speed / kMaxSpeed, 0.03f, 0.06f);
  }
}

void DUDE::Attitude(float dt, int forward) {
  // 17. Lean into the turn; the bow rises with speed ahead and drops astern.
  fTargetRoll = kLean * vRotVel.z / kMaxTurnRate;
  const float sp = forward ? speed : -speed;
  // Works out to kBowSwing * sp / kMaxSpeed: level at rest, 20 degrees either way at full speed.
  fTargetPitch = -kBowSwing + 2.0f * kBowSwing * (sp + kMaxSpeed) / (2.0f * kMaxSpeed);
  // Rising at 25 adds 90 degrees of roll to the lean, while the pitch is replaced by 45 degrees;
  // falling mirrors both.
  if (std::fabs(vVelocity.z) > 5.0f) {
    // Flying or falling.
    fTargetRoll += MGB_Clamp(-MGB_PI + MGB_TWOPI * (vVelocity.z + 50.0f) / 100.0f, -MGB_PI, MGB_PI);
    fTargetPitch = MGB_Clamp(-MGB_HALFPI + MGB_PI * (vVelocity.z + 50.0f) / 100.0f, -MGB_HALFPI, MGB_HALFPI);
  }
  // 18.
  vRotation.y += SignedAngleDiff(vRotation.y, fTargetRoll) * 0.05f * 60.0f * dt;
  vRotation.x += SignedAngleDiff(vRotation.x, fTargetPitch) * 0.05f * 60.0f * dt;
}

void DUDE::Arrow(float dt) {
  // 19. The arrow turns towards the boat's own buoy.
  JUX::OBJECT* b = TargetBuoy();
  const JUX::VECTOR3 d = b ? b->Transform.GetTranslation() - vPosition : JUX::VECTOR3(0, 0, 0);
  // The arrow is a child of the boat, so the heading is taken off the world angle.
  const float wanted = MGB_WrapTwoPi(GetZAngle(d.x, d.y) - vRotation.z);
  fArrowRot = MGB_WrapTwoPi(fArrowRot + SignedAngleDiff(fArrowRot, wanted) * 0.06f * 60.0f * dt);
  if (pArrow) pArrow->Transform.SetRotation(0.0f, 0.0f, fArrowRot);
  // Its pulse, once started, stops near the buoy as it fades out.
  if (bShowArrow || fArrowSin > -MGB_HALFPI) {
    const float before = std::cos(fArrowSin);
    fArrowSin += 10.0f * dt;
    const float after = std::cos(fArrowSin);
    const float flat = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The cosine changes sign at each peak and trough of the sine; a negative sine picks the
    // trough, where the arrow is invisible. A step seldom lands exactly there, hence the test for
    // a crossing.
    if ((before > 0.0f) != (after > 0.0f) && std::sin(fArrowSin) < 0.0f && flat < 100.0f) {
      bShowArrow = 0;
      fArrowSin = -MGB_HALFPI;
    }
  }
}

}  // namespace MINIGAME_MG28
