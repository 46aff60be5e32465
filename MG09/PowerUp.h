// A paint bucket of Rizir Avir: it floats and spins above the floor with
// three balls bobbing over it, dripping paint. A player who comes within 20
// units of a full bucket gets ten balls; the bucket then vanishes and comes
// back ten seconds later, fading in, but not while a player stands near.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG09 {

class POWERUP : public JUX::OBJECT {
 public:
  POWERUP(int index, JUX::OBJECT* bucket, JUX::OBJECT* ball0, JUX::OBJECT* ball1, JUX::OBJECT* ball2);
  ~POWERUP() override;
  void Move(float dt) override;
  // Shown and usable (during its fade-in too).
  int IsFull() const;

  int Index = 0;
  int bRefill = 0;
  int bAlphaUp = 0;
  float fAlphaTimer = 1.0f;
  float fRefillTimer = 10.0f;
  float fDripTimer = 1.0f;
  float fBallTimer[3] = {};
  float fBallDripTimer[3] = {};
  float fBucketTimer = 0.0f;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelBall[3] = {};
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;

 private:
  void Drip(float dt);
  void Refill();
  void SetAlpha(float a);
  void ShowAll(int on);
};

}  // namespace MINIGAME_MG09
