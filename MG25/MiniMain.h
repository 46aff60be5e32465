// Minigame MG25, "Vadod Ovorevi": four divers swim round a turning octopus
// for ninety seconds, each in a quarter of the screen. Eight of sixteen
// tentacles stand raised at any time, each with a hoop at its tip; swimming
// through a raised hoop scores what the diver's next hoop is worth (50,
// falling to 20 while the diver takes his time) and sinks that tentacle,
// and another rises in its place.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG25/Tables.h"
#include "Vorl3d/Vorl3d/Collide.h"

class CLANIM;
class CLP_MANAGER;
class CLP_PARTICLE;

namespace MINIGAME_MG25 {

class DUDE;
class RING;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void Unload() override;
  void GetMinigameSpecificInfo() override;

  // Raises tentacles drawn at random until eight stand active.
  void RaiseRings();
  // One junk particle for the player at the place, of a random junk model;
  // counted when made.
  CLP_PARTICLE* SpawnJunk(int player, JUX::VECTOR3 at);
  // The arena's collision mesh is placed by the scene's scale: queries run in
  // the world with the mesh's parent's transform on the engine's stack.
  int SweepArena(JUX::VECTOR3 from, JUX::VECTOR3 to, JUX::COLLIDE* hit);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[kPlayers] = {};
  JUX::OBJECT* pOctopus = nullptr;
  CLANIM* pOctopusAnim = nullptr;
  JUX::OBJECT* pRing = nullptr;
  RING* pRings[kRings] = {};
  JUX::OBJECT* pCollision = nullptr;
  CLANIM* pArrowAnims[kArrows] = {};
  int iNumActiveRings = 0;
  JUX::OBJECT* pJunk[kJunkModels] = {};
  CLP_MANAGER* pExParticles[kPlayers] = {};
  int iNumSpawned = 0;
  int iNumKilled = 0;
  int bPlayedSound = 0;

 private:
  void InitScene();
  void InitArrows();
  void InitParticles();
  void InitJunk();
  // Where the collision mesh's parent stands in the world.
  JUX::MATRIX mCollisionPlace = JUX::MATRIX::Identity();
};

// The particle steps of the bubbles (a wobble) and of the junk (fading with
// the distance to its diver, gone beyond 300).
void Callback_BUBBLE(CLP_PARTICLE* p, float dt);
void Callback_JUNK(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG25
