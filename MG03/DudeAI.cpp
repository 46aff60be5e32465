// The computer rider's maze walk and the follow camera of the split screen.
#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG03/Dude.h"
#include "MG03/MazeNode.h"
#include "MG03/MiniMain.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Collide.h"

namespace MINIGAME_MG03 {

namespace {
constexpr float kSightReach = 60.0f;    // nodes farther in x or y are not looked at
constexpr float kWallCheckEvery = 1.5f;
constexpr float kCameraStep = 14.0f;    // per frame

JUX::VECTOR3 Floor(JUX::VECTOR3 v) { return JUX::VECTOR3(v.x, v.y, 0); }

// One step of at most `step` from `from` towards `to`.
JUX::VECTOR3 StepTowards(JUX::VECTOR3 from, JUX::VECTOR3 to, float step) {
  JUX::VECTOR3 d = to - from;
  const float l = d.Length();
  return l < step ? to : from + d * (step / l);
}
}  // namespace

// The nearest node (never node 0) within reach that a straight line from
// the rider meets no wall on the way to; -1 for none.
int DUDE::NearestVisibleNode() const {
  MINIGAME* mg = MINIGAME::Live();
  int best = -1;
  float bestD = 0.0f;
  for (int n = 1; n < kNumMazeNodes; ++n) {
    const MAZENODE* m = mg->pMazeNodes[n];
    if (!m || std::fabs(m->vecPos.x - vecPos.x) >= kSightReach || std::fabs(m->vecPos.y - vecPos.y) >= kSightReach)
      continue;
    const float d = (m->vecPos - vecPos).Length2();
    if (best >= 0 && d >= bestD) continue;
    JUX::VECTOR3 a = Floor(vecPos), b = Floor(m->vecPos);
    JUX::COLLIDE hit;
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    if (mg->pCollision && JUX::Collide_RayModel(&a, &b, mg->pCollision, &hit)) continue;
    best = n;
    bestD = d;
  }
  return best;
}

void DUDE::FillAIController(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  vJoy = JUX::VECTOR3(0, 0, 0);
  if (iAITargetNode < 0) iAITargetNode = NearestVisibleNode();
  const MAZENODE* t = mg->GetMazeNode(iAITargetNode);
  if (t) {
    const float a = GetZAngle(t->vecPos.x - vecPos.x, t->vecPos.y - vecPos.y);
    const float dist = (t->vecPos - vecPos).Length();
    float m = dist / 30.0f;
    m = m < 0.0f ? 0.0f : (m > 1.0f ? 1.0f : m);
    const float h = TurnTowardPercent(vecRot.z, a, 10.0f, dt, MGB_PI / 36);
    vJoy = JUX::VECTOR3(m * std::sin(h), m * std::cos(h), 0);
    if (dist < (vecVelocity.Length() * 0.1f + 1.0f) * 6.0f) {
      // On to the neighbour one link nearer the cheese fewest links away.
      int best = -1;
      for (int c = 0; c < kNumCheeses; ++c)
        if (t->iCheeseHops[c] != -1 && (best < 0 || t->iCheeseHops[c] < t->iCheeseHops[best])) best = c;
      if (best >= 0 && mg->GetMazeNode(t->iCheeseNode[best])) iAITargetNode = t->iCheeseNode[best];
      vJoy.y = 0.0f;
    } else if (fAICheckForWalls > kWallCheckEvery) {
      JUX::VECTOR3 from = Floor(vecPos), to = Floor(t->vecPos);
      JUX::COLLIDE hit;
      MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
      if (mg->pCollision && JUX::Collide_SphereModel(&from, &to, kRiderRadius, mg->pCollision, &hit)) iAITargetNode = -1;
      fAICheckForWalls = 0.0f;
    }
  }
  fAICheckForWalls += dt;
}

void DUDE::MoveCamera(float) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::CAMERA* cam = mg->pCameras[Index];
  if (!cam) return;
  const JUX::VECTOR3 target = vecPos + JUX::VECTOR3(0, 0, 35);
  JUX::VECTOR3 off = vecEyeOffset;
  off.RotateZ(vecRot.z);
  cam->Position = StepTowards(cam->Position, target + off, kCameraStep);
  cam->LookVector = StepTowards(cam->LookVector, target, kCameraStep);
}

}  // namespace MINIGAME_MG03
