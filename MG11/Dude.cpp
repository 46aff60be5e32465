/*
 * Moves one team's car frame by frame. Move carries two positions: vPosition, snapped to the road
 * first, and next, which Race advances, Walls corrects and CourseEvents tests against the triggers
 * before it is adopted. The pose is then rebuilt from that position and the camera from the pose,
 * so the order matters. fAccel links the parts: presses raise it, walls and time lower it, and
 * travel, wheels and heading depend on it.
 */
#include "MG11/Dude.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG11/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG11 {

namespace {
constexpr float kWallRadius = 30.0f;

int OnWalk(const CLANIM* a) { return a && (a->iCurTrack == TRACK_WALKTOBACK || a->iCurTrack == TRACK_WALKTOSEAT); }
float EndOfTrack(const CLANIM* a, int track) {
  return a && track >= 0 && track < a->iNumTracks ? a->fEndTimes[track] : 0.0f;
}
// The walk of the role swap ends within this frame.
int WalkEnds(const CLANIM* a, float dt) { return OnWalk(a) && a->fTime + a->fSpeed * dt > EndOfTrack(a, a->iCurTrack); }

JUX::VECTOR3 Row(const JUX::MATRIX& m, int r) { return JUX::VECTOR3(m.m[r].x, m.m[r].y, m.m[r].z); }
void SetRow(JUX::MATRIX& m, int r, const JUX::VECTOR3& v, float w) {
  m.m[r].x = v.x;
  m.m[r].y = v.y;
  m.m[r].z = v.z;
  m.m[r].w = w;
}
}  // namespace

DUDE::DUDE(int team, JUX::OBJECT* driver, JUX::OBJECT* pusher, JUX::OBJECT* car, JUX::OBJECT* shadow)
    : Index(team & 1), pDriver(driver), pPusher(pusher), pCar(car), pShadowModel(shadow) {
  // 1.
  for (JUX::OBJECT* o : {pCar, pDriver, pPusher})
    if (o) *this += o;
  for (JUX::OBJECT* f : {pDriver, pPusher})
    if (f) f->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  if (pShadowModel) {
    pShadowModel->Transform.SetScale(1.5f, 1.7f, 1.0f);
    if (pCar) *pCar += pShadowModel;
    SetObjectAlpha(pShadowModel, 0.8f);
  }
  // 2.
  iDriver = 2 * Index;
  // Team 1 holds players 2 and 3; the role swap flips bD2P and leaves these numbers alone.
  iPusher = 2 * Index + 1;
  // 3.
  pDriverPos = MGB_FindObject(pCar, "driver_dummy");
  pPusherPos = MGB_FindObject(pCar, "pusher_dummy");
  for (int k = 0; k < 4; ++k) pTires[k] = MGB_FindObject(pCar, "tire%d", k);
  PlaceAt(pDriver, pDriverPos);
  PlaceAt(pPusher, pPusherPos);
  // 4.
  fDelayTimer = JUX::RandomF(200) / 1000.0f + 0.1f;
  vRotNormal = JUX::VECTOR3(0, 0, 1);
  // 5.
  vRotation = JUX::VECTOR3(0, 0, MGB_PI);
  vPosition = kCarStart;
  // 6.
  pAnimDriver = MGB_NewModelAnim(pDriver, TRACK_NUMBEROF);
  pAnimPusher = MGB_NewModelAnim(pPusher, TRACK_NUMBEROF);
  *this += pAnimDriver;
  *this += pAnimPusher;
  pAnimDriver->SwitchToTrack(TRACK_DRIVE, 0.5f);
  pAnimPusher->SwitchToTrack(TRACK_STAND, 0.5f);
  pAnimDriver->Update(0.0f);
  pAnimPusher->Update(0.0f);
  // 7.
  ProbeGround();
  Orient2Incline();
  PositionCamera(0.0f);
}

DUDE::~DUDE() {}

