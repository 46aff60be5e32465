/*
 * Moves one ball from its start spot across the table into a pocket. Spawn shows it waiting in
 * BS_READY, Launch sets it rolling, and each rolling step tests walls, then pockets, then other
 * balls. A pocket hit switches it to BS_FALLINGIN, where it circles and sinks until Drop pays out
 * the pocket's value and hides it until the next Spawn. Table meshes, pockets, scores and the
 * other players' balls are reached through the live MINIGAME.
 */
#include "MG07/Ball.h"

#include <cmath>
#include <cstring>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG07/Dude.h"
#include "MG07/MiniMain.h"
#include "MG07/Pocket.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Node.h"

namespace MINIGAME_MG07 {

namespace {
constexpr float kRimRadius = 5.5f;
constexpr float kDropDepth = -15.0f;
constexpr float kTableShadowZ = 0.2f;
constexpr float kFloorShadowZ = -23.1f;

// A sphere swept from `from` to `to` against a collision mesh of the scene,
// in the mesh's world frame: the query applies the mesh's own transform, so
// its parent's world transform goes on the stack.
// The table's meshes stand still: the parent's transform is worked out again
// only for a local or world transform other than the last two it was worked
// out for (the walls and the pockets).
JUX::MATRIX ParentOf(const JUX::MATRIX& local, const JUX::MATRIX& world) {
  struct KEPT {
    JUX::MATRIX Local, World, Parent;
    bool Set = false;
  };
  static KEPT kept[2];
  static int next = 0;
  for (const KEPT& k : kept)
    if (k.Set && std::memcmp(&k.Local, &local, sizeof local) == 0 && std::memcmp(&k.World, &world, sizeof world) == 0)
      return k.Parent;
  JUX::MATRIX inverse = local;
  inverse.FullInvert();
  KEPT& k = kept[next];
  // The two slots are filled in turn, so walls and pockets each keep one for as long as their
  // transforms hold still.
  next ^= 1;
  k.Local = local;
  k.World = world;
  // World is local times parent, so the parent is the inverse of local times world.
  k.Parent = inverse * world;
  k.Set = true;
  return k.Parent;
}

int SweepAgainst(JUX::OBJECT* mesh, JUX::VECTOR3 from, JUX::VECTOR3 to, JUX::COLLIDE* hit) {
  if (!mesh) return 0;
  JUX::MATRIX parent = JUX::MATRIX::Identity();
  if (const JUX::MATRIX* world = mesh->GetWorldTransform()) parent = ParentOf(mesh->Transform, *world);
  MGB_TRANSFORMSCOPE scope(parent);
  return JUX::Collide_SphereModel(&from, &to, kBallRadius, mesh, hit);
}
}  // namespace

BALL::BALL(int player, int index, JUX::OBJECT* model, JUX::VECTOR3 startPos)
    : iPlayerIndex(player & 3), Index(index), vStartPos(startPos) {
  MINIGAME* mg = MINIGAME::Live();
  pBallModel = new JUX::OBJECT;
  if (model) *pBallModel += model;
  *this += pBallModel;
  pShadow = new JUX::OBJECT;
  if (mg && mg->pBallShadowModel) *pShadow += mg->pBallShadowModel;
  // Hung on the root, not on the ball, or the shadow would roll with it. That is why SetRender has
  // to switch it separately.
  if (mg && mg->pRoots[0]) *mg->pRoots[0] += pShadow;
  SetRender(0);
  Transform.SetRotation(0, 0, 0);
  Transform.SetTranslation(0, 0, 0);
  pShadow->Transform.SetTranslation(0, 0, 0.2f);
}

BALL::~BALL() {}

void BALL::SetRender(int on) {
  JUX::OBJECT::SetRender(on);
  if (pShadow) pShadow->SetRender(on);
}

void BALL::Spawn() {
  vPosition = vStartPos;
  vVelocity = JUX::VECTOR3(0, 0, 0);
  SetRender(1);
  pBallModel->SetRender(1);
  eState = BS_READY;
  Transform.SetRotation(0, 0, 0);
  Transform.SetTranslation(vPosition);
  SetObjectAlpha(this, 1.0f);
  pShadow->Transform.SetTranslation(vPosition - JUX::VECTOR3(0, 0, kBallRadius));
  SetObjectAlpha(pShadow, 0.6f * GetColorScale().w);
}

// Shows pBallModel but neither the ball node nor its shadow, and sets no position, so Spawn has to
// come first.
void BALL::Launch(JUX::VECTOR3 velocity) {
  pBallModel->SetRender(1);
  vVelocity = velocity;
  eState = BS_NORMAL;
}

int BALL::PlaySoundHere(int id) { return MGB_PlaySoundAtX(MINIGAME::Live(), id, vPosition.x, kPanHalfWidth); }

void BALL::Move(float dt) {
  // A dropped ball is hidden but left in BS_NORMAL; this test is what keeps it from rolling on.
  if (!Shown()) return;
  switch (eState) {
    case BS_FALLINGIN:
      MoveFallingIn(dt);
      break;
    case BS_READY:
      break;
    default:
      MoveRolling(dt);
      break;
  }
  PlaceAndShadow(dt);
}

void BALL::MoveFallingIn(float dt) {
  const JUX::VECTOR3 p = vPocketPos[iTargetPocket & 7];
  JUX::VECTOR3 d(vPosition.x - p.x, vPosition.y - p.y, 0);
  // Beyond the rim circle the ball is put back on it and its horizontal velocity reversed, so it
  // rattles inside the pocket. d then has length 1 and the pull below is 80; within the rim the
  // pull grows with distance, 240 at 3 units out.
  if (d.Length() > kRimRadius) {
    d.Normalize();
    vPosition.x = p.x + kRimRadius * d.x;
    vPosition.y = p.y + kRimRadius * d.y;
    vVelocity.x = -vVelocity.x;
    vVelocity.y = -vVelocity.y;
  }
  vVelocity -= d * (80.0f * dt);
  vVelocity.z -= 250.0f * dt;
  vVelocity -= vVelocity * (0.07f * dt * 60.0f);
  vPosition += vVelocity * dt;
  if (vPosition.z < kDropDepth) Drop();
}

void BALL::Drop() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  if (DUDE* owner = mg->pDude[iPlayerIndex]) owner->fBallTimer = 0.0f;
  const int pocket = iTargetPocket & 7;
  POCKET* p = mg->pPocket[pocket];
  const JUX::VECTOR3 popAt = vPosition + JUX::VECTOR3(0, 0, 15);
  if (pocket == mg->Target()) {
    // A ball in the target during its flash scores nothing.
    if (!p || !p->InFlash()) {
      const int v = mg->iScore[pocket];
      ParTypes[PT_SCORE].vStartBaseVel.x = -0.75f * vPosition.x;
      ParTypes[PT_SCORE].vStartBaseVel.y = -0.75f * vPosition.y;
      MGB_AddScoreWithPopUp(mg, iPlayerIndex, v, popAt, ParTypes[PT_SCORE]);
      PlaySoundHere(BMG07A_AUDIO_BALLSCOREBIG);
      if (p) p->Scored(iPlayerIndex);
    }
  } else {
    // The value is taken before the pocket goes back to kPlainStart; in the other order a drop
    // would pay just the starting value.
    const int v = mg->iScore[pocket];
    mg->iScore[pocket] = kPlainStart;
    MGB_AddScoreWithPopUp(mg, iPlayerIndex, v, popAt, ParTypes[PT_SCORE]);
    PlaySoundHere(BMG07A_AUDIO_BALLSCORENORMAL);
  }
  vVelocity = JUX::VECTOR3(0, 0, 0);
  SetRender(0);
  eState = BS_NORMAL;
}

