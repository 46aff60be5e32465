// Minigame MG05, "Dadudu Voredarod": four unicycle riders in a round bowl.
// Sixteen space balls hover in four clusters outside it and are released one
// every 0.8 s; they fly in, land and roll under the slope, red at first and
// then green, and take off home after a few seconds. A rider who touches a
// green ball collects it for its chain value (20, 30, 40, then 50); a red
// ball knocks the rider and resets the chain. 60 seconds.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG05/Tables.h"

class CLANIM;

namespace MINIGAME_MG05 {

class DUDE;
class SPACEBALL;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // One hovering ball of a cluster that still holds one is sent off.
  void Release();

  JUX::NODE* pScene = nullptr;
  JUX::NODE* pCollision = nullptr;
  JUX::NODE* pSpaceBallModel = nullptr;
  JUX::NODE* pGreenSpaceBallModel = nullptr;
  JUX::NODE* pDishModel = nullptr;
  CLANIM* pDishAnim = nullptr;
  JUX::OBJECT* pWater[2] = {};
  JUX::OBJECT* pRightLight[4] = {};
  JUX::OBJECT* pRightGlow[4] = {};
  JUX::OBJECT* pLight[4] = {};
  JUX::OBJECT* pGlow[4] = {};
  DUDE* pDude[4] = {};
  SPACEBALL* pSpaceBalls[kNumBalls] = {};
  int iNumActiveBalls = 0;
  float fTimeToDrop = 0.0f;

 private:
  void InitParticles();
  void Scroll(float dt);
  int ClusterHovering(int g) const;
};

}  // namespace MINIGAME_MG05
