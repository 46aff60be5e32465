// Minigame MG07, "Zazidiz' ire Vizoror": four players around a pool table
// shoot one ball at a time at eight pockets. One pocket is the target, worth
// 100 falling to 25; the others are worth 9 falling to 1. A ball in the
// target scores its value and a second later the target moves on; a ball in
// another pocket scores that pocket's value and sets it back to 9. A bar
// turns in the middle and knocks balls away. 120 seconds by the clock.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG07/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG07 {

class DUDE;
class POCKET;

enum LIGHTTYPE { LT_CENTER = 0, LT_SIDE = 1 };

// One table light: a clone of the centre or side light with its lit part,
// which shows while the light is on.
class LIGHT : public JUX::OBJECT {
 public:
  LIGHT(LIGHTTYPE type, int player);
  ~LIGHT() override;
  void Move(float dt) override {}
  void Switch();
  int IsLit() const { return pOn && pOn->GetRender(); }

  JUX::NODE* pModel = nullptr;
  JUX::OBJECT* pOn = nullptr;
  LIGHTTYPE eType = LT_CENTER;
};

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The pocket number of the current target.
  int Target() const { return iTargetSeq[iActiveTarget & 7]; }
  // Shuffles iTargetSeq: 0..7 in order, then each entry swapped with a random one.
  void ShuffleTargets();
  // The values of the pockets after dt: the target's and the others' timers.
  void DropValues(float dt);
  // The bar's push on every shown ball that touches it.
  void Deflect();
  // Starts player p's side-light chase unless one is running.
  void StartSideLights(int p);
  void ShowPocketNumbers();

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  JUX::OBJECT* pPelko = nullptr;
  CLANIM* pPelkoAnim = nullptr;
  JUX::OBJECT* pBallModels[4] = {};
  JUX::OBJECT* pBallShadowModel = nullptr;
  JUX::NODE* pPocketModel[2] = {};
  POCKET* pPocket[kPockets] = {};
  JUX::OBJECT* pTurnTable = nullptr;
  float fPelkoSin = 0.0f;
  JUX::OBJECT* pWallColl = nullptr;
  JUX::OBJECT* pPocketColl = nullptr;
  int iActiveTarget = 0;
  int iTargetSeq[kPockets] = {};
  int iScore[kPockets] = {};
  float fActiveScoreTimer = 0.0f;
  float fScoreTimer = 0.0f;
  JUX::NODE* pCenterLightModel = nullptr;
  JUX::NODE* pSideLightModel = nullptr;
  float fCenterLightTimer = 0.0f;
  int iActiveCenterLight = 0;
  LIGHT* pCenterLightL[4] = {};
  LIGHT* pCenterLightR[4] = {};
  LIGHT* pSideLight[4][kSideLights] = {};
  float fActivateSideLight[4] = {};
  int iActiveSideLight[4] = {};
  int iShownScore[kPockets] = {-1, -1, -1, -1, -1, -1, -1, -1};  // the value each pocket's text shows

 private:
  void InitPockets();
  void InitLights();
  void InitParticles();
  void MoveLights(float dt);
};

}  // namespace MINIGAME_MG07