void DUDE::PlaceAt(JUX::OBJECT* figure, JUX::OBJECT* dummy) {
  JUX::MATRIX m;
  if (!figure || !pCar || !dummy || !MGB_TransformOf(pCar, dummy, JUX::MATRIX::Identity(), &m)) return;
  figure->Transform.SetTranslation(m.GetTranslation());
}

void DUDE::ShowPrompt(int button, int on) {
  MINIGAME* mg = MINIGAME::Live();
  if (JUX::OBJECT* b = mg->pButton[Index][button & 1]) b->SetRender(on);
}

// Tests the whole path from vPosition, so a fast car cannot jump a thin trigger between frames. A
// missing mesh counts as not touched.
int DUDE::Sweep(JUX::NODE* mesh, JUX::VECTOR3 to) const {
  if (!mesh) return 0;
  JUX::VECTOR3 from = vPosition;
  JUX::COLLIDE hit;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  return JUX::Collide_SphereModel(&from, &to, kWallRadius, mesh, &hit);
}

// vNormal is cleared first: on a miss the car keeps its height, and Race, adding a zero normal,
// keeps the last tilt.
void DUDE::ProbeGround() {
  MINIGAME* mg = MINIGAME::Live();
  vRayStart = vPosition + JUX::VECTOR3(0, 0, 100);
  vRayEnd = vPosition - JUX::VECTOR3(0, 0, 100);
  vNormal = JUX::VECTOR3(0, 0, 0);
  if (!mg || !mg->pCollisionR) return;
  JUX::COLLIDE hit;
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  if (JUX::Collide_SphereModel(&vRayStart, &vRayEnd, 2.0f, mg->pCollisionR, &hit)) {
    vPosition = hit.Point;
    vNormal = hit.Normal;
  }
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  FinishSwap(dt);
  // 2.
  JUX::VECTOR3 next = vPosition;
  // next still holds the place from before this snap. Race rebuilds it from the snapped vPosition;
  // after the race nothing does, so a stopped car stays put unless Walls shifts it.
  ProbeGround();
  // 3, 4.
  if (!mg->bEndWall)
    Race(dt, &next);
  else
    RaceOver(dt);
  // 5, 6.
  Walls(dt, &next);
  CourseEvents(next);
  // 7.
  for (CLANIM* a : {pAnimDriver, pAnimPusher}) {
    if (a->iCurTrack == TRACK_DRIVE) a->fSpeed = 0.5f;
    a->Update(dt);
  }
  // 8.
  vPosition = next;
  Orient2Incline();
  PositionCamera(dt);
}

// Looks one step ahead because the tracks advance later in Move, so the switch comes before a walk
// runs past its end. The walks may end in different frames; roles change with the driver figure's.
void DUDE::FinishSwap(float dt) {
  if (WalkEnds(pAnimDriver, dt)) {
    pAnimDriver->SwitchToTrack(TRACK_STAND, 0.5f);
    PlaceAt(pDriver, pPusherPos);
    bPushing = 0;
    bD2P = !bD2P;
  }
  if (WalkEnds(pAnimPusher, dt)) {
    pAnimPusher->SwitchToTrack(TRACK_DRIVE, 0.5f);
    PlaceAt(pPusher, pDriverPos);
  }
}

