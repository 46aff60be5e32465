/*
 * Runs one player through a cycle of states: seated, flying, then either straight into the mouth
 * or by way of the target's bounce, then rising into the seat. Move reads the input, moves the
 * crosshair and calls the step for the current state; each step changes eState itself when its
 * phase ends. Launch advances iCannon, so from the shot onward it names the destination, and it
 * becomes the seated cannon without a further change. Positions come from the cannon's seat, the
 * wobble and scoring go through MINIGAME, and the camera is eased after each moving phase.
 */
#include "MG04/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG04/Cannon.h"
#include "MG04/ColorShift.h"
#include "MG04/Crosshair.h"
#include "MG04/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG04 {

namespace {
constexpr float kTurnOverTime = 0.5f;

JUX::VECTOR3 Flat(JUX::VECTOR3 v) { return JUX::VECTOR3(v.x, v.y, 0); }
}  // namespace

int InBullseye(JUX::VECTOR3 point, JUX::VECTOR3 seat, float heading) {
  JUX::VECTOR3 off = Flat(point - seat);
  off.RotateZ(-heading);  // y now runs along the flight
  // Adding 8 centres the ellipse short of the seat: a point 20 short gives -9.6, one 20 beyond
  // gives 22.4.
  off.y = (off.y + 8.0f) * 0.8f;
  off.x *= 1.3f;
  return off.Length() < kBullseyeRadius;
}

int TargetPoints(float d) {
  // Linear in the distance, then clamped and cut to a whole number; halfway between the bullseye's
  // edge and the target's edge it pays 25.
  float p = 40.0f - 30.0f * (d - kBullseyeRadius) / (kTargetEdge - kBullseyeRadius);
  p = p < 10.0f ? 10.0f : (p > 40.0f ? 40.0f : p);
  return static_cast<int>(p);
}

float WobbleStrength(float d) {
  // Halfway out this is 0.575. The floor keeps the strength above zero, which BounceDelay needs to
  // time its bounce by the wobble.
  const float s = 1.0f - 0.85f * (d - kBullseyeRadius) / (kTargetEdge - kBullseyeRadius);
  return s < 0.15f ? 0.15f : (s > 1.0f ? 1.0f : s);
}

DUDE::DUDE(int index, JUX::OBJECT* model) : Index(index), pModel(model) {
  MINIGAME* mg = MINIGAME::Live();
  // Two nested layers split the turn: this object carries the heading about z, pRotXYLayer the
  // pitch and roll, so a somersault does not disturb the heading.
  pRotXYLayer = new JUX::OBJECT;
  pModelHolder = new JUX::OBJECT;
  *this += pRotXYLayer;
  *pRotXYLayer += pModelHolder;
  if (pModel) *pModelHolder += pModel;
  pAnim = new CLANIM(pModel, 3);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 1.0f);
  eState = DS_INCANNON;
  eCameraState = CAM_WAITING_FOR_LAUNCH;
  iCannon = 0;
  if (!mg) return;
  JUX::NODE* root = mg->pRoots[Index];
  // The cannons and their lit sets must already be built, as this constructor raises the first
  // cannon, sits in it and lights the second.
  if (CANNON* c = mg->pCannon[Index][0]) c->Raise();
  FollowSeat();
  pBlueFX = MGB_CloneInHolder(mg->pBlueFXModel);
  pBlueFX->Transform.SetScale(0.6f);
  pBlueFX->ZSortBias = -50000.0f;
  pBlueFX->SetRender(0);
  if (root) *root += pBlueFX;
  pCrosshair = new CROSSHAIR(mg->pCursorModel, this);
  if (root) *root += pCrosshair;
  const JUX::VECTOR3 next = vCannonPosition[1];
  // The crosshair lies over the next cannon but is turned to the heading of the one being fired.
  pCrosshair->Setup(JUX::VECTOR3(next.x, next.y, kCrosshairZ), JUX::VECTOR3(0, 0, fCannonZRot[0]));
  LightSet(1, 1);
  PositionCamera(0.0f);
  fAIDelay = JUX::RandomF(2.0f);
  bNoCheatBullseye = 0;
}

DUDE::~DUDE() {}

JUX::MATRIX DUDE::Seat() const {
  MINIGAME* mg = MINIGAME::Live();
  CANNON* c = mg ? mg->pCannon[Index][iCannon & 3] : nullptr;
  return c ? c->SeatTransform() : JUX::MATRIX::Identity();
}

