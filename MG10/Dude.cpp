/*
 * Flies one player's ship and runs what hangs on it: cannons, jets, double-laser halo, cursors and
 * camera. The constructor finds the model's nodes and attaches the extras; after that Move does
 * the work of a frame, first posing the nodes and reading the controls, then steering, firing, and
 * placing the ship and its camera. Hits arrive from outside through AsteroidHit and MissileHit,
 * which change the velocity, the control multiplier and the laser heat. Fly and Lasers work those
 * off over the following frames.
 */
#include "MG10/Dude.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG10/MiniMain.h"
#include "MG10/Missile.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG10 {

namespace {
// The vertical acceleration and limit are three quarters of the sideways ones, so both axes take
// the same time to reach their limits.
constexpr float kSideAccel = 288.0f;
constexpr float kVertAccel = 216.00001f;
constexpr float kMaxSide = 150.0f;
constexpr float kMaxVert = 112.5f;
constexpr float kDeg = MGB_PI / 180.0f;
const JUX::VECTOR3 gDudeStartPos(0, 0, 0);
const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED(1.8f, 1.8f, 1.8f);
const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED(1.8f, 1.8f, 1.8f);

// A node of the ship kept with its world transform; null when the model has none.
JUX::OBJECT* Tracked(JUX::OBJECT* model, const char* name) {
  JUX::OBJECT* o = MGB_FindObject(model, "%s", name);
  if (o) o->AddWorldTransform();
  return o;
}

// The thrust along one axis: full, but weakening from 75 % of the limit on
// towards it while the stick pushes the same way as the motion.
float Thrust(float stick, float velocity, float limit, float full) {
  const int same = (stick >= 0.0f) == (velocity >= 0.0f);
  const float f = std::fabs(velocity) / limit;
  if (!same || f <= 0.75f) return full;
  // At 135 of 150, f is 0.9 and the factor 1 - 0.15 / 0.25 * 0.9 = 0.46, so 288 becomes 132.5. At
  // the limit a tenth is left.
  return full * MGB_Clamp(1.0f - (f - 0.75f) / 0.25f * 0.9f, 0.1f, 1.0f);
}

}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index & 3), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  pAnim = MGB_NewModelAnim(pModel, 1);
  *this += pAnim;
  // The track does not wrap, as Bounce sets its time by hand, right up to its end.
  if (pAnim->iNumTracks > 0) pAnim->bWrap[0] = 0;
  pAnim->SwitchToTrack(0, 0.0f);
  if (pModel) *this += pModel;
  // 2. A model lacking a node goes without what hangs on it.
  pXRot = MGB_FindObject(pModel, "XRot");
  pYRot = MGB_FindObject(pModel, "YRot");
  pZRot = MGB_FindObject(pModel, "ZRot");
  pCenterFront = Tracked(pModel, "CannonFront00");
  pCenterBack = Tracked(pModel, "CannonBack00");
  pCenter = Tracked(pModel, "Center");
  // Slot 0 holds the back node and slot 1 the front; Lasers and Jets subtract them in that order
  // to get a direction.
  for (int c = 0; c < 2; ++c) {
    char name[16];
    std::snprintf(name, sizeof name, "CannonBack%02d", c + 1);
    pCannons[c][0] = Tracked(pModel, name);
    std::snprintf(name, sizeof name, "CannonFront%02d", c + 1);
    pCannons[c][1] = Tracked(pModel, name);
  }
  pMissileDummy = Tracked(pModel, "Bomb");
  // The first index is the side of the ship, which AsteroidHit picks from the direction of the
  // blow.
  const char* const damage[2][2] = {{"Damage01", "Damage03"}, {"Damage02", "Damage04"}};
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 2; ++k) pDamageDummies[s][k] = Tracked(pModel, damage[s][k]);
  // 3. Characters 1, 3, 4 and 5 fly with one jet.
  const int ch = mg ? mg->iCharacter[Index] : 0;
  const int jets = (ch == 1 || ch >= 3) ? 1 : 2;
  for (int j = 0; j < jets; ++j) {
    pExhaustDummies[j] = Tracked(pModel, JetBlastNames[j]);
    if (!pExhaustDummies[j]) continue;
    pExhausts[j] = MGB_CloneInHolder(mg ? mg->pRocketExhaust : nullptr, 0.4f);
    *pExhaustDummies[j] += pExhausts[j];
    pExhausts[j]->SetRender(1);
  }
  // 4. The double-laser halo round the centre.
  JUX::NODE* halo = mg && mg->pDLAnim ? mg->pDLAnim->Clone(0) : nullptr;
  // Created even when there is no halo to clone, so later code can show, hide and fade it without
  // a null test.
  pDLPowerup = new JUX::OBJECT;
  if (halo) *pDLPowerup += halo;
  if (pCenter) *pCenter += pDLPowerup;
  for (int k = 0; k < kOrbitBits; ++k) {
    pDLPowerupBits[k] = MGB_FindObject(halo, "%s", PowerupNames[k]);
    if (!pDLPowerupBits[k]) continue;
    pDLPowerupBits[k]->AddWorldTransform();
    *pDLPowerupBits[k] += MGB_CloneInHolder(mg ? mg->pDLBit : nullptr, 8.0f);
  }
  pDLPowerupAnim = new CLANIM(halo, 1);
  *this += pDLPowerupAnim;
  pDLPowerup->Transform.SetScale(0.75f);
  pDLPowerup->SetRender(0);
  // 5. The aim cursor and the reticles live in the player's scene.
  JUX::NODE* root = mg ? mg->pRoots[Index] : nullptr;
  // Hung on the scene root instead of the ship, so the cursors do not inherit its movement or
  // tilt.
  pCursor = MGB_CloneInHolder(mg ? mg->pRetAim : nullptr, 2.0f);
  SetObjectColorFromRGBA(pCursor, 1, 1, 1, 1);
  pCursor->SetRender(0);
  if (root) *root += pCursor;
  for (JUX::OBJECT*& t : pTargetCursors) {
    t = MGB_CloneInHolder(mg ? mg->pRetTarget : nullptr, 2.0f);
    SetObjectColorFromRGBA(t, 0, 1, 0, 0);
    t->SetRender(0);
    if (root) *root += t;
  }
  // 6, 7.
  vPosition = gDudeStartPos;
  // A time of 0 snaps the camera into place. It needs the ship's position and the cursor, so both
  // are set up first.
  PositionCamera(0.0f);
  PlaceNodes();
}

