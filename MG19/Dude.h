// A player of Vadevave: a ball with the character inside rolling on the
// pinball table under its pull toward the bottom. It steers a little with
// the stick, sweeps against the table, the other balls, the bumpers and the
// targets, is pushed by the flippers, and triggers the spinners, hot spots,
// drain and gates. Its ring in the player's colour leans the way the stick
// points. The computer never steers: it flicks while it owns the flippers
// and fires the launcher a moment after landing in it.
#pragma once
#include "MG19/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG19 {

class DUDE : public JUX::OBJECT {
 public:
  DUDE(JUX::OBJECT* model, int index, JUX::VECTOR3 start);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController(float dt);

  // The ball is still playing its start.
  int RollingIn() const;
  // Caught by hot spot `spot`: drawn to it, looking round.
  void CatchIn(int spot);

  int Index = 0;
  JUX::OBJECT* pModelHolder = nullptr;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pShadow = nullptr;
  JUX::OBJECT* pCursor = nullptr;
  JUX::OBJECT* pCursorRingGlow[3] = {};
  CLANIM* pAnim = nullptr;
  JUX::VECTOR3 vPosition, vTargetPos, vVelocity, vCursorOffset, vJoy;
  int bAction1 = 0;
  int bTrigger[2] = {};
  float fSpinnerCheck = 0.0f, fGateCheck = 0.0f, fHotSpotCheck = 0.0f;
  int iCaughtBy = -1;
  int iCursorIndex = 0;
  float fCursorTimer = 0.0f;
  float fAIRelease = 0.0f, fAIFlick = 0.0f;

 private:
  void MoveRing(float dt);
  void MoveHeld(float dt);
  void Forces(float dt, JUX::VECTOR3* p);
  void HitTable(JUX::VECTOR3* p);
  void HitBalls(JUX::VECTOR3* p);
  void HitBumpers(JUX::VECTOR3* p);
  void TouchSpinners(const JUX::VECTOR3& p, float dt);
  void TouchHotSpots(const JUX::VECTOR3& p, float dt);
  void TouchGates(float dt);
  void HitTargets(JUX::VECTOR3* p);
  void HitFlippers(JUX::VECTOR3* p);
  void Look(float dt);
  void PlaceShadow();
};

}  // namespace MINIGAME_MG19
