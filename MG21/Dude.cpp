/*
 * Drives one car round the track, from reading its controls to scoring its laps. Move runs the
 * whole frame in a fixed order: controls and timers, then the new position with its collisions,
 * then thrust and friction for the next frame's velocity, then marks, steering, pose and score.
 * The steps pass their results through the car's own fields, above all vPosition, v3Velocity,
 * v3Normal and fAcceleration, so moving a step changes what the later ones see. Particle settings
 * sit in the shared ParTypes table and are written just before the Spawn that uses them.
 */
#include "MG21/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG21/DustDevil.h"
#include "MG21/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG21 {

// The speed at which a person's car turns fastest; Steer turns it more slowly both below and above
// this.
const float DUDE::MAX_ROT_VEL = DUDE::MAX_VEL * 0.33f;
// Water friction comes on top of the normal friction, so deep water brakes about 2.5 times as hard
// as dry ground, and shallow water about 1.27 times.
const float DUDE::HIGH_H2O_FRICTION = DUDE::FRICTION * 1.5f;
const float DUDE::LOW_H2O_FRICTION = DUDE::FRICTION * 0.27f;

namespace {

MINIGAME* pMG = nullptr;

// Gives a dummy a world transform if it has none, since At asks for its world position. Null
// passes through, so a model may lack the dummy.
JUX::OBJECT* Kept(JUX::OBJECT* o) {
  if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  return o;
}

// Puts an extra node between parent and child, so that the child can be turned, moved or scaled
// without touching its own transform. Without a child the holder stays empty.
JUX::OBJECT* Holding(JUX::OBJECT* parent, JUX::NODE* child) {
  JUX::OBJECT* o = new JUX::OBJECT;
  if (child) *o += child;
  *parent += o;
  return o;
}

void SetLength(JUX::VECTOR3* v, float length) {
  // A zero vector has no direction to keep and is left alone, which also avoids dividing by zero.
  const float l = v->Length();
  if (l > 0.0f) *v *= length / l;
}

// Moves v toward 0 by step without crossing it.
float TowardZero(float v, float step) {
  if (v > 0.0f) return v - step < 0.0f ? 0.0f : v - step;
  if (v < 0.0f) return v + step > 0.0f ? 0.0f : v + step;
  return 0.0f;
}

}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model, JUX::OBJECT* shadow) : Index(index & 3) {
  pMG = MINIGAME::Live();
  // 1.
  pModel = model;
  pModelShadow = shadow;
  pModelHolder = Holding(this, pModel);
  if (pModel) {
    pModelShadowHolder = Holding(pModel, pModelShadow);
    pModelShadowHolder->Transform.SetScale(0.85f);
  }
  if (pModelShadow) SetObjectAlpha(pModelShadow, 0.5f);
  // 2.
  vRotation = JUX::VECTOR3(0, 0, 0);
  vPosition = gDudeStartPos[Index];
  // 3.
  v3RotNormal = JUX::VECTOR3(0, 0, 1);
  Pose(0.0f);
  // 4.
  pRearEnd = Kept(MGB_FindObject(pModel, "back_dummy"));
  pFrontEnd = Kept(MGB_FindObject(pModel, "front_dummy"));
  for (int k = 0; k < 4; ++k) pTire[k] = Kept(MGB_FindObject(pModel, "tire_dummy%02d", k));
  // 5. The flame rides on the rear, tipped back; it shows only while boosted.
  if (pRearEnd && pMG && pMG->pFlameModel) pFlame = MGB_CloneObject(pMG->pFlameModel);
  if (pFlame) {
    *pRearEnd += pFlame;
    pRearEnd->Transform.SetRotation(1.39626f, 0.0f, 0.0f);
    pFlame->Transform.SetScale(0.1f);
    pFlame->Transform.SetTranslation(pRearEnd->Transform.GetTranslation() + JUX::VECTOR3(0, 3, 3.5f));
    SetObjectColorFromRGBA(pFlame, 1.0f, 0.654902f, 0.3098039f, 1.0f);
    pFlame->ZSortBias = -20000.0f;
    pFlame->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  // Below zero, so the first boosted frame puffs at once.
  fExhaustTimer = -1.0f;
}

DUDE::~DUDE() {}

float DUDE::Top() const { return fPowerUpTime > 0.0f ? MAX_VEL * POWER_UP_FACTOR : MAX_VEL; }

JUX::VECTOR3 DUDE::At(const JUX::OBJECT* dummy) const { return MGB_WorldPosition(dummy, vPosition); }

// While the car is spun round, the person's stick is replaced by full right; the buttons still
// count.
void DUDE::FillHumanController() {
  if (!pMG) return;
  vJoy = fTwirlTime > 0.0f ? JUX::VECTOR3(1, 0, 0) : pMG->GetJoystick(Index);
  bAction1 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD);
  bAction2 = pMG->GetButtonStateBasic(Index, CONTROLLERBUTTON_MG2, MGB_BS_HELD);
  bAction3 = pMG->GetButtonStateBasic(Index, CONTROLLERBUTTON_MG3, MGB_BS_HELD);
}

