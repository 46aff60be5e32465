// Minigame MG00, "Gumball Drops": four gumball machines side by side, one per
// player. Each player swaps neighbouring balls so that the bottom ball of a
// column has the column's colour; it drops out, the balls above fall, and a
// drop of n balls at once scores n x n. Two minutes, no early end; every
// machine starts from the same colours.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG00/Tables.h"

namespace MINIGAME_MG00 {

class BOUNCEBALL;
class BRICK;
class DUDE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  JUX::NODE* pScene = nullptr;
  JUX::NODE* pBrickModel[BT_NUM_TYPES] = {};
  JUX::NODE* pBounceBallModel[BT_NUM_TYPES] = {};
  JUX::OBJECT* pIcons[4] = {};
  JUX::NODE* pGateModel = nullptr;
  JUX::NODE* pBallPathModels[2] = {};
  JUX::NODE* pBounceBallShadowModel = nullptr;
  JUX::NODE* pCursorModel = nullptr;
  JUX::NODE* pNeonModel[4] = {};
  JUX::OBJECT* pMachine = nullptr;
  JUX::OBJECT* pNeonBulb = nullptr;
  JUX::OBJECT* pToken[4] = {};
  float fNeonTimer = 0.0f;
  BOUNCEBALL* pBounceBalls[kNumBounceBalls] = {};
  DUDE* pDude[4] = {};
  BRICK* pBrickPool[kNumBricks] = {};

  // The first ball of the pool that is free; null when none is.
  BRICK* TakeFreeBrick();
  // The first bouncing ball that is not in flight; null when all are.
  BOUNCEBALL* TakeFreeBounceBall();

 private:
  void DrawBrickOrder();
};

}  // namespace MINIGAME_MG00
