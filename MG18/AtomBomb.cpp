/*
 * Flies the freezing bombs, which are built once, hidden, and used again and again. Spawn launches
 * one and raises the game's iActiveBombs; Move carries it until it leaves the field or
 * FreezeAPlayer finds a victim; Destroy hides it, clears its motion and lowers the count. bActive
 * guards Move and Destroy, so an idle bomb costs nothing and is never counted off twice.
 */
#include "MG18/AtomBomb.h"

#include <cmath>

#include "CommonLib/CL_Anim.h"
#include "CommonLib/CL_Particles.h"
#include "MG18/Dude.h"
#include "MG18/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG18 {

namespace {
MINIGAME* pMG = nullptr;

constexpr float kGravity = 700.0f;
constexpr float kSide = 165.0f;   // the field's sides
constexpr float kReach = 13.0f;   // to a player, in the x-z plane
}  // namespace

ATOMBOMB::ATOMBOMB(int index) : iIndex(index) {
  pMG = MINIGAME::Live();
  pModel = MGB_CloneObject(pMG ? pMG->pAtomBombModel : nullptr, 1);
  *this += pModel;
  pGlow = MGB_CloneObject(pMG ? pMG->pBlueGlowModel : nullptr, 1);
  pGlow->Transform.SetScale(0.7f);
  pGlow->SetRender(0);
  *this += pGlow;
  pAnim = MGB_NewModelAnim(pModel, 1);
  *this += pAnim;
  pAnim->SwitchToTrack(0, 1.2f);
  pAnim->Update(0.0f);
  SetRender(0);
}

ATOMBOMB::~ATOMBOMB() {}

void ATOMBOMB::Spawn(JUX::VECTOR3 position) {
  vPosition = position;
  const float side = 50.0f + JUX::RandomF(50.0f);
  // With kGravity at 700, an upward speed of 200 peaks after about 0.29 seconds, some 29 units
  // above the molecule.
  vVelocity = JUX::VECTOR3(JUX::Random(100) < 50 ? -side : side, 0, 200.0f + JUX::RandomF(50.0f));
  vRotSpeed = JUX::VECTOR3(JUX::LooksRandomF(10.0f), JUX::LooksRandomF(10.0f), JUX::LooksRandomF(10.0f));
  bActive = 1;
  SetRender(1);
  pGlow->SetRender(1);
  fGlowTimer = 0.15f;
  if (pMG) pMG->iActiveBombs += 1;
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

// Takes the place the bomb is about to reach, not vPosition. Destroy clears vPosition, so the
// sound further down must use p. Depth is ignored: a player standing forward or back in y is hit
// just the same. Hitting one who is already frozen starts his second afresh.
int ATOMBOMB::FreezeAPlayer(JUX::VECTOR3 p) {
  for (int i = 0; i < 4; ++i) {
    DUDE* d = pMG->pDude[i];
    if (!d) continue;
    if (std::hypot(p.x - d->vPosition.x, p.z - d->vPosition.z) >= kReach) continue;
    Destroy();
    d->fStunTimer = 1.0f;
    if (CLP_MANAGER* parts = pMG->pParticles[0]) {
      CLP_TYPE& stun = ParTypes[STUNPLAYER];
      for (int k = 1; k <= 4; ++k) {
        const float turn = MGB_TWOPI / static_cast<float>(k);
        // Set before each spawn, as InitParticles gives this type just a model and a fade.
        stun.fScaleStart = 6.5f;
        stun.vStartBaseSpin = JUX::VECTOR3(10.0f + JUX::LooksRandomF(5.0f), 10.0f + JUX::LooksRandomF(5.0f),
                                           10.0f + JUX::LooksRandomF(5.0f));
        stun.vStartBaseRot = JUX::VECTOR3(turn, turn, 0);
        parts->Spawn(stun, d->vPosition + JUX::VECTOR3(0, 0, 30), 1);
      }
    }
    pMG->PlayAt(BMG18A_AUDIO_FREEZE, p.x);
    return 1;
  }
  return 0;
}

void ATOMBOMB::Move(float dt) {
  if (!bActive) return;
  // 1.
  if (fGlowTimer > 0.0f) {
    fGlowTimer -= dt;
    if (fGlowTimer < 0.0f) {
      fGlowTimer = 0.0f;
      pGlow->SetRender(0);
    }
  }
  // 2.
  vRotation += vRotSpeed * dt;
  vVelocity.z -= kGravity * dt;
  // The new place is tested before it is stored, so when the bomb breaks, its rings appear at the
  // last place it held inside the field. Floor and sides come first: a bomb that crosses them
  // freezes nobody.
  const JUX::VECTOR3 p = vPosition + vVelocity * dt;
  // 3, 4.
  if (p.x > kSide || p.x < -kSide || p.z < 0.0f) {
    Destroy();
    return;
  }
  if (pMG && FreezeAPlayer(p)) return;
  // 5.
  vPosition = p;
  pAnim->Update(dt);
  MGB_ScrollTexture(pModel, &fScroll, 3.0f, dt);
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void ATOMBOMB::Destroy() {
  if (!bActive) return;
  if (pMG && pMG->pParticles[0]) {
    CLP_TYPE& ring = ParTypes[SHOCKWAVE];
    for (int i = 1; i <= 4; ++i) {
      const float turn = MGB_TWOPI / static_cast<float>(i);
      ring.vStartBaseRot = JUX::VECTOR3(turn, turn, 0);
      // Written each time because ATOM::Destroy leaves its larger sizes in the same entry.
      ring.fScaleStart = 0.2f;
      pMG->pParticles[0]->Spawn(ring, vPosition, 1);
    }
  }
  bActive = 0;
  // Must follow the rings, which spawn at vPosition. Clearing vRotation also makes the next flight
  // start unturned.
  vPosition = vVelocity = vRotation = vRotSpeed = JUX::VECTOR3(0, 0, 0);
  SetRender(0);
  if (pMG && pMG->iActiveBombs > 0) pMG->iActiveBombs -= 1;
}

}  // namespace MINIGAME_MG18
