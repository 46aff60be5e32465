/*
 * Plays three attempts at rolling a ball along a pair of hinged sticks and scores the cannon it
 * drops into. Move runs one mode per frame: rolling, falling, a hop to the nearest turret, the
 * cannon's advance and shot, then another attempt or the end. The stick angle sets the gap, which
 * in turn drives the ball and decides when it falls through. MoveFallen picks iMoveCannon, and the
 * later steps move and fire that cannon. Ball velocity is a distance per frame, not per second, so
 * gravity is handed to the launch calculation as 10.5 times dt.
 */
#include "CommonLib/CL_Micro05.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ButtonHelp.h"
#include "CommonLib/CL_DataStringIds.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MicroArchives.h"
#include "CommonLib/CL_NumberWheels.h"
#include "CommonLib/CL_ScoreRing.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Rtti.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"

CL_MICRO_05* CL_Micro_05 = nullptr;

namespace {
constexpr float kPi = 3.14159265f;
// Final tilt of the board in radians, about 28.8 degrees.
constexpr float kTilt = 0.50265485f;
// How far each cannon slides sideways before it fires, indexed like the cannons; the last three
// have shorter runs.
const float kDistAllowed[8] = {50, 50, 50, 50, 50, 45, 40, 35};
// Added to a turret's position to get the point the ball aims for when it hops.
const JUX::VECTOR3 kBlobOffset(0, 0, 30);

JUX::OBJECT* Find(JUX::NODE* root, const char* name) {
  return root ? JUX::DynamicCast<JUX::OBJECT>(root->FindName(name)) : nullptr;
}
JUX::VECTOR3 PosOf(const JUX::OBJECT* o) {
  return o ? JUX::VECTOR3(o->Transform(3, 0), o->Transform(3, 1), o->Transform(3, 2)) : JUX::VECTOR3(0, 0, 0);
}
void Place(JUX::OBJECT* o, JUX::VECTOR3 p) {
  if (o) o->Transform.SetTranslation(p);
}
}  // namespace

CL_MICRO_05::CL_MICRO_05() : CL_MICROFRAME("BUG05", &BUG05_Ptr, BUG05_Procs) {}

CL_MICRO_05::~CL_MICRO_05() { Stop(); }

// Asks for a 45 degree launch. A result of -9999 in all three parts means no solution, and the
// zero velocity returned instead lets gravity take the ball straight down.
JUX::VECTOR3 CL_MICRO_05::LaunchOrDrop(JUX::VECTOR3 from, JUX::VECTOR3 to, float gravity) {
  const JUX::VECTOR3 v = CalculateLaunchVec(from, to, kPi / 4, gravity);
  if (v.x == -9999.0f && v.y == -9999.0f && v.z == -9999.0f) return JUX::VECTOR3(0, 0, 0);
  return v;
}