// Push settles the speed, Steer uses it, and HoldAtCrossing can cancel it before next is computed.
// The direction comes from the pose built in the last frame.
void DUDE::Race(float dt, JUX::VECTOR3* next) {
  MINIGAME* mg = MINIGAME::Live();
  // 3.1.
  fJoltTimer -= dt;
  // 3.2 A drink raises dust at the pusher's feet.
  if (bPowerUp) {
    fPowerUpTimer -= dt;
    if (fPowerUpTimer < 0.0f) bPowerUp = 0;
    JUX::MATRIX m;
    if (pCar && pPusherPos && MGB_TransformOf(pCar, pPusherPos, Transform, &m) && mg->pParticles[Index]) {
      CLP_TYPE& dust = ParTypes[DUST];
      dust.vStartBaseSpin = JUX::VECTOR3(0, 0, 0);
      dust.vInitSpinRandomLimit = JUX::VECTOR3(0, MGB_PI / 2, 0);
      mg->pParticles[Index]->Spawn(dust, m.GetTranslation(), 1);
    }
  }
  // 3.3 Crossing 0 half-closes as the car comes near its trigger.
  if (!bTriggerHalf && Sweep(mg->pGateWallStart[0], *next)) bTriggerHalf = 1;
  // 3.4.
  CLANIM* driving = DriverAnim();
  if (driving->iCurTrack == TRACK_JOLT && driving->bWrapped) driving->SwitchToTrack(TRACK_DRIVE, 0.5f);
  // 3.5 The driver's points for every two seconds off the walls.
  if (!bGateMoving) {
    fScoreTimer += dt;
    if (fScoreTimer > 2.0f) {
      fScoreTimer = 0.0f;
      mg->AddScore(SteeringPlayer(), 10);
    }
  }
  // 3.6 to 3.9.
  Push(dt);
  // 3.10, 3.11.
  Steer(dt);
  // 3.12.
  if (bGateMoving) HoldAtCrossing();
  // 3.13.
  const JUX::VECTOR3 forward = Unit(Row(Transform, 1));
  *next = vPosition + forward * (fAccel * dt * 60.0f);
  // Blend rate of the tilt, 4 at rest to 7 from speed 3. At speed 1.5 it is 5.5, so a 1/60 s frame
  // adds about 0.09 of the road's normal, which smooths bumps.
  const float m = MGB_Clamp(fAccel / 3.0f * 3.0f + 4.0f, 4.0f, 7.0f);
  vRotNormal = Unit(vRotNormal + vNormal * (m * dt));
  // 3.14 The next prompt, for the other button.
  if (fButtonTimer > 0.0f && !bGateMoving) {
    // Resting at 0 means the prompt is up; JudgePress rejects earlier presses. A computer's prompt
    // stays hidden.
    fButtonTimer -= dt;
    if (fButtonTimer < 0.0f) {
      fButtonTimer = 0.0f;
      iActiveButton = (iActiveButton + 1) % 2;
      ShowPrompt(iActiveButton, mg->bPlayerIsHuman[PushingPlayer()]);
    }
  }
}

void DUDE::Push(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 3.6 The pushing figure's pace follows the speed.
  const float s = bPowerUp ? MGB_Clamp((fAccel - 0.5f) / 4.5f * 3.0f + 1.0f, 1.0f, 4.0f)
                           : MGB_Clamp(fAccel / 3.0f * 1.7f + 0.25f, 0.25f, 1.95f);
  CLANIM* pushing = PusherAnim();
  if (pushing->iCurTrack == TRACK_PUSH) pushing->fSpeed = s * 0.5f;
  // 3.7.
  if (!bCinematic && !bGateMoving && FillController(dt)) {
    // The first press adds 0.55 speed and brings the next prompt after 0.45 s; from the fifth on
    // it is 0.75 and 0.25 s. A drink adds 0.4 more.
    const int n = iNumCorrectButtons + 1 > 5 ? 5 : iNumCorrectButtons + 1;
    iNumCorrectButtons = n;
    fAccel += 0.05f * n + (bPowerUp ? 0.9f : 0.5f);
    fButtonTimer = 0.5f - 0.05f * n;
    ShowPrompt(iActiveButton, 0);
    if (!bPushing) {
      CLANIM* a = !bD2P ? pAnimPusher : pAnimDriver;
      if (!OnWalk(a)) a->BlendToTrack(TRACK_PUSH, s * 0.5f, 0.5f);
      bPushing = 1;
    }
    mg->AddScore(PushingPlayer(), n);
  }
  // 3.8.
  const float top = bPowerUp ? 5.0f : 3.0f;
  // 3 is 180 units a second, 5 is 300. When a drink ends, any excess is cut at once.
  if (fAccel > top) fAccel = top;
  // 3.9.
  fAccel -= 0.8f * dt;
  // Losing 0.8 a second, an unpushed car rolls from 3 to a stop in 3.75 s.
  if (fAccel < 0.0f) {
    fAccel = 0.0f;
    if (!pushing->bBlending && !OnWalk(pushing) && pushing->iCurTrack != TRACK_STAND)
      pushing->BlendToTrack(TRACK_STAND, 1.0f, 0.5f);
    bPushing = 0;
  }
}