void DUDE::FillAIController() {
  // 1. Full throttle, eased off now and then by the car's rank.
  bAction1 = 1;
  // Only a car past 52% of MAXACC can ease off. The choice lasts one frame, in which Drive lets
  // the acceleration sink by 2.55 * dt instead of raising it.
  if (fAcceleration > MAXACC * 0.52f && pMG && JUX::Random(100) <= EaseOffLimit(pMG->iAIHierarchy[Index]))
    bAction1 = 0;
  // 2, 3. While spun round the stick turns two full turns in 0.75 s.
  if (fTwirlTime > 0.0f) {
    // u runs from 0 to 4 pi as the timer falls from 0.75 to 0; at 0.375 it is 2 pi, one full turn.
    const float u = (1.0f - fTwirlTime / 0.75f) * 4.0f * kPi;
    vJoy = JUX::VECTOR3(std::sin(u), std::cos(u), 0.0f);
  } else {
    vJoy = Waypoint(vPosition, Index, iLaps) - vPosition;
  }
  // 4.
  vJoy.z = 0.0f;
  // Thrust uses the computer's stick as a direction, so its length must not depend on how far away
  // the waypoint is.
  vJoy.Normalize();
}

void DUDE::Move(float dt) {
  // A finished car stands still: its timers, flame and pose stop as well.
  if (iLaps >= kFinished) return;
  // 1.
  MGB_FillController(pMG, this, kSeasickRule, dt);
  // 2.
  fCollCarSndDelay -= dt;
  fCollWallSndDelay -= dt;
  fTwirlTime -= dt;
  // 3. Caught by the dust devil: drawn toward it.
  if (fTwirlTime > 0.0f && pMG && pMG->pDustDevil) {
    JUX::VECTOR3 d = pMG->pDustDevil->vPosition - vPosition;
    d.Normalize();
    // The velocity is replaced, not added to, so the car loses its old course; this frame's thrust
    // still comes on top.
    v3Velocity = d * (MAX_VEL * 0.3f);
  }
  // 4, 5.
  const float s = v3Velocity.Length();
  // s stays the speed from before Boost's cut and this frame's thrust. The lean and the water
  // spray use it, while marks and steering use s2, taken after all friction.
  Boost(s, dt);
  // 6.
  const JUX::VECTOR3 old = vPosition;
  // Velocities are per sixtieth of a second, hence the 60 here and in the friction terms.
  vPosition += v3Velocity * (60.0f * dt);
  // 7, 8.
  LoaderFoot(dt, 1.0f, 1.2f);
  // Runs before Walls, so the sweep from old also covers the shift this car gets from a collision
  // or from the loader's foot.
  CheckCarCollisions();
  // 9, 10, 11.
  Walls(old, dt);
  Floor();
  // 12 to 15.
  Drive(dt);
  Thrust(dt, s);
  // 16.
  const float top = Top();
  // The drawn lean follows the ground gradually, at a rate that goes from 6.03 at rest to
  // INCLINE_MERGE_SPEED at top speed. Where Floor found no ground v3Normal is zero and the lean
  // stays as it was.
  const float m = std::fabs(top) < 1e-6f ? 6.03f : 6.03f + (INCLINE_MERGE_SPEED - 6.03f) * s / top;
  v3RotNormal += v3Normal * (m * dt);
  v3RotNormal.Normalize();
  // 17, 18.
  float water = 0.0f;
  Water(s, &water);
  v3Velocity -= v3Velocity * (water * dt * 60.0f);
  const float s2 = v3Velocity.Length();
  Marks(s2, water, dt);
  // 19 to 21.
  Steer(s2, dt);
  Pose(s);
  // 22.
  KeepScore(dt, old);
}

