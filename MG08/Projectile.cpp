#include "MG08/Projectile.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Helpers.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG08/Cursor.h"
#include "MG08/Dude.h"
#include "MG08/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG08 {

namespace {
const JUX::VECTOR3 gProjectileStartPos[4] = {JUX::VECTOR3(-50, 0, 36.64f), JUX::VECTOR3(-30, 0, 36.64f),
                                             JUX::VECTOR3(-10, 0, 36.64f), JUX::VECTOR3(10, 0, 36.64f)};
constexpr float kComeDownZ = 11.64f;
constexpr float kAimBelowStar = 12.5f;
// Where a hand would be on a figure that has no "hand_dummy": above and in
// front of the player's place.
const JUX::VECTOR3 kHandOffset(0, 4, 14);
}  // namespace

PROJECTILE::PROJECTILE(int player, JUX::OBJECT* hand, JUX::OBJECT* flight)
    : Index(player), pModel(hand), pFlyingTomato(flight) {
  if (pModel) *this += pModel;
  if (pFlyingTomato) {
    *this += pFlyingTomato;
    pFlyingTomato->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  vPosition = gProjectileStartPos[player & 3];
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

PROJECTILE::~PROJECTILE() { LetGo(); }

// A node sits in one child list at a time: a held tomato moves from its
// projectile to the thrower's hand and comes back when it is let go, while
// both are alive (the game lets go of every tomato before its scene is freed),
// so that the projectile frees it with itself.
void PROJECTILE::LetGo() {
  if (pHeldBy && pModel) {
    *pHeldBy -= pModel;
    *this += pModel;
  }
  pHeldBy = nullptr;
}

void PROJECTILE::Pan(int sound) {
  if (MINIGAME* mg = MINIGAME::Live()) MGB_PlaySoundAtX(mg, sound, vPosition.x, 50.0f);
}

JUX::NODE* PROJECTILE::HandHolder() const {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* owner = mg ? mg->pDude[Index] : nullptr;
  if (!owner) return nullptr;
  // A figure without a hand dummy holds the tomato at the player's own node.
  return owner->pHandDummy ? static_cast<JUX::NODE*>(owner->pHandDummy) : owner;
}

void PROJECTILE::Ready() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* owner = mg->pDude[Index];
  if (!owner || owner->bOnStage || owner->iState != DUDE_IDLE) return;
  if (pModel) pModel->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (pFlyingTomato) pFlyingTomato->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (pModel && !pHeldBy) {
    pHeldBy = HandHolder();
    if (pHeldBy) {
      if (pHeldBy == owner) pModel->Transform.SetTranslation(kHandOffset);
      *this -= pModel;
      *pHeldBy += pModel;
    }
  }
  iState = P_READY;
}

void PROJECTILE::Release(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* owner = mg->pDude[Index];
  if (!owner || owner->iState != DUDE_THROWING || !owner->pAnim) return;
  CLANIM* a = owner->pAnim;
  if (a->bBlending || a->iCurTrack != ANIM_DUDE_TOSS || a->fTime + a->fSpeed * dt <= 0.3f) return;
  Pan(BMG08A_AUDIO_THROW);
  LetGo();
  if (pModel) pModel->Transform.SetTranslation(0, 0, 0);
  // From the hand's world place when the figure has one and it was posed;
  // otherwise from where a hand would be.
  JUX::MATRIX* world = owner->pHandDummy ? owner->pHandDummy->GetWorldTransform() : nullptr;
  if (world && world->GetTranslation().Length() > 0.0f) {
    Transform = *world;
    vPosition = world->GetTranslation();
    vRotation = world->GetRotation();
  } else {
    vPosition = owner->vPosition + kHandOffset;
    vRotation = owner->vRotation;
  }
  if (pModel) pModel->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (pFlyingTomato) pFlyingTomato->ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  fBlurCounter = 0.0f;
  iState = P_RELEASE;
}

void PROJECTILE::Aim() {
  MINIGAME* mg = MINIGAME::Live();
  CURSOR* star = mg->pCursors[Index];
  const JUX::VECTOR3 target = star ? star->vPosition - JUX::VECTOR3(0, 0, kAimBelowStar) : vPosition;
  if (star) star->iState = C_PAUSE;
  const JUX::VECTOR3 v = CalculateLaunchVec(vPosition, target, kElevation, kGravity);
  // The solver's "cannot reach" answer is no velocity: such a tomato drops
  // where it was let go and comes down as a miss.
  v3Velocity = v.x == -9999.0f && v.y == -9999.0f && v.z == -9999.0f ? JUX::VECTOR3(0, 0, 0) : v;
  v3UnitRotVel = v3Velocity;
  if (v3UnitRotVel.Length() > 0.0f) v3UnitRotVel.Normalize();
  v3UnitRotVel.z = 0.0f;
  iState = P_THROWN;
}

void PROJECTILE::Fly(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  v3Velocity.z -= kGravity * dt;
  vPosition += v3Velocity * dt;
  vRotation += v3UnitRotVel * (15.0f * dt);
  fBlurCounter += dt;
  while (fBlurCounter > 0.03f) {
    fBlurCounter -= 0.03f;
    ParTypes[TOMATO_BLUR].vStartBaseRot = vRotation;
    if (mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[TOMATO_BLUR], vPosition, 1);
  }
  CheckCollisions();
  if (vPosition.z < kComeDownZ) {
    ComeDown();
    return;
  }
  HitProps();
}

void PROJECTILE::ComeDown() {
  MINIGAME* mg = MINIGAME::Live();
  for (int i = 0; i < 4; ++i) {
    DUDE* d = mg->pDude[i];
    if (!d || !d->bOnStage || (d->iState != DUDE_IDLE && d->iState != DUDE_RUNNING)) continue;
    MGB_AddScoreWithPopUp(mg, i, d->GetPoints(), d->vPosition + JUX::VECTOR3(0, 0, 10), ParTypes[SCORE]);
  }
  if (CURSOR* star = mg->pCursors[Index]) star->iState = C_GO;
  v3Velocity = JUX::VECTOR3(0, 0, 0);
  iState = P_IDLE;
}

void PROJECTILE::HitProps() {
  MINIGAME* mg = MINIGAME::Live();
  const float x = vPosition.x, y = vPosition.y, z = vPosition.z;
  int prop = PROPS, stick = 0, big = 0;
  if (y > 22 && x >= 41 && z > kStageZ) {
    prop = HOUSE, stick = 1, big = x > 44;
  } else if (y > 27 && x > 23 && x < 41) {
    prop = TREE_RIGHT, stick = x > 29 && x < 32;
  } else if (y > 22 && x > -67 && x < -50) {
    prop = TREE_LEFT1, stick = x > -60 && x < -57;
  } else if (y > 25 && x > -43 && x < -26) {
    prop = TREE_LEFT2, stick = x > -35.7f && x < -32.8f;
  }
  if (prop != PROPS) {
    // A prop still wobbling lets the tomato fly on.
    if (mg->StartProp(prop, 1.0f)) Splatter(stick, big);
    return;
  }
  if (y > 32) Splatter(1, 1);
}

void PROJECTILE::Splatter(int stick, int big) {
  MINIGAME* mg = MINIGAME::Live();
  CLP_MANAGER* parts = mg->pParticles[0];
  Pan(BMG08A_AUDIO_WOODSPLAT);
  if (pFlyingTomato) pFlyingTomato->SetNodeFlags(JUX::NODEFLAG_HIDDEN);
  if (parts) {
    if (stick) {
      ParTypes[TOMATO_SPLAT_CENTER].fScaleMax = big ? 1.0f : 0.6f;
      parts->Spawn(ParTypes[TOMATO_SPLAT_CENTER], vPosition, 1);
      const float a = JUX::RandomF(2.0f) - 1.0f, b = JUX::RandomF(2.0f) - 1.0f;
      parts->Spawn(ParTypes[TOMATO_STEM], vPosition - JUX::VECTOR3(a, 1, b), 1);
    }
    parts->Spawn(ParTypes[TOMATO_CHUNK], vPosition, 15 + JUX::Random(4));
    parts->Spawn(ParTypes[TOMATO_SPLASH], vPosition, 25 + JUX::Random(10));
  }
  vPosition.z = TARGET_ACQUIRED;
}

void PROJECTILE::CheckCollisions() {
  MINIGAME* mg = MINIGAME::Live();
  DUDE* owner = mg->pDude[Index];
  for (int j = 0; j < 4; ++j) {
    DUDE* d = mg->pDude[j];
    if (j == Index || !d || d->iState == DUDE_SWAPPING || d->iDudeThatHitMe != -1) continue;
    const float dx = vPosition.x - d->vPosition.x, dy = vPosition.y - d->vPosition.y;
    if (dx * dx + dy * dy >= kHitRadius * kHitRadius) continue;
    if (CLP_MANAGER* parts = mg->pParticles[0]) {
      parts->Spawn(ParTypes[TOMATO_SPLAT_CENTER_FOR_DUDE], vPosition, 1);
      parts->Spawn(ParTypes[TOMATO_CHUNK], vPosition, 35 + JUX::Random(10));
      parts->Spawn(ParTypes[TOMATO_SPLASH], vPosition, 15 + JUX::Random(8));
    }
    mg->SetVibration(j, 0, 0.0f, 200, 0.3f);
    // Knocked back along the tomato, then sideways away from a neighbour.
    d->v3Velocity += v3Velocity;
    for (int k = 0; k < 4; ++k) {
      DUDE* o = mg->pDude[k];
      if (k == Index || !o || o->vPosition.y < d->vPosition.y) continue;
      d->v3Velocity.x = 0.0f;
      if (o->vPosition.x > d->vPosition.x && o->vPosition.x < d->vPosition.x + 18) d->v3Velocity.x = -3.0f;
      if (o->vPosition.x > d->vPosition.x - 18 && o->vPosition.x < d->vPosition.x) d->v3Velocity.x = 3.0f;
    }
    d->iDudeThatHitMe = Index;
    d->iState = DUDE_HIT;
    if (owner) owner->iState = DUDE_HIT;
    vPosition.z = TARGET_ACQUIRED;
    if (owner) MGB_AddScoreWithPopUp(mg, Index, 25, owner->vPosition + JUX::VECTOR3(0, 0, 20), ParTypes[SCORE]);
    else mg->AddScore(Index, 25);
    Pan(BMG08A_AUDIO_DUDESPLAT);
    return;
  }
}

void PROJECTILE::Move(float dt) {
  if (!MINIGAME::Live()) return;
  switch (iState) {
    case P_IDLE:
      Ready();
      break;
    case P_READY:
      Release(dt);
      break;
    case P_RELEASE:
      Aim();
      break;
    case P_THROWN:
      Fly(dt);
      break;
    default:
      break;
  }
  if (iState == P_READY) return;  // held: it goes where the hand goes
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

}  // namespace MINIGAME_MG08