void DUDE::Steer(float dt) {
  // 3.10.
  if (fAccel > 0.0f || std::fabs(vJoy.x) > 0.0001f) vTireTargetRotF.z = MGB_WrapTwoPi(vJoy.x * kSteerLock);
  // Closes 6 % of the gap per 1/60 s. The target is wrapped to a full circle, so a plain
  // subtraction could turn the wheel the long way round.
  vTireRotF.z += SignedAngleDiff(vTireRotF.z, vTireTargetRotF.z) * 0.06f * dt * 60.0f;
  const float roll = 2.0f * fAccel * dt;
  vTireRotF.x += roll;
  for (int k = 2; k < 4; ++k)
    if (pTires[k]) {
      // Turned in place: the rotation also carries the translation row.
      const JUX::VECTOR3 at = pTires[k]->Transform.GetTranslation();
      pTires[k]->Transform.RotateX(roll);
      pTires[k]->Transform.SetTranslation(at);
    }
  for (int k = 0; k < 2; ++k)
    if (pTires[k]) pTires[k]->Transform.SetRotation(vTireRotF);
  // 3.11.
  const float r = MGB_Clamp(fAccel / 3.0f * 0.6f + 0.3f, 0.3f, 0.9f);
  // At speed 1.5 r is 0.6, so wheels at 0.5 radians turn the car 0.3 radians a second.
  if (fAccel > 0.0f) vRotation.z += vTireRotF.z * dt * r;
}

void DUDE::HoldAtCrossing() {
  // With button 1 active and the timer nearly out, the first prompt after the hold is for button
  // 0.
  fButtonTimer = 0.01f;
  fAccel = 0.0f;
  iNumCorrectButtons = 0;
  iActiveButton = 1;
  fScoreTimer = 0.0f;
  ShowPrompt(0, 0);
  ShowPrompt(1, 0);
}

