/*
 * Walks a pig through a loop: wander in the room, leave by the nearer door once insideTime is used
 * up, cross unseen to the other side and come in again. The sign of insideTime picks the branch in
 * Move: Leave or, past the outer limits, GoRound when it is negative, otherwise Stay. The branch
 * sets target, state and timers; the step is then proposed in vNewPos, checked for contacts and
 * taken over. Now and then a pig stands still and makes its noise.
 */
#include "MG12/Pig.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG12/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG12 {

namespace {
// By kind: walking speed (tenths of a unit per 1/60 s), the walk track's
// speed at the slowest and the fastest walk, how fast it turns, its noise.
const float MIN_MOVE_SPEED[NUM_PG_TYPES] = {1.6f, 1.0f, 2.43f};
const float MAX_MOVE_SPEED[NUM_PG_TYPES] = {1.9f, 2.0f, 3.25f};
const float MIN_ANIM_SPEED[NUM_PG_TYPES] = {0.9f, 0.75f, 0.75f};
const float MAX_ANIM_SPEED[NUM_PG_TYPES] = {1.1f, 1.5f, 1.0f};
const float kTurnFactor[NUM_PG_TYPES] = {0.09f, 0.07f, 0.13f};
const int kNoise[NUM_PG_TYPES] = {BMG12A_AUDIO_MARACAS, BMG12A_AUDIO_HORN, BMG12A_AUDIO_NOISEMAKER};
// Also the resting value of soundTimer: RepeatNoise compares against it to tell whether a
// countdown is under way.
constexpr float kSoundDelay = 0.3f;
constexpr int kConfettiBurst = 50;

// The walk track's speed for a walking speed, between the kind's bounds.
float WalkSpeedFor(int type, float moveSpeed) {
  const float span = MAX_MOVE_SPEED[type] - MIN_MOVE_SPEED[type];
  if (std::fabs(span) < 1e-6f) return MIN_ANIM_SPEED[type];
  // Not clamped. In the first kind 1.75 lies half-way and gives 1.0; in the second a first walk of
  // 0.8 gives t = -0.2 and a result of 0.6, below the minimum.
  const float t = (moveSpeed - MIN_MOVE_SPEED[type]) / span;
  return MIN_ANIM_SPEED[type] + t * (MAX_ANIM_SPEED[type] - MIN_ANIM_SPEED[type]);
}

float EndOf(const CLANIM* a, int track) {
  return a && a->fEndTimes && track < a->iNumTracks ? a->fEndTimes[track] : 0.0f;
}

float FlatDistance(const JUX::VECTOR3& a, const JUX::VECTOR3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

PIG::PIG(int index, int type) : pIndex(index), pType(type < 0 || type >= NUM_PG_TYPES ? PG_TYPE1 : type) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::NODE* proto = mg->pPigModel[pType];
  pModel = MGB_AttachClone(this, proto);
  if (pModel) {
    pModel->SetNodeFlags(JUX::NODEFLAG_SHADOWPASS);
  }
  if (pType == PG_TYPE2) {
    mg->pHornPos = MGB_FindObject(pModel, "horn_dummy");
    if (mg->pHornPos) mg->pHornPos->AddWorldTransform();
  }
  outsideTime = 0.0f;
  insideTime = JUX::RandomF(3.0f) + 3.0f;
  directionTime = JUX::RandomF(1.0f) + 3.5f;
  fIdleTime = JUX::RandomF(1.0f) + 3.5f;
  soundTimer = kSoundDelay;
  iPigState = JUX::Random(100) % 2;
  iDoorDirection = pIndex % 2;
  vRotation = vVelocity = JUX::VECTOR3(0, 0, 0);
  bInsideRoom = 0;
  vTargetPos = JUX::VECTOR3(JUX::RandomF(152.0f) - 76.0f, JUX::RandomF(131.0f) - 86.0f, 0);
  // Pigs 0 and 1 always start inside, 2 to 4 by the draw, the rest at a door.
  const int startsInside = pIndex <= 1 || (pIndex <= 4 && iPigState == PS_WANDERING);
  if (startsInside) {
    iPigState = PS_WANDERING;
    vPosition = vStartPositions[pIndex];
  } else {
    vPosition = iDoorDirection == 0 ? L_DOOR_O : R_DOOR_O;
    vTargetPos = iDoorDirection == 0 ? R_DOOR_I : L_DOOR_I;
    iPigState = PS_ENTERING;
    insideTime = -1.0f;
    // It goes round on its first frame and comes in from the other door.
    if (pModel) pModel->SetRender(0);
  }
  iCollisionState = PC_NONE;
  HeadFor(vTargetPos);
  vRotation.z = fTargetAngle;
  vNewPos = vPosition;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  pAnim = MGB_NewModelAnim(pModel, ANIM_NUMBER_P);
  *this += pAnim;
  if (startsInside) {
    fMoveSpeed = 0.0f;
    pAnim->SwitchToTrack(ANIM_PIG_IDLE, 1.0f);
    pAnim->fTime = JUX::LooksRandomF(EndOf(pAnim, ANIM_PIG_IDLE));
    waitTime = (JUX::RandomF(2.0f) + 1.0f) / 10.0f;
    bWaiting = 1;
  } else {
    NewSpeed();
    fMoveSpeed *= 0.8f;
    fWalkSpeed = 0.8f * WalkSpeedFor(pType, fMoveSpeed);
    pAnim->SwitchToTrack(ANIM_PIG_WALK, fWalkSpeed);
    pAnim->fTime = JUX::LooksRandomF(EndOf(pAnim, ANIM_PIG_WALK));
    waitTime = -0.1f;
    bWaiting = 0;
  }
  bConfetti = 0;
  pAnim->Update(0.0f);
  idleCounter = 0;
  numOfIdles = JUX::Random(100) % 2 + 1;
}

PIG::~PIG() {}

// Sets target, unit direction and angle together so they cannot disagree. It measures from
// vPosition, so a caller that relocates the pig must do so first, as GoRound does.
void PIG::HeadFor(const JUX::VECTOR3& target) {
  vTargetPos = target;
  // Along the floor: the pig's own height plays no part in its heading.
  vTargetDir = JUX::VECTOR3(target.x - vPosition.x, target.y - vPosition.y, 0);
  vTargetDir.Normalize();
  fTargetAngle = GetZAngle(vTargetDir.x, vTargetDir.y);
}

void PIG::NewSpeed() {
  fMoveSpeed = MIN_MOVE_SPEED[pType] + JUX::RandomF(MAX_MOVE_SPEED[pType] - MIN_MOVE_SPEED[pType]);
}

// MovePigs calls this on each frame while the room is short, so insideTime and directionTime keep
// being refilled; a pig on its way out turns into a wandering one.
void PIG::SetInsideTime() {
  iPigState = PS_WANDERING;
  insideTime = JUX::RandomF(3.0f) + 3.0f;
  outsideTime = 0.0f;
  directionTime = JUX::RandomF(1.0f) + 3.5f;
}

// Without the check the first draw is taken. With it, draws repeat until the ray is free, and
// after kMaxTargetDraws failures the last clear target is used again.
void PIG::NewTargetPos(int checkCollision) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::VECTOR3 p;
  int clear = 0;
  for (int draw = 0; draw < kMaxTargetDraws && !clear; ++draw) {
    p = JUX::VECTOR3(JUX::RandomF(152.0f) - 76.0f, JUX::RandomF(131.0f) - 86.0f, 0);
    clear = 1;
    MGB_CONTACT hit;
    if (checkCollision) clear = !MGB_CastRay(mg->pCollision, vPosition, p, &hit);
  }
  if (checkCollision) {
    if (clear)
      vLastClearTarget = p;
    else
      p = vLastClearTarget;
  }
  HeadFor(p);
}

