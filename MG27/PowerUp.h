// A 2X marker of Vizaz Odaradi: placed in a grid square, its "2X" pulses
// until a circuit encloses it; consumed, a shock wave grows from it and the
// marker's slot is free again once the wave has passed.
#pragma once
#include "MG27/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG27 {

class POWERUP : public JUX::OBJECT {
 public:
  static constexpr float kScale = 0.3f;
  static constexpr float kWaveEnd = 3.2f;

  POWERUP();
  ~POWERUP() override;
  void Move(float dt) override;
  void Setup(int row, int col, POWERUPTYPE type);
  // A circuit enclosed it: the marker goes and the shock wave starts.
  void Destroy();
  // It has a square (placed, or consumed with its wave still growing).
  int HasSquare() const { return iRow != -1 || iCol != -1; }

  JUX::NODE* pModel[NUM_PU_TYPES] = {};
  JUX::OBJECT* pShockWave[NUM_PU_TYPES] = {};
  JUX::OBJECT* pModelX[NUM_PU_TYPES] = {};
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  int bActive = 0;
  int iRow = -1;
  int iCol = -1;
  POWERUPTYPE eType = MULTI2;
  float fScale = kScale;
  float fShockWaveScale = 1.0f;
  float fSinCounter = 0.0f;
  // Consumed by a circuit: its wave grows (kept apart from what shows, so a
  // model without its "2X" or "ShockWave" still runs the two stages).
  int bConsumed = 0;

 private:
  void Place();
  void Finish();
};

}  // namespace MINIGAME_MG27
