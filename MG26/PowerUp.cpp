/*
 * Spins a pick-up in place and takes it away for a while once collected: Collected hides the node
 * and starts fRespawnTimer, and Move counts that down, without spinning, until it shows the node
 * again.
 */
#include "MG26/PowerUp.h"

#include "MG26/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG26 {

POWERUP::POWERUP(JUX::VECTOR3 position, JUX::VECTOR3 rotation) : vPosition(position), vRotation(rotation) {
  MINIGAME* mg = MINIGAME::Live();
  // Without a live game or its loaded model the pick-up keeps its timers but has no model to show.
  pModel = mg && mg->pPowerUpModel ? mg->pPowerUpModel->Clone(0) : nullptr;
  if (pModel) *this += pModel;
  eType = PT_SPEED;
  fRotSpeed = JUX::Random(100) < 50 ? -2.0f : 2.0f;
  fRespawnTimer = 0.0f;
  Place();
}

POWERUP::~POWERUP() {}

void POWERUP::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void POWERUP::Move(float dt) {
  if (fRespawnTimer > 0.0f) {
    fRespawnTimer -= dt;
    // Back once the wait is over, also when it ends on 0 exactly.
    if (fRespawnTimer > 0.0f) return;
    fRespawnTimer = 0.0f;
    ClearNodeFlags(JUX::NODEFLAG_HIDDEN);
  }
  vRotation.z = MGB_WrapTwoPi(vRotation.z + fRotSpeed * dt);
  Place();
}

void POWERUP::Collected(int player) {
  // A call during the wait starts it over at 3.5 s.
  fRespawnTimer = RESPAWN;
  MINIGAME* mg = MINIGAME::Live();
  if (mg && player >= 0 && player < kPlayers)
    mg->PlaySound(BMG26A_AUDIO_COLLECTPOWERUP, fDudeVolumes[player][0], fDudeVolumes[player][1]);
  SetNodeFlags(JUX::NODEFLAG_HIDDEN);
}

}  // namespace MINIGAME_MG26