// Leave calls this on every frame, so the target moves from the inner to the outer point by itself
// as the pig walks through. At equal distances the left door wins.
void PIG::CheckDoorDist() {
  // Past a door's inner point (3 further out) the pig makes for the outer points.
  const int pastInner = vPosition.y > 30.0f && (vPosition.x <= -42.0f || vPosition.x >= 42.0f);
  const JUX::VECTOR3& left = pastInner ? L_DOOR_O : L_DOOR_I;
  const JUX::VECTOR3& right = pastInner ? R_DOOR_O : R_DOOR_I;
  HeadFor(FlatDistance(vPosition, left) <= FlatDistance(vPosition, right) ? left : right);
}

void PIG::AdjustSpeed() {
  fWalkSpeed = WalkSpeedFor(pType, fMoveSpeed);
  pAnim->BlendToTrack(ANIM_PIG_WALK, fWalkSpeed, 0.3f);
  pAnim->fNextTime = JUX::LooksRandomF(EndOf(pAnim, ANIM_PIG_WALK));
}

int PIG::TrackIs(int track) const { return pAnim->iCurTrack == track; }

// Looks ahead by this frame's step, because pAnim->Update runs only near the end of Move.
int PIG::TrackAboutToEnd(int track, float dt) const {
  return TrackIs(track) && pAnim->fTime + pAnim->fSpeed * dt > EndOf(pAnim, track);
}

