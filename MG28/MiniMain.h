// Minigame MG28, "Dediriz Areduvoz": four boats on one pond for ninety
// seconds. Five buoys float on it; four of them are lit, one in each
// player's colour, the fifth is dark. Touching the buoy lit in one's own
// colour scores 50 points falling to 10 the longer it took, darkens that
// buoy and moves the player's light to the buoy that was dark. A faucet on
// the bank pours now and then, pushing boats away and sending wave fronts
// across the water; a whirlpool in the middle forms now and then, pulls
// boats in, sucks them under and throws them back out.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG28/Tables.h"

class CLANIM;
class CLP_MANAGER;
class CLP_PARTICLE;

namespace MINIGAME_MG28 {

class DUDE;
class CHOP;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // A sound made at x, panned across the stage.
  int PlayPanned(int id, float x);
  // The two hazards' frames (before the boats move).
  void MoveFaucet(float dt);
  void MoveWhirlpool(float dt);
  // Buoy i's lights: both of the owner's, or its dark light.
  void ShowBuoyLights(int i);
  // The frame's steps before the hazards: the shore's foam, the buoys (their
  // lights, tilt, bobbing and rings), the drifting white water, the water
  // layers' slide.
  void MoveRipples(float dt);
  void MoveBuoys(float dt);
  void MoveWhitewater(float dt);
  void MoveWaters(float dt);
  // A sweep of a sphere against the shore (the scene's collision mesh, in
  // its place in the world).
  int SweepShore(JUX::VECTOR3 from, JUX::VECTOR3 to, float radius, MGB_CONTACT* hit);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[kPlayers] = {};
  JUX::OBJECT* pBuoys[kBuoys] = {};
  JUX::OBJECT* pBuoyBots[kBuoys] = {};
  JUX::OBJECT* pCollision = nullptr;
  JUX::OBJECT* pRipples = nullptr;
  float fRippleSin = 0.0f;
  int iGateBelongsTo[kBuoys] = {};
  JUX::VECTOR3 vBuoyRots[kBuoys];
  JUX::VECTOR3 vBuoyRotVels[kBuoys];
  float fBuoySins[kBuoys] = {};
  CLP_MANAGER* pBuoyParticles[kBuoys] = {};
  JUX::OBJECT* pBuoySirens[kBuoys][kPlayers][2] = {};
  CLANIM* pBuoySirenAnims[kBuoys][kPlayers][2] = {};
  JUX::OBJECT* pDeadSirens[kBuoys] = {};
  JUX::OBJECT* pWaters[3] = {};
  float fSlideTimer = 0.0f;
  JUX::OBJECT* pFaucet = nullptr;
  float fFaucetSin = 0.0f;
  JUX::OBJECT* pFaucetDummy = nullptr;
  JUX::OBJECT* pFaucetWater = nullptr;
  int bFaucetOn = 0;
  float fFaucetTimer = 0.0f;
  float fFaucetTimeMax = 0.0f;
  float fFaucetPower = 0.0f;
  float fFaucetFXTimer = 0.0f;
  JUX::OBJECT* pWhirlpoolTop = nullptr;
  JUX::OBJECT* pWhirlpoolBase = nullptr;
  JUX::OBJECT* pTopHook = nullptr;
  int bWhirlpoolOn = 0;
  float fWhirlpoolTimer = 0.0f;
  float fWhirlpoolTimeMax = 0.0f;
  float fWhirlpoolPower = 0.0f;
  float fWhirlpoolRot = 0.0f;
  CLP_MANAGER* pWhirlParticles = nullptr;
  float fWhirlParticleTimer = 0.0f;
  CHOP* pChops[kChops] = {};
  float fChopSpawnDelay = 0.0f;
  JUX::OBJECT* pFoam = nullptr;
  float fWhitewaterTimer = 0.0f;

 private:
  void InitScene();
  void InitHazards();
  void InitBuoys(JUX::OBJECT* buoy);
  void InitParticles();
  // Where the collision mesh's parent stands in the world.
  JUX::MATRIX mCollisionPlace = JUX::MATRIX::Identity();
};

// The particle steps of the engine spray, the wave's splash and the wake.
void Callback_BOAT_ENGINE(CLP_PARTICLE* p, float dt);
void Callback_CHOP_BOOM(CLP_PARTICLE* p, float dt);
void Callback_BOAT_WAKE(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG28
