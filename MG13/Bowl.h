// A floating target of Ziva Zuvedize: a pail, a toilet or a tire riding on
// one of the three turning rings. Afloat it rocks and leaves a wake; a fish
// that scores in it shows inside, spinning, while the target sinks; after
// its ring's time the fish fades and the target rises again. Sunk, it cannot
// be hit.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG13 {

enum BOWLSTATE { BS_HASFISH = 0, BS_EMPTYFISH = 1, BS_RETURNFROMEMPTY = 2, BS_IDLE = 3 };

class BOWL : public JUX::OBJECT {
 public:
  static constexpr float kSunkZ = -30.0f;

  BOWL(JUX::VECTOR3 position, JUX::VECTOR3 rotation, int ring);
  ~BOWL() override;
  void Move(float dt) override;
  void SetupFishInBowl();
  // Afloat (hittable): not yet sunk by a catch, or already rising again.
  int IsAfloat() const { return vTargetPos.z >= 0.0f; }
  // The model's place in the world as last posed or drawn.
  JUX::VECTOR3 WorldPosition() const;

  JUX::OBJECT* pBowl = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vTargetPos;
  JUX::VECTOR3 vRotation;
  JUX::OBJECT* pFishInBowl = nullptr;
  JUX::OBJECT* pFishRotObject = nullptr;
  CLANIM* pAnim = nullptr;
  float fTimeUntilEmptyFish = 0.0f;
  float fFishRot = 0.0f;
  float fAlpha = 1.0f;
  JUX::VECTOR3 vRotTimers;
  JUX::VECTOR3 vRotSpeeds;
  int iRing = 0;
  float fWakeTimer = 0.0f;
  JUX::VECTOR3 vLastPos;
  int eState = BS_IDLE;

 private:
  void MoveWithFish(float dt);
  void Rock(float dt);
  void Wake(float dt);
};

}  // namespace MINIGAME_MG13