// Either car reaching the end brings both here. The winner's first call sets bCinematic and starts
// three seconds of celebration before KILL; the other car is just halted.
void DUDE::RaceOver(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 4.1 The winner's celebration, in the frame after it reached the end.
  if (!bCinematic && bFinishedFirst) {
    CLP_TYPE& sparkle = ParTypes[SPARKLE];
    sparkle.SpawnBehaviour = CLP_EVENSPREAD;
    sparkle.fSpawnDelayMin = 0.2f;
    sparkle.fSpawnDelayMax = 3.0f;
    if (mg->pParticles[Index]) mg->pParticles[Index]->Spawn(sparkle, kConfettiPoint, 100);
    if (!bAddFinalScore) {
      bAddFinalScore = 1;
      mg->AddScore(iDriver, 100);
      mg->AddScore(iPusher, 100);
    }
    mg->PlaySound(BMG11A_AUDIO_SCORE, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    bCinematic = 1;
    fTimeToKill = 3.0f;
    fAccel = 0.0f;
  }
  // 4.2 The other car stops where it is.
  if (!bCinematic && !bFinishedFirst) {
    PusherAnim()->BlendToTrack(TRACK_STAND, 0.5f, 0.5f);
    ShowPrompt(0, 0);
    ShowPrompt(1, 0);
    fAccel = 0.0f;
  }
  // 4.3.
  if (bCinematic) {
    fTimeToKill -= dt;
    ShowPrompt(0, 0);
    ShowPrompt(1, 0);
    if (!bKiller) {
      bKiller = 1;
      PusherAnim()->BlendToTrack(TRACK_STAND, 0.5f, 0.5f);
    }
    if (fTimeToKill < 0.0f) mg->KILL();
  }
}

void DUDE::Walls(float dt, JUX::VECTOR3* next) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* stop = mg->pGateWallStop[0];  // crossing 0's stop wall is solid
  JUX::VECTOR3 from = vPosition, to = *next;
  JUX::COLLIDE hit;
  int touched;
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    touched = mg->pWall && JUX::Collide_SphereModel(&from, &to, kWallRadius, mg->pWall, &hit);
    if (!touched && stop) touched = JUX::Collide_SphereModel(&from, &to, kWallRadius, stop, &hit);
  }
  if (!touched) return;
  // 5.1, 5.2.
  fScoreTimer = 0.0f;
  // fJoltTimer runs down in Race, so jolts come at least about five seconds apart however long the
  // car scrapes.
  if (fJoltTimer < 0.0f) {
    mg->PlaySound(BMG11A_AUDIO_JOLT, fDudeVolumes[Index][0], fDudeVolumes[Index][1]);
    CLANIM* driving = DriverAnim();
    if (driving->iCurTrack != TRACK_JOLT && !OnWalk(driving)) driving->SwitchToTrack(TRACK_JOLT, 0.45f);
    fJoltTimer = 5.0f;
    fVibrationTimer = 2.0f;
    bVibrate = 1;
  }
  // 5.3 Slide along the wall: back out of it along its normal.
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    // Starts 15 units out along the normal and sweeps back; the contact replaces next, dropping
    // the part of the step that went into the wall.
    JUX::VECTOR3 out = *next + hit.Normal * (kWallRadius * 0.5f);
    JUX::VECTOR3 in = *next;
    JUX::COLLIDE slide;
    if (mg->pWall && JUX::Collide_SphereModel(&out, &in, kWallRadius, mg->pWall, &slide)) *next = slide.Point;
    // The stop wall slides the same way, along its own normal. A sweep from
    // the car's own place would not do: a car already touching the wall is
    // met at once and held where it stands, so it could neither slide along
    // the wall nor turn away from it (the car has no reverse) and stayed in
    // the dead end for good.
    from = vPosition;
    in = *next;
    // A fresh sweep finds the stop wall's own normal, as hit may belong to the other wall.
    JUX::COLLIDE touch;
    if (stop && JUX::Collide_SphereModel(&from, &in, kWallRadius, stop, &touch)) {
      out = *next + touch.Normal * (kWallRadius * 0.5f);
      if (JUX::Collide_SphereModel(&out, &in, kWallRadius, stop, &slide)) *next = slide.Point;
    }
  }
  // 5.4, 5.5.
  fVibrationTimer -= dt;
  // Taken per frame of contact: sixty frames leave about 55 % of the speed. fVibrationTimer
  // likewise runs just while touching.
  fAccel *= 0.99f;
  if (fVibrationTimer < 0.0f) bVibrate = 0;
  if (bVibrate && fAccel > 0.0f) {
    mg->SetVibration(SteeringPlayer(), 1, 0.15f, 0, 0.0f);
    mg->SetVibration(PushingPlayer(), 0, 0.0f, 150, 0.15f);
  }
}