DUDE::~DUDE() {}

// Move calls this before it reads any node's world position. The nodes still carry what PlaceNodes
// set last, so a frame's shots and jets start from the ship's pose before that frame's steering.
void DUDE::PoseNodes() {
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  // The laser button counts while held, with fFireDelay setting the rate; the missile button
  // counts once per press.
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_HELD) != 0;
  bAction2 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG2, MGB_BS_PRESSED) != 0;
}

void DUDE::WarningFrame(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::OBJECT* corner = mg->pCorners[Index];
  if (!bMissileHoming) {
    SetObjectToCharacterColor(corner, mg->iCharacter[Index]);
    return;
  }
  fCornerFlashTimer -= dt;
  if (fCornerFlashTimer > 0.0f) return;
  if (bCornerColored)
    SetObjectColorFromRGBA(corner, 1, 1, 1, 1);
  else
    SetObjectToCharacterColor(corner, mg->iCharacter[Index]);
  bCornerColored = !bCornerColored;
  // Adding to the timer instead of resetting it carries the overshoot over, so the flashing keeps
  // its pace at any frame rate.
  fCornerFlashTimer += 0.15f;
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2.
  WarningFrame(dt);
  PoseNodes();
  // 3.
  MGB_FillController(mg, this, kSeasickRule, dt);
  // 5. Star streaks passing the ship.
  fTunnelDelay -= dt;
  // Spawns one streak per 0.015 seconds however long the frame is; a frame of 0.045 seconds yields
  // about three.
  while (fTunnelDelay <= 0.0f) {
    ParTypes[TUNNEL].vStartBaseVel = JUX::VECTOR3(0, -200, 0);
    if (mg->pParticles[Index]) mg->pParticles[Index]->Spawn(ParTypes[TUNNEL], vPosition + JUX::VECTOR3(0, 200, 0), 1);
    fTunnelDelay += 0.015f;
  }
  // 6 to 8.
  fFireDelay -= dt;
  if (ePowerup == DP_DOUBLELASER) DoubleLaser(dt);
  Fly(dt);
  Lasers(dt);
  if (bAction2 && bHasMissile) {
    if (iWhichMissile >= 0 && iWhichMissile < kMissiles && mg->pMissile[iWhichMissile])
      mg->pMissile[iWhichMissile]->Fire(MGB_WorldPosition(pMissileDummy));
    // Cleared even if the index named no missile, so the ship cannot try the same one again.
    bHasMissile = 0;
  }
  Jets(dt);
  // 9 to 13.
  pDLPowerupAnim->Update(dt);
  PositionCamera(dt);
  PlaceNodes();
  Aim();
  Bounce(dt);
  if (mg->iCharacter[Index] == 4) ScrollTexture(pModel, 1.25f * dt);
}

