// Minigame MG10, "Zureruzu Rude": each player flies a small ship in a quarter
// of the screen for sixty seconds, shooting the asteroids that come out of
// the distance (two hits, one with the double laser, 10 to 25 points, more
// the nearer). Power-ups drift towards the ship: a double laser for ten
// seconds and, for every player not in the lead, a missile that flies out of
// its launcher's quarter and comes back in at the leader's ship.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG10/Tables.h"

class CLANIM;

namespace MINIGAME_MG10 {

class ASTEROID;
class DUDE;
class LASER;
class MISSILE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // A shot of the player's ship from the first idle laser; lost when all ten fly.
  void FireLaser(int iPlayer, JUX::VECTOR3 vStartPos, JUX::VECTOR3 vLaunchDir, JUX::VECTOR3 vRotation);
  // Where a power-up comes in for the player: 1000 ahead of the ship, clear
  // of every asteroid by 30; 1 when such a point was found. A point too near
  // an asteroid is drawn again, at most kSpawnDraws times in all: after that
  // the power-up is skipped rather than the frame stalled.
  static constexpr int kSpawnDraws = 16;
  int PowerupSpawnPoint(int player, JUX::VECTOR3* out);
  static int PowerupIdle(const JUX::OBJECT* p) { return !p || p->Transform.GetTranslation().y < -100.0f; }

  JUX::OBJECT* pScene[kPlayers] = {};
  DUDE* pDude[kPlayers] = {};
  JUX::NODE* pRetAim = nullptr;
  JUX::NODE* pRetTarget = nullptr;
  JUX::NODE* pDLAnim = nullptr;
  JUX::NODE* pRocketExhaust = nullptr;
  JUX::NODE* pMissileExhaust = nullptr;
  JUX::OBJECT* pDLBit = nullptr;
  JUX::OBJECT* pDLBitCollect = nullptr;
  LASER* pLaser[kPlayers][kLasers] = {};
  ASTEROID* pAsteroid[kPlayers][kAsteroids] = {};
  JUX::OBJECT* pPowerup[kPlayers][kPowerups] = {};
  JUX::OBJECT* pPowerupCenter[kPlayers][kPowerups] = {};
  int bPowerupCollected[kPlayers][kPowerups] = {};
  float fPowerupScales[kPlayers][kPowerups] = {};
  CLANIM* pPowerupAnim[kPlayers][kPowerups] = {};
  MISSILE* pMissile[kMissiles] = {};
  float fPowerupTimers[kPlayers][2] = {};

 private:
  void InitPowerups(int i, JUX::NODE* collect, JUX::NODE* dlFire);
  void InitParticles(JUX::OBJECT* chunk, JUX::OBJECT* ring, JUX::OBJECT* ring3, JUX::OBJECT* flash,
                     JUX::OBJECT* dlFlash);
  void SpawnPowerups(int i, float dt);
  void MovePowerups(int i, float dt);
  void MoveBackdrop(int i, float dt);
  void Park(int i, int k);
};

// The core rings of a missile's explosion grow, then shrink, spinning faster.
void Callback_MISSILE(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG10
