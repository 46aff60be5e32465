/*
 * Moves a ball that drops from above, is knocked about by buggies and other balls, and scores at
 * the edge for the player whose buggy touched it last. Each frame Move checks the edge and the
 * fall, applies gravity and drag, then resolves contact with balls, buggies and floor, and last
 * updates shadow, spin and wobble. The contacts change vPosition and vVelocity directly, and the
 * Transform is set from vPosition at the end. vOldPos keeps the last frame's place for the floor
 * sweep.
 */
#include "MG23/Ball.h"

#include <cmath>
#include <initializer_list>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG23/Dude.h"
#include "MG23/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG23 {

namespace {

MINIGAME* pMG = nullptr;

constexpr float kBallsTouch2 = 10404.0f;  // 102 squared
constexpr float kBuggyTouch2 = 14641.0f;  // 121 squared
constexpr float kMaxSpin = 13.9626f;

// The unit vector along d; two bodies at one point part along +x rather
// than along no direction at all.
JUX::VECTOR3 Apart(JUX::VECTOR3 d) {
  const float len = d.Length();
  return len > 0.000001f ? d / len : JUX::VECTOR3(1, 0, 0);
}

void Show(JUX::NODE* n, int on) {
  if (n) n->SetRender(on);
}

}  // namespace

// Shared by all balls and set to 0 by each constructor, so the count starts over with a new set.
int BALL::iNumSpawned = 0;

