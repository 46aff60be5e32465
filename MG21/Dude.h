// One player's remote-control car: a person's pad or the computer's
// waypoints fill its controls; it drives on the sand floor between the track
// walls, slowed in flooded sand and sped by a battery's boost, pushes the
// other cars it meets, is spun by the dust devil and thrown out from the
// loader's foot; it passes the four lap gates in order and takes what is left
// of each lap's pot; and it leaves tyre tracks, dust, exhaust and sounds.
#pragma once
#include "MG21/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG21 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model, JUX::OBJECT* shadow);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController();
  void CheckCarCollisions();
  void KeepScore(float dt, JUX::VECTOR3 oldPosition);

  // Tuning, in units per sixtieth of a second and radians a second.
  static constexpr float CAR_RADIUS = 3.05f;
  static constexpr float MAXACC = 3.0f;
  static constexpr float FRICTION = 0.02f;
  static constexpr float NORMAL = 1.8f;
  static constexpr float MAX_VEL = 2.4f;
  static constexpr float STATIONARY_ROT = 0.5f;
  static constexpr float MIN_ROT = 2.5f;
  static constexpr float MAX_ROT = 3.5f;
  static constexpr float POWER_UP_FACTOR = 1.35f;
  static constexpr float INCLINE_MERGE_SPEED = 9.0f;
  static constexpr float BRAKE_SPEED = 5.5f;
  static const float MAX_ROT_VEL;
  static const float HIGH_H2O_FRICTION;
  static const float LOW_H2O_FRICTION;

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelHolder = nullptr;
  JUX::OBJECT* pModelShadow = nullptr;
  JUX::OBJECT* pModelShadowHolder = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0, bAction2 = 0, bAction3 = 0;
  JUX::VECTOR3 v3Velocity;
  float fAcceleration = 0.0f;
  JUX::VECTOR3 v3TargetRotation;
  int iLaps = 1;
  JUX::VECTOR3 v3Normal;
  JUX::VECTOR3 v3RotNormal;
  float fPowerUpTime = -1.0f;
  JUX::OBJECT* pFlame = nullptr;
  int iGate = 0;
  float fTwirlTime = -1.0f;
  float fTimeCounter = 0.0f;
  float fCollCarSndDelay = -0.1f, fCollWallSndDelay = -0.1f;
  float fDustTimer = 0.0f, fTrackTimer = 0.0f, fExhaustTimer = -1.0f, fTrackWetTimer = -1.0f;
  float fTurnAngle = 0.0f;
  JUX::OBJECT* pRearEnd = nullptr;
  JUX::OBJECT* pFrontEnd = nullptr;
  float fBermudaPillarTimer = 0.0f;
  JUX::OBJECT* pTire[4] = {};

 private:
  void Boost(float s, float dt);
  // Thrown out from the loader's foot once the car has stood there `limit`.
  void LoaderFoot(float dt, float limit, float factor);
  void Walls(JUX::VECTOR3 oldPosition, float dt);
  void Floor();
  void Drive(float dt);
  void Thrust(float dt, float s);
  void Water(float s, float* water);
  void Marks(float s2, float water, float dt);
  void Steer(float s2, float dt);
  void Pose(float s);
  // The speed cap: the top speed, higher while boosted.
  float Top() const;
  // The world position of a dummy of the model (the car's own place without).
  JUX::VECTOR3 At(const JUX::OBJECT* dummy) const;
  void LayTrack(int kind);
};

}  // namespace MINIGAME_MG21
