// Minigame MG23, "Duru Zaruvod": four dune buggies on a round raised
// platform, each player in a quarter of the screen behind its own buggy.
// Balls drop onto the middle four at a time; running into one scores by the
// speed of the hit, and the buggy that touched a ball last scores when it
// goes over the edge (a golden ball, every sixth from the seventh, doubles
// both). A buggy that drives off the edge falls and comes back at its start.
// Two minutes on the clock; no end of its own.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG23/Tables.h"

class CLP_PARTICLE;

namespace MINIGAME_MG23 {

class DUDE;
class BALL;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // Brings the first free ball into play.
  void SpawnBall();
  // The transform the floor's collision queries stand on (its parent's).
  JUX::MATRIX FloorBase() const;

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[kPlayers] = {};
  BALL* pBalls[kBalls] = {};
  JUX::OBJECT* pTheFloor = nullptr;
  JUX::OBJECT* pStartDummies[kPlayers] = {};
  int iNumActiveBalls = 0;

 private:
  void InitParticles();
  // Without a scene root, a floor or the particles the game cannot be played:
  // it ends on its first frame of play instead.
  int bCannotPlay = 0;
};

// The dirt clod's step: it holds its alpha for a quarter second, then fades.
void Callback_DIRT(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG23