void BALL::MoveRolling(float dt) {
  // The start of the step is kept for the sweeps: testing the end point alone would let a fast
  // ball jump a wall. Walls come first and may shorten the path that HitPockets sweeps.
  const JUX::VECTOR3 from = vPosition;
  vVelocity -= vVelocity * (0.005f * dt * 60.0f);
  vPosition += vVelocity * dt;
  HitWalls(from);
  HitPockets(from);
  vPosition.z = kBallRadius;
  HitBalls();
}

void BALL::HitWalls(const JUX::VECTOR3& from) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::COLLIDE hit = {};
  if (!SweepAgainst(mg->pWallColl, from, vPosition, &hit)) return;
  const JUX::VECTOR3 n = hit.Normal;
  const JUX::VECTOR3 l = -vVelocity;
  // Mirrors the velocity about the wall normal and keeps 98 per cent. Velocity (10, -4) on normal
  // (0, 1): l is (-10, 4), n * l is 4, the mirrored velocity (10, 4) and the result (9.8, 3.92).
  vVelocity = (n * (2.0f * (n * l)) - l) * 0.98f;
  vPosition = hit.Point;
}

void BALL::HitPockets(const JUX::VECTOR3& from) {
  MINIGAME* mg = MINIGAME::Live();
  JUX::COLLIDE hit = {};
  if (!SweepAgainst(mg->pPocketColl, from, vPosition, &hit)) return;
  // One mesh serves the pockets together, so the centre nearest to the ball decides which of them
  // it entered.
  int nearest = 0;
  float best = 0.0f;
  for (int i = 0; i < kPockets; ++i) {
    const float d2 = (vPocketPos[i] - vPosition).Length2();
    if (i == 0 || d2 < best) best = d2, nearest = i;
  }
  eState = BS_FALLINGIN;
  iTargetPocket = nearest;
  const POCKET* p = mg->pPocket[nearest];
  const float size = EntryBurstSize(nearest == mg->Target(), p && p->InFlash(), mg->iScore[nearest],
                                    mg->GetParam(PARAM_TARGET_START), mg->GetParam(PARAM_TARGET_FLOOR));
  if (size > 0.0f)
    mg->DoCollEffect(mg->pParticles[0], JUX::VECTOR3(vPocketPos[nearest].x, vPocketPos[nearest].y, 3.0f), size,
                     mg->iCharacter[iPlayerIndex], -1000.0f, 1.0f);
  mg->StartSideLights(iPlayerIndex);
}

