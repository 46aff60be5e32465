// Micro game 5, the rolling cannonball: two hinged rods form a V; spread, they
// drive the ball up towards the bell, drawn together they let it roll back,
// and at a gap of 8 it drops into the nearest of eight cannons, which scores
// ten times its number (19 more after the bell) and fires the ball away.
// Three attempts; the points are the credits won (30 to 297).
#pragma once
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Particles.h"

class CLANIM;
class CLP_POOL;

class CL_MICRO_05 : public CL_MICROFRAME {
 public:
  enum MODE {
    MODE_NULL = 0, MODE_INSTRUCTIONS, MODE_WAITINGTOBEGIN, MODE_RUNNING, MODE_ENDPAUSE, MODE_RESTART, MODE_FALLING,
    MODE_FALLEN, MODE_DONE, MODE_PAUSE_BETWEEN_ATTEMPTS, MODE_DROP, MODE_ROTATE, MODE_FIRE, MODE_HOP, MODE_TEST
  };
  enum PARTICLE_TYPE { DUST_PUFF = 0, BOOM_CONFETTI, BOOM_SMOKE, NUM_PARTICLE_TYPES };
  enum STICK_STATE { STICK_OPENING = 0, STICK_CLOSING, STICK_STILL };

  CL_MICRO_05();
  ~CL_MICRO_05() override;
  void Start(int player);
  void Move(float dt) override;
  static float Ramp(float x) { return 35.0f + 13.0f * (x + 80.0f) / 240.0f; }
  // The launch towards a point at 45 degrees; when no such speed exists (the
  // point lies on or above the 45-degree line) the ball is let fall straight
  // from where it is instead of taking the solver's failure value.
  static JUX::VECTOR3 LaunchOrDrop(JUX::VECTOR3 from, JUX::VECTOR3 to, float gravity);

  MODE Mode = MODE_NULL;
  CLP_TYPE ParTypes[NUM_PARTICLE_TYPES];
  CLP_MANAGER* pCannonParticles[8] = {};
  CLP_POOL* pPool = nullptr;
  JUX::OBJECT* pScene = nullptr;
  int iCurrentScore = 0;
  JUX::OBJECT* pSticks[2] = {};
  JUX::OBJECT* pBall = nullptr;
  JUX::OBJECT* pBallHolder = nullptr;
  JUX::OBJECT* pCannonBase[8] = {};
  JUX::OBJECT* pCannonTurret[8] = {};
  int iMoveCannon = 0;
  int stickState = STICK_OPENING;
  float stickAngle = 0.0f;
  int Attempts = 0;
  float fDecisionTime = 0.1f;
  JUX::VECTOR3 vBallVel, vBallPos;
  float fMainRotX = 0.0f;
  float fAccel = 0.0f;
  int bCannonReturned = 0;
  float gapSize = 0.0f;
  float fLR = 0.0f;
  JUX::VECTOR3 vCannonPos, vCannonRot, vCannonRotVel, vCannonBasePos, vCannonTurretPos;
  JUX::OBJECT* pBell = nullptr;
  CLANIM* pBellAnim = nullptr;
  int bHitBell = 0;
  int iHitBellBonus = 0;

 private:
  void Load();
  void UnLoadOwn() override;
  void InitVars();
  void InitForNewAttempt();
  void noAI(float dt);
  void doWoxsAI(float dt);
  void getGapSize();
  void updVel(float dt);
  void PoseScene();
  void DrawBall(float lift);
  void DrawSticks();
  void PlaceCannon();
  JUX::VECTOR3 BasePos(int k);
  void MoveRunning(float dt);
  void MoveFallen(float dt);
  void MoveRotate(float dt);
  void MoveFire(float dt);
};

extern CL_MICRO_05* CL_Micro_05;