BALL::BALL(int index, JUX::OBJECT* model, JUX::OBJECT* goldenModel, JUX::OBJECT* shadowSprite) : Index(index) {
  // 1.
  pMG = MINIGAME::Live();
  iNumSpawned = 0;
  iLastDudeHit = 0;
  // 2.
  pModel = model;
  pGoldenModel = goldenModel;
  for (JUX::OBJECT* m : {pModel, pGoldenModel}) {
    if (!m) continue;
    m->Transform.SetScale(3.0f);
    *this += m;
    m->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  if (pGoldenModel) pGoldenModel->ZSortBias = -100.0f;
  bIsGolden = 0;
  // 3.
  pShadowModel = shadowSprite;
  // The shadow hangs on the scene root, so the ball's own scale and translation do not touch it.
  pShadow = new JUX::OBJECT;
  if (pShadowModel) {
    pShadowModel->Transform.SetScale(60.0f);
    SetObjectColorFromRGBA(pShadowModel, 0.1f, 0.1f, 0.1f, 0.6f);
    *pShadow += pShadowModel;
  }
  if (pMG && pMG->pRoots[0]) *pMG->pRoots[0] += pShadow;
  // 4.
  vNormal = JUX::VECTOR3(0, 0, 1);
  bActive = 0;
  fTimer = -1.0f;
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  Transform.SetIdentity();
}

BALL::~BALL() {}

void BALL::Spawn() {
  // 1.
  ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  vRotVel = JUX::VECTOR3(0, 0, 0);
  bActive = 1;
  fTimer = 0.0f;
  // 2. x is drawn first.
  const float x = JUX::RandomFS(150.0f);
  const float y = JUX::RandomFS(150.0f);
  vPosition = JUX::VECTOR3(x, y, 1500.0f);
  // Keeps the first floor sweep from starting at the ball's previous place.
  vOldPos = vPosition;
  vVelocity = JUX::VECTOR3(0, 0, 0);
  // 3, 4.
  bIsGolden = NextBallIsGolden(&iNumSpawned);
  Show(pGoldenModel, bIsGolden);
  Show(pModel, !bIsGolden);
  Show(pShadowModel, !bIsGolden);
}

void BALL::Move(float dt) {
  if (!bActive) return;
  // 1.
  fTimer += dt;
  // 2.
  if (vPosition.x * vPosition.x + vPosition.y * vPosition.y > kEdge2 && fTimer >= 0.0f) ScoreEdge();
  // 3. The rest of this frame's step still runs.
  if (vPosition.z < -10000.0f) {
    // With bActive at 0 Move returns early from the next frame on, so the ball is counted off
    // once.
    bIsGolden = 0;
    bActive = 0;
    Show(pModel, 0);
    Show(pGoldenModel, 0);
    if (pMG) pMG->iNumActiveBalls -= 1;
  }
  // 4 to 6.
  vVelocity.z -= 700.0f * dt;
  vPosition += vVelocity * dt;
  // Drag takes 1.5 % in a step of 1/60 s and 3 % in one of 1/30 s.
  vVelocity -= vVelocity * (0.015f * dt * 60.0f);
  // 7, 8.
  HitBalls();
  // Both contact tests come before Floor, so a ball knocked into the ground meets the floor sweep
  // in the same frame.
  HitBuggies();
  // 9, 10.
  JUX::VECTOR3 shadowPoint;
  const int onFloor = Floor(&shadowPoint);
  PlaceShadow(shadowPoint);
  // 11 to 13.
  Spin(onFloor, dt);
  Wobble(dt);
  // 14.
  vOldPos = vPosition;
}

void BALL::ScoreEdge() {
  // Move scores the edge only while the timer is at least 0, so this holds off a second score for
  // 1000 s or until Spawn.
  fTimer = -1000.0f;
  if (!pMG) return;
  const int k = iLastDudeHit & 3;
  MGB_AddScoreWithPopUp(pMG, k, EdgePoints(bIsGolden), vPosition, ParTypes[SCORE]);
  pMG->PlaySound(BMG23A_AUDIO_SCORE, fDudeVolumes[k][0], fDudeVolumes[k][1]);
}

void BALL::HitBalls() {
  if (!pMG) return;
  for (int j = 0; j < kBalls; ++j) {
    BALL* other = pMG->pBalls[j];
    if (!other || other == this || !other->bActive) continue;
    const JUX::VECTOR3 d = vPosition - other->vPosition;
    if (d.Length2() >= kBallsTouch2) continue;
    const JUX::VECTOR3 n = Apart(d);
    // Each ball's speed towards the other, before either changes.
    const float a = other->vVelocity * n;
    const float b = -(vVelocity * n);
    // a + b is the closing speed. If this ball rests and the other comes at 100, this one leaves
    // with 80 and the other keeps 20.
    const JUX::VECTOR3 swap = n * (0.8f * (a + b));
    vVelocity += swap;
    other->vVelocity -= swap;
    vPosition = other->vPosition + n * (2.0f * kBallRadius);
  }
}

void BALL::HitBuggies() {
  if (!pMG) return;
  for (int k = 0; k < kPlayers; ++k) {
    const DUDE* buggy = pMG->pDude[k];
    if (!buggy) continue;
    const JUX::VECTOR3 d = vPosition - buggy->vPosition;
    if (d.Length2() >= kBuggyTouch2) continue;
    const JUX::VECTOR3 n = Apart(d);
    const float s = buggy->vVelocity * n;
    // Only the buggy's speed towards the ball counts: at 150 the ball gains 300, with sound and
    // points; at 15 it gains 30 and neither. A standing buggy just pushes it aside.
    if (s > 0.0f) vVelocity += n * (2.0f * s);
    if (s > 20.0f) pMG->PlaySound(BMG23A_AUDIO_CARHITBALL, fDudeVolumes[k][0], fDudeVolumes[k][1]);
    // Half a unit beyond the touch distance of 121, so the same contact is not found again unless
    // the two close in.
    vPosition = buggy->vPosition + n * 121.5f;
    // Even a slow touch earns the credit at the edge; with two buggies in one frame the higher
    // index wins.
    iLastDudeHit = k;
    if (s > 20.0f) ScoreHit(k, s);
    fBoingPower += std::fabs(s) * 0.0014f;
  }
}

void BALL::ScoreHit(int player, float s) {
  const int points = HitPoints(s, bIsGolden);
  pMG->AddScore(player, points);
  pMG->SetVibration(player, 0, 0.0f, HitRumble(points), 0.3f);
  // The number flies off with the ball.
  ParTypes[SCORE2].vStartBaseVel = vVelocity + JUX::VECTOR3(0, 0, 50);
  // The balls share this particle type, so its velocity has to be set just before each spawn.
  if (POPUPSCOREMANAGER* popups = pMG->pPopUpScoreManager[0])
    popups->Spawn(ParTypes[SCORE2], vPosition, points, static_cast<CHARIX>(pMG->iCharacter[player]));
}

int BALL::Floor(JUX::VECTOR3* shadowPoint) {
  *shadowPoint = JUX::VECTOR3(0, 0, 5000);
  // With no floor found, the shadow stays at z 5000, above where balls spawn.
  if (!pMG || !pMG->pTheFloor) return 0;
  const JUX::MATRIX base = pMG->FloorBase();
  // 1. Never a sweep of no length.
  if ((vPosition - vOldPos).Length2() < 0.0025f) vOldPos.z += 0.05f;
  // 2.
  MGB_CONTACT hit;
  if (MGB_SweepSphere(pMG->pTheFloor, vOldPos, vPosition, kBallRadius, &hit, &base)) {
    // 3.
    MGB_CONTACT again;
    const MGB_CONTACT* last = &hit;
    // The second sweep starts 25 out along the normal to find where the ball should lie. If it
    // misses, place and speed stay, but the frame still counts as floor contact.
    if (MGB_SweepSphere(pMG->pTheFloor, vPosition + hit.vNormal * 25.0f, vPosition, kBallRadius, &again, &base)) {
      last = &again;
      const JUX::VECTOR3 n = again.vNormal;
      const float sunk = (again.vPoint - vPosition).Length();
      vPosition = again.vPoint;
      // Half the speed into the floor comes back, with a kick along the normal.
      const float speed = vVelocity.Length();
      const JUX::VECTOR3 vn = n * (vVelocity * n);
      const JUX::VECTOR3 vt = vVelocity - vn;
      // Falling straight down at 400 gives 200 back, plus 40 and a random part scaled by another
      // 40.
      vVelocity = vt - vn * 0.5f + n * (0.1f * speed + JUX::RandomF(0.1f * speed));
      // Moving along +x turns the ball about +y, and along +y about -x; the deeper it sank, the
      // stronger the turn.
      vRotVel.x = 0.5f * vRotVel.x - 0.01f * vVelocity.y * sunk;
      vRotVel.y = 0.5f * vRotVel.y + 0.01f * vVelocity.x * sunk;
      const float spin = std::sqrt(vRotVel.x * vRotVel.x + vRotVel.y * vRotVel.y);
      // Scaling the whole vector keeps the direction of the spin axis.
      if (spin > kMaxSpin) vRotVel *= kMaxSpin / spin;
    }
    // Nine parts old to one part new smooths the shadow's tilt. The mean is not of unit length, so
    // PlaceShadow normalizes it.
    vNormal = (vNormal * 9.0f + last->vNormal) / 10.0f;
    *shadowPoint = last->vPoint - vNormal * 41.0f;
    return 1;
  }
  // 4.
  MGB_DROPSHADOW drop;
  drop.fSmoothing = 9.0f;
  drop.vNormal = vNormal;
  if (drop.Cast(pMG->pTheFloor, vPosition, nullptr, &base)) {
    vNormal = drop.vNormal;
    *shadowPoint = drop.vPosition;
  }
  return 0;
}

void BALL::PlaceShadow(const JUX::VECTOR3& shadowPoint) {
  vNormal.Normalize();
  const JUX::VECTOR3 a = JUX::VECTOR3(0, 1, 0) ^ vNormal;
  const JUX::VECTOR3 b = vNormal ^ a;
  if (pShadow) {
    JUX::MATRIX& m = pShadow->Transform;
    m[0] = JUX::VECTOR4(a.x, a.y, a.z, 0);
    m[1] = JUX::VECTOR4(b.x, b.y, b.z, 0);
    m[2] = JUX::VECTOR4(vNormal.x, vNormal.y, vNormal.z, 0);
    m[3] = JUX::VECTOR4(shadowPoint.x, shadowPoint.y, shadowPoint.z, 1);
  }
  const float h = vPosition.z - shadowPoint.z;
  // The size is 60 at height 41, 37.5 at 241, and 15 from 441 up.
  if (pShadowModel) pShadowModel->Transform.SetScale(MGB_Clamp(60.0f - 45.0f * (h - 41.0f) / 400.0f, 15.0f, 60.0f));
}

void BALL::Spin(int onFloor, float dt) {
  // On the floor the spin fades at a twentieth of its rate in the air; it stops at 0 without
  // changing sign.
  const float rate = 1.22173f * (onFloor ? 0.05f : 1.0f) * dt;
  for (float* r : {&vRotVel.x, &vRotVel.y}) {
    if (*r > 0.0f) *r = *r > rate ? *r - rate : 0.0f;
    else if (*r < 0.0f) *r = *r < -rate ? *r + rate : 0.0f;
  }
  if (pModel) {
    pModel->Transform.RotateX(vRotVel.x * dt);
    pModel->Transform.RotateY(vRotVel.y * dt);
  }
}

void BALL::Wobble(float dt) {
  fBoingPower = MGB_Clamp(fBoingPower - 0.3f * dt, 0.0f, 1.0f);
  fBoingSin += (10.0f + 5.0f * fBoingPower) * dt;
  // The sides follow the sine and the height the cosine, so the ball squashes and stretches in
  // turn. With no power left both are 1; at full power they run from 0.8 to 1.2.
  const float side = MGB_Clamp(0.8f + 0.4f * (std::sin(fBoingSin) * fBoingPower + 1.0f) / 2.0f, 0.8f, 1.2f);
  const float height = MGB_Clamp(0.8f + 0.4f * (std::cos(fBoingSin) * fBoingPower + 1.0f) / 2.0f, 0.8f, 1.2f);
  Transform.SetScale(side, side, height);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG23
