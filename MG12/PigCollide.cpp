// The collision step of a pig's frame: pigs keep apart, a wandering pig
// stays within the side walls, and every pig is stopped by the room's walls
// and by the couch and the dressers, which it bumps. A leaving pig that
// meets an entering one turns it back.
#include <cmath>

#include "MG12/Furniture.h"
#include "MG12/MiniMain.h"
#include "MG12/Pig.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG12 {

namespace {
constexpr float kOwnRadius = 11.0f;    // a pig against the room in its own step
constexpr float kPushedRadius = 13.0f; // against the furniture, and a pushed pig against all
constexpr float kApart = 22.0f;

// A sphere swept against the room's walls (which stand in the world as they are).
int SweepRoom(MINIGAME* mg, JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, JUX::VECTOR3* at) {
  MGB_CONTACT hit;
  if (!MGB_SweepSphere(mg->pCollision, from, to, radius, &hit)) return 0;
  *at = hit.vPoint;
  return 1;
}

// ... and against a piece of furniture, its box placed where the piece stands.
int SweepFurniture(MINIGAME* mg, int i, JUX::VECTOR3 from, JUX::VECTOR3 to, JUX::VECTOR3* at) {
  FURNITURE* f = mg->Furniture(i);
  if (!f) return 0;
  MGB_CONTACT hit;
  if (!MGB_SweepSphere(f->pFurnitureCollision, from, to, kPushedRadius, &hit, &f->Transform)) return 0;
  *at = hit.vPoint;
  return 1;
}

int Moving(const JUX::VECTOR3& v) {
  return std::fabs(v.x) > 1e-6f || std::fabs(v.y) > 1e-6f || std::fabs(v.z) > 1e-6f;
}
}  // namespace

void PIG::CheckPigCollisions(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (vNewPos.x > 130.0f || vNewPos.x < -130.0f) return;
  for (int i = 0; i < kNumPigs; ++i) {
    PIG* other = mg->pPig[i];
    if (i == pIndex || !other) continue;
    const JUX::VECTOR3 p = vNewPos, q = other->vPosition;
    if (iPigState != other->iPigState && (p.x > 120.0f || p.x < -120.0f)) continue;
    // Along the floor, from this pig to the other; two pigs on one spot part along +x.
    JUX::VECTOR3 u(q.x - p.x, q.y - p.y, 0);
    const float d = u.Length();
    if (!(d < kApart)) continue;
    u = d > 1e-6f ? u * (1.0f / d) : JUX::VECTOR3(1, 0, 0);
    JUX::VECTOR3 newP, newQ;
    if (Moving(other->vVelocity)) {
      // Both set 22.02 apart about their midpoint.
      const JUX::VECTOR3 m = (p + q) * 0.5f;
      const JUX::VECTOR3 s = u * 11.01f;
      const float c = std::cos(GetZAngle(s.x, s.y)) * dt;
      newP = m - s + JUX::VECTOR3(c, c, c);
      newQ = m + s + JUX::VECTOR3(c, c, c);
    } else {
      // The other stands: this pig alone steps back to 22.01 from it.
      newP = q - u * 22.01f;
      newQ = q;
    }
    vNewPos = newP;
    // The other pig is pushed as far as the walls and the furniture let it.
    JUX::VECTOR3 at;
    int stopped = SweepRoom(mg, q, newQ, kPushedRadius, &at);
    for (int k = 0; k < kNumFurniture && !stopped; ++k) stopped = SweepFurniture(mg, k, q, newQ, &at);
    other->vPosition = stopped ? at : newQ;
    // A leaving pig turns an entering one back.
    if (other->iPigState == PS_LEAVING && iPigState == PS_ENTERING && insideTime >= 0.0f)
      insideTime = -1.0f;
    else if (iPigState == PS_LEAVING && other->iPigState == PS_ENTERING && other->insideTime >= 0.0f)
      other->insideTime = -1.0f;
  }
}

// Put back inside first, then a target drawn that can be seen from there
// (seen from inside the wall, any target would do).
void PIG::CheckBoundaryCollsions(float dt) {
  if (vPosition.x > kRoomHalfWidth) {
    vPosition.x = kRoomHalfWidth;
    NewTargetPos(1);
  } else if (vPosition.x < -kRoomHalfWidth) {
    vPosition.x = -kRoomHalfWidth;
    NewTargetPos(1);
  }
  StepTowardsTarget(dt);
}

void PIG::Sweep(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // Each hit overwrites the last: the last piece met in this order counts.
  iCollisionState = PC_NONE;
  JUX::VECTOR3 at, hitAt;
  if (SweepRoom(mg, vPosition, vNewPos, kOwnRadius, &at)) {
    iCollisionState = PC_ROOM;
    hitAt = at;
  }
  for (int k = 0; k < kNumFurniture; ++k)
    if (SweepFurniture(mg, k, vPosition, vNewPos, &at)) {
      iCollisionState = PC_COUCH + k;
      hitAt = at;
    }
  if (iCollisionState == PC_NONE) return;
  vPosition = hitAt;
  if (iCollisionState >= PC_COUCH)
    if (FURNITURE* f = mg->Furniture(iCollisionState - PC_COUCH)) f->Shove();
  iCollisionState = PC_NONE;
  if (vPosition.y < 35.0f && iPigState == PS_WANDERING) {
    NewTargetPos(1);
  } else if (vPosition.y < 35.0f && iPigState == PS_LEAVING) {
    CheckDoorDist();
  } else {
    // By the back wall, or coming in: back towards the room's centre for a fresh stay.
    HeadFor(JUX::VECTOR3(0, 0, 0));
    insideTime = JUX::RandomF(3.0f) + 3.0f;
    if (iPigState != PS_ENTERING) iPigState = PS_WANDERING;
  }
  StepTowardsTarget(dt);
}

}  // namespace MINIGAME_MG12
