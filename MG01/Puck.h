// A shuffleboard puck: it charges while its owner holds A, is launched by the
// broom, slides slowing linearly, can be steered by a person's stick, and
// falls into the water past the back edge.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG01 {

class PUCK : public JUX::OBJECT {
 public:
  PUCK(int shot, int player, JUX::OBJECT* model);
  ~PUCK() override;
  // Called by the minigame: mode is the owner's arrow's computer phase for
  // the current shot, 0 for pucks of earlier shots.
  void Move(float dt, int mode);
  void Move(float dt) override { Move(dt, 0); }

  void Reset();
  void IncrementPower(float dt);
  float GetPower() const { return fPowerUp; }
  void SetPower(float p) { fPowerUp = p; }
  void SetLaunch();
  void FillHumanController(float dt);
  void FillAIController(float dt, int mode);
  JUX::VECTOR3 Position() const { return Transform.GetTranslation(); }
  void SetPosition(const JUX::VECTOR3& p) { Transform.SetTranslation(p); }

  static constexpr float fFriction = 1.1f;
  static constexpr float fWiggle = 0.06f;
  static constexpr float fGravity = 50.0f;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  int bLaunched = 0;
  JUX::VECTOR3 v3Velocity;  // units per 1/60 s
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int bWentOverBoard = 0;
  float fBlurCounter = 0.0f;
  JUX::VECTOR3 vRotation;
  int iRoundIndex = 0;
  float fPowerUp = 0.0f;
  float fDistanceFactor = 0.0f;
  int bAIReadyToLaunch = 0;
  JUX::OBJECT* pShadow = nullptr;
  int iPoints = 0;

 private:
  void Sink(JUX::VECTOR3 p);
};

}  // namespace MINIGAME_MG01
