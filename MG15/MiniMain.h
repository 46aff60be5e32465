// Minigame MG15, "Dozivi Roduva": four players on rafts in a lagoon, each
// with four drums. One beat clock for all four rafts picks a drum every half
// second; its cap rises for a beat and tops out on the next, and a strike on
// that drum scores by how near the top it came (12 down to 2). Sixty seconds
// on the clock. The game runs the beat and the scenery: the water, the
// brazier's fire and embers, the rafts' wakes, the swaying props and five
// circling sharks; it scores nothing itself.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG15/Tables.h"

namespace MINIGAME_MG15 {

class DUDE;
class SHARK;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // One beat: the embers, the next drum, the caps, the wave rings and the
  // rafts' puffs.
  void Beat();
  // The drum for this beat, from a first guess: the next one round whose cap
  // is down on every raft.
  int ChooseDrum(int first) const;
  // 1 when drum d's cap is down (idle) on every raft.
  int DrumIdle(int d) const;
  // Sets the rims of drum d on every raft to the colour.
  void SetRims(int d, float r, float g, float b);

  float beatCounter = kFirstBeat;
  float fFlashTimer = 0.05f;
  float fullSineCounter = 0.0f;
  float fSpawnFire = 0.0f;
  float fFireScaleTimer = 0.0f;
  float fFireTimer = 0.0f;
  int bScaleUp = 1;
  int bFlash = 0;
  int bRising[4] = {1, 1, 1, 1};
  int beatSetter = 0;
  int beatFollow = 0;
  int NumOfBeats = 0;
  JUX::VECTOR3 vRotT, vRotR;
  JUX::OBJECT* pScene = nullptr;
  SHARK* pShark[5] = {};
  JUX::OBJECT* pLeaves = nullptr;
  JUX::OBJECT* pRope = nullptr;
  JUX::OBJECT* pBeachBall = nullptr;
  JUX::OBJECT* pPreserver = nullptr;
  JUX::VECTOR3 vBeachBall, vPreserver;
  JUX::NODE* pLPadModel = nullptr;
  JUX::NODE* pDPadModel = nullptr;
  JUX::NODE* pXButModel = nullptr;
  JUX::NODE* pOButModel = nullptr;
  DUDE* pDude[4] = {};
  JUX::OBJECT* pTopWater = nullptr;
  JUX::OBJECT* pMiddleWater = nullptr;
  JUX::OBJECT* pRipple = nullptr;
  float fTopWaterAlpha = 0.0f;
  float fRippleAlpha = 0.0f;

 private:
  void InitParticles();
  void InitWater();
  void MoveFire(float dt);
  void MoveRims(float dt);
  void MoveWaterAndProps(float dt);
  void PuffRaft(int raft);
  void Puff(JUX::VECTOR3 at);
};

}  // namespace MINIGAME_MG15