void CL_MICRO_05::Load() {
  OpenScene(JUX::VECTOR3(0, -85, 30), JUX::VECTOR3(0, 0, 0), 33, 0.12f, 2.0f);
  if (CL_ViewportManager)
    if (JUX::VIEWPORT* v = CL_ViewportManager->GetViewport(VIEWPORTSLOT_PACHINKO, 0)) v->BGColor = JUX::VECTOR4(0, 0, 0, 1);
  pScene = LoadObjectMember(BUG05_DATA_SCENE);
  if (!pScene) pScene = new JUX::OBJECT;
  *pSceneHolder += pScene;
  const char* hinges[2] = {"SD02", "SD01"};
  for (int i = 0; i < 2; i++) {
    pSticks[i] = LoadObjectMember(BUG05_DATA_STICK);
    if (!pSticks[i]) pSticks[i] = new JUX::OBJECT;
    JUX::OBJECT* hinge = Find(pScene, hinges[i]);
    if (hinge) {
      const JUX::VECTOR3 at = PosOf(hinge);
      // Clears the hinge's own rotation but keeps its position, so the angles set in DrawSticks
      // are the stick's whole turn within it.
      hinge->Transform.SetIdentity();
      hinge->Transform.SetTranslation(at);
      *hinge += pSticks[i];
    } else {
      *pSceneHolder += pSticks[i];
    }
  }
  for (int k = 0; k < 8; k++) {
    pCannonBase[k] = LoadObjectMember(BUG05_DATA_CANON_BASE);
    pCannonTurret[k] = LoadObjectMember(BUG05_DATA_CANON_TURRET);
    if (!pCannonBase[k]) pCannonBase[k] = new JUX::OBJECT;
    if (!pCannonTurret[k]) pCannonTurret[k] = new JUX::OBJECT;
    *pSceneHolder += pCannonBase[k];
    *pSceneHolder += pCannonTurret[k];
  }
  // Two nested objects split the work: pBall takes position and scale and is reset at each draw,
  // while pBallHolder keeps the rolling rotation that builds up.
  pBall = new JUX::OBJECT;
  pBallHolder = LoadObjectMember(BUG05_DATA_BALL);
  if (!pBallHolder) pBallHolder = new JUX::OBJECT;
  *pBall += pBallHolder;
  *pSceneHolder += pBall;
  pBell = LoadObjectMember(BUG05_DATA_BELL);
  if (!pBell) pBell = new JUX::OBJECT;
  pBell->Transform.SetTranslation(Micro_NodePos(pScene, "Dum_Bell"));
  *pSceneHolder += pBell;
  pBellAnim = new CLANIM(pBell, 1);
  pBellAnim->SwitchToTrack(0, 1.0f);
  // Wrapping is off so the bell plays once per hit; Move stops updating it when bWrapped is set.
  pBellAnim->bWrap[0] = 0;
  *pSceneHolder += pBellAnim;

  pRingModel = LoadMember(BUG05_DATA_RING);
  const char* rings[2] = {"BlueRing", "RedRing"};
  const float turns[2] = {-1.134464f, -2.0769417f};
  for (int i = 0; i < 2; i++) BuildRing(i, pScene, rings[i], 0.68f, turns[i]);
  BuildDisplays(pScene);
  if (JUX::OBJECT* c = Find(pScene, "Collision")) c->SetRender(0);
  CloseArchive();
}

void CL_MICRO_05::UnLoadOwn() {
  // The managers under the scene give their particles back first; the pool goes after them.
  if (pSceneHolder) {
    *this -= pSceneHolder;
    // Detached from this node before deletion, so the parent holds no link to a deleted child.
    pSceneHolder->Delete();
    pSceneHolder = nullptr;
  }
  delete pPool;
  pPool = nullptr;
  // The cannon managers and the bell animation hung under the scene holder, so these pointers are
  // cleared, not deleted again.
  for (CLP_MANAGER*& m : pCannonParticles) m = nullptr;
  pBellAnim = nullptr;
}

// Node names count from 1, so cannon 0 stands at Dummy_Base1.
JUX::VECTOR3 CL_MICRO_05::BasePos(int k) {
  char name[24];
  std::snprintf(name, sizeof name, "Dummy_Base%1d", k + 1);
  return Micro_NodePos(pScene, name);
}

// Puts the ball, sticks and cannons back to their starting state. It needs the loaded scene,
// because the cannon places are read from its nodes.
void CL_MICRO_05::InitVars() {
  stickState = STICK_OPENING;
  stickAngle = 0.0f;
  Attempts = 0;
  fDecisionTime = 0.1f;
  vBallPos = JUX::VECTOR3(-90, 0, 0);
  vBallVel = JUX::VECTOR3(0, 0, 0);
  for (int k = 0; k < 8; k++) {
    const JUX::VECTOR3 p = BasePos(k);
    pCannonBase[k]->Transform.SetIdentity();
    Place(pCannonBase[k], p);
    pCannonTurret[k]->Transform.SetIdentity();
    Place(pCannonTurret[k], p + JUX::VECTOR3(0, 0, 10));
  }
}

