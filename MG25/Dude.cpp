#include "MG25/Dude.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG25/MiniMain.h"
#include "Vorl3d/Vorl3d/BBox.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"

namespace MINIGAME_MG25 {

namespace {

constexpr float kPitchHigh = 1.3962634f;   // 80 degrees
constexpr float kPitchLow = -1.0471976f;   // -60 degrees
constexpr float kPitchReach = 1.2217305f;  // 70 degrees either side of the rest
constexpr float kRollLimit = 1.0471976f;   // 60 degrees

JUX::OBJECT* NewChild(JUX::NODE* parent) {
  JUX::OBJECT* o = new JUX::OBJECT;
  *parent += o;
  return o;
}

}  // namespace

DUDE::DUDE(int index, JUX::OBJECT* model, JUX::OBJECT* modelLow) : Index(index & 3), pModel(model), pModelLow(modelLow) {
  MINIGAME* mg = MINIGAME::Live();
  // The chain: heading (the diver), the box, pitch, roll, then the models.
  pModelBox = new JUX::BBOX;
  pModelBox->Min = JUX::VECTOR3(-50, -50, -50);
  pModelBox->Max = JUX::VECTOR3(50, 50, 50);
  pModelBox->Radius = 50.0f;
  *this += pModelBox;
  pXRot = NewChild(pModelBox);
  pXRot->AddWorldTransform();
  pYRot = NewChild(pXRot);
  MGB_Attach(pYRot, pModel);
  MGB_Attach(pYRot, pModelLow);
  pHead = NewChild(pXRot);
  pHead->Transform.SetTranslation(JUX::VECTOR3(0, 15, 0));
  pHead->AddWorldTransform();
  pBubbleDummy = MGB_FindObject(pModel, "Bubble");
  if (pBubbleDummy && !pBubbleDummy->GetWorldTransform()) pBubbleDummy->AddWorldTransform();
  bBubblin = 0;
  fBubbleTimer = 2.0f + JUX::RandomFS(0.1f);
  // Hovering from a random moment, both models alike.
  pAnim = MGB_NewModelAnim(pModel, 2);
  pAnimLow = MGB_NewModelAnim(pModelLow, 2);
  *this += pAnim;
  *this += pAnimLow;
  pAnim->SwitchToTrack(0, 0.5f);
  if (pAnim->fEndTimes && pAnim->iNumTracks > 0) pAnim->fTime = JUX::RandomF(pAnim->fEndTimes[0]);
  pAnim->Update(0.0f);
  pAnimLow->SetEqual(pAnim);
  // The start, above the floor, facing the middle of the arena.
  JUX::OBJECT* start = mg ? MGB_FindObject(mg->pScene, "%s", gDudeStartNames[Index]) : nullptr;
  if (start && !start->GetWorldTransform()) start->AddWorldTransform();
  if (mg && mg->pScene) {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    mg->pScene->Pose();
  }
  vPosition = MGB_WorldPosition(start);
  vPosition.z = 150.0f;
  vRotation = JUX::VECTOR3(kRestPitch, 0, GetZAngle(-vPosition.x, -vPosition.y));
  vVelocity = vRotVel = JUX::VECTOR3(0, 0, 0);
  vOldPos = vPosition;
  fCurPoints = kFullPoints;
  fPointsDelay = 0.0f;
  fJunkTimer = fLastSilt = 0.0f;
  iAITarget = -1;
  fAISinceTargetted = 0.0f;
  pXRot->Transform.SetRotation(vRotation.x, 0, 0);
  Place();
  PositionCamera(0.0f);
}

DUDE::~DUDE() {}

JUX::VECTOR3 DUDE::HeadPosition() const { return MGB_WorldPosition(pHead, vPosition); }

void DUDE::Place() {
  Transform.SetIdentity();
  Transform.SetRotation(0, 0, vRotation.z);
  Transform.SetTranslation(vPosition);
  // The hoops read the nose, the camera the pitch: keep them current.
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  Pose();
}

void DUDE::Render(unsigned int rflags) {
  MINIGAME* mg = MINIGAME::Live();
  // Each player sees his own diver in detail, the others plain.
  const int own = mg && JUX::gCurrentRenderingViewport == mg->pViewports[Index];
  if (pModel) pModel->SetRender(own);
  if (pModelLow) pModelLow->SetRender(!own);
  JUX::OBJECT::Render(rflags);
}

void DUDE::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // 1.
  if (mg->bPlayerIsHuman[Index]) {
    FillHumanController();
  } else {
    FillAIController(dt);
    vJoy = MGB_SeasickAIJoystick(Index, vJoy);
  }
  // 2-8.
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  Steer(dt);
  // 9-11.
  Drag(dt);
  // 12.
  Animate();
  // 13-15.
  Attitude(dt);
  // 16.
  vOldPos = vPosition;
  vPosition += vVelocity * dt;
  vRotation.z += vRotVel.z * dt;
  if (vPosition.z > kCeiling) vPosition.z = kCeiling;
  vRotation.z = MGB_WrapTwoPi(vRotation.z);
  // 17.
  fLastSilt -= dt;
  // 18, 19.
  HitArena(dt);
  HitDivers();
  // 20, 21.
  Bubbles(dt);
  Junk(dt);
  // 22.
  DecayPoints(&fCurPoints, &fPointsDelay, dt);
  // 23.
  pAnim->Update(dt);
  pAnimLow->SetEqual(pAnim);
  // 24.
  PositionCamera(dt);
  Place();
}

