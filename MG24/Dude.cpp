/*
 * Runs one boat a frame at a time. Move reads the controller, moves the boat, finds the surface
 * under it, applies throttle, forces and steering for that surface, and then updates effects,
 * sound, driver and camera. A FRAME passes each step's findings to the later ones, so the order of
 * the calls matters. Between frames, eLastSurface and iState remember what the boat last touched
 * and what the driver is doing. A collision also changes the velocity of the other boat directly.
 */
#include "MG24/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG24/MiniMain.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG24 {

namespace {

// Shared by the boats and set again by each constructor; Move does nothing while it is null.
MINIGAME* pMG = nullptr;

constexpr float kBoatRadius = 35.0f;
constexpr float kSquare = 500.0f;  // the central square where reversing on land works

int OutsideSquare(const JUX::VECTOR3& p) { return std::fabs(p.x) >= kSquare || std::fabs(p.y) >= kSquare; }

}  // namespace

// The mask keeps Index within 0 to 3, since it picks rows in the per-player tables.
DUDE::DUDE(int index, JUX::OBJECT* boat, JUX::OBJECT* propeller, JUX::OBJECT* driver, JUX::OBJECT* reflection)
    : Index(index & 3) {
  // 1.
  pMG = MINIGAME::Live();
  pModel = boat;
  pPropeller = propeller;
  pModelDude = driver;
  pReflection = reflection;
  // 2. The hull sits in a holder that carries the pitch and roll.
  pModelHolder = new JUX::OBJECT;
  MGB_Attach(pModelHolder, pModel);
  *this += pModelHolder;
  // The sine is -1 here, so the reflection's pulse begins at its faintest.
  fReflectionTimer = 3.0f * kPi / 2.0f;
  if (MGB_Attach(this, pReflection)) {
    pReflection->Transform.Scale(1.15f);
    SetObjectAlpha(pReflection, 0.25f);
    pReflection->ZSortBias = -10000.0f;
  }
  // 3. A hull without a seat carries the driver in the holder.
  pBoatSeat = MGB_FindObject(pModel, "ch_dummy");
  if (!MGB_Attach(pBoatSeat, pModelDude)) MGB_Attach(pModelHolder, pModelDude);
  pFront = MGB_FindObject(pModel, "D_Front_L");
  pMiddleRight = MGB_FindObject(pModel, "D_Middle_R");
  pMiddleLeft = MGB_FindObject(pModel, "D_Middle_L");
  pRear = MGB_FindObject(pModel, "D_Back");
  // Effects are placed at these nodes by world position, so each one found needs a world
  // transform.
  for (JUX::OBJECT* o : {pFront, pMiddleRight, pMiddleLeft, pRear})
    if (o && !o->GetWorldTransform()) o->AddWorldTransform();
  // 4. A random phase, so that the four drivers do not move in step.
  pAnim = MGB_NewModelAnim(pModelDude, ANIM_NUMBER);
  *this += pAnim;
  pAnim->SwitchToTrack(ANIM_DUDE_IDLE, fAnimSpeeds[ANIM_DUDE_IDLE]);
  if (pAnim->fEndTimes && pAnim->iNumTracks > 0) pAnim->fTime = pAnim->fEndTimes[ANIM_DUDE_IDLE] * JUX::RandomF(1.0f);
  pAnim->Update(0.0f);
  // 5.
  pPropellerSpot = MGB_FindObject(pModelDude, "propeller_dummy");
  // The propeller hangs from a node of the driver's model and follows the driver's animation;
  // without that node it goes into the holder.
  if (!MGB_Attach(pPropellerSpot, pPropeller)) MGB_Attach(pModelHolder, pPropeller);
  if (pPropellerSpot && !pPropellerSpot->GetWorldTransform()) pPropellerSpot->AddWorldTransform();
  if (pPropeller) pPropeller->ZSortBias = -20000.0f;
  // 6.
  fTargetRoll = fTargetPitch = 0.0f;
  v3RotNormal = JUX::VECTOR3(0, 0, 1);
  // fTurnAngle directs the thrust and vRotation.z the hull. They start equal and Steer adds the
  // same step to both, so they must be changed together.
  fTurnAngle = gDudeStartAngle[Index];
  vRotation = JUX::VECTOR3(0, 0, gDudeStartAngle[Index]);
  // A zero normal means that no ramp face is remembered, so the first one touched is accepted.
  v3LastRampNormal = JUX::VECTOR3(0, 0, 0);
  iState = DUDE_ON_H2O_OR_LAND;
  eLastSurface = WATER;
  v3Velocity = JUX::VECTOR3(0, 0, 0);
  fAcceleration = 0.0f;
  vPosition = pMG ? pMG->v3DudeStartPos[Index] : JUX::VECTOR3(0, 0, 0);
  Orient2Incline();
  Transform.SetTranslation(vPosition);
  // 7.
  fAIForwardTimer = -1.0f;
  v3AITarget = JUX::VECTOR3(0, 0, 0);
  bAIFirstTime = 1;
  fSplashTimer = fSplashDelay = fWakeTurnTimer = fDripTimer = fMudTrackTimer = fMudDirtTimer = 0.0f;
  fNoReverseTimer = 0.0f;
  iEngineSample = -1;
  // A step of zero puts the camera straight at its target. It reads Transform, so it has to follow
  // the placement above.
  PositionCamera(0.0f);
}

