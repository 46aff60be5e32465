// Minigame MG26, "Zazodaver Uzizoz": four propeller planes race clockwise
// round a tropical island for four laps, each player in a quarter of the
// screen behind a chase camera, for at most 180 seconds. Each lap pays what
// is left of a pot of 150 that loses 2 a second of flying. Four volcanoes
// erupt in turn and knock the planes in their plumes back to a respawn
// point, seventeen pick-ups give boosts, the sea and a waterfall scroll and
// mist. The race ends when all four planes are through, or as soon as three
// are (the last one then gets an estimate of what it would still have
// earned), or on the clock.
//
// The game owns the scene: the computer's paths, the lap line, the
// pick-ups, the volcanoes, the water, the lap texts and the end rule.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG26/Tables.h"

class CLANIM;

namespace MINIGAME_MG26 {

class DUDE;
class FLAG;
class LAVA;
class POWERUP;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The race's end: four planes through, or three with the last one's
  // estimate.
  void CheckForEnd();
  // The laps a plane flies (parameter 3).
  int Laps() const { return iNumLaps; }
  // The point of path p at the time t (the path posed there).
  JUX::VECTOR3 PathPoint(int p, float t);

  JUX::OBJECT* pScene = nullptr;
  JUX::NODE* pPowerUpModel = nullptr;
  JUX::NODE* pAIPathModels[kPaths] = {};
  CLANIM* pAIPaths[kPaths] = {};
  JUX::OBJECT* pPath[kPaths] = {};
  DUDE* pDude[kPlayers] = {};
  LAVA* pLava[kVolcanoes] = {};
  JUX::OBJECT* pCollision = nullptr;
  JUX::OBJECT* pWater = nullptr;
  JUX::OBJECT* pWaterFall = nullptr;
  JUX::VECTOR3 vWaterMistPos[kMists];
  float fMistTimer = 0.0f;
  FLAG* pStartFlag = nullptr;
  POWERUP* pPowerUps[kPowerUps] = {};
  JUX::VECTOR3 vSpawnPoints[kSpawnPoints];
  JUX::VECTOR3 vSpawnRotations[kSpawnPoints];

 private:
  void InitParticles();
  void PrintLapTexts();
  int iNumLaps = 4;
  float fWaterScroll = 0.0f;
  float fFallScroll = 0.0f;
  // The lap shown in each text, so that it is printed only when it changes.
  int iShownLap[kPlayers] = {};
};

}  // namespace MINIGAME_MG26