// InitVars would also clear the attempt count, so that, the stick state and the ball's height are
// saved around it. The ball restarts at -80, the lower stop of its run.
void CL_MICRO_05::InitForNewAttempt() {
  const int attempts = Attempts, state = stickState;
  const float z = vBallPos.z;
  InitVars();
  vBallPos = JUX::VECTOR3(-80, 0, z);
  Attempts = attempts;
  stickState = state;
}

void CL_MICRO_05::Start(int player) {
  started = 1;
  Load();
  ControllerIx = player;
  BeginPlay(player);
  iCurrentScore = 0;
  Mode = MODE_INSTRUCTIONS;
  fMainRotX = kPi / 2;
  // One pool of 500 particles serves the general manager and the eight cannon managers, so they
  // all draw on the same limit.
  pPool = new CLP_POOL(500);
  pParticles = new CLP_MANAGER(pPool);
  *pSceneHolder += pParticles;
  for (CLP_MANAGER*& m : pCannonParticles) {
    m = new CLP_MANAGER(pPool);
    m->Transform.SetScale(0.4f);
    *pSceneHolder += m;
  }
  for (CLP_TYPE& t : ParTypes) t = CLP_TYPE();
  JUX::OBJECT* dust = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(BPART_PARTICLES_DUST) : nullptr;
  JUX::OBJECT* smoke = CL_AssetManager ? CL_AssetManager->GetAssetObjectClone(BPART_PARTICLES_SMOKEHARD) : nullptr;
  // Kept hidden because they serve as models for the two particle types below.
  for (JUX::OBJECT* o : {dust, smoke})
    if (o) o->SetRender(0), *pSceneHolder += o;
  CLP_TYPE& d = ParTypes[DUST_PUFF];
  d.pModel = dust;
  d.fScaleStart = 5.0f;
  d.fInitScaleRandomLimit = 1.0f;
  d.fScaleSpeed = 1.5f;
  d.fAlphaStart = 0.5f;
  d.fAlphaSpeed = -0.25f;
  d.fDragMultiplier = 0.98f;
  d.InitPosDistribution = CLP_BOX;
  d.vInitPosRandomLimit = JUX::VECTOR3(5, 5, 10);
  d.fMinPosRandom = 2.0f;
  d.fMaxPosRandom = 10.0f;
  d.InitVelDistribution = CLP_RADIAL;
  d.fMinVelRandom = 1.0f;
  d.fMaxVelRandom = 4.0f;
  d.vInitRotRandomLimit = d.vInitSpinRandomLimit = JUX::VECTOR3(0, kPi, 0);
  d.vStartBaseAccel = JUX::VECTOR3(0, 0, -10);
  CLP_TYPE& s = ParTypes[BOOM_SMOKE];
  s.pModel = smoke;
  s.fScaleStart = 1.5f;
  s.fInitScaleRandomLimit = 0.4f;
  s.fScaleSpeed = 1.7f;
  s.fAlphaStart = 0.65f;
  s.fAlphaSpeed = -0.3f;
  s.fDragMultiplier = 0.92f;
  s.InitPosDistribution = CLP_SPHERE;
  s.fMinPosRandom = 2.0f;
  s.fMaxPosRandom = 10.0f;
  s.InitVelDistribution = CLP_SPHERERADIAL;
  s.fMinVelRandom = 5.0f;
  s.fMaxVelRandom = 30.0f;
  s.vInitRotRandomLimit = JUX::VECTOR3(0, kPi, 0);
  s.vInitSpinRandomLimit = JUX::VECTOR3(0, 1.7453293f, 0);
  s.vStartBaseAccel = JUX::VECTOR3(0, 0, 30);
  s.bUseSplines = 1;
  s.vSplineRandomLimit = JUX::VECTOR3(8, 8, 8);
  s.fTimeBetweenSplinePoints = 0.5f;
  s.fSplineTension = -0.5f;
  s.vColors[0] = JUX::VECTOR3(0.95f, 0.95f, 0.94f);
  s.bColorShift = 1;
  s.ColorRandomBehaviour = CLP_RANDOM;
  s.fInitColorRandomLimit = 0.05f;
  InitVars();
  bHitBell = 0;
  iHitBellBonus = 0;
  pBall->SetRender(1);
}