void DUDE::Steer(float dt) {
  // 3. In the diver's frame: forward is +y.
  JUX::VECTOR3 v = vVelocity;
  v.RotateZ(-vRotation.z);
  // 4. The pitch: the stick, a spring back to the rest, a damping that
  // grows with a rising nose.
  float& pitchRate = vRotVel.x;
  pitchRate += -5.0f * vJoy.y * dt + 2.0f * (kRestPitch - vRotation.x) * dt;
  const float kp = MGB_Clamp(0.04f + 0.02f * (pitchRate / kMaxYawRate), 0.04f, 0.06f);
  pitchRate -= pitchRate * kp * dt * 60.0f;
  // 5.
  vRotVel.z += vJoy.x * 7.0f * dt;
  // 6. Strokes, one a frame.
  if (bAction1) {
    v.y += std::cos(vRotation.x) * 20.0f;
    v.z += std::sin(vRotation.x) * 20.0f;
  }
  if (bAction2) v.y -= 15.0f;
  // 7. Sinking adds up to 50 a second downwards, no more.
  if (v.z > -50.0f) v.z = std::fmax(v.z - 25.0f * dt, -50.0f);
  // 8.
  v.RotateZ(vRotation.z);
  vVelocity = v;
}

void DUDE::Drag(float dt) {
  // 9. More drag sideways than along the body (backwards counts as along).
  float a = AngleDiff(GetZAngle(vVelocity.x, vVelocity.y), vRotation.z);
  if (a > MGB_HALFPI) a = MGB_PI - a;
  const float s = vVelocity.Length();
  const float k = (0.004f + 0.011f * a / MGB_HALFPI) * (0.6f + 0.4f * s / kMaxSpeed);
  vVelocity -= vVelocity * (k * dt * 60.0f);
  // 10.
  float& yaw = vRotVel.z;
  const float ky = MGB_Clamp(0.03f + 0.05f * (yaw / kMaxYawRate), 0.03f, 0.08f);
  yaw -= yaw * ky * dt * 60.0f;
  // 11.
  fSpeed = vVelocity.Length();
  if (fSpeed > kMaxSpeed) {
    vVelocity *= kMaxSpeed / fSpeed;
    fSpeed = kMaxSpeed;
  }
  if (std::fabs(yaw) > kMaxYawRate) yaw = yaw > 0.0f ? kMaxYawRate : -kMaxYawRate;
}

void DUDE::Animate() {
  CLANIM* a = pAnim;
  const float stroke = 0.25f + 1.25f * fSpeed / kMaxSpeed;
  if (!a->bBlending) {
    if (fSpeed > kSwimAnimSpeed && a->iCurTrack == 0) a->BlendToTrack(1, stroke, 0.2f);
    else if (fSpeed <= kSwimAnimSpeed && a->iCurTrack == 1) a->BlendToTrack(0, 0.5f, 0.2f);
  }
  if (a->iCurTrack == 1) a->fSpeed = stroke;
  if (a->bBlending && a->iNextTrack == 1) a->fNextSpeed = stroke;
}