DUDE::~DUDE() {}

JUX::VECTOR3 DUDE::WorldPos(const JUX::OBJECT* o) const { return MGB_WorldPosition(o, vPosition); }

void DUDE::PlayOwn(int sound) {
  if (pMG) pMG->PlaySound(sound, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
}

void DUDE::FillHumanController() {
  vJoy = pMG->GetJoystick(Index);
  bAction1 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD);
  bAction2 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_HELD);
}

// This rebuilds the whole matrix from the normal, heading and position. Pitch and roll would be
// lost here, which is why they are set on the holder.
void DUDE::Orient2Incline() { Transform = MGB_FrameOnSurface(v3RotNormal, vRotation.z, vPosition); }

void DUDE::Move(float dt) {
  if (!pMG) return;
  FRAME f;
  // 1.
  MGB_FillController(pMG, this, kSeasickRule, dt);
  // 2, 3.
  const float speed = v3Velocity.Length();
  if (speed > MAX_VEL) v3Velocity *= MAX_VEL / speed;
  f.s0 = v3Velocity.Length();
  f.old = vPosition;
  // Velocity is in units per sixtieth of a second, so at 60 frames a second this factor is 1.
  vPosition += v3Velocity * (60.0f * dt);
  // 4.
  CheckBoatCollisions();
  // 5 to 8.
  Ground(f, dt);
  // A ramp replaces whatever Ground found and skips the wall test, so a boat on a ramp is not
  // pushed back by a wall.
  if (!RampTouch(f)) Wall(f);
  // 9.
  if (vPosition.z <= 0.0f) {
    // At or below the water line water wins, even over land or a ramp found above.
    f.S = WATER;
    f.N = JUX::VECTOR3(0, 0, 1);
    v3LastRampNormal = JUX::VECTOR3(0, 0, 0);
  }
  // 10.
  f.a = SlopeOf(f.N);
  if (f.N.x == 0.0f && f.N.y == 0.0f) v3LastRampNormal = JUX::VECTOR3(0, 0, 0);
  // 11, 12.
  Throttle(f, dt);
  // Heading 0 drives along +y and a quarter turn along +x. Thrust is level; the climb up a slope
  // comes from SurfaceForces.
  v3Velocity.x += fAcceleration * std::sin(fTurnAngle) * dt;
  v3Velocity.y += fAcceleration * std::cos(fTurnAngle) * dt;
  // 13, 14.
  SurfaceForces(f, dt);
  // 15, 16.
  Steer(f, dt);
  // The lean closes about a twentieth of the gap in each sixtieth of a second.
  vRotation.y += SignedAngleDiff(vRotation.y, fTargetRoll) * 0.05f * 60.0f * dt;
  vRotation.x += SignedAngleDiff(vRotation.x, fTargetPitch) * 0.05f * 60.0f * dt;
  pModelHolder->Transform.SetRotation(vRotation.x, vRotation.y, 0.0f);
  // 17 to 19.
  Orient2Incline();
  Height(f, dt);
  // Height may have lifted the boat after the matrix was built, so the position is written again.
  Transform.SetTranslation(vPosition);
  // The spray, mud and hoop read the hull's nodes where the boat is now.
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    Pose();
  }
  // 20.
  if (vPosition.z <= 0.0f) {
    DoWaterFx(dt, f.s0, f.w);
    fReflectionTimer += 4.0f * dt;
    // The alpha swings between 0.18 and 0.32, one cycle in about 1.6 seconds.
    if (pReflection) SetObjectAlpha(pReflection, 0.18f + 0.14f * (std::sin(fReflectionTimer) + 1.0f) / 2.0f);
    if (Index == 2 && pMG->fGameTimer > 88.0f && !pMG->bLight && bAction1 && bAction2) LaunchLight();
  }
  // 21 to 23.
  Landing(f, dt);
  EngineNoise(f);
  // NONE is not stored, so a boat in the air still knows what it left. Height and Landing compare
  // this with the new surface and must run first.
  if (f.S != NONE) eLastSurface = f.S;
  // 24 to 26.
  AnimateDriver(f, dt);
  if (pPropeller) pPropeller->Transform.RotateY((f.s1 + 15.0f) * dt);
  PositionCamera(dt);
}

