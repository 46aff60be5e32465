/*
 * Moves one weed by simple physics and keeps a separate shadow under it. Move applies gravity and
 * drag, wakes the next weed, then passes the point found by Bounce to PlaceShadow. Bounce also
 * corrects position and velocity, so it must run after the step and before vOldPos is saved. The
 * weeds of a team share the train's timer, stop flag and sound flag in the game object.
 */
#include "MG11/TumbleWeed.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_MGHelpers.h"
#include "MG11/MiniMain.h"
#include "Vorl3d/Vorl3d/Collide.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG11 {

namespace {

// A query against the road, then (when it misses) the bumps.
int RoadOrBump(JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, JUX::COLLIDE* hit) {
  MINIGAME* mg = MINIGAME::Live();
  MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
  for (JUX::NODE* mesh : {static_cast<JUX::NODE*>(mg->pCollisionR), static_cast<JUX::NODE*>(mg->pCollisionB)}) {
    if (!mesh) continue;
    // Fresh copies for each mesh, so the second query starts from the ends the caller gave.
    JUX::VECTOR3 a = from, b = to;
    const int found = radius > 0.0f ? JUX::Collide_SphereModel(&a, &b, radius, mesh, hit)
                                    : JUX::Collide_RayModel(&a, &b, mesh, hit);
    if (found) return 1;
  }
  return 0;
}
}  // namespace

TUMBLEWEED::TUMBLEWEED(int team, int index, JUX::NODE* model, JUX::NODE* shadow) : Index(index), ViewPort(team & 1) {
  MINIGAME* mg = MINIGAME::Live();
  // 1.
  pModel = new JUX::OBJECT;
  if (model) *pModel += model;
  *this += pModel;
  // 2. The last two are always small.
  fScaleSize = Index >= 8 ? 0.5f : JUX::RandomF(1.0f) + 0.5f;
  pModel->Transform.SetScale(fScaleSize);
  // 3. The shadow hangs in the team's root, so it does not tumble.
  pShadowModel = new JUX::OBJECT;
  if (shadow) *pShadowModel += shadow;
  pShadowModel->Transform.SetScale(2.0f * fScaleSize);
  pShadow = new JUX::OBJECT;
  *pShadow += pShadowModel;
  if (mg && mg->pRoots[ViewPort]) *mg->pRoots[ViewPort] += pShadow;
  // 4, 5.
  bMoving = Index == 0;
  const JUX::OBJECT* start = mg ? mg->SceneObject("Weed_Start03") : nullptr;
  vPosition = (start ? start->Transform.GetTranslation() : JUX::VECTOR3()) + JUX::VECTOR3(50, 0, 10);
  // vOrigPos stays fixed as the mark from which Move measures when to wake the next weed.
  vOrigPos = vOldPos = vPosition;
  vVelocity = JUX::VECTOR3(20, 350, 50);
  const float a = JUX::RandomF(MGB_TWOPI), b = JUX::RandomF(MGB_TWOPI), c = JUX::RandomF(MGB_TWOPI);
  vRotation = JUX::VECTOR3(a, b, c);
  vNormal = JUX::VECTOR3(0, 0, 1);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  // Until the train starts the shadow lies under the weed.
  PlaceShadow(JUX::VECTOR3(vPosition.x, vPosition.y, vPosition.z - 16.0f * fScaleSize + 2.0f));
}

TUMBLEWEED::~TUMBLEWEED() {}

