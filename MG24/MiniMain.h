// Minigame MG24, "Rodir Udurod'": four power boats on one arena of water and
// land, each player in a quarter of the screen behind its own boat, for
// ninety seconds. Three rows of jump ramps throw the boats up among fifty
// balloons at three heights (red 10, green 20, blue 50); a hoop hovers and
// swings over the middle, 100 for driving through it. A popped balloon comes
// back after thirteen seconds. The clock alone ends the game.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG24/Tables.h"

class CLANIM;
class CLP_PARTICLE;

namespace MINIGAME_MG24 {

class DUDE;
class GOODY;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;
  // The hoop's scoring and the hidden light's flight.
  void DoHoopCollision(float dt);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[kPlayers] = {};
  JUX::OBJECT* pGround = nullptr;
  JUX::OBJECT* pWall = nullptr;
  JUX::OBJECT* pRamp = nullptr;
  JUX::OBJECT* pSky = nullptr;
  JUX::OBJECT* pTopWater = nullptr;
  float fTopWaterAlpha = 0.0f;
  JUX::OBJECT* pMiddleWater = nullptr;
  float fMiddleWaterAlpha = 0.0f;
  JUX::OBJECT* pCollect = nullptr;
  JUX::VECTOR3 v3DudeStartPos[kPlayers];
  JUX::OBJECT* pGoodyPos[kGoodies] = {};
  GOODY* pGoody[kGoodies] = {};
  JUX::OBJECT* pRampDummy = nullptr;
  JUX::VECTOR3 v3RampBead[kRampBeads];
  float fRampWakeTimer[kRampBeads] = {};
  JUX::OBJECT* pHoopPos = nullptr;
  JUX::OBJECT* pHoop = nullptr;
  float fHoopMoveTimer = 0.0f;
  float fHoopDirection = 0.0f;
  int iHoopBulb = 0;
  float fHoopBulbTimer = 0.0f;
  JUX::OBJECT* pHoopGlow[kHoopGlows] = {};
  JUX::OBJECT* pLight = nullptr;
  JUX::VECTOR3 v3LightPos;
  int bLight = 0;
  JUX::VECTOR3 v3LightVel;
  CLANIM* pLightAnim = nullptr;
  float fHoopScoreTimer = 0.0f;
  int iHoopLastScorer = -1;
  float fRunwayLightsTimer = 0.0f;
  JUX::OBJECT* pUpperLights[kUpperRamps][2] = {};
  JUX::OBJECT* pUpperGlows[kUpperRamps][2] = {};
  int iUpperLights = 0;
  JUX::OBJECT* pMiddleLights[kMiddleRamps][2] = {};
  JUX::OBJECT* pMiddleGlows[kMiddleRamps][2] = {};
  int iMiddleLights = 0;
  JUX::OBJECT* pLowerLights[kLowerRamps][2] = {};
  JUX::OBJECT* pLowerGlows[kLowerRamps][2] = {};
  int iLowerLights = 0;

 private:
  JUX::OBJECT* SceneNode(const char* name, float sortBias);
  void InitRampLights();
  void InitParticles();
  void MoveWater(float dt);
  void MoveRampWakes(float dt);
  void MoveHoop(float dt);
  void MoveRampLights(float dt);
  void FlyLight(float dt);
  // Without a scene root or its particles the game cannot be played: it
  // ends on its first frame of play instead.
  int bCannotPlay = 0;
};

// The particle kinds' own steps.
void CallBack_BlastRing(CLP_PARTICLE* p, float dt);
void CallBack_Splash(CLP_PARTICLE* p, float dt);
void CallBack_Splash2(CLP_PARTICLE* p, float dt);
void CallBack_WakeTurn(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG24
