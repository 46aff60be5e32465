// A unicycle rider of Dadudu Voredarod: steered by its player's stick (or the
// computer's), it rides inside the bowl under the slope's pull, bumps the
// other riders, collects green balls for its rising chain value (20, 30, 40,
// then 50) and is knocked by red ones, which set the chain back to 20.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG05 {

// The rumble of a red ball's hit, from the angle q between the line of
// centres and the ball's course: 100 head-on and from q = 1, up to 255.
int HitRumble(float q);

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController(float dt);

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pRotDummy = nullptr;
  CLANIM* pAnim = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int iScore = 20;
  float fScoreSFXTimer = 0.3f;
  int iTargetBall = -1;
  float fTargetBallTimer = 0.0f;

 private:
  void BumpRiders();
  void TouchBalls();
  void PlaceModel();  // its transform and its turning dummy from its state
  void Animate(float dt);
};

}  // namespace MINIGAME_MG05
