/*
 * Flies the players' shots, taken from a pool by DUDE::Shoot, which calls Setup and counts the
 * ball in the shooter's iActiveBullets. Move first looks for a molecule with FindHit and only
 * climbs when there is none. Destroy hides the ball and gives the count back, which is what lets
 * the shooter fire again.
 */
#include "MG18/Fireball.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG18/Atom.h"
#include "MG18/Dude.h"
#include "MG18/MiniMain.h"

namespace MINIGAME_MG18 {

namespace {
MINIGAME* pMG = nullptr;
}  // namespace

FIREBALL::FIREBALL(int index) : iIndex(index) {
  pMG = MINIGAME::Live();
  MGB_Attach(this, pMG && pMG->pFireBallModel ? pMG->pFireBallModel->Clone(0) : nullptr);
  SetRender(0);
}

FIREBALL::~FIREBALL() {}

void FIREBALL::Setup(int who) {
  iWhoBall = who & 3;
  DUDE* shooter = pMG ? pMG->pDude[iWhoBall] : nullptr;
  if (pMG) SetObjectToCharacterColor(this, pMG->iCharacter[iWhoBall]);
  JUX::VECTOR3 from = shooter ? shooter->vPosition : JUX::VECTOR3(0, 0, 0);
  if (shooter && shooter->pBurner) {
    // The burner is posed on the spot so that its world position is current; without a burner the
    // shooter's own position serves.
    MGB_TRANSFORMSCOPE scope(JUX::MATRIX::Identity());
    shooter->pBurner->Pose();
    from = MGB_WorldPosition(shooter->pBurner, from);
  }
  vPosition = from + JUX::VECTOR3(0, 0, 60);
  vVelocity = JUX::VECTOR3(0, 0, kSpeed);
  bActive = 1;
  SetRender(1);
  Transform.SetTranslation(vPosition);
}

// The caller must have checked pMG. Distance is measured in x and z only, against the sum of the
// two radii, and touching exactly is still a miss.
ATOM* FIREBALL::FindHit(int* row) {
  for (int r = 0; r < kRows; ++r) {
    const int n = pMG->AtomsInRow(r);
    for (int k = 0; k < n; ++k) {
      ATOM* a = pMG->pAtoms[r][k];
      if (!a || a->fImmune > 0.0f) continue;
      const JUX::VECTOR3 w = a->HitCentre();
      if (std::hypot(vPosition.x - w.x, vPosition.z - w.z) < fAtomRadius[r] + kFireballRadius) {
        if (row) *row = r;
        return a;
      }
    }
  }
  return nullptr;
}

void FIREBALL::Move(float dt) {
  if (!bActive || !pMG) return;
  // 1. A molecule where it stands explodes; a normal one scores for the shooter.
  int r = 0;
  if (ATOM* a = FindHit(&r)) {
    if (!a->IsSpecial()) {
      MGB_AddScoreWithPopUp(pMG, iWhoBall, iAtomPoints[r], vPosition + JUX::VECTOR3(0, -5, 0), ParTypes[SCORE]);
      pMG->PlayAt(BMG18A_AUDIO_SCORE00 + r, vPosition.x);
      pMG->SetVibration(iWhoBall, 0, 0, 70, 0.1f);
    }
    // Comes after the scoring, because it clears the iWhoBall and vPosition used there.
    Destroy();
    a->Destroy();
    return;
  }
  // 2.
  vPosition += vVelocity * dt;
  if (vPosition.z > kTop) Destroy();
  Transform.SetTranslation(vPosition);
}

void FIREBALL::Destroy() {
  if (!bActive) return;
  // Must run while iWhoBall still names the shooter; once it is reset to 0 the count would be
  // taken from player 0.
  if (pMG && pMG->pDude[iWhoBall] && pMG->pDude[iWhoBall]->iActiveBullets > 0) pMG->pDude[iWhoBall]->iActiveBullets -= 1;
  vPosition = vVelocity = JUX::VECTOR3(0, 0, 0);
  iWhoBall = 0;
  bActive = 0;
  SetRender(0);
}

}  // namespace MINIGAME_MG18
