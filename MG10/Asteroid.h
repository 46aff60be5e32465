// One of a player's twenty asteroids in Zureruzu Rude: it starts 800 ahead of
// the ship, fades in and comes at the ship's plane at 150 per second,
// tumbling; asteroids bounce off one another; touching the ship damages it.
// The first laser hit makes it flash, the second (or one double-power shot)
// breaks it up for 10 to 25 points, more the nearer; a missile breaks it up
// for none. Every ending starts the same asteroid over.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG10 {

enum ASTEROID_STATE { AS_NULL = 0, AS_FLYING = 1 };

class ASTEROID : public JUX::OBJECT {
 public:
  ASTEROID(int player, int index, JUX::OBJECT* model);
  ~ASTEROID() override;
  void Move(float dt) override;

  // From 800 ahead of the ship's position, already the fraction of its path
  // along (a negative fraction starts it further out).
  void Spawn(JUX::VECTOR3 vShipPos, float fPercentTraveled);
  void LaserHit();
  void Explode();
  // The points of an asteroid broken up at y.
  static int Points(float y);

  int Index = 0;
  int iPlayerIndex = 0;
  JUX::OBJECT* pModel = nullptr;
  ASTEROID_STATE eState = AS_NULL;
  JUX::VECTOR3 vPosition, vRotation, vVelocity, vRotVel;
  float fScale = 1.0f;
  float fColor = 1.0f;
  int iHitCount = 0;
  float fColorTimer = 0.0f, fColorTimerMax = 0.0f;
  JUX::VECTOR3 vStartColor, vTargetColor;

 private:
  void Bounces();
  void Colour(float dt);
  void Place();
  // The chunks and the ring of a break-up, the chunks flying off at vel.
  void Burst(JUX::VECTOR3 vel);
};

}  // namespace MINIGAME_MG10