// Caps the speed and runs the boost's flame, exhaust and timer. Once the boost has run out, the
// next frame cuts the speed straight down to MAX_VEL.
void DUDE::Boost(float s, float dt) {
  if (fPowerUpTime > 0.0f) {
    if (s > MAX_VEL * POWER_UP_FACTOR) SetLength(&v3Velocity, MAX_VEL * POWER_UP_FACTOR);
    if (pFlame && (pFlame->GetNodeFlags() & JUX::NODEFLAG_HIDDEN)) {
      pFlame->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
      fExhaustTimer = -1.0f;
    }
    // A puff of exhaust every tenth of a second, blown back past the rear.
    fExhaustTimer -= dt;
    if (fExhaustTimer < 0.0f) {
      const JUX::VECTOR3 rear = At(pRearEnd);
      JUX::VECTOR3 d = rear - At(pFrontEnd);
      d.Normalize();
      ParTypes[ENGINE_SMOKE].vStartBaseVel = d * 40.0f;
      if (pMG && pMG->pParticles[0]) pMG->pParticles[0]->Spawn(ParTypes[ENGINE_SMOKE], rear + d * 7.0f, 1);
      fExhaustTimer = 0.1f;
    }
    // The flame grows from 0.085 at rest to 0.14 at full boosted speed.
    if (pFlame) pFlame->Transform.SetScale(0.085f + 0.055f * s / (MAX_VEL * POWER_UP_FACTOR));
    fPowerUpTime -= dt;
    if (fPowerUpTime < 0.0f && pFlame) pFlame->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  } else if (s > MAX_VEL) {
    SetLength(&v3Velocity, MAX_VEL);
  }
}

// Throws out a car that stays within 10 of the loader's foot for longer than limit seconds.
// Leaving the circle resets the count.
void DUDE::LoaderFoot(float dt, float limit, float factor) {
  if (!pMG || !pMG->pGiantLoaderPos) return;
  const JUX::VECTOR3 foot = pMG->LoaderFoot();
  const float dx = vPosition.x - foot.x, dy = vPosition.y - foot.y;
  if (dx * dx + dy * dy < 100.0f) {
    fBermudaPillarTimer += dt;
  } else {
    fBermudaPillarTimer = 0.0f;
  }
  if (fBermudaPillarTimer > limit) {
    // Scales the position about the origin: with factor 1.2 a car at (50, 0) lands at (60, 0).
    vPosition *= factor;
    fBermudaPillarTimer = 0.0f;
  }
}

