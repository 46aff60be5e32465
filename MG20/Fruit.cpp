/*
 * Moves a pooled fruit between three conditions: hidden and free, held in a hand, and flying. The
 * render flag marks it as taken, bThrown tells flying from held, and MoveUnder changes the parent
 * node to suit. DUDE calls PickUp and later Launch, after which Move steps the arc until Land
 * scores the throw, hides the fruit for reuse and tells the thrower through bFruitHit that he may
 * aim again.
 */
#include "MG20/Fruit.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG20/Dude.h"
#include "MG20/MiniMain.h"
#include "MG20/Rickshaw.h"

namespace MINIGAME_MG20 {

namespace {
MINIGAME* pMG = nullptr;

constexpr float kGroundZ = 8.0f;     // a fruit this low has come down
constexpr float kRestZ = 3.0f;       // where its burst stands
constexpr int kChunks = 35;
constexpr float kShadowBig = 6.0f;   // on the ground
constexpr float kShadowSmall = 2.0f; // 500 or more above it
}  // namespace

FRUIT::FRUIT(int index, JUX::OBJECT* model, JUX::OBJECT* shadowSprite) : Index(index), pModel(model) {
  pMG = MINIGAME::Live();
  JUX::NODE* root = pMG ? pMG->pRoots[0] : nullptr;
  MGB_Attach(this, pModel);
  // The shadow hangs under the scene root and not under the fruit, so it neither spins nor rises
  // with it.
  pShadow = new JUX::OBJECT;
  MGB_Attach(pShadow, shadowSprite);
  SetObjectColorFromRGBA(pShadow, 0.2f, 0.2f, 0.2f, 0.6f);
  pShadow->Transform.SetScale(5.0f);
  pShadow->SetRender(0);
  MGB_Attach(root, pShadow);
  bThrown = 0;
  SetRender(0);
  MoveUnder(root);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

FRUIT::~FRUIT() {}

void FRUIT::MoveUnder(JUX::NODE* parent) {
  if (parent == pParent) return;
  // A node hangs in one list only: out of the old before into the new.
  if (pParent) *pParent -= this;
  pParent = parent;
  if (pParent) *pParent += this;
}

// Showing the fruit is what reserves it in the pool. The identity transform puts it right at the
// hand, which carries it from then on; bThrown must already be 0, as the constructor, Drop and
// Land leave it.
void FRUIT::PickUp(int player) {
  iWhoAttached = player & 3;
  DUDE* d = pMG ? pMG->pDude[iWhoAttached] : nullptr;
  MoveUnder(d ? static_cast<JUX::NODE*>(d->pHandDummy) : pMG ? pMG->pRoots[0] : nullptr);
  Transform.SetIdentity();
  vPosition = vRotation = JUX::VECTOR3(0, 0, 0);
  SetRender(1);
}

void FRUIT::Drop() {
  MoveUnder(pMG ? pMG->pRoots[0] : nullptr);
  bThrown = 0;
  SetRender(0);
  pShadow->SetRender(0);
}

void FRUIT::Launch(int player, JUX::VECTOR3 from, JUX::VECTOR3 velocity, JUX::VECTOR3 target, JUX::VECTOR3 rotation) {
  // Position and rotation come in world terms, so the fruit has to leave the hand before they are
  // applied.
  MoveUnder(pMG ? pMG->pRoots[0] : nullptr);
  iWhoThrew = player & 3;
  if (pMG) SetObjectToCharacterColor(this, pMG->iCharacter[iWhoThrew]);
  vPosition = from;
  vVelocity = velocity;
  vTargetPos = target;
  vRotation = rotation;
  // Fixed at release, since the thrower's rickshaw rides on while the fruit flies.
  fScoreFromRange = RangeFactor(from, target);
  bThrown = 1;
  SetRender(1);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void FRUIT::Move(float dt) {
  if (!GetRender() || !pMG) return;
  // 1.
  if (!bThrown) {
    pShadow->SetRender(0);
    return;
  }
  // 2.
  pShadow->SetRender(1);
  const JUX::VECTOR3 p0 = vPosition;
  // The step uses the speed from before this frame's gravity; at 60 frames a second gravity then
  // takes 40 off vVelocity.z.
  vPosition += vVelocity * dt;
  vRotation += vRotVel * dt;
  vVelocity.z -= kGravity * dt;
  // 3. Coming down: on a stall (the collision mesh) or on the ground.
  int onStall = 0, onGround = 0;
  // Contacts count on the way down, so a rising fruit passes through a stall.
  if (vVelocity.z < 0.0f) {
    MGB_CONTACT hit;
    if (MGB_SweepSphere(pMG->pStandCollision, p0, vPosition, kRadius, &hit)) {
      onStall = 1;
      // A contact lower than kGroundZ sets both flags; the stall then wins and Land gets 0, which
      // means no points and no splat.
      vPosition = hit.vPoint;
    }
    if (vPosition.z < kGroundZ) {
      onGround = 1;
      vPosition.z = kGroundZ;
    }
  }
  // 4, 5, 6.
  if (onStall || onGround) Land(onGround && !onStall);
  PlaceShadow();
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

// Snaps to the aimed point, which removes the drift of the stepped arc before the distance is
// measured. Players 0 and 1 hit rickshaw 1, players 2 and 3 rickshaw 0.
void FRUIT::Land(int onGround) {
  vPosition = JUX::VECTOR3(vTargetPos.x, vTargetPos.y, kRestZ);
  RICKSHAW* victim = pMG->pRickshaw[iWhoThrew <= 1 ? 1 : 0];
  const int character = pMG->iCharacter[iWhoThrew];
  if (victim && victim->eState == RS_NORMAL && onGround) {
    const float d = std::hypot(vPosition.x - victim->vPosition.x, vPosition.y - victim->vPosition.y);
    const int points = ThrowPoints(d, fScoreFromRange);
    if (points > 0) {
      MGB_AddScoreWithPopUp(pMG, iWhoThrew, points, vPosition, ParTypes[SCORE]);
      pMG->SetVibration(iWhoThrew, 0, 0, 110, 0.2f);
      pMG->PlayAt(BMG20A_AUDIO_SCORE, vPosition.x);
      if (DUDE* driver = victim->Driver()) driver->fScoredOnTimer = 0.0f;
      // 50 points give 4 * (0.5 + 0.75) = 5, which RICKSHAW::Finish wears down at 6 a second.
      victim->fShake = 4.0f * (0.5f + 1.5f * static_cast<float>(points) / 100.0f);
    }
  }
  pMG->PlayAt(BMG20A_AUDIO_SPLAT, vPosition.x);
  SetRender(0);
  pShadow->SetRender(0);
  bThrown = 0;
  // Set on a miss too: DUDE::Throw keeps the cursor frozen until it sees this.
  if (DUDE* thrower = pMG->pDude[iWhoThrew]) thrower->bFruitHit = 1;
  const JUX::VECTOR3 colour = GetCharacterColor(character);
  if (CLP_MANAGER* parts = pMG->pParticles[0]) {
    // The particle types are shared by the players, so the colour is written just before the
    // spawn.
    ParTypes[FRUITCHUNK].vColors[0] = colour;
    parts->Spawn(ParTypes[FRUITCHUNK], vPosition, kChunks);
    ParTypes[SHOCKWAVE].vColors[0] = colour;
    parts->Spawn(ParTypes[SHOCKWAVE], vPosition, 1);
  }
  if (onGround) pMG->SpawnSplat(vPosition, iWhoThrew);
}

void FRUIT::PlaceShadow() {
  JUX::VECTOR3 at(vPosition.x, vPosition.y, 2.0f);
  MGB_CONTACT hit;
  if (MGB_CastRay(pMG->pStandCollision, vPosition, vPosition - JUX::VECTOR3(0, 0, 1000), &hit))
    at = hit.vPoint + hit.vNormal * 2.0f;
  // At 250 above the surface: 6 - 4 * 250 / 500 = 4.
  const float s = MGB_Clamp(kShadowBig + (kShadowSmall - kShadowBig) * std::fabs(at.z - vPosition.z) / 500.0f,
                            kShadowSmall, kShadowBig);
  pShadow->Transform.SetScale(s);
  pShadow->Transform.SetTranslation(at);
}

}  // namespace MINIGAME_MG20