// Rebuilds the board's pose from scale and two angles each frame; the opening turn in MoveRunning
// changes just the angles.
void CL_MICRO_05::PoseScene() {
  pSceneHolder->Transform.SetIdentity();
  pSceneHolder->Transform.SetScale(fMainScale);
  pSceneHolder->Transform.RotateZ(fMainRot);
  pSceneHolder->Transform.RotateX(fMainRotX);
}

// The lift raises the drawn ball without touching vBallPos, so it has no effect on the motion.
void CL_MICRO_05::DrawBall(float lift) {
  pBall->Transform.SetIdentity();
  pBall->Transform.SetScale(1.1f);
  Place(pBall, JUX::VECTOR3(vBallPos.x, vBallPos.y, vBallPos.z + lift));
}

void CL_MICRO_05::DrawSticks() {
  for (int i = 0; i < 2; i++) {
    pSticks[i]->Transform.SetIdentity();
    // The sticks turn by equal and opposite angles; the added full turn does not change the pose.
    pSticks[i]->Transform.RotateZ(i == 0 ? stickAngle + 2.0f * kPi : 2.0f * kPi - stickAngle);
  }
}

// Width between the sticks at the ball, which grows with distance from the hinges at x = -105. An
// angle of 0.05 gives about 2.5 at x = -80 but 10.5 at x = 0, so the sticks must close as the ball
// advances.
void CL_MICRO_05::getGapSize() {
  gapSize = 2.0f * (vBallPos.x + 80.0f + 25.0f) * std::tan(stickAngle);
  if (gapSize < 0.0f) gapSize = 0.0f;
}

// The gap decides the direction of roll: closed sticks give -0.07 and pull the ball back, about
// 3.1 balances it, and 5.5 gives about 0.054 forward.
void CL_MICRO_05::updVel(float dt) {
  getGapSize();
  fAccel = -0.07f + 0.09f * gapSize / 4.0f;
  vBallVel.x += fAccel * dt * 60.0f;
}

// Left opens the sticks and right closes them, with a dead zone of 0.2. Even at the limit of pi /
// 32 the gap at x = -80 is about 4.9, short of the 8 at which the ball falls.
void CL_MICRO_05::noAI(float dt) {
  if (fLR < -0.2f) {
    if (stickAngle < kPi / 32)
      stickAngle += std::fabs(fLR) * 0.005f;
    else
      stickAngle = kPi / 32;
  } else if (fLR > 0.2f) {
    if (stickAngle > 0.0f)
      stickAngle -= fLR * 0.005f;
    else
      stickAngle = 0.0f;
  }
}

// Steers towards a gap of 5.5, wide enough to roll forward but under the falling limit. The choice
// is renewed at short random intervals and held in between, so the sticks overshoot a little and
// waver.
void CL_MICRO_05::doWoxsAI(float dt) {
  getGapSize();
  fDecisionTime -= dt;
  if (fDecisionTime <= 0.0f) {
    if (std::fabs(gapSize - 5.5f) < 0.01f)
      stickState = STICK_STILL;
    else
      stickState = gapSize < 5.5f ? STICK_OPENING : STICK_CLOSING;
    fDecisionTime = 0.05f + JUX::RandomF(0.075f);
  }
  if (stickState == STICK_OPENING) stickAngle += 0.0025f;
  if (stickState == STICK_CLOSING) stickAngle -= 0.0025f;
}

