// Minigame MG21, "Vezar Ezuzazav": four remote-control cars race seven laps
// of a track dug in the sand, on one screen with a fixed camera, for at most
// 300 seconds. Each lap pays what is left of a pot of 150 that loses 5 a
// second. Two batteries appear in turn and boost the car that takes them, a
// dust devil sweeps the south-west corner and spins a car round, waves flood
// the north of the track and the tide pool, and a giant loader rises and
// falls over the shortcut, announced by its siren. The race ends when all
// four cars are through, or as soon as three are (the last one then gets an
// estimate of what it would still have earned), or on the clock.
//
// The game owns the scene: the water with its waves and foam, the loader and
// its siren, the lap texts, and the end rule.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG21/Tables.h"

class CLANIM;
class CLP_PARTICLE;

namespace MINIGAME_MG21 {

class DUDE;
class BATTERY;
class DUSTDEVIL;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void MoveWaters(float dt);
  void MoveGiantLoader(float dt);
  // The race's end: four cars through, or three with the last one's estimate.
  void CheckForEnd();

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[kPlayers] = {};
  JUX::OBJECT* pTheWall = nullptr;
  JUX::OBJECT* pTheFloor = nullptr;
  JUX::OBJECT* pOcean = nullptr;
  JUX::OBJECT* pRipple = nullptr;
  float fOutsideRippleAlpha = 0.0f;
  JUX::OBJECT* pTidalWave = nullptr;
  CLANIM* pTidalAnim = nullptr;
  JUX::OBJECT* pWaterStart = nullptr;
  float fTideTimer = -1.0f;
  JUX::OBJECT* pTidePoolSpots[6] = {};
  JUX::OBJECT* pTideRipple = nullptr;
  JUX::OBJECT* pTideRippleRt = nullptr;
  JUX::OBJECT* pTideRippleLt = nullptr;
  JUX::OBJECT* pTideStreamBed = nullptr;
  JUX::OBJECT* pPoolCenter = nullptr;
  JUX::NODE* pFlameModel = nullptr;
  int bWaveSoundPlayed = 0;
  JUX::OBJECT* pRock[3] = {};
  JUX::OBJECT* pGiantLoader = nullptr;
  CLANIM* pGiantLoaderAnim = nullptr;
  JUX::OBJECT* pGiantLoaderShadow = nullptr;
  JUX::OBJECT* pGiantLoaderPos = nullptr;
  int bGiantLoaderSpecialRise = 0;
  JUX::OBJECT* pGiantLoaderCrush = nullptr;
  JUX::OBJECT* pSirenPos = nullptr;
  JUX::OBJECT* pSirenOn = nullptr;
  JUX::OBJECT* pSirenOff = nullptr;
  JUX::OBJECT* pSirenGreen = nullptr;
  CLANIM* pSirenOnAnim = nullptr;
  CLANIM* pSirenOffAnim = nullptr;
  CLANIM* pSirenGreenAnim = nullptr;
  float fSirenTimer = -1.0f;
  JUX::OBJECT* pGiantLoaderWall = nullptr;
  float fLoaderTimeDelay = 3.0f;
  int bLoaderDone = 1;
  int bLoaderUp = 0;
  float fLoaderUpTime = -1.0f;
  int iHighLap = 1;
  BATTERY* pBatteries[2] = {};
  JUX::OBJECT* pBatterySpots[kBatterySpots] = {};
  int iAIHierarchy[kPlayers] = {};
  DUSTDEVIL* pDustDevil = nullptr;

  // The wave track's time while a wave runs, else -1 (the flooded sand
  // follows it).
  float WaveTime() const;
  // The loader's foot, where a car standing too long is thrown out.
  JUX::VECTOR3 LoaderFoot() const;

 private:
  void InitScene();
  void InitLoader();
  void InitCars();
  void InitWater();
  void InitLapTexts();
  void InitParticles();
  void Foam(float t);
  void Siren(float dt);
  // The siren light that shows, the others hidden.
  void ShowSiren(JUX::OBJECT* lit);
  void PrintLapTexts();
  float fSceneScroll = 0.0f;
  float fRippleScroll = 0.0f;
  float fWaveScroll = 0.0f;
  float fRippleRtScroll = 0.0f;
  float fRippleLtScroll = 0.0f;
  // The lap shown in each text, so that it is printed only when it changes.
  int iShownLap[kPlayers] = {};
};

// The foam kinds' step: the standard one, then gone below the beach.
void FoamCallback(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG21
