// A player of Razuvivuva Dorad: walks the platform, carries the crab he ran
// onto home to his fish (the throw starts by itself once he stands near the
// open mouth facing it), slaps whoever stands in front of him with A, and
// reels while dazed. A computer player chases crabs and slaps carriers.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG06 {

enum DUDE_STATE { DUDE_IDLE = 0, DUDE_SEEK = 1, DUDE_SLAP = 2, DUDE_DAZE = 3, DUDE_THROW = 4 };
enum DUDE_ANIM {
  ANIM_DUDE_IDLE = 0,
  ANIM_DUDE_WALK,
  ANIM_DUDE_CARRY,
  ANIM_DUDE_SLAP,
  ANIM_DUDE_DAZE,
  ANIM_DUDE_TOSS,
  ANIM_NUMBER
};

class DUDE : public JUX::OBJECT {
 public:
  static constexpr float SPEED = 75.0f;

  DUDE(int index, JUX::OBJECT* model, JUX::OBJECT* ring, JUX::OBJECT* ringSmall, JUX::OBJECT* ringHit);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController();
  // 1 when the next position p is refused: off the platform, with the stick
  // not pointing back onto it.
  int CheckBoundaryCollisions(JUX::VECTOR3 p);
  void CheckDudeCollisions();
  void SetState(DUDE_STATE s) { iDudeState = s; }
  int GetState() const { return iDudeState; }
  // 1 when the automatic throw may start.
  int Throw();
  void MaintainAura(float dt);
  // The slap's hit on every other player in reach (from the slap's step).
  void SlapHits();

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pRing = nullptr;
  JUX::OBJECT* pRingSmall = nullptr;
  JUX::OBJECT* pRingHit = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vRotationB4Slap;
  JUX::VECTOR3 vJoy;
  JUX::VECTOR3 v3Velocity;
  int bAction1 = 0;
  int iCrab = -1;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pHandDummy = nullptr;
  int iDudeState = DUDE_IDLE;
  JUX::VECTOR3 v3TargetRotation;
  float fSearchTime = -1.0f;
  int bWaiting4Grouper = 0;
  float fRingPulse = 0.0f, fRingAlpha = 0.0f, fLastRingAlpha = 0.0f;
  float fRingSmallPulse = 0.0f, fRingSmallAlpha = 0.0f;
  float fRingHitScale = 0.0f, fRingHitAlpha = 0.0f, fRingHitPulse = 0.0f;

 private:
  void Walk(float dt);
  void Turn(float dt);
  void StepIdle();
  void StepSeek(float dt);
  void StepSlap();
  void StepDaze(float dt);
  void StepThrow(float dt);
  void StartSlap();
  void BlendTo(int track, float seconds);
  int Blending() const;
  float Speed2() const { return v3Velocity.Length2(); }
};

}  // namespace MINIGAME_MG06