// Sweeps the frame's whole path against the wall, so a fast car cannot skip over it between two
// positions. Without a hit nothing changes.
void DUDE::Walls(JUX::VECTOR3 old, float dt) {
  MGB_CONTACT hit;
  if (!pMG || !MGB_SweepSphere(pMG->pTheWall, old, vPosition, CAR_RADIUS, &hit)) return;
  JUX::VECTOR3 n = hit.vNormal;
  const JUX::VECTOR3 contact = hit.vPoint;
  const float h = contact.z;
  // Placed against the wall by a short sweep across it along its normal.
  const JUX::VECTOR3 a(vPosition.x + 5 * n.x, vPosition.y + 5 * n.y, h);
  const JUX::VECTOR3 b(vPosition.x - 5 * n.x, vPosition.y - 5 * n.y, h);
  MGB_CONTACT across;
  int placed = 0;
  if (MGB_SweepSphere(pMG->pTheWall, a, b, 3.0f, &across)) {
    n = across.vNormal;
    vPosition = across.vPoint;
    placed = 1;
  }
  // The engine gives a face's own normal even where the sphere met the
  // face's end at a corner, and the sweep across it can then place the car
  // on the wall's far side; a step long enough to carry the car right
  // through a wall finds nothing across. Either way the car stops where it
  // first touched, and never leaves the track.
  MGB_CONTACT through;
  // The ray is cast only for a placed car: if it meets the wall between old and the new place, the
  // car is on the far side.
  if (!placed || MGB_CastRay(pMG->pTheWall, old, vPosition, &through)) vPosition = contact;
  // The part of the velocity into the wall is halved, then the wall pushes.
  const float heading = GetZAngle(n.x, n.y);
  v3Velocity.RotateZ(-heading);
  v3Velocity.y *= 0.5f;
  v3Velocity.RotateZ(heading);
  // The extra 0.1 pushes even a standing car off the wall, by 0.035. At a remaining speed of 10
  // the push is 3.535.
  v3Velocity += n * ((v3Velocity.Length() + 0.1f) * 0.35f);
  if (fCollWallSndDelay < 0.0f) {
    PlaySoundAt(BMG21A_AUDIO_WALLCOLLIDE, vPosition.x);
    fCollWallSndDelay = 0.5f;
  }
  // Height is left to Floor, which runs next. A frame at the wall counts dt twice at the loader's
  // foot, once in Move and once here.
  v3Velocity.z = 0.0f;
  // Pinned against a wall at the loader's foot it is thrown out at once.
  LoaderFoot(dt, 0.05f, 1.11f);
}

// Sweeps from 35 above the car to 35 below and sets it on the ground it meets. On a miss the
// height stays, and the zero normal switches off the slope's pull in Thrust.
void DUDE::Floor() {
  MGB_CONTACT hit;
  if (pMG && MGB_SweepSphere(pMG->pTheFloor, vPosition + JUX::VECTOR3(0, 0, 35), vPosition - JUX::VECTOR3(0, 0, 35),
                             CAR_RADIUS, &hit)) {
    vPosition = hit.vPoint;
    v3Normal = hit.vNormal;
  } else {
    v3Normal = JUX::VECTOR3(0, 0, 0);
  }
}

// Turns the buttons into a signed acceleration, negative for reverse. The brake wins over both
// pedals, and forward wins over reverse.
void DUDE::Drive(float dt) {
  // 12.
  if (bAction3) {
    fAcceleration = TowardZero(fAcceleration, BRAKE_SPEED * dt);
  } else if (bAction1 || bAction2) {
    const float boost = fPowerUpTime > 0.0f ? POWER_UP_FACTOR : 1.0f;
    const float rate = 3.25f * boost, cap = MAXACC * boost;
    if (bAction1) {
      // Changing direction drops the old acceleration at once instead of working it off, so the
      // car answers the pedal without delay.
      if (fAcceleration < 0.0f) fAcceleration = 0.0f;
      fAcceleration += rate * dt;
      if (fAcceleration > cap) fAcceleration = cap;
    } else {
      if (fAcceleration > 0.0f) fAcceleration = 0.0f;
      fAcceleration -= rate * dt;
      if (fAcceleration < -cap) fAcceleration = -cap;
    }
  } else {
    fAcceleration = TowardZero(fAcceleration, 2.55f * dt);
  }
}

