// A diver of Vadod Ovorevi: it swims freely in three dimensions. The stick
// turns and pitches it, one button drives it forward along its nose and
// another backs it up; idle, it sinks slowly and its nose comes back to ten
// degrees up. It keeps off the arena's walls and the other divers, breathes
// bubbles, stirs silt off the floor and meets drifting junk, and keeps its
// player's chase camera and the worth of its next hoop.
#pragma once
#include "MG25/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;
namespace JUX {
class BBOX;
}

namespace MINIGAME_MG25 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model, JUX::OBJECT* modelLow);
  ~DUDE() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  void PositionCamera(float dt);
  void FillHumanController();
  void FillAIController(float dt);
  void AI_PickTarget(int current);
  // The nose marker's place in the world (the body's when it has none).
  JUX::VECTOR3 HeadPosition() const;

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelLow = nullptr;
  JUX::OBJECT* pYRot = nullptr;
  JUX::OBJECT* pXRot = nullptr;
  JUX::BBOX* pModelBox = nullptr;
  JUX::OBJECT* pHead = nullptr;
  JUX::OBJECT* pBubbleDummy = nullptr;
  float fBubbleTimer = 0.0f;
  int bBubblin = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vRotVel;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int bAction2 = 0;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  float fCurPoints = kFullPoints;
  float fPointsDelay = 0.0f;
  JUX::VECTOR3 vOldPos;
  CLANIM* pAnim = nullptr;
  CLANIM* pAnimLow = nullptr;
  int iAITarget = -1;
  float fAISinceTargetted = 0.0f;
  float fJunkTimer = 0.0f;
  float fLastSilt = 0.0f;

 private:
  void Steer(float dt);
  void Drag(float dt);
  void Animate();
  void Attitude(float dt);
  void HitArena(float dt);
  void HitDivers();
  void Bubbles(float dt);
  void Junk(float dt);
  void Place();
  // The speed after this frame's limit (what the effects scale with).
  float fSpeed = 0.0f;
};

}  // namespace MINIGAME_MG25
