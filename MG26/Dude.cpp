/*
 * Flies one racing plane a frame at a time. Move takes the stick and button from a person or from
 * a search along a path, turns them into bank, pitch, speed and a proposed position n, and lets
 * the collision steps correct n before storing it. The ground sweep and the lap test compare
 * vPosition with n, so the store comes last. A crash puts a respawn point in n and starts
 * fRespawnCounter; while that runs, Move skips flight, collisions and scoring.
 */
#include "MG26/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG26/Flag.h"
#include "MG26/Lava.h"
#include "MG26/MiniMain.h"
#include "MG26/PowerUp.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG26 {

namespace {

// One pointer for all planes, set again by each constructor. Move returns early when it is null;
// Respawn, Island, PushOthers and PickUps rely on that and do not test it.
MINIGAME* pMG = nullptr;

void Hide(JUX::OBJECT* o) {
  if (o) o->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

void Show(JUX::OBJECT* o) {
  if (o) o->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
}

int Shown(const JUX::OBJECT* o) { return o && !(o->GetNodeFlags() & JUX::NODEFLAG_HIDDEN); }

JUX::VECTOR3 Unit(JUX::VECTOR3 v) {
  v.Normalize();
  return v;
}

float Flat(JUX::VECTOR3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The elevation of a direction, as the pitch measures it.
float Elevation(JUX::VECTOR3 v) { return kPi / 2 - GetZAngle(Flat(v), v.z); }

}  // namespace

DUDE::DUDE(int player, JUX::OBJECT* model, JUX::VECTOR3 position, JUX::VECTOR3 rotation) : Index(player & 3) {
  pMG = MINIGAME::Live();
  pModel = model;
  if (pModel) *this += pModel;
  iLap = 1;
  iGate = 0;
  fAccel = 0.0f;
  iBoostKey = 0;
  vPosition = position;
  vRotation = rotation;
  vRotVel = JUX::VECTOR3(0, 0, 0);
  Build();
  // Needs the Transform that Build has just made; a dt of zero puts the camera straight in place
  // instead of easing it there.
  PositionCamera(0.0f);
  if (!Human()) iChosenPath = Index;
  // iNumBoosts is one less than the boosts held: -1 is none, 0 is one and 3 is four.
  iNumBoosts = iActiveBoost = -1;
  for (int k = 0; k < kBoostSlots; ++k) {
    pBoost[k] = MGB_FindObject(pModel, "boost%d", k);
    pBoostLight[k] = MGB_FindObject(pModel, "light%d", k);
    pBoostRing[k] = MGB_FindObject(pModel, "ring%d", k);
    pBoostFlame[k] = MGB_FindObject(pModel, "blast%d", k);
    if (pBoostFlame[k] && !pBoostFlame[k]->GetWorldTransform()) pBoostFlame[k]->AddWorldTransform();
    for (JUX::OBJECT* o : {pBoost[k], pBoostLight[k], pBoostRing[k], pBoostFlame[k]}) Hide(o);
  }
  pBlade = MGB_FindObject(pModel, "Blade");
  iEngineSample = -1;
  fAITurbo = 1.0f + JUX::RandomF(1.5f);
}

DUDE::~DUDE() {}

int DUDE::Human() const { return pMG && pMG->bPlayerIsHuman[Index]; }

void DUDE::Build() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void DUDE::TurnBlade(float dt) {
  fBladeTurn = MGB_WrapTwoPi(fBladeTurn + 50.0f * dt);
  if (pBlade) pBlade->Transform.SetRotation(0.0f, fBladeTurn, 0.0f);
}

int DUDE::Slot(int shown) const {
  for (int k = 0; k < kBoostSlots; ++k)
    if (pBoost[k] && Shown(pBoost[k]) == shown) return k;
  return -1;
}

void DUDE::FillHumanController() {
  if (!pMG) return;
  vJoy = pMG->GetJoystick(Index);
  // Read as held, so a button kept down fires the next boost as soon as the last has faded out.
  bAction1 = pMG->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD);
}

void DUDE::FillAIController(float dt) {
  // 1.
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  const int p = iChosenPath;
  CLANIM* path = pMG && p >= 0 && p < kPaths ? pMG->pAIPaths[p] : nullptr;
  if (!path || path->iNumTracks < 1) return;
  // 2. The time on the path level with the plane, found by halving.
  const float a = GetZAngle(vPosition.x, vPosition.y);
  float lo = path->fStartTimes[0], hi = path->fEndTimes[0];
  for (int k = 0; k < 10; ++k) {
    const float mid = (lo + hi) / 2;
    const JUX::VECTOR3 q = pMG->PathPoint(p, mid);
    // A point whose angle falls short of the plane's lies behind it, so the later half is kept.
    // Ten halvings leave 1/1024 of the track.
    if (SignedAngleDiff(a, GetZAngle(q.x, q.y)) < 0.0f) lo = mid;
    else hi = mid;
  }
  const JUX::VECTOR3 target = pMG->PathPoint(p, (lo + hi) / 2 + 0.065f);
  // 3. Full deflection from 10 degrees off.
  const JUX::VECTOR3 d = target - vPosition;
  vJoy.x = MGB_Clamp(SignedAngleDiff(vRotation.z, GetZAngle(d.x, d.y)) / 0.17453292f, -1.0f, 1.0f);
  // The sign is turned because Move turns it back: a target 5 degrees higher gives a stick of
  // -0.5, and Move then heads for a pitch of +0.567.
  vJoy.y = MGB_Clamp(-SignedAngleDiff(vRotation.x, Elevation(d)) / 0.17453292f, -1.0f, 1.0f);
  // 4. Its boosts early in each lap, but never on the first path.
  if (iGate == 0 && p != 0) {
    // The timer runs only before the first gate. The press lasts one frame and does nothing when
    // no boost is held.
    fAITurbo -= dt;
    if (fAITurbo < 0.0f) {
      bAction1 = 1;
      fAITurbo = 1.0f + JUX::RandomF(1.5f);
    }
  }
}

// Starts the loop on first need, then bends it with the speed: at 400 the volume is 0.125, before
// the global volume scales it, and the rate 33500; from 800 up they stay at 0.2 and 45000.
void DUDE::Engine(float s) {
  if (!pMG) return;
  if (iEngineSample < 0) iEngineSample = pMG->PlaySoundLoop(BMG26A_AUDIO_ENGINE, 1.0f, 1.0f);
  if (iEngineSample < 0 || !CL_AudioManager) return;
  const float volume = MGB_Clamp(0.05f + 0.15f * s / 800.0f, 0.05f, 0.2f);
  CL_AudioManager->SetSampleVolume(iEngineSample, volume * CL_AudioManager->GetGlobalResidentVolume());
  JUX::SetSampleRate(iEngineSample, static_cast<int>(MGB_Clamp(22000.0f + 23000.0f * s / 800.0f, 22000.0f, 45000.0f)));
}

// A plane that has flown its laps stops here for good, camera included. iLap starts at 1, so with
// three laps the value 4 ends it.
void DUDE::Move(float dt) {
  // 1.
  if (!pMG || iLap >= pMG->Laps() + 1) return;
  // 2. Waiting at a respawn point: seen again for its last second.
  if (fRespawnCounter > 0.0f) {
    if (iEngineSample >= 0 && CL_AudioManager) {
      // Silenced, not stopped: the loop keeps its id, and Engine sets the volume again once the
      // plane flies.
      CL_AudioManager->SetSampleVolume(iEngineSample, 0.0f);
      JUX::SetSampleRate(iEngineSample, 22000);
    }
    fRespawnCounter -= dt;
    if (fRespawnCounter < 1.0f) Show(this);
    if (fRespawnCounter < 0.0f) fRespawnCounter = 0.0f;
    PositionCamera(dt);
    TurnBlade(dt);
    return;
  }
  // 3.
  fSFXTimer = fSFXTimer - dt < 0.0f ? 0.0f : fSFXTimer - dt;
  // 4.
  MGB_FillController(pMG, this, kSeasickRule, dt);
  // 5. The stick banks and pitches; the bank turns.
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  // At 60 frames a second each step closes 3.5 percent of the gap to the wanted bank, 82 degrees
  // at full stick. The pitch closes 0.9 percent towards at most 65 degrees, so it answers more
  // slowly.
  vRotation.y += SignedAngleDiff(vRotation.y, MGB_WrapTwoPi(vJoy.x * 1.43117f)) * 0.035f * dt * 60.0f;
  vRotation.x += SignedAngleDiff(vRotation.x, MGB_WrapTwoPi(-vJoy.y * 1.134464f)) * 0.009f * dt * 60.0f;
  float turn = TurnRate(vRotation.y);
  // 6. A boost fired.
  if (bAction1 && iNumBoosts >= 0 && fAccel <= 0.0f) {
    fAccel = BOOST;
    // Nothing else burns at this point, so the first shown slot is an unfired one. Held for 1.5 s,
    // then fading by 300 a second, the 450 lasts 3 s in all.
    iActiveBoost = Slot(1);
    fSpeedKick = 1.5f;
    pMG->SetVibration(Index, 0, 0.0f, 115, 1.5f);
    if (iActiveBoost >= 0) {
      Hide(pBoostLight[iActiveBoost]);
      Show(pBoostRing[iActiveBoost]);
      Show(pBoostFlame[iActiveBoost]);
    }
    --iNumBoosts;
    iBoostKey = pMG->PlaySound(BMG26A_AUDIO_BOOST, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  }
  // 7. Exhaust behind a burning boost.
  if (fAccel > 0.0f) {
    fSpawnSmoke -= dt;
    if (fSpawnSmoke < 0.0f) {
      if (pMG->pParticles[0] && iActiveBoost >= 0)
        pMG->pParticles[0]->Spawn(ParTypes[EXHAUST], MGB_WorldPosition(pBoostFlame[iActiveBoost], vPosition), 1);
      fSpawnSmoke = 0.13f;
    }
  }
  // 8. Full strength for 1.5 s, then it fades.
  fSpeedKick -= dt;
  if (fSpeedKick < 0.0f) {
    fSpeedKick = 0.0f;
    if (fAccel > 0.0f) {
      fAccel -= 300.0f * dt;
      if (fAccel < 0.0f) {
        fAccel = 0.0f;
        if (iActiveBoost >= 0) Hide(pBoost[iActiveBoost]);
        iActiveBoost = -1;
      }
    }
  }
  // 9, 10.
  const float s = Speed(vPosition.z, vRotation.y, vRotation.x, fAccel, dt);
  // Scaling a unit vector keeps the speed at s whatever the pitch. The level part has length 1
  // before that, so a pitch of 30 degrees adds 0.5 upward and climbs at about 26.6 degrees.
  JUX::VECTOR3 velocity = Unit(JUX::VECTOR3(std::sin(vRotation.z), std::cos(vRotation.z), std::sin(vRotation.x))) * s;
  vVelocity = velocity;
  // 11.
  Engine(s);
  // 12. Flying the wrong way round, the turn is undone and then some.
  JUX::VECTOR3 n = vPosition + velocity * dt;
  // The right way round makes the angle about the origin grow. If n falls back, a bank of 0.5
  // becomes -0.05 and a turn rate of 0.3 becomes -0.6.
  if (SignedAngleDiff(GetZAngle(n.x, n.y), GetZAngle(vPosition.x, vPosition.y)) > 0.0f) {
    vRotation.y = -0.1f * vRotation.y;
    turn = -2.0f * turn;
  }
  vRotation.z += turn * dt;
  // 13, 14.
  Island(&n, velocity, dt);
  for (LAVA* lava : pMG->pLava) {
    if (!lava || !lava->HitLava(n)) continue;
    pMG->SetVibration(Index, 0, 0.0f, 125, 0.2f);
    Respawn(&n, 0);
    if (fSFXTimer <= 0.0f) {
      pMG->PlaySound(BMG26A_AUDIO_CRASH, fDudeVolumes[Index][0] * 1.5f, fDudeVolumes[Index][1] * 1.5f);
      fSFXTimer = 0.5f;
    }
    if (iBoostKey) pMG->StopSound(iBoostKey);
  }
  // 15.
  if (n.z > kCeiling) n.z = kCeiling;
  // 16, 17.
  PushOthers(velocity);
  PickUps();
  // 18.
  vRotVel.x = vRotVel.x > 0.0f ? std::fmax(0.0f, vRotVel.x - 35.0f * dt) : std::fmin(0.0f, vRotVel.x + 35.0f * dt);
  vRotVel.z = vRotVel.z > 0.0f ? std::fmax(0.0f, vRotVel.z - 35.0f * dt) : std::fmin(0.0f, vRotVel.z + 35.0f * dt);
  // 19 to 21.
  BoostLooks(dt);
  TurnBlade(dt);
  // 22, 23.
  KeepScore(dt, n);
  vRotation += vRotVel * dt;
  // Stored only now, because KeepScore needed the old place beside the new one.
  vPosition = n;
  Build();
  PositionCamera(dt);
}

// Works through the caller's n: vPosition is left alone, and Move's final store carries the plane
// to the point. Unfired boosts are kept, a burning one is lost.
void DUDE::Respawn(JUX::VECTOR3* n, int lapRule) {
  const float lapAngle =
      pMG->pStartFlag ? GetZAngle(pMG->pStartFlag->vPosition.x, pMG->pStartFlag->vPosition.y) : 3 * kPi / 2;
  const int k = RespawnPoint(pMG->vSpawnPoints, *n, lapRule, lapAngle);
  *n = pMG->vSpawnPoints[k];
  vRotation = pMG->vSpawnRotations[k];
  Hide(this);
  vRotVel = JUX::VECTOR3(0, 0, 0);
  fAccel = 0.0f;
  fSpeedKick = 0.0f;
  if (iActiveBoost >= 0) Hide(pBoost[iActiveBoost]);
  iActiveBoost = -1;
  // A plane already waiting at the same point makes this one wait longer.
  fRespawnCounter = 2.0f;
  // A waiting plane stands at its respawn point, so the distance finds those queued at this one.
  // With one already there the wait is 4 s.
  for (const DUDE* other : pMG->pDude)
    if (other && other != this && other->fRespawnCounter > 0.0f && (other->vPosition - *n).Length() < 20.0f)
      fRespawnCounter += 2.0f;
}

void DUDE::Island(JUX::VECTOR3* n, JUX::VECTOR3 velocity, float dt) {
  (void)dt;
  MGB_CONTACT hit;
  // No contact leaves n as proposed. Otherwise the angle decides: under 90 degrees is a crash, and
  // from there up the plane flies on with a spin.
  if (!MGB_SweepSphere(pMG->pCollision, vPosition, *n, RADIUS, &hit)) return;
  *n = hit.vPoint;
  const float a = ContactAngle(velocity, hit.vNormal);
  if (a < kPi / 2) {
    // Flown into the ground: down in flames.
    pMG->SetVibration(Index, 0, 0.0f, 125, 0.2f);
    const JUX::VECTOR3 crashed = vPosition;
    Respawn(n, 1);
    if (pMG->pParticles[0]) pMG->pParticles[0]->Spawn(ParTypes[FIRE], crashed, 3);
    if (fSFXTimer <= 0.0f) {
      pMG->PlaySoundOverride(BMG26A_AUDIO_CRASH, fDudeVolumes[Index][0] * 1.5f, fDudeVolumes[Index][1] * 1.5f);
      fSFXTimer = 0.5f;
    }
    if (iBoostKey) pMG->StopSound(iBoostKey);
    return;
  }
  // A glancing touch turns it off the surface.
  const JUX::VECTOR3 r = Deflection(vRotation, hit.vNormal, a);
  vRotVel.x = r.x;
  vRotVel.z = r.z;
  if (fSFXTimer <= 0.0f) {
    pMG->PlaySound(BMG26A_AUDIO_BOUNCE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    fSFXTimer = 0.5f;
  }
}

void DUDE::PushOthers(JUX::VECTOR3 v) {
  for (DUDE* other : pMG->pDude) {
    if (!other || other == this) continue;
    const JUX::VECTOR3 d = other->vPosition - vPosition;
    if (d.Length() >= 40.0f) continue;
    const JUX::VECTOR3 mid = (vPosition + other->vPosition) * 0.5f;
    const JUX::VECTOR3 u = Unit(d);
    vPosition = mid - u * 20.001f;
    other->vPosition = mid + u * 20.001f;
    // The other plane is knocked toward this one's flight.
    const JUX::VECTOR3 r = Knock(other->vRotation, v, u);
    // Replaces the other plane's spin rather than adding to it; that plane's own Move applies it
    // and lets it die away.
    other->vRotVel.x = r.x;
    other->vRotVel.z = r.z;
    if (fSFXTimer <= 0.0f) {
      pMG->PlaySound(BMG26A_AUDIO_BOUNCE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
      fSFXTimer = 0.5f;
    }
  }
}

void DUDE::PickUps() {
  for (POWERUP* up : pMG->pPowerUps) {
    if (!up || up->fRespawnTimer > 0.0f || (up->vPosition - vPosition).Length() >= 60.0f) continue;
    if (iNumBoosts > 2) return;
    const int k = Slot(0);
    // The count can allow a pick-up when no slot does: with four held and one just fired
    // iNumBoosts is 2, but the burning slot is still shown. The pick-up then stays uncollected.
    if (k < 0) return;
    Show(pBoost[k]);
    if (pBoostLight[k]) SetObjectToCharacterColor(pBoostLight[k], pMG->iCharacter[Index]);
    Show(pBoostLight[k]);
    Hide(pBoostRing[k]);
    Hide(pBoostFlame[k]);
    up->Collected(Index);
    pMG->DoCollEffect(pMG->pParticles[0], up->vPosition, 5.0f, pMG->iCharacter[Index], -1000.0f, 2.0f);
    ++iNumBoosts;
    return;
  }
}

void DUDE::BoostLooks(float dt) {
  for (int k = 0; k < kBoostSlots; ++k)
    if (Shown(pBoostLight[k])) MGB_ScrollTexture(pBoostLight[k], &fLightScroll[k], 2.0f, dt);
  if (iActiveBoost < 0) return;
  fBoostScale += 40.0f * dt;
  fBoostRot += 2.0f * dt;
  // The sine runs from -1 to 1, so the alpha swings between 0.8 and 1 and the scale between 0.9
  // and 1.1.
  const float pulse = std::sin(fBoostScale);
  JUX::OBJECT* ring = pBoostRing[iActiveBoost];
  JUX::OBJECT* flame = pBoostFlame[iActiveBoost];
  MGB_ScrollTexture(ring, &fRingScroll, 4.0f, dt);
  MGB_ScrollTexture(flame, &fFlameScroll, 5.0f, dt);
  for (JUX::OBJECT* o : {ring, flame}) {
    if (!o) continue;
    SetObjectAlpha(o, 0.9f + 0.1f * pulse);
    o->Transform.SetScale(1.0f + 0.1f * pulse);
    o->Transform.SetRotation(0.0f, fBoostRot, 0.0f);
  }
}

void DUDE::KeepScore(float dt, JUX::VECTOR3 next) {
  // Falls by 2 for each second of flight, so a lap of 30 s reaches LapPoints as about -60. Waiting
  // to respawn is not counted, since Move returns before this step.
  fTimeCounter -= 2.0f * dt;
  const int crossed = pMG && pMG->pStartFlag ? pMG->pStartFlag->FinishLap(Index, next) : 0;
  int lap = 0;
  iGate = NextGate(iGate, vPosition, crossed, &lap);
  if (!lap || !pMG) return;
  const int points = LapPoints(fTimeCounter);
  pMG->AddScore(Index, points);
  if (pMG->pPopUpScoreManager[0])
    pMG->pPopUpScoreManager[0]->Spawn(ParTypes[SCORE], vPosition, points, static_cast<CHARIX>(pMG->iCharacter[Index]));
  ++iLap;
  if (!Human()) iChosenPath = JUX::Random(kPaths);
  fTimeCounter = 0.0f;
  pMG->PlaySound(BMG26A_AUDIO_COMPLETELAP, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
}

void DUDE::PositionCamera(float dt) {
  // 1, 2. Behind and above the nose.
  const JUX::VECTOR3 b = Unit(JUX::VECTOR3(Transform.m[1].x, Transform.m[1].y, Transform.m[1].z));
  vCamEyeT = vPosition - b * 100.0f + JUX::VECTOR3(0, 0, 40);
  vCamLookT = vPosition + JUX::VECTOR3(0, 0, Index < 2 ? 31.5f : 26.5f);
  // 3.
  if (dt == 0.0f) {
    vCamEye = vCamEyeT;
    vCamLook = vCamLookT;
  } else {
    // At 60 frames a second this closes 8 percent of the gap, so 100 units shrink to 92 in one
    // frame and the camera trails the plane.
    vCamEye += (vCamEyeT - vCamEye) * (0.08f * dt * 60.0f);
    vCamLook += (vCamLookT - vCamLook) * (0.08f * dt * 60.0f);
  }
  // 4.
  JUX::CAMERA* cam = pMG ? pMG->pCameras[Index] : nullptr;
  if (!cam) return;
  cam->Position = vCamEye;
  cam->LookVector = vCamLook;
}

}  // namespace MINIGAME_MG26
