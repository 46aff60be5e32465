// One player's ship in Zureruzu Rude: the character's craft flies sideways
// and up and down in its own quarter, fires its two laser cannons in turn,
// carries and launches a missile, wears the double-laser halo while that
// power-up lasts, is knocked about by asteroids and missiles, and drives its
// quarter's camera. It aims at the asteroid best lined up with its guns; the
// computer steers onto that one and breaks off for missile power-ups.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG10 {

enum DUDE_STATE { DS_NORMAL = 0 };
enum DUDE_POWERUP { DP_NONE = 0, DP_DOUBLELASER = 1 };
enum AI_STATE { AI_ASTEROID_HUNTING = 0, AI_MISSILE_COLLECTING = 1 };

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  void PositionCamera(float dt);
  void AsteroidHit(JUX::VECTOR3 vAstPos);
  void MissileHit(JUX::VECTOR3 vMissilePos);
  void StartDoubleLaser();
  // The aim point, the locked reticle and the computer's missile data.
  void Aim();
  // The ship's nodes posed where the ship stands now.
  void PoseNodes();

  int Index = 0;
  DUDE_STATE eState = DS_NORMAL;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pXRot = nullptr;
  JUX::OBJECT* pYRot = nullptr;
  JUX::OBJECT* pZRot = nullptr;
  JUX::OBJECT* pCursor = nullptr;
  JUX::OBJECT* pCenterFront = nullptr;
  JUX::OBJECT* pCenterBack = nullptr;
  JUX::OBJECT* pCenter = nullptr;
  JUX::OBJECT* pCannons[2][2] = {};  // [cannon][back, front]
  JUX::OBJECT* pTargetCursors[20] = {};
  JUX::OBJECT* pMissileDummy = nullptr;
  JUX::OBJECT* pDLPowerup = nullptr;
  CLANIM* pDLPowerupAnim = nullptr;
  JUX::OBJECT* pDLPowerupBits[12] = {};
  float fDLPowerupTrailTimer = 0.0f;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation, vRotTarget;
  JUX::VECTOR3 vVelocity;
  float fFireDelay = 0.1f;
  int iCurrentLaser = 0;
  float fLaserHeat = 0.0f;
  float fLaserCooldownTimer = 0.0f;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0, bAction2 = 0;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  DUDE_POWERUP ePowerup = DP_NONE;
  float fPulseTimer = 0.0f;
  int bHasMissile = 0;
  int iWhichMissile = 0;
  JUX::OBJECT* pExhaustDummies[2] = {};
  JUX::OBJECT* pExhausts[2] = {};
  JUX::OBJECT* pDamageDummies[2][2] = {};
  float fControlMult = 1.0f;
  AI_STATE eAIState = AI_ASTEROID_HUNTING;
  int iAITarget = 0;
  int iAIShots = 0;
  JUX::VECTOR3 vAIMissile;
  float fAIDistToMissile = 10000.0f;
  float fAIMissileTimer = 0.0f;
  CLANIM* pAnim = nullptr;
  JUX::VECTOR3 vOldVel;
  float fBouncePower = 0.0f, fBounceSin = 0.0f;
  float fTunnelDelay = 0.0f;
  int iNumSpawned = 0;
  int bMissileHoming = 0;
  float fCornerFlashTimer = 0.0f;
  int bCornerColored = 1;

 private:
  void WarningFrame(float dt);
  void DoubleLaser(float dt);
  void Fly(float dt);
  void Lasers(float dt);
  void Jets(float dt);
  void Bounce(float dt);
  void PlaceNodes();
};

}  // namespace MINIGAME_MG10