// The car's flags set here are latches, so an event is not repeated while the car stays on its
// trigger. bFinishLine and bEndWall are shared by both cars; gates are kept per team.
void DUDE::CourseEvents(JUX::VECTOR3 next) {
  MINIGAME* mg = MINIGAME::Live();
  const int t = Index;
  const int g = mg->iGateNum[t];
  // 6.1 The stop line of crossing 1.
  if (!bCheckPointColl[1] && Sweep(mg->pGateWallStop[1], next)) bCheckPointColl[1] = 1;
  // 6.2 The finish line counts only after the stop line.
  if (bCheckPointColl[1] && Sweep(mg->pFinishLine, next)) mg->bFinishLine = 1;
  // 6.3 The end of the course, once a car is over the finish line: the
  // first car there wins; a car already stopped by the race's end does not.
  if (mg->bFinishLine && !mg->bEndWall && Sweep(mg->pEndWall, next)) {
    // Set at once, so if both cars arrive in the same frame the one moved first wins.
    mg->bEndWall = 1;
    bFinishedFirst = 1;
  }
  // 6.4.
  if (!bGateDown && Sweep(mg->pGateWallStart[g], next)) {
    bGateDown = 1;
    mg->bGateLightsOn[t] = 1;
    if (!bGateSound) {
      bGateSound = 1;
      mg->PlaySound(BMG11A_AUDIO_GATECROSSING, fDudeVolumes[t][0], fDudeVolumes[t][1]);
    }
  }
  // 6.5.
  if (bGateDown && !bCheckPointColl[g]) mg->iGateStateL[t][g] = mg->iGateStateR[t][g] = 2;
  // 6.6 Stopped at the line: the arms run on and the two walk round the car.
  if (bCheckPointColl[g] && !bGateClose) {
    bGateSwitch = 1;
    bGateClose = 1;
  }
  if (bGateSwitch) {
    mg->iGateStateL[t][g] = mg->iGateStateR[t][g] = 0;
    // FinishSwap waits for these tracks to end, and OnWalk keeps Push and Walls from replacing
    // them.
    pAnimDriver->SwitchToTrack(TRACK_WALKTOBACK, 0.65f);
    pAnimPusher->SwitchToTrack(TRACK_WALKTOSEAT, 0.5f);
    bGateSwitch = 0;
  }
  // 6.7.
  if (bGateMoving) mg->bGatePause[t][g] = !mg->bTWStop[t];
}

// Push skips this call while bGateMoving or bCinematic is set, and vJoy then keeps its last
// reading. The roles are read apart, as a person and a computer can share a car.
int DUDE::FillController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  const int steer = SteeringPlayer(), push = PushingPlayer();
  // 1 to 3.
  vJoy = JUX::VECTOR3(0, 0, 0);
  bAction[0] = bAction[1] = 0;
  if (mg->bPlayerIsHuman[steer]) vJoy = mg->GetJoystick(steer);
  if (mg->bPlayerIsHuman[push]) {
    bAction[0] = mg->GetButtonStateBasic(push, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED) != 0;
    bAction[1] = mg->GetButtonStateBasic(push, CONTROLLERBUTTON_MG2, MGB_BS_PRESSED) != 0;
  }
  // 4.
  if (!mg->bPlayerIsHuman[steer]) {
    vJoy.x = AISteer();
    MGB_ApplySeasickRule(kSeasickRule, steer, &vJoy);
  }
  // 5.
  if (!mg->bPlayerIsHuman[push] && fButtonTimer <= 0.0f) {
    // Counts just while a prompt is up. A correct press restarts fButtonTimer, so the next random
    // delay begins with the next prompt.
    fDelayTimer -= dt;
    if (fDelayTimer < 0.0f) {
      fDelayTimer = JUX::RandomF(200) / 1000.0f + 0.1f;
      bAction[iActiveButton] = 1;
    }
  }
  return JudgePress();
}

int DUDE::JudgePress() {
  MINIGAME* mg = MINIGAME::Live();
  const int push = PushingPlayer();
  // Nothing pressed, or both at once, is neither right nor wrong.
  if (bAction[0] == bAction[1]) return 0;
  const int pressed = bAction[0] ? 0 : 1;
  // A person must also see the prompt.
  const JUX::OBJECT* prompt = mg->pButton[Index][pressed];
  const int shown = !mg->bPlayerIsHuman[push] || (prompt && prompt->GetRender());
  if (pressed == iActiveButton && fButtonTimer <= 0.0f && shown) return 1;
  // A speed of 3 falls to 1.8. fButtonTimer is untouched, so a prompt that is up stays valid for
  // the right button.
  iNumCorrectButtons = 0;
  fAccel *= 0.6f;
  return 0;
}

