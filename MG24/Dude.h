// One player's power boat: the hull (which carries the pitch and roll), the
// player's character at the wheel with the propeller behind, and a
// reflection on the water. It runs on the lake, up onto the land, up the
// ramps into the air, bounces off the walls and the other boats, and leans
// into its turns; the computer player fills the same controller as a pad.
// The chase camera of its quarter of the screen and its spray and mud
// follow it.
#pragma once
#include "MG24/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG24 {

class DUDE : public JUX::OBJECT, public TUNING {
 public:
  DUDE(int index, JUX::OBJECT* boat, JUX::OBJECT* propeller, JUX::OBJECT* driver, JUX::OBJECT* reflection);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  void CheckBoatCollisions();
  void Orient2Incline();
  void DoWaterFx(float dt, float speed, float turn);
  void PositionCamera(float dt);

  int Index;
  JUX::OBJECT* pModelHolder = nullptr;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelDude = nullptr;
  JUX::OBJECT* pReflection = nullptr;
  float fReflectionTimer = 0.0f;
  JUX::OBJECT* pFront = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  float fTargetRoll = 0.0f, fTargetPitch = 0.0f;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0, bAction2 = 0;
  JUX::VECTOR3 v3Velocity;
  float fAcceleration = 0.0f;
  float fTurnAngle = 0.0f;
  JUX::VECTOR3 v3RotNormal = JUX::VECTOR3(0, 0, 1);
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  SURFACE_TYPE eLastSurface = WATER;
  DUDE_STATE iState = DUDE_ON_H2O_OR_LAND;
  float fAIForwardTimer = -1.0f;
  JUX::VECTOR3 v3AITarget;
  int bAIFirstTime = 1;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pBoatSeat = nullptr;
  JUX::OBJECT* pPropeller = nullptr;
  JUX::OBJECT* pPropellerSpot = nullptr;
  float fSplashTimer = 0.0f, fSplashDelay = 0.0f, fWakeTurnTimer = 0.0f, fDripTimer = 0.0f, fMudTrackTimer = 0.0f,
        fMudDirtTimer = 0.0f;
  JUX::VECTOR3 v3LastRampNormal;
  JUX::OBJECT* pMiddleRight = nullptr;
  JUX::OBJECT* pMiddleLeft = nullptr;
  JUX::OBJECT* pRear = nullptr;
  int iEngineSample = -1;
  float fNoReverseTimer = 0.0f;

 private:
  // What one frame found under the boat.
  struct FRAME {
    float s0 = 0.0f;  // the speed after the cap
    float s1 = 0.0f;  // the speed after the surface forces
    SURFACE_TYPE S = NONE;
    JUX::VECTOR3 N;   // the surface normal found, zero for none
    float a = 0.0f;   // its slope
    float w = 0.0f;   // the turn rate
    JUX::VECTOR3 old; // the position before the motion
  };
  void Ground(FRAME& f, float dt);
  int RampTouch(FRAME& f);
  void Wall(FRAME& f);
  void Throttle(const FRAME& f, float dt);
  void SurfaceForces(FRAME& f, float dt);
  void Steer(FRAME& f, float dt);
  void Height(const FRAME& f, float dt);
  void Landing(const FRAME& f, float dt);
  void EngineNoise(const FRAME& f);
  void AnimateDriver(const FRAME& f, float dt);
  void LaunchLight();
  void Mud(float s0, float dt);
  void Drips(float dt);
  void Splash(float s0);
  JUX::VECTOR3 WorldPos(const JUX::OBJECT* o) const;
  void PlayOwn(int sound);
};

}  // namespace MINIGAME_MG24