void BALL::HitBalls() {
  MINIGAME* mg = MINIGAME::Live();
  for (int p = 0; p < 4; ++p) {
    DUDE* d = mg->pDude[p];
    if (!d) continue;
    for (BALL* other : d->pBalls) {
      if (!other || other == this || !other->Shown() || other->eState == BS_FALLINGIN) continue;
      const JUX::VECTOR3 s = other->vPosition - vPosition;
      const float dist = s.Length();
      if (!(dist < 2.0f * kBallRadius)) continue;
      BALLCOLLRESULT mine = CR_DEFLECT, theirs = CR_DEFLECT;
      if (eState == BS_READY) mine = CR_CONTINUE;
      if (other->eState == BS_READY) theirs = CR_CONTINUE;
      const JUX::VECTOR3 m = (vPosition + other->vPosition) * 0.5f;
      JUX::VECTOR3 n = s;
      n.Normalize();
      // 1 for a head-on hit, 0.5 at 45 degrees, 0 for a graze at 90 and negative when the ball is
      // moving away.
      const float c = 1.0f - AngleDiff(GetZAngle(n.x, n.y), GetZAngle(vVelocity.x, vVelocity.y)) / (MGB_PI / 2);
      ParTypes[PT_WHACK].fScaleMax = 0.1f + 0.25f * c;
      if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[PT_WHACK], m, 1);
      PlaySoundHere(BMG07A_AUDIO_BALLHIT);
      // Worked out before either velocity changes, so both balls get the same push: speed 100 at
      // 45 degrees gives 50 along n. A ball moving away gives no push, yet the overlap is still
      // undone below.
      const JUX::VECTOR3 push = c >= 0.0f && c <= 1.0f ? n * (vVelocity.Length() * c) : JUX::VECTOR3(0, 0, 0);
      if (mine == CR_DEFLECT) {
        // With both balls moved, their centres end 2.02 radii apart, just out of touch. A ball in
        // BS_READY is neither shifted nor pushed.
        vPosition = m - n * (kBallRadius * 1.01f);
        vVelocity -= push * 1.05f;
        vPosition.z = kBallRadius;
      }
      if (theirs == CR_DEFLECT) {
        other->vPosition = m + n * (kBallRadius * 1.01f);
        other->vVelocity += push * 1.05f;
        other->vPosition.z = kBallRadius;
      }
    }
  }
}

void BALL::PlaceAndShadow(float dt) {
  Transform.RotateX(-vVelocity.y / kBallRadius * dt);
  Transform.RotateY(vVelocity.x / kBallRadius * dt);
  Transform.SetTranslation(vPosition);
  float shadowZ = OverTable(vPosition.x, vPosition.y) ? kTableShadowZ : kFloorShadowZ;
  if (eState == BS_FALLINGIN) shadowZ = vPosition.z - kBallRadius;
  // Shrinks from 1 with the ball resting on its shadow to 0.4 when the two are 35 apart. On the
  // table the shadow's 0.2 lift puts the result slightly over 1, which the clamp trims.
  float s = 1.0f + (std::fabs(shadowZ - vPosition.z) - kBallRadius) / (35.0f - kBallRadius) * (0.4f - 1.0f);
  s = s < 0.4f ? 0.4f : (s > 1.0f ? 1.0f : s);
  pShadow->Transform.SetScale(s);
  pShadow->Transform.SetTranslation(vPosition.x, vPosition.y, shadowZ);
  SetObjectAlpha(pShadow, 0.4f * GetColorScale().w);
}

}  // namespace MINIGAME_MG07