// Sweeps a ball of radius 16 times the scale from the last position to the new one. On a hit it
// settles the weed and throws it back up; otherwise it looks up to 2000 straight down for ground.
// With none there it returns a point 5000 up, far from the weed.
JUX::VECTOR3 TUMBLEWEED::Bounce() {
  MINIGAME* mg = MINIGAME::Live();
  const float s = fScaleSize;
  const float r = 16.0f * s;
  JUX::COLLIDE hit;
  // 3.5, 3.6 Against the road.
  int found;
  {
    JUX::VECTOR3 a = vOldPos, b = vPosition;
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    found = mg->pCollisionR && JUX::Collide_SphereModel(&a, &b, r, mg->pCollisionR, &hit);
  }
  if (found) {
    const JUX::VECTOR3 n = hit.Normal, p = hit.Point;
    // Weed 0 starts the train's sound at its first touch of the road; the flag keeps later bounces
    // from playing it again.
    if (Index == 0 && !mg->bTWSound[ViewPort]) {
      mg->bTWSound[ViewPort] = 1;
      mg->PlaySound(BMG11A_AUDIO_TRAIN, fDudeVolumes[ViewPort][0], fDudeVolumes[ViewPort][1]);
    }
    JUX::COLLIDE rest;
    // A second sweep, from 25 out along the normal back to the new position, finds where the ball
    // can rest.
    if (RoadOrBump(vPosition + n * 25.0f, vPosition, r, &rest)) {
      vPosition = rest.Point;
      const float v = vVelocity.Length();
      // Takes away 1.1 times the speed along the normal: -100 into the road becomes +10 out of it.
      // The kick then adds 5% to 50% of the speed before the bounce, so the hops differ.
      vVelocity -= n * (1.1f * (vVelocity * n));
      const float kick = 0.05f * v + JUX::RandomF(0.45f * v);
      vVelocity += n * kick;
    }
    // One part new normal to nine parts old, so the shadow tilts over several frames instead of
    // snapping.
    vNormal = (vNormal * 9.0f + n) / 10.0f;
    return p - vNormal * (r - 2.0f);
  }
  // 3.7 In the air: the shadow falls straight down.
  if (!RoadOrBump(vPosition, vPosition - JUX::VECTOR3(0, 0, 2000), 0.0f, &hit)) return JUX::VECTOR3(0, 0, 5000);
  JUX::VECTOR3 n = hit.Normal;
  // A face met from its back gives a normal that points down; it is turned up so the shadow does
  // not flip.
  if (n.z < 0.0f) n = -n;
  vNormal = (vNormal * 9.0f + n) / 10.0f;
  return hit.Point + vNormal * 2.0f;
}

void TUMBLEWEED::PlaceShadow(JUX::VECTOR3 at) {
  const JUX::VECTOR3 n = Unit(vNormal);
  // Builds the shadow's axes from the ground normal. For flat ground, n = (0, 0, 1), r comes out
  // as (1, 0, 0) and f as (0, 1, 0).
  const JUX::VECTOR3 r = Unit(JUX::VECTOR3(0, 1, 0) ^ n);
  const JUX::VECTOR3 f = Unit(n ^ r);
  JUX::MATRIX& m = pShadow->Transform;
  m.SetIdentity();
  const JUX::VECTOR3 rows[4] = {r, f, n, at};
  for (int k = 0; k < 4; ++k) {
    m.m[k].x = rows[k].x;
    m.m[k].y = rows[k].y;
    m.m[k].z = rows[k].z;
  }
  // 3.9 Small on the ground, growing with the height above it.
  const float s = fScaleSize;
  const float h = vPosition.z - at.z;
  const float lo = 1.8f * s, hi = 4.0f * s;
  // Runs from lo when the weed rests on the ground to hi at 100 above that. For s = 1 the scale is
  // 1.8 at a height of 14, 2.9 at 64 and 4 from 114 up.
  pShadowModel->Transform.SetScale(MGB_Clamp((h - (16.0f * s - 2.0f) - 100.0f) / -100.0f * (lo - hi) + hi, lo, hi));
}

void TUMBLEWEED::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  // 1. The first weed times the train.
  if (Index == 0) {
    // Counted before the early returns below, so the wait still ends if weed 0 has dropped out of
    // sight.
    mg->fTumbleWeedTimer[ViewPort] -= dt;
    if (mg->fTumbleWeedTimer[ViewPort] < 0.0f) mg->bTWStop[ViewPort] = 1;
  }
  // 2.
  if (!bMoving) return;
  if (vPosition.z < -20.0f) {
    pModel->SetRender(0);
    // This leaves before the wake-up test, so a weed that falls too early does not start the next
    // one.
    return;
  }
  // 3.1 to 3.3.
  const float s = fScaleSize;
  // Small weeds fall more slowly: a scale of 0.5 gives 350 instead of 700.
  vVelocity.z -= 700.0f * dt * (s > 0.7f ? 1.0f : s);
  vPosition += vVelocity * dt;
  const float v = vVelocity.Length();
  // Drag of 0.5% per sixtieth of a second, so 400 becomes 398. The test avoids dividing by a zero
  // speed.
  if (v > 0.0f) vVelocity = vVelocity * ((v - v * 0.005f * dt * 60.0f) / v);
  // 3.4.
  if (vPosition.y > vOrigPos.y + 40.0f && Index < kWeeds - 1)
    if (TUMBLEWEED* nextWeed = mg->pTumbleWeed[ViewPort][Index + 1]) nextWeed->bMoving = 1;
  // 3.5 to 3.9.
  PlaceShadow(Bounce());
  // 3.10.
  vRotation.z += dt * 60.0f * 0.075f;
  vRotation.x += dt * 60.0f * 0.09f;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
  // Saved after Bounce, so the next sweep starts from the settled position.
  vOldPos = vPosition;
}

}  // namespace MINIGAME_MG11