void CL_MICRO_05::Move(float dt) {
  if (!GetRender()) return;
  if (bHitBell && pBellAnim) {
    pBellAnim->Update(dt);
    if (pBellAnim->bWrapped) bHitBell = 0;
  }
  Time += dt;
  PoseScene();
  pNumberGroup[0]->Move(dt);
  // The second display waits while the first one reports a change, so the two count in turn.
  if (pNumberGroup[0]->bChanged)
    pRing[0]->Pulse();
  else
    pNumberGroup[1]->Move(dt);
  if (pNumberGroup[1]->bChanged) pRing[1]->Pulse();
  if (Mode == MODE_NULL) return;

  switch (Mode) {
    case MODE_INSTRUCTIONS:
      Mode = MODE_WAITINGTOBEGIN;
      break;
    case MODE_WAITINGTOBEGIN:
      bHitBell = 0;
      vBallPos.z = Ramp(vBallPos.x);
      DrawBall(0.5f);
      if (RunOpening(dt, DATASTRING_MICROGAME_MICROGAME05, 0, 1)) {
        Mode = MODE_RUNNING;
        Time = 0.0f;
        pBall->SetRender(1);
      }
      break;
    case MODE_RUNNING:
      MoveRunning(dt);
      break;
    case MODE_FALLING:
      // fAccel now holds the fall step set in MoveRunning, not the rolling acceleration; z = 30 is
      // the level where the fall ends.
      vBallVel.z += fAccel;
      vBallPos.z += vBallVel.z;
      vBallPos.x += vBallVel.x;
      vBallVel.x *= 0.99f;
      if (vBallPos.z < 30.0f) {
        vBallPos.z = 30.0f;
        Mode = MODE_FALLEN;
        Time = 0.0f;
      }
      DrawBall(0.0f);
      break;
    case MODE_FALLEN:
      MoveFallen(dt);
      break;
    case MODE_HOP:
      // Must match the gravity given to LaunchOrDrop, or the arc would miss the turret.
      vBallVel.z -= 10.5f * dt;
      vBallPos += vBallVel;
      if (vBallPos.z < 15.0f) {
        Mode = MODE_DROP;
        // The ball vanishes into the turret behind the dust and stays hidden until the cannon
        // fires.
        pBall->SetRender(0);
        ParTypes[DUST_PUFF].vStartBaseVel = JUX::VECTOR3(0, 0, 30);
        pParticles->Spawn(ParTypes[DUST_PUFF], vBallPos, 15);
      }
      DrawBall(0.0f);
      break;
    case MODE_DROP:
      vBallPos.z -= 4.0f * 60.0f * dt;
      vBallVel.z = -4.0f;
      DrawBall(0.0f);
      if (vBallPos.z < -5.0f) {
        PlayCommon(BCOMMONA_COMMON_PACHINKOGATE);
        Mode = MODE_ROTATE;
        Time = 0.0f;
        // Saves the cannon's resting place, since the following modes work with offsets from it.
        vCannonBasePos = PosOf(pCannonBase[iMoveCannon]);
        vCannonTurretPos = PosOf(pCannonTurret[iMoveCannon]);
        vCannonPos = vCannonRot = JUX::VECTOR3(0, 0, 0);
        vCannonRotVel.x = 0.0f;
      }
      break;
    case MODE_ROTATE:
      MoveRotate(dt);
      break;
    case MODE_FIRE:
      MoveFire(dt);
      break;
    case MODE_PAUSE_BETWEEN_ATTEMPTS:
      // Time was last zeroed at the shot, so the half second is counted from there.
      if (Time > 0.5f) {
        Mode = MODE_RUNNING;
        InitForNewAttempt();
      }
      break;
    case MODE_DONE:
      vBallVel.z -= 10.5f * dt;
      vBallPos += vBallVel;
      DrawBall(0.0f);
      // Keeps the two-second wait from starting until the displays have settled.
      if (DisplaysTurning()) Time = 0.0f;
      if (Time > 2.0f) {
        Finish();
        Result = iCurrentScore;
        Mode = MODE_NULL;
      }
      break;
    default:
      break;
  }
  JUX::NODE::Move(dt);
}