void DUDE::Thrust(float dt, float s) {
  (void)s;
  // 13. A person thrusts along the heading steered last frame; the computer
  // straight toward its waypoint, whatever its heading.
  if (pMG && pMG->bPlayerIsHuman[Index]) {
    // Angle 0 points along +y, so x takes the sine and y the cosine.
    v3Velocity.x += fAcceleration * std::sin(fTurnAngle) * dt;
    v3Velocity.y += fAcceleration * std::cos(fTurnAngle) * dt;
  } else {
    v3Velocity += vJoy * (fAcceleration * dt);
  }
  // 11, 14. The pull of a slope.
  float p = 0.0f;
  const JUX::VECTOR3 n = v3Normal;
  // Nearly level ground does not pull. The test also keeps the square root above zero for the
  // division.
  if (std::fabs(n.x) > 0.02f || std::fabs(n.y) > 0.02f) {
    const float a = std::atan(n.z / std::sqrt(n.x * n.x + n.y * n.y));
    // p is the tilt of the normal from the vertical. On a 30 degree slope the normal's level part
    // is 0.5 and cos(p) is 0.866, so the pull is 0.433 * NORMAL.
    p = a >= 0.0f ? kPi / 2 - a : -kPi / 2 - a;
  }
  v3Velocity.x += n.x * NORMAL * std::cos(p) * dt;
  v3Velocity.y += n.y * NORMAL * std::cos(p) * dt;
  // 15.
  v3Velocity -= v3Velocity * (FRICTION * dt * 60.0f);
}

void DUDE::Water(float s, float* water) {
  *water = 0.0f;
  if (!pMG) return;
  const JUX::VECTOR3 pool = pMG->pPoolCenter ? pMG->pPoolCenter->Transform.GetTranslation() : JUX::VECTOR3(0, 0, 0);
  const WATERAT w = WaterAt(vPosition, pMG->WaveTime(), pool);
  if (w.eDepth == WATER_DEEP) {
    *water = HIGH_H2O_FRICTION;
    // The spray grows with speed: s of 1.5 gives 4, while below a third n is 0 and nothing is
    // spawned.
    const int n = static_cast<int>(3.0f * s);
    if (n > 0 && pMG->pParticles[0])
      pMG->pParticles[0]->Spawn(ParTypes[PUDDLE], vPosition + JUX::VECTOR3(0, 0, w.bShrinking ? 6.0f : 8.0f), n);
  } else if (w.eDepth == WATER_SHALLOW) {
    *water = LOW_H2O_FRICTION;
  }
}

void DUDE::LayTrack(int kind) {
  if (!pMG || !pMG->pParticles[0]) return;
  // Turned along the velocity, not the heading, so a sliding car leaves marks along its slide.
  ParTypes[kind].vStartBaseRot = JUX::VECTOR3(0, 0, GetZAngle(v3Velocity.x, v3Velocity.y));
  // The mark lies under the rear when driving forward, and under the front otherwise.
  const JUX::VECTOR3 at = At(fAcceleration > 0.0f ? pRearEnd : pFrontEnd) - JUX::VECTOR3(0, 0, 2);
  pMG->pParticles[0]->Spawn(ParTypes[kind], at, 1);
}

