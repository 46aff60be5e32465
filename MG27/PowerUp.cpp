/*
 * Takes a reusable marker slot from free to pulsing to consumed and back to free. Setup starts the
 * pulse, Destroy only switches to the shock wave, and Move calls Finish once the wave has outgrown
 * its limit. Until then the marker keeps its square and still counts as active.
 */
#include "MG27/PowerUp.h"

#include <cmath>

#include "MG27/MiniMain.h"

namespace MINIGAME_MG27 {

namespace {
constexpr float kPulseSpeed = 2.5f;
constexpr float kPulse = 0.1f;
constexpr float kWaveSpeed = 12.0f;
}  // namespace

POWERUP::POWERUP() {
  MINIGAME* mg = MINIGAME::Live();
  for (int t = 0; t < NUM_PU_TYPES; ++t) {
    JUX::NODE* clone = mg && mg->pPowerUpModel[t] ? mg->pPowerUpModel[t]->Clone(0) : nullptr;
    pModel[t] = clone;
    pShockWave[t] = MGB_FindObject(clone, "ShockWave");
    pModelX[t] = MGB_FindObject(clone, "2X");
    if (pShockWave[t]) {
      pShockWave[t]->SetRender(0);
      pShockWave[t]->Transform.SetScale(fShockWaveScale);
    }
    if (pModelX[t]) {
      pModelX[t]->SetRender(0);
      pModelX[t]->Transform.SetScale(fScale);
    }
    MGB_Attach(this, clone);
  }
  Place();
  SetRender(0);
}

POWERUP::~POWERUP() {}

void POWERUP::Place() {
  Transform.SetRotation(vRotation);
  Transform.SetTranslation(vPosition);
}

void POWERUP::Setup(int row, int col, POWERUPTYPE type) {
  iRow = row;
  iCol = col;
  vPosition = SquareCentre(row, col);
  bActive = 1;
  eType = type;
  // A reused slot still holds the size at which its last wave ended, so the wave is set back to
  // its start here.
  fShockWaveScale = 1.0f;
  fScale = kScale;
  fSinCounter = 0.0f;
  bConsumed = 0;
  if (pModelX[eType]) {
    pModelX[eType]->SetRender(1);
    pModelX[eType]->Transform.SetScale(fScale);
  }
  if (pShockWave[eType]) pShockWave[eType]->Transform.SetScale(fShockWaveScale);
  SetRender(1);
  Place();
}

void POWERUP::Destroy() {
  // Row, column and bActive stay as they are, so PlacePowerUp keeps new markers away from this
  // square while the wave grows.
  bConsumed = 1;
  if (pModelX[eType]) pModelX[eType]->SetRender(0);
  if (pShockWave[eType]) pShockWave[eType]->SetRender(1);
}

void POWERUP::Finish() {
  bActive = 0;
  bConsumed = 0;
  SetRender(0);
  for (int t = 0; t < NUM_PU_TYPES; ++t) {
    if (pModelX[t]) pModelX[t]->SetRender(0);
    if (pShockWave[t]) pShockWave[t]->SetRender(0);
  }
  eType = MULTI2;
  vPosition = vRotation = JUX::VECTOR3(0, 0, 0);
  // Both at -1 is what makes HasSquare false.
  iRow = iCol = -1;
  if (MINIGAME* mg = MINIGAME::Live()) --mg->iNumActivePowerUps;
}

void POWERUP::Move(float dt) {
  if (!bActive) return;
  if (!bConsumed) {
    // 1. The pulse.
    fSinCounter += kPulseSpeed * dt;
    // The scale swings between 0.2 and 0.4, one full pulse taking 2 pi / 2.5, about 2.5 seconds.
    fScale = kScale + kPulse * std::sin(fSinCounter);
    if (pModelX[eType]) pModelX[eType]->Transform.SetScale(fScale);
  } else {
    // 2. The wave.
    fShockWaveScale += kWaveSpeed * dt;
    // Growing from 1 to 3.2 at 12 per second, the wave lasts about 0.18 seconds.
    if (fShockWaveScale > kWaveEnd) {
      Finish();
      return;
    }
    if (pShockWave[eType]) pShockWave[eType]->Transform.SetScale(fShockWaveScale);
  }
  // 3.
  Place();
}

}  // namespace MINIGAME_MG27