void PIG::BurstConfetti() {
  MINIGAME* mg = MINIGAME::Live();
  {
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    Pose();
  }
  // A pig whose model has no horn throws it from above its back.
  mg->vHornPos = MGB_WorldPosition(mg->pHornPos, vPosition + JUX::VECTOR3(0, 0, 12));
  if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[CONFETTI], mg->vHornPos, kConfettiBurst);
}

void PIG::MakeNoise() { MGB_PlaySoundAtX(MINIGAME::Live(), kNoise[pType], vPosition.x, kRoomHalfWidth); }

// Off to the right means in from the left, and the other way round. outsideTime first holds the
// pig back for 0.5 to 1.5 s; the 6 to 12 s of insideTime run only while Stay finds it counted as
// inside.
void PIG::GoRound() {
  outsideTime = JUX::RandomF(1.0f) + 0.5f;
  insideTime = (JUX::RandomF(3.0f) + 3.0f) + (JUX::RandomF(3.0f) + 3.0f);
  if (vPosition.x > X_POS_RIGHT) {
    vPosition = JUX::VECTOR3(X_POS_LEFT, L_DOOR_O.y, L_DOOR_O.z);
    HeadFor(R_DOOR_I);
  } else {
    vPosition = JUX::VECTOR3(X_POS_RIGHT, R_DOOR_O.y, R_DOOR_O.z);
    HeadFor(L_DOOR_I);
  }
  vRotation.z = fTargetAngle;
  directionTime = 1.0f;
  iPigState = PS_ENTERING;
}

void PIG::Leave() {
  // A leave order during a noise stop cuts it short.
  if (TrackIs(ANIM_PIG_IDLE) && !pAnim->bBlending) WalkOn();
  iPigState = PS_LEAVING;
  CheckDoorDist();
}

void PIG::Stay(float dt) {
  const float x = vPosition.x;
  if (x > -90.0f && x < 90.0f && pModel) pModel->SetRender(1);
  if (MINIGAME::CountsAsInside(vPosition)) {
    insideTime -= dt;
    fIdleTime -= dt;
  }
  // An entering pig becomes a wanderer here, after about a second spent between -62.5 and 62.5, so
  // the boundary check in Move stays off while it comes through the doorway.
  if (directionTime < 0.0f) {
    iPigState = PS_WANDERING;
    directionTime = JUX::RandomF(1.0f) + 3.5f;
    NewTargetPos(0);
  } else if (x > -62.5f && x < 62.5f) {
    directionTime -= dt;
    HeadFor(vTargetPos);
  }
  // The noise stop.
  if (fIdleTime < 0.0f && bInsideRoom == 0) {
    if (!pAnim->bBlending && !TrackIs(ANIM_PIG_IDLE)) pAnim->BlendToTrack(ANIM_PIG_IDLE, 1.0f, 0.2f);
    soundTimer -= dt;
    if (soundTimer < 0.0f) {
      // Stays 1 until WalkOn; Move neither turns the pig nor gives it a step meanwhile, and this
      // block cannot start a second stop.
      bInsideRoom = 1;
      numOfIdles = JUX::Random(100) % 2 + 1;
      MakeNoise();
      if (pType == PG_TYPE2) {
        bConfetti = 1;
        fConfettiTimer = 0.4f;
      }
      soundTimer = kSoundDelay;
    }
  }
}

