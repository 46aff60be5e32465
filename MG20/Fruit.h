// A fruit of Doze Rodov: held in a thrower's hand, thrown along a ballistic
// arc to the point under his cursor, it comes down on a stall or on the
// ground. On the ground near the other rickshaw it scores for the thrower
// (up to 50 at the rickshaw, nothing from 75 away, times the throw's range
// factor), shakes that rickshaw and resets its driver's streak; it bursts
// into chunks of the thrower's colour and, on open ground, leaves a splat.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG20 {

class FRUIT : public JUX::OBJECT {
 public:
  static constexpr float kRadius = 8.0f;
  static constexpr float kGravity = 2400.0f;

  FRUIT(int index, JUX::OBJECT* model, JUX::OBJECT* shadowSprite);
  ~FRUIT() override;
  void Move(float dt) override;
  void Launch(int player, JUX::VECTOR3 from, JUX::VECTOR3 velocity, JUX::VECTOR3 target, JUX::VECTOR3 rotation);
  void PickUp(int player);
  // Back to the pool from a hand: under the scene root again, hidden.
  void Drop();

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vTargetPos;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vRotVel;
  int iWhoThrew = 0;
  int iWhoAttached = 0;
  float fScoreFromRange = 0.0f;
  int bThrown = 0;

 private:
  // Where the fruit hangs now: a hand, or the scene root.
  void MoveUnder(JUX::NODE* parent);
  void Land(int onGround);
  void PlaceShadow();
  JUX::NODE* pParent = nullptr;
};

}  // namespace MINIGAME_MG20