// Finishes the opening turn of the board first, then does one step of play: input, stick angle,
// gap, velocity, fall test and position.
void CL_MICRO_05::MoveRunning(float dt) {
  if (fMainRot < 2.5f * kPi) {
    fMainRot += 2.5f * kPi * dt;
    if (fMainRot < 2.5f * kPi) {
      // Ties the tilt to the turn: 0 at pi, half of kTilt at 1.75 pi and full at 2.5 pi. The angle
      // then stays there, so later attempts skip this block.
      fMainRotX = (fMainRot - kPi) / (1.5f * kPi) * kTilt;
      vBallPos.z = Ramp(vBallPos.x);
      DrawBall(0.5f);
      return;
    }
    fMainRot = 2.5f * kPi;
    fMainRotX = kTilt;
  }
  if (CL_ControllerManager) {
    fLR = CL_ControllerManager->GetJoystickLR(ControllerIx, 1);
    const float pad = CL_ControllerManager->GetDPadLR(ControllerIx, 1);
    // A pressed direction pad takes priority over the stick.
    if (std::fabs(pad) > 0.1f) fLR = pad;
  }
  if (IsPerson())
    noAI(dt);
  else
    doWoxsAI(dt);
  updVel(dt);
  // The ball leaves the sticks through a gap of 8 or more, or by passing the far end, which also
  // rings the bell. This comes after updVel because that would overwrite the fall value put in
  // fAccel.
  if (gapSize >= 8.0f || vBallPos.x > 106.0f) {
    vBallVel.z = 0.0f;
    fAccel = -0.5833333f;
    Mode = MODE_FALLING;
    if (vBallPos.x > 106.0f) {
      bHitBell = 1;
      if (pBellAnim) pBellAnim->SwitchToTrack(0, 1.0f);
      PlayCommon(BCOMMONA_COMMON_BELLTINKLE);
      iHitBellBonus = 19;
    }
  }
  vBallPos.x += vBallVel.x;
  // The ball rests against the lower stop instead of storing up backward speed.
  if (vBallPos.x < -80.0f) vBallPos.x = -80.0f, vBallVel.x = 0.0f;
  vBallPos.z = Ramp(vBallPos.x);
  DrawBall(0.0f);
  pBallHolder->Transform.RotateY(vBallVel.x * 0.25f);
  DrawSticks();
}

// Chooses the turret closest to a point 10 below the ball, comparing squared distances, and scores
// at once, before the hop is seen. Cannon 0 pays 10 and cannon 7 pays 80, or 99 with the bell
// bonus.
void CL_MICRO_05::MoveFallen(float dt) {
  vBallPos.z = 30.0f;
  const JUX::VECTOR3 below = vBallPos + JUX::VECTOR3(0, 0, -10);
  int best = 0;
  float bestD = 1e30f;
  for (int i = 0; i < 8; i++) {
    const JUX::VECTOR3 d = PosOf(pCannonTurret[i]) + kBlobOffset + below * -1.0f;
    if (d * d < bestD) bestD = d * d, best = i;
  }
  vBallVel = LaunchOrDrop(vBallPos, PosOf(pCannonTurret[best]) + kBlobOffset, 10.5f * dt);
  iMoveCannon = best;
  Mode = MODE_HOP;
  const int points = (best + 1) * 10 + iHitBellBonus;
  // Cleared here so the bonus counts for one attempt.
  iHitBellBonus = 0;
  iCurrentScore += points;
  SetInterimScore(points);
  SetTotalScore(iCurrentScore);
  DrawBall(0.0f);
}

// Base and turret slide together, but the rotation goes to the turret alone.
void CL_MICRO_05::PlaceCannon() {
  Place(pCannonBase[iMoveCannon], vCannonBasePos + vCannonPos);
  pCannonTurret[iMoveCannon]->Transform.SetRotation(vCannonRot);
  Place(pCannonTurret[iMoveCannon], vCannonTurretPos + vCannonPos);
}

