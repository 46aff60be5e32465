// A player at the pool table: stands at his ball's start spot facing the
// table's centre, turns the cue up to 45 degrees either side with the stick
// and shoots with A. A shot ball lives three seconds; one still on the table
// then blows up, and a new ball is laid at the start spot. A computer player
// shoots along one of three favourite lines.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG07 {

class BALL;

enum DUDE_ANIM { ANIM_IDLE = 0, ANIM_SHOT = 1, ANIM_TURN = 2, ANIM_NUMBER };

// Stick x of the computer player's favourite aims.
extern const float g_fAIGoodDirs[3];

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model, JUX::VECTOR3 startPos);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  BALL* Ball() const { return pBalls[iCurrentBall]; }

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelHolder = nullptr;
  CLANIM* pAnim = nullptr;
  BALL* pBalls[3] = {};
  int iCurrentBall = 0;
  float fBallTimer = -0.1f;
  int bShooting = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vStickRotation;
  float fZStickBase = 0.0f;
  float fZStick = 0.0f;
  float fZStickTarget = 0.0f;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  float fAITimer = 0.0f;
  float fAIRotTarget = 0.0f;

 private:
  void Strike();
  void AimAndAnimate(float dt);
  void ReplaceBall();
  void Place();
};

}  // namespace MINIGAME_MG07
