/*
 * Shows a pocket as plain or target and moves the game on after a score. Both models exist from
 * the start and only their drawing is switched. Scored starts a flash timer in fScoreColor; when
 * Move sees it run below zero, HandOnTarget picks the next target and resets the game's values and
 * timers. With no flash running, only the current target pulses.
 */
#include "MG07/Pocket.h"

#include <cmath>

#include "CommonLib/CL_Helpers.h"
#include "MG07/MiniMain.h"

namespace MINIGAME_MG07 {

namespace {
const JUX::VECTOR3 kYellow(1, 1, 0);

}  // namespace

POCKET::POCKET(int index, JUX::VECTOR3 position, JUX::VECTOR3 rotation)
    : vPosition(position), vRotation(rotation), iIndex(index), vColor(kYellow) {
  MINIGAME* mg = MINIGAME::Live();
  for (int k = 0; k < 2; ++k) {
    pPocketModel[k] = MGB_CloneInHolder(mg ? mg->pPocketModel[k] : nullptr);
    pPocketModel[k]->SetRender(0);
    *this += pPocketModel[k];
  }
  pPocketModel[0]->SetRender(1);
  SetObjectColorFromRGBA(pPocketModel[1], kYellow.x, kYellow.y, kYellow.z, 1.0f);
  PlaceModel();
}

POCKET::~POCKET() {}

void POCKET::PlaceModel() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void POCKET::SetActivePocket() {
  pPocketModel[0]->SetRender(0);
  pPocketModel[1]->SetRender(1);
}

void POCKET::Scored(int player) {
  MINIGAME* mg = MINIGAME::Live();
  vColor = kYellow;
  fScoreColor = 1.0f;
  // Paints the target model only; fScoreColor above keeps Move from pulsing over the colour. A
  // player outside 0 to 3 gets character 0's colour.
  SetObjectToCharacterColor(pPocketModel[1], mg && player >= 0 && player < 4 ? mg->iCharacter[player] : 0);
}

void POCKET::UnlockPocket() {
  vColor = kYellow;
  SetObjectColorFromRGBA(pPocketModel[1], kYellow.x, kYellow.y, kYellow.z, 1.0f);
  fScale = 1.0f;
  pPocketModel[0]->SetRender(1);
  pPocketModel[1]->SetRender(0);
  pPocketModel[1]->Transform.SetScale(1.0f);
}

// The flash is over: the next pocket of the order becomes the target. A new
// order is never allowed to start with the pocket that was just the target.
void POCKET::HandOnTarget() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // Remembered before the index moves, both to unlock the old target and to compare with a new
  // order.
  const int old = mg->Target();
  if (POCKET* p = mg->pPocket[old]) p->UnlockPocket();
  mg->iActiveTarget += 1;
  if (mg->iActiveTarget > 7) {
    mg->iActiveTarget = 0;
    do mg->ShuffleTargets();
    while (mg->iTargetSeq[0] == old);
  }
  // All pockets go back to the plain value first; the new target's is raised further down.
  for (int& v : mg->iScore) v = kPlainStart;
  mg->fActiveScoreTimer = mg->GetParam(PARAM_TARGET_STEP);
  mg->fScoreTimer = 10.0f * mg->GetParam(PARAM_TARGET_STEP);
  POCKET* next = mg->pPocket[mg->Target()];
  if (next) next->SetActivePocket();
  fScoreColor = 0.0f;
  SetObjectColorFromRGBA(pPocketModel[1], vColor.x, vColor.y, vColor.z, 1.0f);
  mg->iScore[mg->Target()] = static_cast<int>(mg->GetParam(PARAM_TARGET_START));
  ParTypes[PT_RING].vColors[0] = kYellow;
  if (next && mg->pParticles[0]) mg->pParticles[0]->Spawn(ParTypes[PT_RING], next->vPosition, 2);
}

void POCKET::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  if (fScoreColor > 0.0f) {
    fScoreColor -= dt;
    if (fScoreColor >= 0.0f) return;
    HandOnTarget();
    return;
  }
  if (mg->Target() != iIndex) return;
  fSinCounter += 4.0f * dt;
  // The counter stays within 0 to pi, where the sine is not negative, so the pocket swells to 1.1
  // and back in about 0.8 seconds and never shrinks below its own size.
  if (fSinCounter > MGB_PI) fSinCounter = 0.0f;
  const float s = std::sin(fSinCounter);
  fScale = 1.0f + 0.1f * s;
  // At the peak yellow (1, 1, 0) becomes (1.5, 1.5, 0.5).
  vColor = kYellow + JUX::VECTOR3(1, 1, 1) * (0.5f * s);
  SetObjectColorFromRGBA(pPocketModel[1], vColor.x, vColor.y, vColor.z, 1.0f);
  pPocketModel[1]->Transform.SetScale(fScale);
  PlaceModel();
}

}  // namespace MINIGAME_MG07