void DUDE::Marks(float s2, float water, float dt) {
  // Water writes exactly 0 on dry ground, so the equality test is reliable.
  if (water == 0.0f) {
    // Tracks on dry sand.
    if (s2 > MAX_VEL * 0.045f && fTrackTimer > 0.02f) {
      LayTrack(TIRETRACK);
      fTrackTimer = 0.0f;
    } else {
      // This timer also grows while the car is slow, so the first mark comes as soon as it is fast
      // enough.
      fTrackTimer += dt;
    }
    // Dust from the driven wheels.
    if (s2 > MAX_VEL * 0.19f && fDustTimer > 0.05f) {
      ParTypes[DUST].vStartBaseSpin = JUX::VECTOR3(0, 0, 0);
      ParTypes[DUST].vInitSpinRandomLimit = JUX::VECTOR3(0, kPi / 2, 0);
      const int forward = fAcceleration > 0.0f;
      if (pMG && pMG->pParticles[0])
        for (int k : {forward ? 2 : 1, forward ? 3 : 2}) pMG->pParticles[0]->Spawn(ParTypes[DUST], At(pTire[k]), 1);
      fDustTimer = 0.0f;
    }
    // Below the speed limit the timer returns to 0, so dust needs more than 0.05 s of steady speed
    // before it starts.
    fDustTimer = s2 > MAX_VEL * 0.19f ? fDustTimer + dt : 0.0f;
    return;
  }
  // Mud tracks in shallow water only.
  if (s2 > MAX_VEL * 0.05f && water < HIGH_H2O_FRICTION && fTrackWetTimer > 0.03f) {
    LayTrack(TIRETRACK_WET);
    fTrackWetTimer = 0.0f;
  }
  fTrackWetTimer = s2 > MAX_VEL * 0.1f ? fTrackWetTimer + dt : 0.0f;
}

void DUDE::Steer(float s2, float dt) {
  const int human = pMG && pMG->bPlayerIsHuman[Index];
  const int caught = fTwirlTime > 0.0f;
  if (human) {
    float r;
    // A person's turning rate climbs from STATIONARY_ROT at rest to MAX_ROT at MAX_ROT_VEL, then
    // falls to MIN_ROT at top speed.
    if (s2 < MAX_ROT_VEL) {
      r = STATIONARY_ROT + (MAX_ROT - STATIONARY_ROT) * s2 / MAX_ROT_VEL;
      r = MGB_Clamp(r, STATIONARY_ROT, MAX_ROT);
    } else {
      const float end = fPowerUpTime > 0.0f ? MAX_VEL * POWER_UP_FACTOR : MAX_VEL;
      const float width = end - MAX_ROT_VEL;
      r = std::fabs(width) < 1e-6f ? MAX_ROT : MAX_ROT + (MIN_ROT - MAX_ROT) * (s2 - MAX_ROT_VEL) / width;
      r = MGB_Clamp(r, MIN_ROT, MAX_ROT);
    }
    if (caught) r *= 3.0f;
    const float turn = r * vJoy.x * dt;
    // Thrust reads fTurnAngle and Pose draws vRotation, so both get the same turn.
    fTurnAngle = MGB_WrapTwoPi(fTurnAngle + turn);
    vRotation.z += turn;
  } else {
    const float top = Top();
    // The computer turns toward its stick by a share of the gap that grows with speed: at 1/60 s a
    // frame, about 2.6% at rest and 8.2% at top speed.
    const float b = MGB_Clamp(std::fabs(top) < 1e-6f ? 0.22f : 0.22f + 0.48f * s2 / top, 0.22f, 0.7f);
    const JUX::VECTOR3 d = vJoy * b;
    if (std::fabs(d.x) > 0.02f || std::fabs(d.y) > 0.02f) {
      v3TargetRotation.z = GetZAngle(d.x, d.y);
    } else {
      // Without a stick direction the target is the present heading, so the car does not turn.
      v3TargetRotation = vRotation;
    }
    float diff = v3TargetRotation.z - vRotation.z;
    // Takes the shorter way round: from 6.0 to 0.2 the difference is -5.8, which becomes about
    // +0.48.
    if (diff >= kPi) diff -= kTwoPi;
    else if (diff <= -kPi) diff += kTwoPi;
    vRotation.z += diff * 7.0f * b * dt * (caught ? 3.0f : 1.0f);
  }
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
}