float DUDE::AISteer() const {
  MINIGAME* mg = MINIGAME::Live();
  // Seven ways from straight ahead to 60 degrees either side, nearest first,
  // each looked along as far as kReach against the solid walls.
  static const float kOffsets[7] = {0.0f, -0.35f, 0.35f, -0.7f, 0.7f, -1.05f, 1.05f};
  constexpr float kReach = 450.0f;
  float free[7];
  int best = 0;
  for (int i = 0; i < 7; ++i) {
    const float h = vRotation.z + kOffsets[i];
    JUX::VECTOR3 from = vPosition, to = vPosition + JUX::VECTOR3(std::sin(h), std::cos(h), 0) * kReach;
    // Fraction of kReach that is free; the nearer of the two walls decides. A hit at 0.4 leaves
    // 180 units.
    float t = 1.0f;
    JUX::COLLIDE hit;
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    for (JUX::NODE* wall : {static_cast<JUX::NODE*>(mg->pWall), static_cast<JUX::NODE*>(mg->pGateWallStop[0])})
      if (wall && JUX::Collide_SphereModel(&from, &to, kWallRadius, wall, &hit) && hit.Time < t) t = hit.Time;
    free[i] = t * kReach;
    // A wider turn only for a clearly longer way.
    if (free[i] > free[best] + 1.0f) best = i;
  }
  // Undoes Steer's scaling by kSteerLock. Straight ahead, 450 units free on the right against 270
  // on the left add 180 / 450 * 0.5 = 0.2 of stick.
  float stick = kOffsets[best] / kSteerLock;
  // Straight on: drift towards the side with more room.
  if (best == 0) stick += (free[2] - free[1]) / kReach * 0.5f;
  return MGB_Clamp(stick, -1.0f, 1.0f);
}

// Two cross products: right is forward x up, then up x right lays the heading on the slope. At
// heading 0 on level ground they give (1, 0, 0) and (0, 1, 0). Unit cancels the factor 1000.
void DUDE::Orient2Incline() {
  const JUX::VECTOR3 up = vRotNormal * 1000.0f;
  JUX::VECTOR3 f(0, 1, 0);
  f.RotateZ(vRotation.z);
  const JUX::VECTOR3 r = f ^ up;
  const JUX::VECTOR3 f2 = up ^ r;
  Transform.SetIdentity();
  SetRow(Transform, 0, Unit(r), 0);
  SetRow(Transform, 1, Unit(f2), 0);
  SetRow(Transform, 2, Unit(up), 0);
  SetRow(Transform, 3, vPosition, 1);
}

// A dt of exactly 0 means the first placement: the eye starts 500 above its target instead of
// easing.
void DUDE::PositionCamera(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::CAMERA* cam = mg ? mg->pCameras[Index] : nullptr;
  vCamEyeT = vPosition - Unit(Row(Transform, 1)) * fCameraFollowDist + JUX::VECTOR3(0, 0, 90);
  vCamLookT = vPosition;
  if (dt == 0.0f) {
    vCamEye = vCamEyeT + JUX::VECTOR3(0, 0, 500);
    vCamLook = vCamLookT;
  } else {
    // The eye closes 2 % of the gap per 1/60 s in the chase, but 0.6 % while bCameraMoving is set;
    // coming within 1200 units just clears the flag.
    if (!bCameraMoving) {
      vCamEye += (vCamEyeT - vCamEye) * (0.02f * dt * 60.0f);
    } else if ((vCamEye - vCamEyeT).Length() < 1200.0f) {
      bCameraMoving = 0;
    } else {
      vCamEye += (vCamEyeT - vCamEye) * (0.006f * dt * 60.0f);
    }
    vCamLook += (vCamLookT - vCamLook) * (0.09f * dt * 60.0f);
  }
  if (!cam) return;
  cam->Position = vCamEye;
  cam->LookVector = vCamLook;
}

}  // namespace MINIGAME_MG11
