// One player's dune buggy: the buggy model with four wheels, the player's
// character at the wheel, a drop shadow and a looping engine. Each frame it
// reads its virtual controller (the pad or the computer driver), accelerates,
// falls, steers, bumps the other buggies, tests one tyre against the
// platform, tilts towards the ground's slope and throws dirt; off the edge
// it falls, its camera watching, until it is put back at its start. The
// chase camera of its quarter of the screen follows it.
#pragma once
#include "MG23/Tables.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;
struct MGB_DROPSHADOW;

namespace MINIGAME_MG23 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* buggy, JUX::OBJECT* shadow, JUX::OBJECT* driver);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  void PositionCamera(float dt);

  int Index;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pDudeModel = nullptr;
  CLANIM* pDudeAnim = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  JUX::OBJECT* pShadowModel = nullptr;
  JUX::VECTOR3 vShadowPos, vShadowNormal;
  JUX::OBJECT* pTires[4] = {};
  JUX::OBJECT* pTireDummies[4] = {};
  float fHitGround = 0.0f;
  float fOldHitGround = 0.0f;
  JUX::VECTOR3 vPosition, vVelocity;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vRotVel;
  JUX::VECTOR3 vForward;
  JUX::VECTOR3 vNormals[4];
  JUX::VECTOR3 vNormal;
  JUX::MATRIX TargetTransform;
  int iCurTire = 0;
  JUX::VECTOR3 vOldTirePos[4];
  float fTireRot = 0.0f;
  JUX::VECTOR3 vTireRots[4];
  JUX::VECTOR3 vJoy;
  int bAction1 = 0, bAction2 = 0, bHandbrake = 0;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  CLANIM* pAnim = nullptr;
  float fBouncePower = 0.0f;
  float fBounceSin = 0.0f;
  int iEngineSample = -1;
  float fSpeed = 0.0f;
  float fOldSpeed = 0.0f;
  float fAIChangeMindDelay = 0.0f;
  int iAITarget = -1;
  CAM_STATE eCamState = CS_NORMAL;
  float fDirtTimer = 0.0f;
  float fDustTimer = 0.0f;

 private:
  // Back at the start marker, at rest (also the construction's placing).
  void PutAtStart();
  void Drive(float dt);
  void Steer(float dt);
  void BumpBuggies();
  void Bump(DUDE* other);
  // Tests tyre i against the platform; returns the tyre point as corrected.
  JUX::VECTOR3 GroundContact(int i, float dt);
  void Friction(float dt);
  void Orient(float dt);
  void TurnTyres(float dt);
  void Bounce(float dt);
  void EngineNoise();
  // The shadow under the buggy; returns the buggy's height above it.
  float PlaceShadow();
  void ThrowDirt(float dt);
  void AnimateDriver(float height, float dt);
  void PoseSelf();
  JUX::VECTOR3 WorldPos(const JUX::OBJECT* o) const;
  // The ray from the buggy straight down against the platform.
  int CastShadow(MGB_DROPSHADOW* drop) const;
};

}  // namespace MINIGAME_MG23