void DUDE::DoubleLaser(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fPulseTimer -= dt;
  // Opaque for the first of the ten seconds, then fading over the next to 0.4, where it stays: 8.5
  // seconds left gives 0.7.
  SetObjectAlpha(pDLPowerup, fPulseTimer > 9.0f ? 1.0f : (fPulseTimer > 8.0f ? 0.4f + 0.6f * (fPulseTimer - 8.0f) : 0.4f));
  fDLPowerupTrailTimer += dt;
  if (fDLPowerupTrailTimer > 0.04f) {
    for (JUX::OBJECT* bit : pDLPowerupBits)
      if (bit && mg->pParticles[Index]) mg->pParticles[Index]->Spawn(ParTypes[DLPOWERUPTRAIL], MGB_WorldPosition(bit), 1);
    // At most one set of trail particles is spawned per frame; the remainder counts towards the
    // next.
    fDLPowerupTrailTimer -= 0.04f;
  }
  if (fPulseTimer < 0.0f) {
    pDLPowerup->SetRender(0);
    ePowerup = DP_NONE;
  }
}

void DUDE::Fly(float dt) {
  // 1 to 3.
  const float side = Thrust(vJoy.x, vVelocity.x, kMaxSide, kSideAccel);
  // The stick's y is negated here and below, so a negative y accelerates towards positive z.
  const float vert = Thrust(-vJoy.y, vVelocity.z, kMaxVert, kVertAccel);
  // Control lost in a hit returns at 0.25 per second, so going from 0.3 back to full takes 2.8
  // seconds.
  fControlMult = MGB_Clamp(fControlMult + 0.25f * dt, 0.0f, 1.0f);
  vVelocity.z += -vJoy.y * vert * fControlMult * dt;
  vVelocity.x += vJoy.x * side * fControlMult * dt;
  // 4, 5.
  if (vJoy.x * vJoy.x + vJoy.y * vJoy.y < 1.0f) {
    // Drag applies while the stick is short of full deflection and takes 72 % of the speed per
    // second, or 1.2 % in a frame of 1/60 second.
    vVelocity.x -= vVelocity.x * 0.012f * dt * 60.0f;
    vVelocity.z -= vVelocity.z * 0.012f * dt * 60.0f;
  }
  vVelocity.x = MGB_Clamp(vVelocity.x, -kMaxSide, kMaxSide);
  vVelocity.z = MGB_Clamp(vVelocity.z, -kMaxVert, kMaxVert);
  // 6. The attitude leans into the motion.
  const float fx = (vVelocity.x + kMaxSide) / (2 * kMaxSide), fz = (vVelocity.z + kMaxVert) / (2 * kMaxVert);
  // The fractions are 0.5 at rest, which gives no lean. At full speed to positive x, fx is 1 and
  // the ship turns 55 degrees about y and 41.25 about z; full speed along z gives 27.5 about x.
  vRotTarget = JUX::VECTOR3(fz * 55 * kDeg - 27.5f * kDeg, fx * 110 * kDeg - 55 * kDeg, fx * 82.5f * kDeg - 41.25f * kDeg);
  // Closes a tenth of the gap in a frame of 1/60 second, so the ship eases into its lean.
  vRotation += (vRotTarget - vRotation) * (0.1f * dt * 60.0f);
  // 7.
  vPosition += vVelocity * dt;
}