// Sweeps from 10 above the boat to 5 below, so it follows rises and small dips. Without a contact
// f keeps NONE and a zero normal.
void DUDE::Ground(FRAME& f, float dt) {
  MGB_CONTACT hit;
  if (!MGB_SweepSphere(pMG->pGround, vPosition + JUX::VECTOR3(0, 0, 10), vPosition - JUX::VECTOR3(0, 0, 5),
                       kBoatRadius, &hit))
    return;
  vPosition = hit.vPoint;
  f.S = LAND;
  f.N = hit.vNormal;
  Mud(f.s0, dt);
}

int DUDE::RampTouch(FRAME& f) {
  MGB_CONTACT hit;
  if (!MGB_SweepSphere(pMG->pRamp, vPosition + JUX::VECTOR3(0, 0, 3), vPosition, kBoatRadius, &hit)) return 0;
  // Moving at 2 or more onto a face of another slope, the boat keeps to the
  // face it was on.
  const float d = hit.vNormal * v3LastRampNormal;
  // d is 0 when no face is remembered and 1 on the same face.
  if (d == 0.0f || d == 1.0f || f.s0 < 2.0f) {
    vPosition = hit.vPoint;
    f.N = hit.vNormal;
  } else {
    // Only the old normal is kept; the position stays where the motion put it.
    f.N = v3LastRampNormal;
  }
  v3LastRampNormal = f.N;
  if (v3Velocity.z < -3.0f) PlayOwn(BMG24A_AUDIO_RAMPBOUNCE);
  f.S = RAMP;
  return 1;
}

void DUDE::Wall(FRAME& f) {
  const float r = WallRadius(vRotation.z);
  MGB_CONTACT hit;
  // Sweeping from the position before the motion stops a fast boat from stepping through the wall
  // between two frames.
  if (!MGB_SweepSphere(pMG->pWall, f.old, vPosition, r, &hit)) return;
  JUX::VECTOR3 n = hit.vNormal;
  // Pushed back out across the wall, level with the first contact.
  const JUX::VECTOR3 out(vPosition.x + 5.0f * n.x, vPosition.y + 5.0f * n.y, hit.vPoint.z);
  const JUX::VECTOR3 in(vPosition.x - 5.0f * n.x, vPosition.y - 5.0f * n.y, hit.vPoint.z);
  MGB_CONTACT across;
  if (MGB_SweepSphere(pMG->pWall, out, in, r, &across)) {
    n = across.vNormal;
    vPosition = across.vPoint;
  }
  // The part of the speed into the wall is halved, then the wall pushes back.
  const float a = GetZAngle(n.x, n.y);
  // Turning by -a lays the wall's normal along y, so scaling y touches only the part of the speed
  // across the wall.
  v3Velocity.RotateZ(-a);
  v3Velocity.y *= 0.5f;
  v3Velocity.RotateZ(a);
  const float s = v3Velocity.Length();
  // The extra 0.1 gives even a resting boat a small push. A head-on speed of 10 is first halved to
  // 5, then the push of 1.785 leaves 3.215.
  v3Velocity += n * ((s + 0.1f) * 0.35f);
  if (s > 0.3f * MAX_VEL) PlayOwn(BMG24A_AUDIO_WALLCOLLIDE);
}