// One more noise about 0.3 s after each idle loop of a stop.
void PIG::RepeatNoise(float dt) {
  // The end of an idle loop starts the countdown; on later frames the second test keeps it going,
  // as soundTimer then differs from kSoundDelay. The exact float comparison works because the
  // timer is reset by assigning that constant.
  if (!(TrackAboutToEnd(ANIM_PIG_IDLE, dt) || (bInsideRoom && soundTimer != kSoundDelay))) return;
  soundTimer -= dt;
  if (soundTimer >= 0.0f) return;
  ++idleCounter;
  // With numOfIdles 2, Stay makes the first noise and this the next two: three in a stop that runs
  // its course.
  if (idleCounter <= numOfIdles) {
    if (pType == PG_TYPE2) BurstConfetti();
    MakeNoise();
  }
  soundTimer = kSoundDelay;
}

void PIG::WalkOn() {
  pAnim->BlendToTrack(ANIM_PIG_WALK, 1.0f, 0.3f);
  bInsideRoom = 0;
  NewSpeed();
  idleCounter = 0;
  fIdleTime = JUX::RandomF(1.0f) + 3.5f;
}

void PIG::StepTowardsTarget(float dt) {
  vVelocity = bInsideRoom ? JUX::VECTOR3(0, 0, 0) : vTargetDir * (fMoveSpeed * dt * 10.0f);
  vNewPos = vPosition + vVelocity;
}

void PIG::Move(float dt) {
  const float x = vPosition.x, y = vPosition.y;
  if (FlatDistance(vPosition, vTargetPos) < 2.0f) NewTargetPos(0);
  // Outside the room but not in a doorway: it leaves.
  if ((x > 76.0f || x < -76.0f) && (y < 30.0f || y > 45.0f)) {
    iPigState = PS_LEAVING;
    insideTime = -0.1f;
  }
  // At 60 frames a second each frame closes a fixed share of the angle: with 0.09, a pig 1 radian
  // off turns 0.09, then 0.082. Only the look lags; the steps follow vTargetDir at once.
  if (!bWaiting && !bInsideRoom && !(pAnim->bBlending && TrackIs(ANIM_PIG_WALK)))
    vRotation.z = MGB_WrapTwoPi(vRotation.z + SignedAngleDiff(vRotation.z, fTargetAngle) * kTurnFactor[pType] * dt * 60.0f);
  if ((x > 90.0f || x < -90.0f) && insideTime < 0.0f && pModel) pModel->SetRender(0);
  if ((x < X_POS_LEFT || x > X_POS_RIGHT) && insideTime < 0.0f)
    GoRound();
  else if (insideTime < 0.0f)
    Leave();
  else
    Stay(dt);
  if (bConfetti) {
    fConfettiTimer -= dt;
    if (fConfettiTimer < 0.0f) {
      BurstConfetti();
      bConfetti = 0;
    }
  }
  RepeatNoise(dt);
  if (TrackIs(ANIM_PIG_IDLE) && !pAnim->bBlending && idleCounter == numOfIdles) WalkOn();
  // The waiting time after GoRound: the return skips the step and the Transform update, so the new
  // position is posted only when the time is over.
  if (outsideTime > 0.0f) {
    outsideTime -= dt;
    return;
  }
  // At 60 frames a second a pig walks ten times its speed a second.
  if (bInsideRoom == 0 && !pAnim->bBlending)
    vVelocity = vTargetDir * (fMoveSpeed * dt * 10.0f);
  else
    vVelocity = JUX::VECTOR3(0, 0, 0);
  vNewPos = vPosition + vVelocity * (dt * 60.0f);
  CheckPigCollisions(dt);
  // Pigs entering or leaving skip this, since their way leads through the doors.
  if (iPigState == PS_WANDERING) CheckBoundaryCollsions(dt);
  Sweep(dt);
  if (waitTime < 0.0f && bWaiting) {
    NewSpeed();
    AdjustSpeed();
    bWaiting = 0;
  } else if (bWaiting) {
    waitTime -= dt;
  }
  pAnim->Update(dt);
  vPosition = vNewPos;
  vPosition.z = 0.5f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG12
