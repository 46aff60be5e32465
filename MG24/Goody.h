// One of the fifty balloons: it floats at its place, bobbing up and down and
// swaying along y. A boat that reaches it pops it for 10, 20 or 50 points by
// its height; it bursts into pieces of its colour, waits out of sight high
// above its place and then sinks back into it, fading in.
#pragma once
#include "MG24/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG24 {

class GOODY : public JUX::OBJECT {
 public:
  GOODY(int index, JUX::OBJECT* model, JUX::VECTOR3 color);
  ~GOODY() override;
  void Move(float dt) override;
  // The first player whose boat touches the balloon, -1 for none.
  int CheckDudeCollide();

  static const float TIME_TO_RESPAWN, TIME_TO_LOWER, Z_RESPAWN_OFFSET;

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  float fInitZPos = 0.0f, fInitYPos = 0.0f;
  int bActive = 1;
  int bGone4Ever = 0;
  float fLowerTimer = -1.0f;
  float fDelayTimer = 0.0f;
  float fZSpeed = 0.0f;
  float fYSpeed = 0.0f;
  float fBobTimer = 0.0f;
  int bMovingDown = 1;
  float fMinZPos = 0.0f, fMaxZPos = 0.0f;
  int bMovingLeft = 1;
  float fMinYPos = 0.0f, fMaxYPos = 0.0f;
  JUX::VECTOR3 v3Color;

 private:
  void Bob(float dt);
  void Pop(int player);
  void Return(float dt);
};

}  // namespace MINIGAME_MG24
