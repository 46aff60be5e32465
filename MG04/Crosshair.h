// The aiming cursor of a player: it circles on a rosette over the next
// cannon's target, faster at first, and the barrel follows it; fire freezes
// it and launches the player at the point under it.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG04 {

class DUDE;

enum CROSSHAIRSTATE { CH_IDLE = 0, CH_MOVING_UD = 1, CH_MOVING_LR = 2, CH_FROZEN = 3, CH_FADING = 4 };

// The rosette: 70 |sin 1.2t| from the centre, through it every pi / 1.2 of t.
JUX::VECTOR3 CalcEpicycloid(float t);
// The barrel's pitch (x) and yaw (z) for a cursor offset.
JUX::VECTOR3 GetCannonRotFromCursorPos(JUX::VECTOR3 cursor);

class CROSSHAIR : public JUX::OBJECT {
 public:
  CROSSHAIR(JUX::OBJECT* prototype, DUDE* owner);
  ~CROSSHAIR() override;
  void Setup(JUX::VECTOR3 position, JUX::VECTOR3 rotation);
  void SwitchMode();
  void Fade();
  void Move(float dt) override;
  // The cursor's point in the arena.
  JUX::VECTOR3 CursorWorld() const;

  JUX::OBJECT* pModel = nullptr;
  CROSSHAIRSTATE eState = CH_IDLE;
  JUX::VECTOR3 vPosition, vRotation;
  JUX::VECTOR3 vCursorPos;
  float fZRotAmt = 0.0f;
  float fSpeed = 0.0f;
  float t = 0.0f;
  float fTrailT = 0.0f;
  DUDE* pParentDude = nullptr;
  float fAlpha = 1.0f;

 private:
  void AimOwnersCannon();
};

}  // namespace MINIGAME_MG04