void DUDE::Lasers(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (fLaserCooldownTimer > 0.0f) {
    fLaserCooldownTimer -= dt;
    // Heat is held during the cooldown and then drops to 0.75, below the firing limit of 1 but
    // still close to it.
    if (fLaserCooldownTimer <= 0.0f) fLaserHeat = 0.75f;
  } else if (fLaserHeat > 0.0f && fFireDelay < 0.0f) {
    // Cooling waits until the delay after the last shot is over, so steady fire leaves the guns
    // little time to cool.
    fLaserHeat -= 0.3f * dt;
  }
  if (fFireDelay < 0.0f && fLaserHeat < 1.0f && bAction1) {
    JUX::OBJECT* const* cannon = pCannons[iCurrentLaser];
    const JUX::VECTOR3 front = MGB_WorldPosition(cannon[1]), back = MGB_WorldPosition(cannon[0]);
    const JUX::MATRIX* centre = pCenter ? pCenter->GetWorldTransform() : nullptr;
    mg->FireLaser(Index, front, front - back, centre ? centre->GetRotation() : JUX::VECTOR3());
    ++iAIShots;
    // Flips between 0 and 1, so the two cannons fire in turn.
    iCurrentLaser ^= 1;
    fFireDelay = 0.15f;
  }
}

void DUDE::Jets(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::OBJECT* const* cannon = pCannons[iCurrentLaser];
  // Back minus front of a cannon points away from the nose and follows the ship's tilt, which
  // gives the exhaust its direction.
  const JUX::VECTOR3 backward = Unit(MGB_WorldPosition(cannon[0]) - MGB_WorldPosition(cannon[1]));
  CLP_TYPE& engine = ParTypes[DUDE_ENGINE];
  engine.vStartBaseVel = backward * 100.0f;
  engine.vColors[0] = MakeColorAdditive(GetCharacterColor(mg->iCharacter[Index]), 0.15f);
  // Counts frames so that every tenth one emits two particles per jet instead of one.
  ++iNumSpawned;
  for (int j = 0; j < 2; ++j) {
    if (!pExhaustDummies[j]) continue;
    if (mg->pParticles[Index])
      mg->pParticles[Index]->Spawn(engine, MGB_WorldPosition(pExhaustDummies[j]), iNumSpawned % 10 == 0 ? 2 : 1);
    ScrollTexture(pExhausts[j], 5.0f * dt);
  }
}

void DUDE::PlaceNodes() {
  // Each axis turns its own node, so a model lacking one loses just that part of the lean.
  if (pXRot) pXRot->Transform.SetRotation(vRotation.x, 0, 0);
  if (pYRot) pYRot->Transform.SetRotation(0, vRotation.y, 0);
  if (pZRot) pZRot->Transform.SetRotation(0, 0, vRotation.z);
  Transform.SetTranslation(vPosition);
}

void DUDE::Bounce(float dt) {
  const float d = (vVelocity - vOldVel).Length();
  // A jolt adds 0.15 times the change in velocity times dt, against a decay of 0.3 per second. A
  // change of 150 in a frame of 1/60 second adds 0.375. The floor of 0.01 keeps the ship from
  // going quite still.
  fBouncePower = MGB_Clamp(fBouncePower + 0.15f * d * dt - 0.3f * dt, 0.01f, 1.0f);
  fBounceSin += (10.0f + 5.0f * fBouncePower) * dt;
  const float end = pAnim->iNumTracks > 0 ? pAnim->fEndTimes[0] : 0.0f;
  // The sine swings the time about the middle of the track: full power covers all of it, power
  // 0.01 just 49.5 to 50.5 %. Without a track, end and time are 0.
  pAnim->fTime = MGB_Clamp((std::sin(fBounceSin) * fBouncePower + 1.0f) / 2.0f * end, 0.0f, end);
  // The time is already set, so the update advances it by nothing.
  pAnim->Update(0.0f);
  vOldVel = vVelocity;
}

