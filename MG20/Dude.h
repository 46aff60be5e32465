// A rider of Doze Rodov: a driver on the bike seat, who pedals (A forward,
// B or X back) and asks for the next street with the stick, or a thrower on
// the back seat, who aims a spinning cursor on the ground with the stick and
// throws his fruit at it with A. A driver earns points every second, more
// the longer his rickshaw goes unhit. At half time the two riders climb past
// each other and take the other seat. The computer driver always pedals and
// now and then asks for a street across; the computer thrower leads the
// other rickshaw by a second and throws at once.
#pragma once
#include "MG20/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG20 {

class FRUIT;
class RICKSHAW;

class DUDE : public JUX::OBJECT {
 public:
  static constexpr float kCursorSpeed = 400.0f;
  static constexpr float kCursorHeight = 35.0f;
  static constexpr float kThrowAngle = 0.87266463f;  // 50 degrees
  static constexpr float kGravity = 2400.0f;

  DUDE(int player, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController();
  // The rider's place in the world, its rickshaw posed now.
  JUX::VECTOR3 WorldPosition();

  int Index = 0;
  DUDE_TYPE eType = DT_DRIVER;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pCursorPos = nullptr;
  DUDE_STATE eState = DS_NORMAL;
  int iMyRickshaw = 0;
  RICKSHAW* pMyRickshaw = nullptr;
  RICKSHAW* pOtherRickshaw = nullptr;
  FRUIT* pFruit = nullptr;
  int bFruitHit = 0;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  int bPressed1 = 0;
  int bHeld1 = 0;
  int bHeld2 = 0;
  JUX::OBJECT* pCursorModel = nullptr;
  JUX::OBJECT* pCursorShadowModel = nullptr;
  JUX::OBJECT* pCursor = nullptr;
  DUDE_DIR eDir = DD_NONE;
  CURSOR_STATE eCursorState = CS_AIM;
  JUX::VECTOR3 vCursorPos;
  JUX::OBJECT* pHandDummy = nullptr;
  CLANIM* pAnim = nullptr;
  float fScoredOnTimer = 0.0f;
  float fScoringTimer = 1.0f;
  // This throw's fruit has left the hand.
  int bReleased = 0;

 private:
  void Swap(float dt);
  void TakeSeat(int asDriver);
  void Drive(float dt);
  void Throw(float dt);
  void Release();
  void TakeFruit();
  void PoseRickshaw();
  // The animation plays nothing (the figure is missing): its waits end at once.
  int Still() const;
};

}  // namespace MINIGAME_MG20
