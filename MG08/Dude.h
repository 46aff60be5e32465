// A player of Devov Adeder, in either role: on the stage he runs about to
// dodge tomatoes; in the pit he faces his star and throws. A hit swaps the
// two players involved: the thrower sinks out of the pit and runs onto the
// stage from an entrance, the victim keels over and rises in the thrower's
// old place.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG08 {

enum DUDE_STATE { DUDE_IDLE = 0, DUDE_RUNNING = 1, DUDE_HIT = 2, DUDE_THROWING = 3, DUDE_AFTER_THROW = 4,
                  DUDE_SWAPPING = 5 };
enum DUDE_ANIM { ANIM_DUDE_TOSS_IDLE = 0, ANIM_DUDE_RUN, ANIM_DUDE_HIT, ANIM_DUDE_TOSS, ANIM_DUDE_IDLE,
                 ANIM_DUDE_HIT2, ANIM_NUMBER };

class DUDE : public JUX::OBJECT {
 public:
  static constexpr float SPEED = 0.9f;  // per 1/60 s

  DUDE(int player, JUX::OBJECT* figure, int onStage, JUX::VECTOR3 start);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController();
  void CheckBoundaryCollisions(int human);
  void CheckDudeCollisions();
  // The dodge points of one miss: 10, 11 .. 25, then 10 again.
  int GetPoints();
  // The stage player a computer thrower aims at: the best score above 0,
  // else the last one on the stage; -1 with nobody there.
  int ChooseTarget() const;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 v3PitPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 v3TargetRotation;
  JUX::VECTOR3 v3Velocity;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int bAction2 = 0;
  int bOnStage = 0;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pHandDummy = nullptr;
  int iState = DUDE_IDLE;
  int iDudeThatHitMe = -1;
  float fAITimer = -1.0f;
  int bSwapping = 0;
  int iDodges = 0;

 private:
  void MoveInPit(float dt);
  void MoveOnStage(float dt);
  void Turn(float dt);
  int Blending() const;
  int OnTrack(int track) const;
};

}  // namespace MINIGAME_MG08