void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vCamEyeT = vPosition + JUX::VECTOR3(0, -110, 65);
  const JUX::VECTOR3 aim = pCursor ? pCursor->Transform.GetTranslation() : vPosition;
  // The view leans a tenth of the way from the ship towards the cursor. Players 0 and 1 look
  // slightly higher than players 2 and 3.
  vCamLookT = vPosition * 0.9f + aim * 0.1f + JUX::VECTOR3(0, 0, Index < 2 ? 43.5f : 36.5f);
  // Any call with a time of exactly 0 jumps to the targets instead of easing towards them.
  if (dt == 0.0f) {
    vCamEye = vCamEyeT;
    vCamLook = vCamLookT;
  } else {
    MGB_ApproachPerSecond(&vCamEye, vCamEyeT, CAMERA_EYE_CATCHUP_SPEED, dt);
    MGB_ApproachPerSecond(&vCamLook, vCamLookT, CAMERA_TARGET_CATCHUP_SPEED, dt);
  }
  JUX::CAMERA* cam = mg ? mg->pCameras[Index] : nullptr;
  if (!cam) return;
  cam->Position = vCamEye;
  cam->LookVector = vCamLook;
}

void DUDE::AsteroidHit(JUX::VECTOR3 vAstPos) {
  MINIGAME* mg = MINIGAME::Live();
  mg->PlaySound(BMG10A_AUDIO_ASTROIDHITSHIP, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  mg->SetVibration(Index, 1, 0.3f, 150, 0.3f);
  // Control drops by 0.7 but not below 0.1: from 1 to 0.3, from 0.5 to 0.1.
  fControlMult = fControlMult - 0.7f < 0.1f ? 0.1f : fControlMult - 0.7f;
  // Knocked away from the rock, in x and z.
  const JUX::VECTOR3 centre = pCenter ? MGB_WorldPosition(pCenter) : vPosition;
  JUX::VECTOR3 d = centre - vAstPos;
  // Dropping y keeps the knock within the plane the ship steers in.
  d.y = 0.0f;
  vVelocity += Unit(d) * 150.0f;
  vVelocity.x = MGB_Clamp(vVelocity.x, -kMaxSide, kMaxSide);
  vVelocity.z = MGB_Clamp(vVelocity.z, -kMaxVert, kMaxVert);
  // Sparks on the side it came from.
  const float heading = GetZAngle(vAstPos.x - vPosition.x, vAstPos.y - vPosition.y);
  float yaw = std::fmod(vRotation.z, MGB_TWOPI);
  // std::fmod keeps the sign of its argument, so a yaw of -0.5 is brought to 5.78, within one
  // positive turn.
  if (yaw < 0.0f) yaw += MGB_TWOPI;
  const int side = SignedAngleDiff(yaw, heading) >= 0.0f ? 1 : 0;
  CLP_TYPE& spark = ParTypes[DUDE_DAMAGE_SPARK];
  // The rock's place minus the midpoint is half the way from ship to rock, so the sparks fly
  // towards the rock, with 30 added backwards along y.
  spark.vStartBaseVel = Unit(vAstPos - (vAstPos + centre) * 0.5f) * 50.0f + JUX::VECTOR3(0, -30, 0);
  for (JUX::OBJECT* node : pDamageDummies[side])
    if (node && mg->pParticles[Index]) mg->pParticles[Index]->Spawn(spark, MGB_WorldPosition(node), 20);
}

// Full heat stops the lasers at once, and the cooldown keeps them stopped for three seconds. The
// knock, sound and sparks are those of an asteroid.
void DUDE::MissileHit(JUX::VECTOR3 vMissilePos) {
  fLaserHeat = 1.0f;
  fLaserCooldownTimer = 3.0f;
  AsteroidHit(vMissilePos);
}

void DUDE::StartDoubleLaser() {
  ePowerup = DP_DOUBLELASER;
  // Starting again while the power-up is active puts the time back to the full ten seconds.
  fPulseTimer = 10.0f;
  pDLPowerup->SetRender(1);
  fDLPowerupTrailTimer = 0.0f;
  pDLPowerupAnim->SwitchToTrack(0, 1.56f);
  pDLPowerupAnim->Update(0.0f);
}

}  // namespace MINIGAME_MG10
