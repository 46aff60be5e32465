// Minigame MG03, "Divuri Zodida": four riders balancing on beach balls roll
// through a round sewer maze and collect cheeses, which gain value the longer
// they lie; now and then a magnet makes its rider pull cheeses in. In the
// turning top-down view manholes catch riders for a while; with R held on the
// first pad while it loads, the screen splits into four following views and
// the manholes are harmless. Ninety seconds, the highest score wins.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG03/Tables.h"

class CLANIM;

namespace MINIGAME_MG03 {

class CHEESE;
class DUDE;
class HOLE;
class MAZENODE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // Picks and reserves a free maze node for a new cheese, away from the
  // riders when it can; -1 when every node is taken.
  int GetEmptyCheeseSlot();
  MAZENODE* GetMazeNode(int n) const { return n >= 0 && n < kNumMazeNodes ? pMazeNodes[n] : nullptr; }

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  HOLE* pHoles[kNumHoles] = {};
  CHEESE* pCheese[kNumCheeses] = {};
  MAZENODE* pMazeNodes[kNumMazeNodes] = {};
  int iNumCheesesActive = 0;
  int iNumMagnetsActive = 0;
  int bCheesePosUsed[kNumMazeNodes] = {};
  JUX::NODE* pCollision = nullptr;
  float fCameraRotation = 0.0f;
  GAMEMODE eGameMode = GAME_MODE_TOPDOWN;
  JUX::OBJECT* pWaterTop = nullptr;
  JUX::OBJECT* pWaterBottom = nullptr;
  JUX::OBJECT* pJunk = nullptr;
  CLANIM* pJunkAnim = nullptr;
  JUX::OBJECT* pGrills[kNumGrills] = {};
  CLP_TYPE ScoreParType;
  JUX::NODE* pBallModel = nullptr;
  JUX::NODE* pRingModel = nullptr;
  JUX::NODE* pCheeseModel = nullptr;
  JUX::NODE* pMagnetModel = nullptr;
  float fPowerUpTimer = 0.0f;
  JUX::OBJECT* pWaterfall[2] = {};
  JUX::OBJECT* pWakes[kNumWakes] = {};
  float fWakeStartTime[kNumWakes] = {};
  JUX::NODE* pWakeModel = nullptr;
  JUX::NODE* pCapModel = nullptr;
  JUX::NODE* pShadowModel = nullptr;
  float fHoleEffectSpawnTimer = 0.0f;
  // Where the vents and wakes lie in the world, read once from the scene.
  JUX::VECTOR3 vGrillPos[kNumGrills];
  JUX::VECTOR3 vWakePos[kNumWakes];
  // The steam's countdown starts on the first frame of play, with each game
  // (so that a game replays exactly from its seed, whatever ran before).
  float fSteamTimer = 0.0f;
  int bSteamStarted = 0;

 private:
  void BuildScene();
  void InitParticles();
  void Ambience(float dt);
  void Steam(float dt);
};

// Particle steps of the chunks, the manhole rings and the magnet rings.
void CheeseChunkCallback(CLP_PARTICLE* p, float dt);
void HoleCallback(CLP_PARTICLE* p, float dt);
void CapCallback(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG03
