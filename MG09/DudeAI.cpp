// The computer player of Rizir Avir: it patrols a ring of way points, hunts
// the first opponent it can see within reach while it has balls, fetches the
// first full bucket it can see when it has none, turns to face its goal,
// walks up to it and fires when close and aimed. It only walks forward.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG09/Dude.h"
#include "MG09/MiniMain.h"
#include "MG09/PowerUp.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG09 {

namespace {
constexpr float kReach = 250.0f;
constexpr float kArrived = 21.0f;
constexpr float kFiringRange = 100.0f;
constexpr float kAimed = 0.0872665f;  // 5 degrees
constexpr float kReplan = 2.0f;
constexpr float kStuckTurning = 2.0f;
constexpr float kGiveUp = 1.5f;
constexpr float kHeldWalking = 1.0f;
constexpr float kUntilThere = 9999.0f;
}  // namespace

int DUDE::SeesPlayer(int p) const {
  MINIGAME* mg = MINIGAME::Live();
  const DUDE* o = mg->pDude[p];
  if (p == Index || !o || (o->vPosition - vPosition).Length() >= kReach) return 0;
  return mg->InLineOfSight(vPosition, o->vPosition);
}

int DUDE::SeesBucket(int k) const {
  MINIGAME* mg = MINIGAME::Live();
  const POWERUP* b = mg->pPowerUp[k];
  if (!b || !b->IsFull() || (b->vPosition - vPosition).Length() >= kReach) return 0;
  return mg->InLineOfSight(vPosition, b->vPosition);
}

int DUDE::ChooseTarget() const {
  if (iAmmo > 0) {
    for (int p = 0; p < 4; ++p)
      if (SeesPlayer(p)) return p;
    return -1;
  }
  for (int k = 0; k < kBuckets; ++k)
    if (SeesBucket(k)) return k;
  return -1;
}

void DUDE::FillAIController() {
  MINIGAME* mg = MINIGAME::Live();
  // 1, 2.
  if (fCheckPointTimer < 0.0f && bAIBeadFound) {
    bFoundTarget = bAIBeadFound = 0;
    fCheckPointTimer = kReplan;
  }
  if (!bAIBeadFound) {
    float nearest = 100000.0f;
    for (int n = 0; n < kWayPoints; ++n) {
      const float d = (mg->vAIPos[n] - vPosition).Length();
      if (d < nearest) nearest = d, iTargetIndex = n;
    }
    bAIBeadFound = 1;
  }
  // 3.
  if (!bFoundTarget) {
    if (iTargetIndex >= 0 && iTargetIndex < kWayPoints) vTargetPos = mg->vAIPos[iTargetIndex];
  } else if (iAmmo > 0) {
    if (iTargetIndex >= 0 && iTargetIndex < 4 && mg->pDude[iTargetIndex]) vTargetPos = mg->pDude[iTargetIndex]->vPosition;
  } else if (iTargetIndex >= 0 && iTargetIndex < kBuckets && mg->pPowerUp[iTargetIndex]) {
    vTargetPos = mg->pPowerUp[iTargetIndex]->vPosition;
  }
  JUX::VECTOR3 to = vTargetPos - vPosition;
  fSmallest = to.Length();
  // 4, 5.
  if (bFoundTarget && iAmmo > 0 && fSmallest > 1e-6f) {
    const JUX::VECTOR3 dir = to / fSmallest;
    if (fSmallest < kFiringRange && !bShooting && AngleDiff(vRotation.z, GetZAngle(dir.x, dir.y)) < kAimed)
      bAction1 = 1;
  }
  if (bAction1 && iAmmo == 1) {
    bAIBeadFound = 1;
    fCheckPointTimer = -0.1f;
  }
  // 6.
  if (fAITimer < 0.0f) {
    if (fSmallest > kArrived && !bStopForward) {
      vJoyStick[0].y = 1.0f;
    } else {
      vJoyStick[0].y = 0.0f;
      int found = 0;
      if (fAvoidTimer >= 0.0f) {
        bFoundTarget = 0;
      } else {
        const int t = ChooseTarget();
        if (t >= 0) iTargetIndex = t, bFoundTarget = found = 1;
      }
      if (!found && bFoundTarget) {
        // The player or bucket it went for is out of sight: back to the
        // nearest way point, rather than stepping a player's or bucket's
        // number along the ring of way points.
        bFoundTarget = bAIBeadFound = 0;
      } else if (!found && bAIBeadFound) {
        iTargetIndex = bClockWise ? (iTargetIndex + kWayPoints - 1) % kWayPoints : (iTargetIndex + 1) % kWayPoints;
        bClockWise = JUX::Random(100) > 79;
      }
      fCheckPointTimer = kReplan;
      fAITimer = JUX::RandomF(20.0f) / 100.0f;
    }
  }
  // 7.
  to = vTargetPos - vPosition;
  if (to.Length() > 1e-6f) vTargetDir = to / to.Length();
  const float a = GetZAngle(vTargetDir.x, vTargetDir.y);
  if (AngleDiff(vRotation.z, a) < kAimed) {
    vJoyStick[1].x = 0.0f;
    bStopForward = 0;
  } else {
    bTurning = 1;
    vJoyStick[1].x = SignedAngleDiff(vRotation.z, a) > 0.0f ? 1.0f : -1.0f;
  }
}

