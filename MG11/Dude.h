// A team's car in Rizod Uze, carrying the team's two figures. One player
// steers with the stick, the other pushes by pressing the prompted button (A
// or B) as soon as its prompt shows: a correct press raises the speed and
// the streak, an early or wrong one costs 40 % of the speed and the streak.
// The car follows the road, turns by its front wheels, scrapes along walls
// and is followed by its view's chase camera. Along the course it half-closes
// the first crossing, stops at the second while the tumbleweeds pass (where
// the players swap roles), crosses the finish line and, the first to reach
// the end of the course, wins the race. A computer steers by the clearest
// way ahead and pushes 0.1 to 0.3 s after each prompt.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG11 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int team, JUX::OBJECT* driver, JUX::OBJECT* pusher, JUX::OBJECT* car, JUX::OBJECT* shadow);
  ~DUDE() override;
  void Move(float dt) override;

  // Reads this frame's stick and buttons (the pad or the computer) and
  // judges the press: 1 for a correct one.
  int FillController(float dt);
  // This frame's press (bAction) against the prompt: 1 when correct; a wrong
  // or early one resets the streak and costs 40 % of the speed.
  int JudgePress();
  void Orient2Incline();
  void PositionCamera(float dt);

  int SteeringPlayer() const { return bD2P ? iPusher : iDriver; }
  int PushingPlayer() const { return bD2P ? iDriver : iPusher; }
  CLANIM* DriverAnim() const { return bD2P ? pAnimPusher : pAnimDriver; }
  CLANIM* PusherAnim() const { return bD2P ? pAnimDriver : pAnimPusher; }

  int Index = 0;
  int iDriver = 0, iPusher = 1;
  int iActiveButton = 1;  // the prompted button: 0 A, 1 B
  int iNumCorrectButtons = 0;
  int bPushing = 0;
  int bAddFinalScore = 0, bGateClose = 0, bGateMoving = 0, bGateSound = 0, bTriggerHalf = 0, bGateDown = 0;
  int bCheckPointColl[2] = {};
  int bGateSwitch = 0, bCinematic = 0, bFinishedFirst = 0, bKiller = 0;
  int bCameraMoving = 1;
  int bD2P = 0;  // roles swapped: iPusher steers, iDriver pushes
  int bPowerUp = 0;
  int bVibrate = 0;
  float fCameraFollowDist = 150.0f;
  float fDelayTimer = 0.0f;
  float fScoreTimer = 0.0f;
  float fButtonTimer = 0.5f;  // to the next prompt; 0 while it is up
  float fPowerUpTimer = -0.1f;
  float fAccel = 0.0f;        // units per 1/60 s
  float fTimeToKill = 0.0f;
  float fJoltTimer = 0.0f;
  float fVibrationTimer = 2.0f;
  JUX::OBJECT* pTires[4] = {};
  JUX::OBJECT* pDriverPos = nullptr;
  JUX::OBJECT* pPusherPos = nullptr;
  JUX::OBJECT* pDriver = nullptr;
  JUX::OBJECT* pPusher = nullptr;
  JUX::OBJECT* pCar = nullptr;
  JUX::OBJECT* pShadowModel = nullptr;
  CLANIM* pAnimDriver = nullptr;
  CLANIM* pAnimPusher = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vRotNormal;
  JUX::VECTOR3 vNormal;
  JUX::VECTOR3 vRayStart, vRayEnd;
  JUX::VECTOR3 vTireRotF;
  JUX::VECTOR3 vTireTargetRotF;
  JUX::VECTOR3 vJoy;
  int bAction[2] = {};
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;

  // The computer's steering: the stick that turns the car towards the
  // clearest way ahead (walls and the closed crossing's wall).
  float AISteer() const;

 private:
  void FinishSwap(float dt);
  void ProbeGround();
  void Race(float dt, JUX::VECTOR3* next);
  void Push(float dt);
  void Steer(float dt);
  void HoldAtCrossing();
  void RaceOver(float dt);
  void Walls(float dt, JUX::VECTOR3* next);
  void CourseEvents(JUX::VECTOR3 next);
  int Sweep(JUX::NODE* mesh, JUX::VECTOR3 to) const;
  // A figure placed at a dummy of the car, in the car's own space.
  void PlaceAt(JUX::OBJECT* figure, JUX::OBJECT* dummy);
  void ShowPrompt(int button, int on);
};

}  // namespace MINIGAME_MG11