// Slides the cannon out while its turret swings down. Even cannons go towards +y and odd ones
// towards -y; s carries that sign through the whole step.
void CL_MICRO_05::MoveRotate(float dt) {
  const float f = 60.0f * dt;
  const float s = iMoveCannon % 2 ? -1.0f : 1.0f;
  vCannonRotVel.x -= s * 0.01f * f;
  vCannonRot.x += vCannonRotVel.x * f;
  if ((s < 0 && vCannonRot.x > kPi / 4) || (s > 0 && vCannonRot.x < -kPi / 4)) {
    vCannonRot.x = -s * kPi / 4;
    // At 45 degrees the turret bounces back with 80 percent of its speed.
    vCannonRotVel.x = -0.8f * vCannonRotVel.x;
  }
  PlaceCannon();
  if (std::fabs(vCannonPos.y) < kDistAllowed[iMoveCannon]) {
    vCannonPos.y += s * 1.5f * f;
  } else {
    PlayCommon(BCOMMONA_COMMON_CANNONFIRE);
    Mode = MODE_FIRE;
    // Taken from the base after PlaceCannon has moved it, so ball and smoke start at the cannon as
    // drawn.
    const JUX::VECTOR3 start = PosOf(pCannonBase[iMoveCannon]) + JUX::VECTOR3(0, 15 * s, 25);
    vBallVel = LaunchOrDrop(start, start + JUX::VECTOR3(0, 150 * s, 50), 10.5f * dt);
    vBallPos = start;
    DrawBall(0.0f);
    pBall->SetRender(1);
    Time = 0.0f;
    CLP_MANAGER* m = pCannonParticles[iMoveCannon];
    m->Transform.SetScale(0.4f);
    m->Transform.SetTranslation(start);
    const float ks[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int b = 0; b < 4; b++) {
      // Four bursts, 22 puffs in all, leave at a quarter to the full speed of the ball, stretching
      // the smoke along the shot. The factor 60 turns the ball's step per frame into a speed per
      // second.
      ParTypes[BOOM_SMOKE].vStartBaseVel = vBallVel * (ks[b] * 60.0f);
      m->Spawn(ParTypes[BOOM_SMOKE], JUX::VECTOR3(0, 0, 0), 4 + b);
    }
  }
  // Closes the sticks at 10 degrees a second while the cannon moves, ready for the next attempt.
  if (stickAngle > 0.0f) {
    stickAngle -= 0.17453292f * dt;
    DrawSticks();
  }
  if (stickAngle <= 0.0f) stickAngle = 0.0f;
}

// Flies the ball and brings the cannon home. Slide and rotation each stop at zero by a sign test,
// which works for both sides because of s.
void CL_MICRO_05::MoveFire(float dt) {
  const float s = iMoveCannon % 2 ? -1.0f : 1.0f;
  bCannonReturned = 0;
  vBallVel.z -= 10.5f * dt;
  vBallPos += vBallVel;
  DrawBall(0.0f);
  if (vCannonPos.y * s > 0.0f) {
    vCannonPos.y -= 1.5f * s;
    if (vCannonPos.y * s < 0.0f) vCannonPos.y = 0.0f;
  } else {
    vCannonPos.y = 0.0f;
    bCannonReturned = 1;
  }
  if (vCannonRot.x * -s > 0.0f) {
    vCannonRot.x += 0.012566371f * s;
    if (vCannonRot.x * -s < 0.0f) vCannonRot.x = 0.0f;
    // Overrides the flag set by the slide, so the attempt ends when both movements are finished.
    // From 45 degrees the turret needs about 63 calls.
    bCannonReturned = 0;
  } else {
    vCannonRot.x = 0.0f;
  }
  PlaceCannon();
  if (!bCannonReturned) return;
  Attempts++;
  if (Attempts >= 3) {
    Mode = MODE_DONE;
    Time = 0.0f;
  } else {
    Mode = MODE_PAUSE_BETWEEN_ATTEMPTS;
  }
}