// Adding 3 and masking steps back one cannon with wrap-around, 0 giving 3. It means the cannon
// just fired only after Launch has advanced iCannon.
float DUDE::LeftHeading() const { return fCannonZRot[(iCannon + 3) & 3]; }

void DUDE::FollowSeat() {
  const JUX::MATRIX s = Seat();
  vPosition = s.GetTranslation();
  vRotation = s.GetRotation();
}

// The lit set of a cannon: shown as the next target, put out after the shot.
void DUDE::LightSet(int cannon, int on) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  const int i = Index, k = cannon & 3;
  auto alpha = [](COLORSHIFT* c, float a, float time, float delay) {
    if (c) c->AlphaTo(a, time, delay);
  };
  // The set waits one second and then fades in over another, while the barrel starts to darken to
  // half grey at once.
  if (on) {
    alpha(mg->pBeams[i][k], 0.5f, 1.0f, 1.0f);
    alpha(mg->pSpots[i][k], 0.5f, 1.0f, 1.0f);
    alpha(mg->pShadows[i][k], 0.7f, 1.0f, 1.0f);
    for (int h = 0; h < 2; ++h) {
      alpha(mg->pCanShadows[i][k][h], 0.4f, 1.0f, 1.0f);
      alpha(mg->pCanBaseShadows[i][k][h], 0.6f, 1.0f, 1.0f);
    }
    if (mg->pCannonBarrels[i][k]) mg->pCannonBarrels[i][k]->ColorTo(JUX::VECTOR4(0.5f, 0.5f, 0.5f, 1), 1.0f, 0.0f);
  } else {
    alpha(mg->pBeams[i][k], 0.0f, 0.5f, 0.0f);
    alpha(mg->pSpots[i][k], 0.1f, 0.7f, 0.0f);
    alpha(mg->pShadows[i][k], 0.4f, 0.7f, 0.0f);
    for (int h = 0; h < 2; ++h) {
      alpha(mg->pCanShadows[i][k][h], 0.0f, 0.7f, 0.0f);
      alpha(mg->pCanBaseShadows[i][k][h], 0.9f, 0.7f, 0.0f);
    }
    if (mg->pCannonBarrels[i][k]) mg->pCannonBarrels[i][k]->ColorTo(JUX::VECTOR4(1, 1, 1, 1), 0.7f, 0.0f);
  }
}

// ---------------------------------------------------------------- controls

void DUDE::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = mg->GetJoystick(Index);
  bAction1 = mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED);
}

void DUDE::FillAIController(float dt) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction1 = 0;
  // The wait is drawn once in the constructor, up to 2 seconds, and is not renewed here, so it
  // holds back the first shot only.
  if (fAIDelay > 0.0f) {
    fAIDelay -= dt;
    return;
  }
  // With the cursor within 50 of the centre, each frame has about a 5 in 100 chance to press fire.
  if (pCrosshair && pCrosshair->vCursorPos.Length() < 50.0f && JUX::RandomF(100.0f) > 95.0f) bAction1 = 1;
  MGB_ApplySeasickRule(kSeasickRule, Index, &vJoy);
}

// ---------------------------------------------------------------- flight

void DUDE::PrepLaunch(JUX::VECTOR3 target) {
  vTargetPos = target;
  // Starts from vPosition, which must be the current seat, and uses the fLaunchAngle that the
  // crosshair has just set.
  vVelocity = MGB_LaunchVelocity(vPosition, target, fLaunchAngle, kGravity);
  vRotVel = JUX::VECTOR3(0, 0, 0);
  if (JUX::RandomF(1.0f) < 0.3f) {
    // About three shots in ten tumble, at 300 to 450 degrees a second in either direction.
    vRotVel.x = 5.235988f + JUX::RandomF(2.6179938f);
    if (JUX::Random(100) > 49) vRotVel.x = -vRotVel.x;
  }
  Launch();
}

