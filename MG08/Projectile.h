// A player's tomato: held in the thrower's hand, let go during the throw,
// flown on a fixed-angle arc to the point under the thrower's star, and ended
// by a hit on a stage player, a splatter on a prop or the backdrop, or by
// coming down; its end decides the scores.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG08 {

enum PROJECTILE_STATE { P_IDLE = 0, P_READY = 1, P_RELEASE = 2, P_THROWN = 3, P_DONE = 4 };

class PROJECTILE : public JUX::OBJECT {
 public:
  // The held tomato comes off the thrower's hand (before the scene goes).
  void LetGo();
  static constexpr float TARGET_ACQUIRED = -100.0f;  // the height of a flight ended by a hit or splat
  static constexpr float kGravity = 480.0f;
  static constexpr float kElevation = 0.8552113f;  // 49 degrees
  static constexpr float kHitRadius = 11.0f;

  PROJECTILE(int player, JUX::OBJECT* hand, JUX::OBJECT* flight);
  ~PROJECTILE() override;
  void Move(float dt) override;
  // A stage player within reach of the tomato (in x and y) is hit.
  void CheckCollisions();
  // Dodge points for every standing or running stage player: the flight is over.
  void ComeDown();

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pFlyingTomato = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 v3Velocity;
  int iState = P_IDLE;
  JUX::VECTOR3 v3UnitRotVel;
  float fBlurCounter = 0.0f;

 private:
  void Ready();
  void Release(float dt);
  void Aim();
  void Fly(float dt);
  void HitProps();
  void Splatter(int stick, int big);
  void Pan(int sound);
  JUX::NODE* HandHolder() const;
  JUX::NODE* pHeldBy = nullptr;
};

}  // namespace MINIGAME_MG08
