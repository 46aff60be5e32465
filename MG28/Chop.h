// A wave front of Dediriz Areduvoz: launched from the faucet's water toward
// where a random boat is, it travels straight at 50 to 60 a second, grows in
// over 0.8 s, pushes boats and turns and tips buoys within 25 of its middle,
// throws wake and mist, and breaks with a splash on the shore, fading out in
// 0.1 s. Ten make a pool.
#pragma once
#include "MG28/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG28 {

class CHOP : public JUX::OBJECT {
 public:
  CHOP(int index, JUX::OBJECT* model);
  ~CHOP() override;
  void Move(float dt) override;

  void Spawn(JUX::VECTOR3 position);
  // The offset from the middle of the point at fraction f across the front.
  JUX::VECTOR3 GetPointOnChop(float f) const;

  // A front that never met the shore (launched outside it, or through a gap
  // in it) would stay out for good and the pool would run dry: it fades out
  // once it has travelled this long, farther than any pond reaches.
  static constexpr float kMaxTravel = 30.0f;

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity;
  int bOn = 0;
  int bFadeOut = 0;
  float fTimer = 0.0f;
  float fPower = 0.0f;
  float fSpeed = 0.0f;
  float fFXTimer = 0.0f;
  float fFrontWakeTimer = 0.0f;
  float fSideWakeTimer = 0.0f;
  float fBackWakeTimer = 0.0f;
  JUX::OBJECT* pDummies[3] = {};

 private:
  void Fade(float dt);
  void Push(float dt);
  void Spray(float dt);
  void Crash(float dt);
  void Place();
};

}  // namespace MINIGAME_MG28
