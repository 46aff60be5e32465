// Minigame MG13, "Ziva Zuvedize": four players on ladders round a circular
// pool throw fish at the targets floating on three turning rings (pails
// inside, toilets, tires outside) and at a shark that rises in the centre
// from time to time. A fish in a target scores up to 50, 30 or 10 by the
// target's kind, more the nearer its centre, and sinks the target for a
// while; a fish in the shark scores 75 and sends it under. Sixty seconds on
// the clock; the water turns, lights scroll and a pump breathes smoke.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG13/Tables.h"

class CLANIM;

namespace MINIGAME_MG13 {

class BOWL;
class DUDE;
class FISH;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void SetupBowls();
  // The first free fish of the pool, null when all fifty are in use.
  FISH* FreeFish() const;
  // The shark rises (its delay has run out) or goes under (a fish hit it).
  void RaiseShark();
  void SinkShark();
  int SharkIsUp() const { return vSharkTargetPos.z >= 0.0f; }
  // Poses the three rings, so that each target's world position is current.
  void PoseRings();

  JUX::OBJECT* pScene = nullptr;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pWater[4] = {};
  JUX::OBJECT* pWaterRing[3] = {};
  JUX::NODE* pLadderModel = nullptr;
  JUX::NODE* pBowlModel[kRings] = {};
  JUX::NODE* pCursorModel = nullptr;
  JUX::NODE* pBoomFishModel = nullptr;
  JUX::NODE* pSwimFishModel = nullptr;
  JUX::NODE* pSharkModel = nullptr;
  float fWakeTimer = 0.0f;
  DUDE* pDude[4] = {};
  JUX::OBJECT* pRings[kRings] = {};
  float fRingRots[kRings] = {};
  int iMaxBowls = 0;
  JUX::OBJECT* pShark = nullptr;
  float fSharkTimer = 0.0f;
  JUX::VECTOR3 vSharkPos;
  JUX::VECTOR3 vSharkTargetPos;
  CLANIM* pSharkAnim = nullptr;
  BOWL* pBowls[kMaxBowls] = {};
  FISH* pFishes[kNumFish] = {};
  float fRingSpeeds[kRings] = {};
  JUX::OBJECT* pLights[4] = {};
  JUX::OBJECT* pSharkLights[2] = {};
  JUX::OBJECT* pPump = nullptr;
  float fPumpZScale = 1.0f;
  float fPumpTargetScale = 1.0f;
  float fSmokeTimer = 0.0f;
  JUX::OBJECT* pSmokePos[2] = {};
  // The scroll of each light strip's texture and of the shark's lights.
  float fLightScroll[4] = {};
  float fSharkLightScroll[2] = {};

 private:
  void InitScene();
  void InitShark();
  void InitPump();
  void InitParticles();
  void MoveRings(float dt);
  void MoveShark(float dt);
  void MovePump(float dt);
  void MoveLights(float dt);
};

}  // namespace MINIGAME_MG13