void DUDE::Throttle(const FRAME& f, float dt) {
  const float z = vPosition.z;
  // In the air fAcceleration is left as it was, and Move goes on applying it.
  if (!(z <= 0.0f || f.S == LAND || (z > 0.0f && f.a > 0.0f))) return;
  // Reversing on land works only inside the central square.
  const int refused = f.S == LAND && OutsideSquare(vPosition);
  if (bAction1) {
    // Thrust the other way is dropped at once, so a change of direction starts from zero. Forward
    // wins when both buttons are held.
    if (fAcceleration < 0.0f) fAcceleration = 0.0f;
    fAcceleration = std::fmin(fAcceleration + 4.75f * dt, MAXACC);
  } else if (bAction2 && !refused) {
    if (fAcceleration > 0.0f) fAcceleration = 0.0f;
    fAcceleration = std::fmax(fAcceleration - 3.75f * dt, -MAXACC);
  } else if (fAcceleration > 0.0f) {
    fAcceleration -= 7.0f * dt;
    // Coasting ends on MINACC from either side.
    if (fAcceleration <= 0.0f) fAcceleration = MINACC;
  } else if (fAcceleration < 0.0f) {
    fAcceleration += 7.0f * dt;
    if (fAcceleration >= 0.0f) fAcceleration = MINACC;
  }
  fNoReverseTimer -= dt;
  if (fNoReverseTimer < 0.0f && bAction2 && !bAction1 && f.S == LAND &&
      (std::fabs(vPosition.x) > kSquare || std::fabs(vPosition.y) > kSquare)) {
    PlayOwn(BMG24A_AUDIO_NOREVERSE);
    fNoReverseTimer = 2.0f;
  }
}

void DUDE::SurfaceForces(FRAME& f, float dt) {
  const float z = vPosition.z;
  if (f.a > 0.0f && f.a < 1.309f) {
    // 1. A slope: pulled down it, kept to it, and slowed.
    const float pull = WEIGHT * std::sin(f.a) * dt * (f.S == LAND ? 1.2f : 1.0f);
    // The level part of the normal points downhill, so adding it pulls the boat down the slope.
    v3Velocity.x += f.N.x * pull;
    v3Velocity.y += f.N.y * pull;
    // Removes the speed along the normal so that the boat follows the face. With a normal of (0,
    // -0.6, 0.8), a velocity of (0, 10, 0) becomes (0, 6.4, 4.8), which is how level thrust
    // climbs. It comes after the pull so that the pull is bent along the face too.
    v3Velocity -= f.N * (v3Velocity * f.N);
    v3Velocity -= v3Velocity * ((f.S == LAND ? LAND_FRICTION : RAMP_FRICTION) * 60.0f * dt);
  } else if (z > 0.0f && std::fabs(f.a) < 0.001f && f.S != LAND) {
    // 2. Nothing under the boat, or a flat face that is not land: it falls.
    f.S = NONE;
    v3Velocity.z -= WEIGHT * dt;
  } else {
    // 3.
    v3Velocity -= v3Velocity * ((z > 0.0f && f.S == LAND ? LAND_FRICTION : WATER_FRICTION) * 60.0f * dt);
  }
  // 14. The hull's up vector follows the surface, faster at speed.
  f.s1 = v3Velocity.Length();
  // The rate runs from 67 percent of INCLINE_MERGE_SPEED at rest to all of it at MAX_VEL.
  const float k = INCLINE_MERGE_SPEED * 0.67f + (f.s1 / MAX_VEL) * INCLINE_MERGE_SPEED * 0.33f;
  // In the air the normal is zero and the hull keeps its last tilt.
  if (f.N.Length2() > 0.0f) {
    v3RotNormal += f.N * (k * dt);
    v3RotNormal.Normalize();
  }
}

void DUDE::Steer(FRAME& f, float dt) {
  f.w = 0.0f;
  if (vPosition.z > 0.0f && f.a < 0.0f && f.S != NONE) return;
  f.w = TurnRate(f.s1, vJoy.x, f.S == NONE);
  // Steering swaps sides while the reverse button is held, whichever way the boat is still moving.
  if (bAction2 && f.S != NONE) f.w = -f.w;
  fTurnAngle = MGB_WrapTwoPi(fTurnAngle + f.w * dt);
  vRotation.z = MGB_WrapTwoPi(vRotation.z + f.w * dt);
  fTargetRoll = f.w / MAX_ROT * MAX_Y_LEAN;
  // Off the water the last pitch target stays in force.
  if (vPosition.z <= 0.0f) fTargetPitch = (f.s1 / MAX_VEL) * MAX_X_LEAN;
}

