// A player of Dozivi Roduva: a character on a raft behind four drums. The
// stick left and down strike the two left drums, B and A the two right ones;
// each push of the stick counts once until it is back at rest. A strike is
// graded at once against the drum whose cap is topping out and credited
// 0.15 s later; a drum is credited once per rise and fall of its cap. The
// raft bobs and rocks in time with the beat.
#pragma once
#include "MG15/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG15 {

class DRUM;

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int Index, int iCharIndex, JUX::OBJECT* pModel, JUX::OBJECT* pRaft, JUX::OBJECT* pRaftALP, JUX::OBJECT* pDrum,
       JUX::OBJECT* const pGoldBalls[8]);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController();
  void ButtonReset(int drumNum);
  // The grade of a strike on a drum of this scale: 0 (best) to 10, 11 none.
  int Grade(float drumScale) const;
  // A point of the raft's own space in the world, as the raft now stands.
  JUX::VECTOR3 ToWorld(JUX::VECTOR3 local) const;
  // The first drum asked for this frame is struck and graded at once.
  void Strike();
  // 0.15 s after a strike its points (if any) are credited.
  void Credit(float dt);

  int Index = 0;
  int iCharIndex = 0;
  int iDrumState = 0;
  int iDrumHit = -1;
  int placeIndex = kGrades;
  int bMotion = 1;
  int bControllerData = 0;
  float fullSineCounter = 0.0f;
  float offsetTimer = 0.0f;
  float scaleScore[kGrades] = {};
  float scaleButton[kGrades] = {};
  float fHitTimer = 0.15f;
  JUX::OBJECT* pRaftThing[2] = {};
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pRaft = nullptr;
  JUX::OBJECT* pRaftALP = nullptr;
  JUX::OBJECT* pDrum = nullptr;
  JUX::OBJECT* pRaftWake[5] = {};
  JUX::OBJECT* pGoldBall[4][2] = {};
  JUX::OBJECT* pDrumStick[4] = {};
  JUX::VECTOR3 vRaftWake[5];
  JUX::VECTOR3 vRaftThing[2];
  DRUM* pDrums[kDrums] = {};
  CLANIM* pAnim = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  int bAction[kDrums] = {};
  int bHit[kDrums] = {};
  int bButtonReset[kDrums] = {};

 private:
  void Thresholds();
  void Rock(float dt);
  void PlaceBalls();
  int UsedStick(int stick) const;
  int StickOfDrum(int drum) const;
  void HideLargeBalls();
  // The raft's points in its own space, found once.
  JUX::VECTOR3 vRaftThingLocal[2];
  JUX::VECTOR3 vRaftWakeLocal[5];
};

}  // namespace MINIGAME_MG15
