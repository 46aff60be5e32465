// Minigame MG11, "Rizod Uze": two teams push a car each along the same
// desert course to a gas station, team 0 (players 0 and 1) in the left view
// and team 1 (players 2 and 3) in the right, each in its own copy of the
// course. The driver steers, the pusher presses the prompted button in
// rhythm; at the railway crossing the car waits for a train of tumbleweeds
// and the two swap roles; drinks on the road boost the car for two seconds.
// The first car at the end of the course earns both its players 100 and
// ends the game three seconds later; otherwise the 300-second clock does.
//
// The game owns the shared scene: the arrow chases along the course, the
// pump glows and the spinning gas sign at the station, the crossings' arms
// and lights, and the start of each team's tumbleweeds.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG11/Tables.h"

class CLANIM;

namespace MINIGAME_MG11 {

class DUDE;
class POWERUP;
class TUMBLEWEED;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Unload() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;
  // The race is won: done at once (the framework's wait is skipped).
  void KILL();

  int iGateStateL[kTeams][kCrossings] = {};  // 1 idle, 2 first half of the arm track, 0 on to its end
  int iGateStateR[kTeams][kCrossings] = {};
  int iGateLightState[kTeams] = {};
  int iArrowLightBState = 0;
  int iArrowLightGState[2] = {};
  float fTumbleWeedTimer[kTeams] = {};
  float fGateTimer[kTeams][kCrossings] = {};
  float fLightTimer = 0.0f;
  float fGlowAlpha[2] = {};
  float fGateLight[kTeams] = {};
  float fGateLightKill[kTeams] = {};
  int bTWMotion[kTeams] = {};
  int bTWStop[kTeams] = {};
  int bGatePause[kTeams][kCrossings] = {};
  int bGateLightsOn[kTeams] = {};
  int bEndWall = 0;     // a car is at the end of the course: the race is over
  int bFinishLine = 0;  // a car has crossed the finish line
  int bTWSound[kTeams] = {};
  int bDoneTriggerHalf[kTeams] = {};
  int iGateNum[kTeams] = {};
  JUX::OBJECT* pScene = nullptr;
  JUX::OBJECT* pHorizon = nullptr;
  JUX::OBJECT* pPumpGlow = nullptr;
  JUX::OBJECT* pPumpGlowBig = nullptr;
  JUX::OBJECT* pPump = nullptr;
  JUX::OBJECT* pScreenPump = nullptr;
  JUX::OBJECT* pSkull = nullptr;
  JUX::OBJECT* pGasSign = nullptr;
  JUX::OBJECT* pCollisionR = nullptr;  // the road
  JUX::OBJECT* pCollisionB = nullptr;  // the bumps the weeds bounce on
  JUX::OBJECT* pWall = nullptr;
  JUX::OBJECT* pGateWallStart[kCrossings] = {};
  JUX::OBJECT* pGateL[kTeams][kCrossings] = {};
  JUX::OBJECT* pGateR[kTeams][kCrossings] = {};
  JUX::OBJECT* pGateLightL[kTeams][2][kCrossings] = {};
  JUX::OBJECT* pGateLightR[kTeams][2][kCrossings] = {};
  JUX::OBJECT* pGateWallStop[kCrossings] = {};
  JUX::OBJECT* pFinishLine = nullptr;
  JUX::OBJECT* pEndWall = nullptr;
  JUX::OBJECT* pButton[kTeams][2] = {};
  JUX::OBJECT* pArrow[7] = {};
  JUX::OBJECT* pArrowG[2][12] = {};
  JUX::VECTOR3 vGasSign;
  CLANIM* pAnimL[kTeams][kCrossings] = {};
  CLANIM* pAnimR[kTeams][kCrossings] = {};
  POWERUP* pPowerUp[kTeams][kDrinks] = {};
  DUDE* pDude[kTeams] = {};
  TUMBLEWEED* pTumbleWeed[kTeams][kWeeds] = {};

  // The scene node that is an object, or null.
  JUX::OBJECT* SceneObject(const char* name) const;

 private:
  void InitTeam(int t, JUX::NODE* armL, JUX::NODE* armR, JUX::NODE* carShadow, JUX::NODE* drink, JUX::NODE* weed,
                JUX::NODE* weedShadow, JUX::NODE* buttonA, JUX::NODE* buttonB);
  void InitArms(int t, JUX::NODE* armL, JUX::NODE* armR);
  void InitParticles();
  void FreeOverlays();
  void MoveGlows(float dt);
  void MoveArrows(float dt);
  void MoveCrossingLights(int t, float dt);
  void MoveCrossingZero(int t, float dt);
  void MoveCrossing(int t, float dt);
  void MoveGasSign(float dt);
};

}  // namespace MINIGAME_MG11
