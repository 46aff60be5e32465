// A player of Rizir Avir: a character with a slingshot who walks, strafes and
// turns on the warehouse floor and fires paint balls from a stock of ten. Its
// own view shows its arms and the long slingshot with the aiming mark; the
// other views show its body with a short slingshot. Props, other players and
// the conveyor belt push it; a person steers it by the pad, the computer
// through the same virtual controller (DudeAI.cpp).
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG09 {

enum DUDE_ANIM { ANIM_DUDE_IDLE = 0, ANIM_DUDE_RUN = 1, ANIM_DUDE_HIT = 2 };
enum DUDE_ANIM_SHOOT { ANIM_SHOOT_DUDE_IDLE = 0, ANIM_SHOOT_DUDE_LOAD = 1, ANIM_SHOOT_DUDE_EMPTY = 2 };

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int player, JUX::OBJECT* body, JUX::OBJECT* shooter, JUX::OBJECT* slingLong, JUX::OBJECT* slingShort,
       JUX::OBJECT* ring);
  ~DUDE() override;
  void Move(float dt) override;
  void Render(unsigned int rflags) override;

  void FillHumanController();
  void FillAIController();
  void CheckDudeCollisions();
  void CheckBoundaryCollisions();
  void CheckConveyorCollisions(float dt);
  void PositionCamera(float dt);
  // The computer's choice at a decision: the first other player within reach
  // and in sight while it has balls, else the first bucket within reach, full
  // and in sight; -1 when there is none.
  int ChooseTarget() const;
  // Where the player faces: (sin h, cos h, 0) for its heading h.
  JUX::VECTOR3 Forward() const;
  // Poses the player and every model it holds, those hidden in the last view
  // drawn too.
  void PoseAll();

  int Index = 0;
  int iAmmo = 10;
  int bShooting = 0;
  int bSlingShooting = 0;
  int bSpark = 0;
  int bHuman = 1;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelShooter = nullptr;
  JUX::OBJECT* pSlingShot[2] = {};
  JUX::OBJECT* pSlingDummy[2] = {};
  JUX::OBJECT* pPaintBallDummy[2] = {};
  JUX::OBJECT* pPaintBall[2] = {};
  JUX::OBJECT* pCrossFireDummy = nullptr;
  JUX::OBJECT* pTarget = nullptr;
  JUX::OBJECT* pRingHit = nullptr;
  float fRingHitPulse = 0.0f, fRingHitScale = 0.0f, fRingHitAlpha = 0.0f;
  JUX::OBJECT* pCamera = nullptr;
  JUX::VECTOR3 vCameraPos;
  JUX::OBJECT* pHand = nullptr;
  JUX::VECTOR3 vCurrBeadPos, vNextBeadPos;
  CLANIM* pAnim = nullptr;
  CLANIM* pAnimShooter = nullptr;
  CLANIM* pAnimSlingShot[2] = {};
  JUX::VECTOR3 vPosition, vNewPos, vRotation;
  JUX::VECTOR3 vSlingPos[2];
  JUX::VECTOR3 vJoyStick[2];
  int bAction1 = 0;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  // The computer player's state.
  int bAIBeadFound = 0;
  int bClockWise = 0;
  int bFoundTarget = 0;
  int bTurning = 0;
  int bStopForward = 0;
  float fCheckPointTimer = 2.0f;
  float fAvoidTimer = -0.1f;
  float fTurnTimer = 0.0f;
  float fAITimer = 0.0f;
  float fSmallest = 10000.0f;
  int iTargetIndex = -1;
  JUX::VECTOR3 vTargetPos, vTargetDir;
  // Walking held by the props: the way point walked to, the nearest the
  // player came to it, and how long it has come no nearer.
  int iHeldWayPoint = -1;
  float fHeldBest = 0.0f;
  float fHeldTimer = 0.0f;

 private:
  void MoveRing(float dt);
  void MoveBodyAnims(float dt);
  void Walk(float dt);
  void Fire();
  void MoveSlingShots(float dt);
  void Release(float dt);
  void HoldSlingShots();
  void AIAround(float dt);
  void CheckHeldWalking(float dt);
  int SeesPlayer(int p) const;
  int SeesBucket(int k) const;
  JUX::VECTOR3 HandWorld() const;
  // HandWorld after PoseAll, for the readings that want the hand alone: the
  // pose walk's own products from the player down to the hand, and the hand's
  // matrix set as the pose sets it. The figure's other matrices are left as
  // they are; each reading of them poses the player again first.
  JUX::VECTOR3 PosedHandWorld();
};

// Places a node's whole subtree in the frame of its parent: the node posed
// alone, from an identity transform.
void PoseAlone(JUX::OBJECT* obj);

}  // namespace MINIGAME_MG09