// The timers, the decision, then the way out of a turn that takes too long
// and the seasick disturbance.
void DUDE::AIAround(float dt) {
  fAITimer -= dt;
  fAvoidTimer -= dt;
  fCheckPointTimer -= dt;
  bTurning = 0;
  FillAIController();
  if (bTurning && fAvoidTimer < 0.0f) fTurnTimer += dt;
  if (fTurnTimer > kStuckTurning) {
    if (!bStopForward) fTurnTimer = 0.0f;
    if (bFoundTarget) {
      fAvoidTimer = kGiveUp;
      bFoundTarget = 0;
      bAIBeadFound = 1;
      fCheckPointTimer = -0.1f;
    } else {
      bStopForward = 1;
    }
  }
  CheckHeldWalking(dt);
  MGB_ApplySeasickRule(kSeasickRule, Index, &vJoyStick[0], &vJoyStick[1]);
}

// The player walks straight at its way point and slides along what it meets;
// between two props closer than it is wide it comes no nearer. Every re-plan
// picks the nearest way point again, the same one behind those props, and
// the stuck-turning rule never fires while it faces its goal: it would walk
// on the spot for the rest of the game. Held for a second, it heads for
// another way point of the ring, chosen at random, and keeps to it until it
// gets there (the next decision) or is held again: a re-plan would send it
// straight back to the nearest one.
void DUDE::CheckHeldWalking(float dt) {
  // Only while it faces its way point: a turn on the way takes it no nearer.
  const int walking = !bFoundTarget && !bStopForward && !bTurning && vJoyStick[0].y > 0.0f;
  if (!walking || iTargetIndex != iHeldWayPoint) {
    iHeldWayPoint = walking ? iTargetIndex : -1;
    fHeldBest = fSmallest;
    fHeldTimer = 0.0f;
    return;
  }
  if (fSmallest < fHeldBest - 1.0f) {
    fHeldBest = fSmallest;
    fHeldTimer = 0.0f;
    return;
  }
  fHeldTimer += dt;
  if (fHeldTimer < kHeldWalking) return;
  iTargetIndex = (iTargetIndex + 1 + JUX::Random(kWayPoints - 1)) % kWayPoints;
  bAIBeadFound = 1;
  fCheckPointTimer = kUntilThere;
  iHeldWayPoint = -1;
  fHeldTimer = 0.0f;
}

}  // namespace MINIGAME_MG09
