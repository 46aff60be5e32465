// A crab of Razuvivuva Dorad: idles, wanders, runs from anyone within reach,
// rides in the hand of the player who ran onto it, drops when he is dazed,
// flies into his fish when he tosses it and, spat back out, comes down slimy
// on the middle of the platform, dazing whoever it lands on. It scores the
// pick-ups and the deliveries.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG06 {

enum CRAB_STATE {
  CRAB_IDLE = 0,
  CRAB_FLEE,
  CRAB_CAUGHT,
  CRAB_RELEASE,
  CRAB_THROWN,
  CRAB_LIMBO,
  CRAB_SPITTED,
  CRAB_OVERBOARD
};
enum CRAB_ANIM { CRAB_ANIM_IDLE = 0, CRAB_ANIM_WALK, CRAB_ANIM_NUMBER };

constexpr int kCrabs = 5;

class CRAB : public JUX::OBJECT {
 public:
  static constexpr float SPEED = 50.0f;
  static constexpr float PANIC_LENGTH = 35.0f;
  static constexpr float GRAVITY = 160.0f;

  CRAB(int index, JUX::OBJECT* model, JUX::OBJECT* goo);
  ~CRAB() override;
  void Move(float dt) override;

  void FillAIController(float dt);
  void FillHumanController() {}
  // The nearest player within PANIC_LENGTH in x and y (*player -1 when none).
  void GetClosestPlayer(JUX::VECTOR3 at, float* distance, int* player);
  void CheckCrabCollisions();
  void CheckDudeCollisions();
  // The direction back onto the platform from p; zero on it.
  JUX::VECTOR3 CheckBoundaryCollisions(JUX::VECTOR3 p);
  // A velocity that carries the crab to `to`; when no arc at that elevation
  // reaches it, the crab drops straight down rather than flying off.
  JUX::VECTOR3 Launch(JUX::VECTOR3 to, float elevation, float gravity) const;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pGoo = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 v3TargetRotation;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int iState = CRAB_IDLE;
  CLANIM* pAnim = nullptr;
  JUX::VECTOR3 v3Velocity;
  float fNonSpittleTimer = 0.0f;
  int iDudeWhoCaughtMe = -1;
  int iGrouper = 0;
  float fFleeTime = -1.0f;
  int iLastPlayerToAvoid = -1;
  float fPointTimer = 0.0f;
  float fRingSpawnTimer = 0.0f;

 private:
  void StepIdle();
  void StepFlee(float dt);
  void StepCaught(float dt);
  void StepRelease();
  void StepThrown();
  void StepLimbo();
  void StepSpitted(float dt);
  void Turn(float dt);
  void Place();
  void BlendTo(int track, float seconds);
};

}  // namespace MINIGAME_MG06
