// A boat of Dediriz Areduvoz: thrust along its hull, drift sideways, drag,
// turning that is sharpest at a middling speed, buoyancy and the fall back
// onto the water, the throw out of the whirlpool, a tilt that leans into
// turns and lifts the bow with speed, bobbing, its engine spray and wake, and
// an arrow that turns towards its buoy. Each frame it meets the other boats,
// the shore and the buoys (where it scores on its own).
#pragma once
#include "MG28/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG28 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* boat, JUX::OBJECT* arrow);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  void PokeRotation();
  int DoDudeCollides(int unused);
  int DoWorldCollide();
  int DoBuoyCollides();
  // The boat's centre in the world as last posed (its place when it has no
  // centre node).
  JUX::VECTOR3 CentrePosition() const;

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelHolder = nullptr;
  JUX::OBJECT* pBottom = nullptr;
  JUX::OBJECT* pCenter = nullptr;
  JUX::OBJECT* pRear = nullptr;
  JUX::OBJECT* pArrow = nullptr;
  int bShowArrow = 0;
  float fArrowSin = 0.0f;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  int bAction2 = 0;
  JUX::VECTOR3 vRotVel;
  JUX::VECTOR3 vVelocity;
  float fBob = 0.0f;
  int iTargetGate = 0;
  float fHeightSin = 0.0f;
  float speed = 0.0f;
  JUX::VECTOR3 vOldPos;
  JUX::VECTOR3 vLastPos;
  JUX::VECTOR3 vLastRot;
  float fAIGetClearTimer = 0.0f;
  float fAIBuoyFrequency = 0.0f;
  float fEngineParticleTimer = 0.0f;
  float fBoatWakeParticleTimer = 0.0f;
  float fTargetRoll = 0.0f;
  float fTargetPitch = 0.0f;
  float fSinceScored = 0.0f;
  int bVulnerableToWhirlpool = 1;
  float fArrowRot = 0.0f;

 private:
  // The steps of Move between the controls and the collisions.
  void Thrust(float dt);
  void Float(float dt);
  void Spray(float dt, float localForward);
  void Drag(float dt);
  void Turn(float dt);
  void Wake(float dt);
  void Attitude(float dt, int forward);
  void Arrow(float dt);
  // The attitude and place written into the transforms, posed, so that the
  // centre is where the boat is.
  void PoseBoat();
  // The buoy that is this player's target (null when out of range).
  JUX::OBJECT* TargetBuoy() const;
  int bThrottle = 0;
};

}  // namespace MINIGAME_MG28