void DUDE::Launch() {
  MINIGAME* mg = MINIGAME::Live();
  const int left = iCannon;
  if (mg->pSpots[Index][left]) mg->pSpots[Index][left]->AlphaTo(0.1f, 1.0f, 0.0f);
  if (CANNON* c = mg->pCannon[Index][left]) c->BounceBack();
  if (CLP_MANAGER* parts = mg->pParticles[Index]) {
    // Divided by 5 these become 5, 5, 8, 8, 3 and 3 particles, alternating between the two points
    // of the cannon.
    const int bursts[6] = {25, 25, 40, 40, 15, 15};
    for (int b = 0; b < 6; ++b) parts->Spawn(ParTypes[0], vCanPos[left][b & 1], bursts[b] / 5);
  }
  // Everything about the fired cannon uses left. From here SeatPos gives the destination and
  // LeftHeading the fired cannon, as the bullseye test below requires.
  iCannon = (iCannon + 1) % 4;
  eState = DS_FLYING;
  eCameraState = CAM_DELAY_CHASE;
  fCamDelayTimer = 1.0f;
  if (pCrosshair) pCrosshair->Fade();
  // Judged on the aimed point before the stick can nudge the flight; Land pays 60 for a bullseye
  // that was aimed and 50 for one that was not.
  bNoCheatBullseye = InBullseye(vTargetPos, SeatPos(), LeftHeading());
  mg->SetVibration(Index, 1, 0.2f, 150, 0.2f);
  mg->PlaySound(BMG04A_AUDIO_CANNONFIRE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
  pAnim->BlendToTrack(1, 1.0f, 0.2f);
}

void DUDE::Fly(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const float oldVz = vVelocity.z;
  vPosition += vVelocity * dt;
  vVelocity.z -= kGravity * dt;
  vRotation += vRotVel * dt;
  // A nudge only ever pulls toward the destination's mouth.
  if (vJoy.x != 0.0f || vJoy.y != 0.0f) {
    JUX::VECTOR3 stick(vJoy.x, vJoy.y, 0);
    stick.RotateZ(LeftHeading());
    // Measured from the aimed point, which stays fixed during the flight, so the permitted side
    // does not change as the player moves. The nudge shifts the position and leaves the velocity
    // alone.
    const JUX::VECTOR3 toMouth = Flat(SeatPos() - (pCrosshair ? pCrosshair->CursorWorld() : vPosition));
    if (stick * toMouth > 0.0f) vPosition += stick * (kNudgeSpeed * dt);
  }
  // The sign change marks the top of the arc and occurs once per flight.
  if (oldVz > 0.0f && vVelocity.z <= 0.0f) {
    LightSet(iCannon, 0);
    pAnim->BlendToTrack(2, 1.0f, 0.8f);
  }
  fCamDelayTimer -= dt;
  if (fCamDelayTimer < 0.0f) eCameraState = CAM_CHASE;
  // Only a falling player can land, since the start may lie below this height. The clamp makes the
  // landing height the same whatever the frame time.
  if (vVelocity.z < 0.0f && vPosition.z < vTargetPos.z + 20.0f) {
    vPosition.z = vTargetPos.z + 20.0f;
    Land();
  }
  (void)mg;
}

void DUDE::Land() {
  MINIGAME* mg = MINIGAME::Live();
  const JUX::VECTOR3 seat = SeatPos();
  const JUX::VECTOR4 own = GetCharacterColorC(mg->iCharacter[Index]);
  CLP_MANAGER* parts = mg->pParticles[Index];
  int points;
  if (InBullseye(vPosition, seat, LeftHeading())) {
    eState = DS_BOUNCINGIN;
    vTargetPos = seat - JUX::VECTOR3(0, 0, 10);
    JUX::VECTOR3 dir = vTargetPos - vPosition;
    // The speed of the fall is kept and only its direction changes, toward a point 10 below the
    // seat.
    vVelocity = dir.Normalize() * vVelocity.Length();
    points = bNoCheatBullseye ? 60 : 50;
    mg->PlaySound(BMG04A_AUDIO_HITBULLSEYE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    if (parts)
      for (int round = 0; round < 5; ++round)
        for (float h : {15.0f, 30.0f, 45.0f}) parts->Spawn(ParTypes[2], seat + JUX::VECTOR3(0, 0, h), 2 + round);
  } else {
    eState = DS_BOUNCE_DELAY;
    // Both are negative here, being the speed of the fall; BounceDelay scales its whole bounce
    // from fMaxZVel.
    fMaxZVel = fLastZVel = vVelocity.z;
    const float d = Flat(vPosition - seat).Length();
    points = TargetPoints(d);
    // ParTypes is shared by the players, so the colour is set just before the spawn.
    ParTypes[3].vColors[0] = JUX::VECTOR3(own.x, own.y, own.z);
    if (parts) parts->Spawn(ParTypes[3], vPosition - JUX::VECTOR3(0, 0, 16), 12);
    mg->PlaySound(BMG04A_AUDIO_HITTARGET, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    // Starts the wobble that BounceDelay follows; with a coefficient of zero it would throw the
    // player at once.
    mg->TriggerTargetAnim(Index, iCannon, WobbleStrength(d));
  }
  iLastPoints = points;
  MGB_AddScoreWithPopUp(mg, Index, points, vPosition + JUX::VECTOR3(0, 0, 25), ParTypes[4], Index);
  mg->SetVibration(Index, 0, 0.0f, 100, 0.2f);
  if (CANNON* c = mg->pCannon[Index][(iCannon + 3) & 3]) c->Lower();
}

// Off the target like a trampoline, then thrown steeply into the mouth.
void DUDE::BounceDelay(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // Sideways speed drops to 80 percent per frame at 60 frames a second.
  const float k = 1.0f - 0.2f * dt * 60.0f;
  vVelocity.x *= k;
  vVelocity.y *= k;
  vPosition += vVelocity * dt;
  const float c = mg->fTargetAnimCoeff[Index][iCannon];
  int thrown = c <= 1e-6f;
  if (!thrown) {
    // The quotient is the bare |sin| of the wobble, from 0 to 1. A fall of -200 thus becomes 0 at
    // 0.8 and +50 at 1, so the player sinks with the target and comes up with it.
    vVelocity.z = fMaxZVel + (mg->TargetAnimTime(Index, iCannon) / (0.33f * c)) * (-1.25f * fMaxZVel);
    // Thrown once the upward speed exceeds the size of the previous frame's speed, which happens
    // after the turn from falling to rising.
    if (std::fabs(vVelocity.z) > std::fabs(fLastZVel) && vVelocity.z > 0.0f) thrown = 1;
    fLastZVel = vVelocity.z;
  }
  if (!thrown) return;
  vTargetPos = SeatPos() - JUX::VECTOR3(0, 0, 10);
  const float d = Flat(vTargetPos - vPosition).Length();
  // The nearer the mouth, the steeper the throw: 75 degrees at a distance of 75, 85 at 14, held
  // between 70 and 88.
  float e = 1.3089969f + (d - 75.0f) / -61.0f * 0.17453289f;
  e = e < 1.2217305f ? 1.2217305f : (e > 1.5358897f ? 1.5358897f : e);
  vVelocity = MGB_LaunchVelocity(vPosition, vTargetPos, e, kGravity);
  vRotVel = JUX::VECTOR3(0, 0, 0);
  pAnim->BlendToTrack(1, 0.25f, 0.3f);
  eState = DS_BOUNCINGIN;
}

void DUDE::BounceIn(float dt) {
  const float oldVz = vVelocity.z;
  vPosition += vVelocity * dt;
  vVelocity.z -= kGravity * dt;
  if (oldVz > 0.0f && vVelocity.z <= 0.0f) pAnim->BlendToTrack(2, 1.0f, 0.25f);
  vRotation += vRotVel * dt;
  // Eases the pitch to half a turn, so that the player goes into the barrel upside down.
  vRotation.x = TurnTowardPercent(vRotation.x, MGB_PI, 2.0f, dt, 0.01f);
  // vTargetPos is already 10 below the seat, so this triggers 25 below it, inside the barrel.
  if (vVelocity.z < 0.0f && vPosition.z < vTargetPos.z - 15.0f) {
    pAnim->SwitchToTrack(0, 1.0f);
    eState = DS_TURNINGOVER;
    // FollowSeat overwrites position and rotation, so the drop of 30 has to come after it.
    // TurnOver then lifts the player from that depth.
    FollowSeat();
    vPosition -= JUX::VECTOR3(0, 0, 30);
    fDelayTimer = kTurnOverTime;
  }
}

void DUDE::TurnOver(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fDelayTimer -= dt;
  // Rises from 30 below the seat to the seat itself in half a second; with 0.25 left the offset is
  // -15.
  vPosition = SeatPos() + JUX::VECTOR3(0, 0, -30.0f + 30.0f * (kTurnOverTime - fDelayTimer) / kTurnOverTime);
  if (fDelayTimer >= 0.0f) return;
  if (CANNON* c = mg->pCannon[Index][iCannon]) c->Raise();
  eState = DS_INCANNON;
  eCameraState = CAM_WAITING_FOR_LAUNCH;
  const int next = (iCannon + 1) % 4;
  if (pCrosshair)
    pCrosshair->Setup(JUX::VECTOR3(vCannonPosition[next].x, vCannonPosition[next].y, kCrosshairZ),
                      JUX::VECTOR3(0, 0, fCannonZRot[iCannon]));
  LightSet(next, 1);
}

// ---------------------------------------------------------------- the frame

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  if (mg->bPlayerIsHuman[Index])
    FillHumanController();
  else
    FillAIController(dt);
  // Moved before the state step, so that a shot uses this frame's cursor. FollowSeat likewise
  // comes before SwitchMode, because the launch reads vPosition.
  if (pCrosshair) pCrosshair->Move(dt);
  switch (eState) {
    case DS_INCANNON: {
      FollowSeat();
      if (bAction1 && pCrosshair) pCrosshair->SwitchMode();
      CANNON* c = mg->pCannon[Index][iCannon];
      // SwitchMode may have launched the player, hence the second look at eState. While seated the
      // camera follows only as the cannon rises, and stands still during aiming.
      if (eState == DS_INCANNON && c && c->eState == CS_RISINGUP) PositionCamera(dt);
      if (eState != DS_INCANNON) PositionCamera(dt);
      break;
    }
    case DS_FLYING:
      Fly(dt);
      PositionCamera(dt);
      break;
    case DS_BOUNCE_DELAY:
      BounceDelay(dt);
      PositionCamera(dt);
      break;
    case DS_BOUNCINGIN:
      BounceIn(dt);
      PositionCamera(dt);
      break;
    case DS_TURNINGOVER:
      TurnOver(dt);
      break;
  }
  pAnim->Update(dt);
  pRotXYLayer->Transform.SetRotation(vRotation.x, vRotation.y, 0);
  Transform.SetRotation(0, 0, vRotation.z);
  Transform.SetTranslation(vPosition);
}

void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::CAMERA* cam = mg ? mg->pCameras[Index] : nullptr;
  // A level unit vector pointing back against the flight; at heading 0 it is -y.
  JUX::VECTOR3 b(-std::sin(vRotation.z), -std::cos(vRotation.z), 0);
  float eyeRate = 3.2f, lookRate = 3.2f;
  // A dt of zero means a cut: the waiting view is taken and the camera jumps there instead of
  // easing.
  CAMERASTATE state = dt == 0.0f ? CAM_WAITING_FOR_LAUNCH : eCameraState;
  if (state == CAM_WAITING_FOR_LAUNCH) {
    vCamEyeT = vPosition + b * 100.0f + JUX::VECTOR3(0, 0, 125);
    vCamLookT = vPosition + JUX::VECTOR3(0, 0, 60);
  } else if (state == CAM_DELAY_CHASE) {
    // t runs from 1 to 0 over the second after the shot. The eye rate grows from 0.01 to 3, so the
    // camera almost stands still at first and then catches up, while the look point sinks from 160
    // to 60 above the player.
    const float t = fCamDelayTimer < 0.0f ? 0.0f : fCamDelayTimer;
    vCamEyeT = vPosition + b * 135.0f + JUX::VECTOR3(0, 0, 165);
    vCamLookT = vPosition + JUX::VECTOR3(0, 0, 60 + 100 * t);
    eyeRate = 0.01f + 2.99f * (1.0f - t);
    lookRate = 0.1f + 2.9f * (1.0f - t);
  } else {
    // From here the view frames the destination seat, not the player.
    const JUX::VECTOR3 seat = SeatPos();
    vCamEyeT = seat + b * 135.0f + JUX::VECTOR3(0, 0, 165);
    vCamLookT = seat + JUX::VECTOR3(0, 0, 50);
    eyeRate = lookRate = 3.0f;
  }
  if (dt == 0.0f) {
    vCamEye = vCamEyeT;
    vCamLook = vCamLookT;
  } else {
    // Covers a share of the remaining way: at rate 3 and 60 frames a second, 5 percent per frame.
    vCamEye += (vCamEyeT - vCamEye) * (eyeRate * dt);
    vCamLook += (vCamLookT - vCamLook) * (lookRate * dt);
  }
  if (cam) {
    cam->Position = vCamEye;
    cam->LookVector = vCamLook;
    cam->Type = 1;
  }
}

}  // namespace MINIGAME_MG04
