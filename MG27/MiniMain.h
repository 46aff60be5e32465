// Minigame MG27, "Vizaz Odaradi": four players hop from pole to pole of an 8
// by 10 grid, each hop laying a wire in the player's colour. Landing on a
// pole where one of your own wires starts closes a circuit: the squares it
// encloses score (5 each, a bonus of 5 for every 4 up to 25, doubled when it
// encloses a 2X marker) and its wires sizzle away. Landing where another
// player's wire starts breaks that trail. Ninety seconds on the clock.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG27/Tables.h"

namespace MINIGAME_MG27 {

class DUDE;
class POLE;
class POWERUP;
class WIRE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  static constexpr int kSeconds = 90;

  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The pole at (row, column); null off the grid.
  POLE* GetPole(int row, int col) const { return OnGrid(row, col) ? pPole[row][col] : nullptr; }
  // The first free wire of the pool, null when all are laid.
  WIRE* FreeWire() const;
  // The marker timer has run out: a new marker in a free slot, away from
  // the other markers' squares.
  void PlacePowerUp();

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[MGB_NUMPLAYERS] = {};
  JUX::NODE* pPoleModel = nullptr;
  JUX::NODE* pWireModel = nullptr;
  JUX::NODE* pPowerUpModel[NUM_PU_TYPES] = {};
  POLE* pPole[kRows][kCols] = {};
  WIRE* pWire[kNumWires] = {};
  POWERUP* pPowerUp[kNumPowerUps] = {};
  float fPowerUpTimer = 0.0f;
  int iNumActivePowerUps = 0;

 private:
  void InitParticles();
};

}  // namespace MINIGAME_MG27
