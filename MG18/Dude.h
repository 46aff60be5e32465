// A player of Teldor's Burners: a figure walking left and right (and a
// little forward and back) at the foot of the wall with a flame burner, who
// shoots one fireball at a time straight up. A freezing bomb stops him for a
// second. Players push each other apart; a frozen one stands firm. The
// computer walks diagonally, turning at random every one to two seconds, and
// fires on a timer without aiming.
#pragma once
#include "MG18/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG18 {

// The figure's five tracks.
enum DUDE_ANIM {
  ANIM_FIRE = 0,        // firing while standing
  ANIM_RIGHT = 1,       // walking right (played backwards)
  ANIM_FIREMOVING = 2,  // firing while walking
  ANIM_LEFT = 3,        // walking left
  ANIM_IDLE = 4,
  ANIM_NUMBEROF = 5,
};

class DUDE : public JUX::OBJECT {
 public:
  static constexpr float kSpeed = 130.0f;
  static constexpr float kMaxX = 165.0f;
  static constexpr float kMaxY = 25.0f;
  static constexpr float kFlameHeight = 57.0f;

  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController(float dt);
  void Shoot();
  int IsMoving() const;

  int Index = 0;
  JUX::OBJECT* pBurnerModel = nullptr;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pBurner = nullptr;
  JUX::OBJECT* pFlame = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int iActiveBullets = 0;
  float fFlameTargetScale = 0.6f;
  float fFlameScale = 0.6f;
  float fStunTimer = 0.0f;
  CLANIM* pAnim = nullptr;
  float fAIMoveTimer = 0.0f;
  float fAIShootTimer = 0.0f;
  // The scroll of the flame's texture.
  float fFlameScroll = 0.0f;

 private:
  void PushOthers();
  void Animate(float dt);
  void BlendTo(int track);
  void MoveFlame(float dt);
};

}  // namespace MINIGAME_MG18