void DUDE::Height(const FRAME& f, float dt) {
  // Dips of up to 1 are left alone; they still count as water, because the tests use z <= 0.
  if (vPosition.z < -1.0f) {
    vPosition.z = 0.0f;
    // Otherwise the speed of the fall would carry on and pull the boat under again.
    v3Velocity.z = 0.0f;
    if (eLastSurface == LAND && f.S == WATER) PlayOwn(BMG24A_AUDIO_LANDWATER);
  } else if (vPosition.z > 125.0f) {
    if (f.S == NONE) Drips(dt);
    // Only a boat that left a ramp and rose above 125 starts the airborne animation; smaller hops
    // do not.
    if (eLastSurface == RAMP && f.S == NONE && iState != DUDE_IN_AIR) iState = DUDE_IN_AIR;
  } else if (vPosition.z > 0.0f) {
    if (pReflection) pReflection->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
}

void DUDE::Landing(const FRAME& f, float dt) {
  // The delay runs down every frame, not just on landings, so it measures real time between
  // splashes.
  fSplashDelay -= dt;
  const int onLand = f.S == LAND && eLastSurface != LAND;
  const int inWater = f.S == WATER && eLastSurface != WATER;
  // A hop from water back to water is no landing, since eLastSurface still says WATER. Coming off
  // a ramp is one.
  if (!onLand && !inWater) return;
  if (pReflection) pReflection->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  float keep;
  if (onLand) {
    PlayOwn(BMG24A_AUDIO_LANDGROUND);
    keep = 0.65f;
  } else {
    keep = 0.75f;
    // A boat bouncing in and out of the water splashes at most every 1.5 s.
    if (fSplashDelay < 0.0f) {
      Splash(f.s0);
      fSplashDelay = 1.5f;
    }
    PlayOwn(BMG24A_AUDIO_LANDWATER);
  }
  iState = DUDE_LANDED;
  // Landing on ground costs 35 percent of the level speed and thrust, and landing in water 25
  // percent.
  v3Velocity.x *= keep;
  v3Velocity.y *= keep;
  fAcceleration *= keep;
}

void DUDE::EngineNoise(const FRAME& f) {
  // The loop starts on the first frame and is tried again on later ones for as long as no sample
  // is returned.
  if (iEngineSample < 0) iEngineSample = pMG->PlaySoundLoop(BMG24A_AUDIO_ENGINELOOP, 1.0f, 1.0f);
  if (iEngineSample < 0) return;
  const float top = 0.8f * MAX_VEL;
  // Throttle in the air revs to the top, while vertical speed takes revs away.
  const float e = bAction1 && f.S == NONE ? top : f.s1 - std::fabs(0.85f * v3Velocity.z);
  const float t = e / top;
  const float global = CL_AudioManager ? CL_AudioManager->GetGlobalResidentVolume() : 1.0f;
  float volume = MGB_Clamp(0.25f + 0.25f * t, 0.25f, 0.5f) * global;
  float rate = MGB_Clamp(22000.0f + t * 23000.0f, 22000.0f, 45000.0f);
  if (!bAction1) {
    // Letting go lowers the pitch after the clamp: 33500 becomes 28050, and 22000 becomes 20000.
    rate -= (rate - 22000.0f) * 0.3f + 2000.0f;
    volume -= (volume - 0.7f) * 0.5f + 0.05f;
  }
  if (CL_AudioManager) CL_AudioManager->SetSampleVolume(iEngineSample, volume);
  JUX::SetSampleRate(iEngineSample, static_cast<int>(rate));
}

// Height and Landing may already have changed iState this frame; the states set here take effect
// on the next one.
void DUDE::AnimateDriver(const FRAME& f, float dt) {
  if (!pAnim) return;
  auto play = [&](int track) {
    // A blend in progress is never interrupted, so a quick change of state waits for it to finish.
    if (!pAnim->bBlending && pAnim->iCurTrack != track) pAnim->BlendToTrack(track, fAnimSpeeds[track], 0.2f);
  };
  // A one-shot track is over when this frame's step would pass its end.
  auto over = [&](int track) {
    return pAnim->iCurTrack == track && !pAnim->bBlending && pAnim->fEndTimes && track < pAnim->iNumTracks &&
           pAnim->fTime + pAnim->fSpeed * dt > pAnim->fEndTimes[track];
  };
  switch (iState) {
    case DUDE_ON_H2O_OR_LAND:
      play(vJoy.x > 0.0f ? ANIM_DUDE_LEFT : (vJoy.x < 0.0f ? ANIM_DUDE_RIGHT : ANIM_DUDE_IDLE));
      if (f.S == RAMP || (f.S == NONE && eLastSurface == RAMP)) iState = DUDE_ON_RAMP;
      break;
    case DUDE_ON_RAMP:
      play(ANIM_DUDE_UP);
      // The state holds until the track has blended in, so a brief touch of a ramp does not make
      // the driver flicker. On land, Landing ends it instead.
      if (pAnim->iCurTrack == ANIM_DUDE_UP && !pAnim->bBlending &&
          (f.S == WATER || (f.S == NONE && eLastSurface == WATER)))
        iState = DUDE_ON_H2O_OR_LAND;
      break;
    case DUDE_IN_AIR:
      play(ANIM_DUDE_WILD);
      if (over(ANIM_DUDE_WILD)) iState = DUDE_ON_H2O_OR_LAND;
      break;
    case DUDE_LANDED:
      play(ANIM_DUDE_LAND);
      if (over(ANIM_DUDE_LAND)) iState = DUDE_ON_H2O_OR_LAND;
      break;
  }
  pAnim->Update(dt);
}

// Runs before the surface tests, so a boat pushed aside here is still checked against ground,
// ramps and walls in the same frame. Each pair is tested from both sides, and each boat passes on
// only its own speed.
void DUDE::CheckBoatCollisions() {
  for (int j = 0; j < kPlayers; ++j) {
    DUDE* b = pMG->pDude[j];
    if (!b || b == this) continue;
    const JUX::VECTOR3 d = b->vPosition - vPosition;
    const float len = d.Length();
    if (!(len < 80.0f)) continue;
    // Two boats at one point part along +x.
    const JUX::VECTOR3 n = len > 0.000001f ? d / len : JUX::VECTOR3(1, 0, 0);
    // More of the momentum passes the straighter this boat drives at the other.
    const float k = AngleDiff(GetZAngle(n.x, n.y), GetZAngle(v3Velocity.x, v3Velocity.y));
    // Straight on, 0.8 of the speed counts; at 45 degrees 0.4; from 90 degrees on, nothing.
    const float q = MGB_Clamp(0.8f * (1.0f - k / (kPi / 2)), 0.0f, 0.8f);
    const JUX::VECTOR3 p = n * (v3Velocity.Length() * q);
    // What one boat gains the other loses: a head-on speed of 10 passes on 8.4 and keeps 1.6.
    b->v3Velocity += p * 1.05f;
    v3Velocity -= p * 1.05f;
    // The other boat separates itself when its own test runs.
    vPosition = (vPosition + b->vPosition) * 0.5f - n * 40.4f;
    Transform.SetTranslation(vPosition);
    PlayOwn(BMG24A_AUDIO_BOATCOLLIDE);
    pMG->SetVibration(Index, 0, 0.0f, 125, 0.2f);
    pMG->SetVibration(b->Index, 0, 0.0f, 125, 0.2f);
  }
}

void DUDE::LaunchLight() {
  // Up and away to the boat's back left, once a game.
  const JUX::VECTOR3 to = vPosition + JUX::VECTOR3(-155.0f, -75.0f, 0.0f);
  // The throw is worked out as if the boat had heading 0, at 60 degrees upward, and turned to the
  // real heading below.
  const JUX::VECTOR3 v = CalculateLaunchVec(vPosition, to, 1.0472f, 125.0f);
  // Leaving before bLight is set lets a later frame try again.
  if (LaunchVecIsUnreachable(v)) return;
  JUX::MATRIX turn = JUX::MATRIX::Identity();
  turn.SetRotation(vRotation + JUX::VECTOR3(0, 0, -0.523599f));
  pMG->v3LightPos = vPosition;
  // A velocity is a direction, so only the rotation applies: the boat's own, less 30 degrees.
  pMG->v3LightVel = turn.MulNoTrans(v);
  pMG->bLight = 1;
  if (pMG->pLight) {
    pMG->pLight->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
    pMG->pLight->Transform.SetTranslation(vPosition);
  }
}

}  // namespace MINIGAME_MG24