void DUDE::Pose(float s) {
  (void)s;
  // 20. Leaned by the ground's normal, headed by the holder.
  Transform.LookAt(vPosition, v3RotNormal * 1000.0f, JUX::VECTOR3(0, 0, 1));
  const JUX::VECTOR3 r = Transform.GetRotation();
  Transform.SetRotation(r);
  // The lean brings a turn r.z of its own. The holder takes it back out, so the car faces
  // vRotation.z on any slope.
  if (pModelHolder) pModelHolder->Transform.SetRotation(0.0f, 0.0f, vRotation.z - r.z);
  Transform.SetTranslation(vPosition);
  // 21. The shadow falls away from the middle of the beach.
  if (pModelShadowHolder) {
    // At 60 from the origin the offset is 0.66; from 120 on it stays at 1.323.
    const float f = MGB_Clamp(1.323f * vPosition.Length() / 120.0f, 0.0f, 1.323f);
    pModelShadowHolder->Transform.SetTranslation(-std::cos(vRotation.z) * f, -std::sin(vRotation.z) * f, 0.0f);
  }
}

// Tests this car against the others and passes on its own drive; the other car's drive counts when
// that car runs its own Move.
void DUDE::CheckCarCollisions() {
  if (!pMG) return;
  for (int j = 0; j < kPlayers; ++j) {
    DUDE* other = pMG->pDude[j];
    if (!other || other == this || (other->GetNodeFlags() & JUX::NODEFLAG_HIDDEN)) continue;
    // 1.
    const JUX::VECTOR3 d = other->vPosition - vPosition;
    if (d.Length() >= 12.6f) continue;
    JUX::VECTOR3 n = d;
    n.Normalize();
    // 2. Only the part of this car's drive aimed at the other pushes it.
    const float k = MGB_Clamp(1.0f - AngleDiff(GetZAngle(n.x, n.y), GetZAngle(v3Velocity.x, v3Velocity.y)) / (kPi / 2),
                          0.0f, 1.0f);
    // The factor 1.05 makes the car bounce a little: head-on at speed 10 the other gains 10.5, and
    // this one is left with 0.5 backwards.
    const JUX::VECTOR3 impulse = n * (v3Velocity.Length() * k * 1.05f);
    other->v3Velocity += impulse;
    v3Velocity -= impulse;
    // 3.
    const JUX::VECTOR3 c = (vPosition + other->vPosition) * 0.5f;
    vPosition = c - n * 6.867f;
    Transform.SetTranslation(vPosition);
    other->Transform.SetTranslation(c + n * 6.867f);
    // 4.
    if (fCollCarSndDelay < 0.0f) {
      PlaySoundAt(BMG21A_AUDIO_CARCOLLIDE, vPosition.x);
      pMG->SetVibration(Index, 0, 0.0f, 115, 0.2f);
      pMG->SetVibration(j, 0, 0.0f, 115, 0.2f);
      fCollCarSndDelay = 0.5f;
    }
  }
}

void DUDE::KeepScore(float dt, JUX::VECTOR3 old) {
  // Falls by 5 a second since the last lap, so a lap of 10 s passes -50 to LapPoints.
  fTimeCounter -= 5.0f * dt;
  int lap = 0;
  // Gets the frame's whole move, from old to the place after walls and floor, which is why
  // KeepScore runs last.
  iGate = NextGate(iGate, old, vPosition, &lap);
  if (!lap || !pMG) return;
  const int points = LapPoints(fTimeCounter);
  pMG->AddScore(Index, points);
  // Player 0's number rises straight up, the others' drift to the right.
  ParTypes[SCORE].vStartBaseVel = JUX::VECTOR3(35.0f * static_cast<float>(Index), 0, 100);
  if (pMG->pPopUpScoreManager[0])
    pMG->pPopUpScoreManager[0]->Spawn(ParTypes[SCORE], vPosition, points, static_cast<CHARIX>(pMG->iCharacter[Index]));
  fTimeCounter = 0.0f;
  // On reaching kFinished this makes the next Move return at once.
  ++iLaps;
  PlaySoundAt(BMG21A_AUDIO_SCORE, vPosition.x);
}

}  // namespace MINIGAME_MG21
