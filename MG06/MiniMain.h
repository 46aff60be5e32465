// Minigame MG06, "Razuvivuva Dorad": four players on a square platform in
// the water carry crabs to the big fish at their own corners. A pick-up
// scores 15, a delivery 25 to 50 (the quicker, the more), knocking a crab out
// of another player's hands with a slap 10; the fish spits every crab back
// over the middle, dazing whoever it lands on. Sixty seconds by the clock.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG06/Tables.h"

namespace MINIGAME_MG06 {

class CRAB;
class DUDE;
class GROUPER;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void InitPostRings();
  // Seven 0.3 s phase timers of player p's corner; b 1 starts the blinking.
  void InitBlink(int p, int b);
  void Blink(float dt);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  CRAB* pCrabs[5] = {};
  GROUPER* pGrouper[4] = {};
  JUX::OBJECT* pTopWater = nullptr;
  JUX::OBJECT* pMiddleWater = nullptr;
  JUX::OBJECT* pRipple = nullptr;
  float fRippleAlpha = 0.0f;
  JUX::VECTOR3 v3PostRings[4][2];
  JUX::OBJECT* pPlatformCorner[4] = {};
  float fBlinkTimer[4][7] = {};
  int bBlink[4] = {};
  int iBlinkCount[4] = {};
  JUX::OBJECT* pPlatform = nullptr;

 private:
  void InitParticles();
  void MoveWater(float dt);
};

// The fish model of a character's corner.
int GrouperMember(int character);

// Particle steps of the minigame's kinds.
void Callback_BUBBLE(CLP_PARTICLE* p, float dt);
void SplashCallback(CLP_PARTICLE* p, float dt);
void SplashCallback2(CLP_PARTICLE* p, float dt);
void WakeCallBack(CLP_PARTICLE* p, float dt);
void CallBack_Blur(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG06