void DUDE::Attitude(float dt) {
  // 13. Beyond 70 degrees from the rest the nose snaps to the limit.
  vRotation.x += vRotVel.x * dt;
  if (std::fabs(vRotation.x - kRestPitch) > kPitchReach) vRotation.x = vRotation.x > kRestPitch ? kPitchHigh : kPitchLow;
  // 14. The diver leans into its turn, up to 60 degrees at the full rate.
  const float target = MGB_Clamp(-kRollLimit + (vRotVel.z + kMaxYawRate) / (2.0f * kMaxYawRate) * 2.0f * kRollLimit,
                                 -kRollLimit, kRollLimit);
  vRotation.y += SignedAngleDiff(vRotation.y, target) * 0.25f * dt * 60.0f;
  // 15.
  pXRot->Transform.SetIdentity();
  pXRot->Transform.RotateX(vRotation.x);
  pYRot->Transform.SetIdentity();
  pYRot->Transform.RotateY(vRotation.y);
}

void DUDE::HitArena(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::COLLIDE hit;
  if (!mg->SweepArena(vOldPos, vPosition, &hit)) return;
  // The body one unit off the surface met (the sphere's centre where it
  // touched, one unit out), then sliding along it by what the velocity has
  // across the normal (the stored velocity keeps its value).
  const JUX::VECTOR3 n = hit.Normal;
  vPosition = hit.Point + n;
  vPosition += (vVelocity - n * (vVelocity * n)) * dt;
  JUX::VECTOR3 normal = n;
  JUX::COLLIDE again;
  if (mg->SweepArena(vOldPos, vPosition, &again)) {
    vPosition = vOldPos;
    normal = again.Normal;
  }
  if (vPosition.z > kCeiling) vPosition = vOldPos;
  // The floor: silt stirred up by a fast diver.
  if (normal.z > 0.6f && vPosition.z < 100.0f) {
    ParTypes[SILT].vStartBaseVel = vVelocity + JUX::VECTOR3(0, 0, 45);
    if (fSpeed > kSwimAnimSpeed && fLastSilt < 0.0f) {
      if (mg->pParticles[0])
        mg->pParticles[0]->Spawn(ParTypes[SILT], vPosition - JUX::VECTOR3(0, 0, 15),
                                 static_cast<int>(fSpeed / kMaxSpeed * 10.0f));
      fLastSilt = 0.1f;
    }
  }
}

void DUDE::HitDivers() {
  MINIGAME* mg = MINIGAME::Live();
  for (int j = 0; j < kPlayers; ++j) {
    DUDE* o = mg->pDude[j];
    if (j == Index || !o) continue;
    if ((o->vPosition - vPosition).Length() >= kDiverSpacing) continue;
    JUX::VECTOR3 n;
    MGB_PushApart(&vPosition, &o->vPosition, kDiverSpacing, 2.0f * 18.001f, 1, &n);
    mg->SetVibration(j, 0, 0.0f, 115, 0.2f);
    mg->SetVibration(Index, 0, 0.0f, 115, 0.2f);
    // Swimming into the other pushes it on; swimming away pulls it along.
    const float a = AngleDiff(GetZAngle(n.x, n.y), GetZAngle(vVelocity.x, vVelocity.y));
    const float f = 1.0f - a / MGB_HALFPI;
    const JUX::VECTOR3 push = n * (f * vVelocity.Length());
    o->vVelocity += push;
    vVelocity -= push;
  }
}

void DUDE::Bubbles(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fBubbleTimer -= dt;
  if (fBubbleTimer < 0.0f) {
    fBubbleTimer += bBubblin ? 2.0f + JUX::RandomFS(0.2f) : 0.5f + JUX::RandomFS(0.2f);
    bBubblin = !bBubblin;
  }
  if (!bBubblin || !pBubbleDummy || !mg->pParticles[0]) return;
  if (CLP_PARTICLE* p = mg->pParticles[0]->Spawn(ParTypes[BUBBLE], MGB_WorldPosition(pBubbleDummy), 1))
    p->fFlags[0] = p->vScale.x;
}

void DUDE::Junk(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  fJunkTimer -= dt;
  while (fJunkTimer < 0.0f) {
    // 200 ahead along the way the diver goes.
    if (fSpeed > 17.0f && mg->iNumSpawned - mg->iNumKilled < kMaxJunk)
      mg->SpawnJunk(Index, vPosition + vVelocity * (200.0f / fSpeed));
    fJunkTimer += MGB_Clamp(0.2f - 0.19f * fSpeed / kMaxSpeed, 0.01f, 0.2f);
  }
}

}  // namespace MINIGAME_MG25
