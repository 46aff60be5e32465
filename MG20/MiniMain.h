// Minigame MG20, "Doze Rodov": two rickshaws ride the grid of a market's
// streets for sixty seconds, each carrying a driver (players 0 and 2), who
// pedals and steers, and a thrower on the back seat (players 1 and 3), who
// aims a cursor on the ground and throws fruit at the other rickshaw. A
// driver earns a growing number of points a second until his rickshaw is
// hit; a thrower scores when his fruit lands near the other rickshaw, more
// for a nearer hit and a longer throw. At half time the two riders of each
// rickshaw switch places. Rickshaws that run into each other fly up and drop
// back onto their start places; splats of fruit slow the rickshaws.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG20/Tables.h"

namespace MINIGAME_MG20 {

class DUDE;
class FRUIT;
class RICKSHAW;
class SPLAT;

// A fruit is in use while it shows (held or flying); a splat while it fades.
struct FRUITINUSE {
  int operator()(const FRUIT* f) const;
};

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The first fruit of the pool that is neither held nor flying, null when
  // all twenty are in use.
  FRUIT* GetAFreeFruit();
  // Starts the first splat that is not fading; none when all forty are.
  void SpawnSplat(JUX::VECTOR3 position, int player);
  // The fruit chunks' step: the usual one, then a bounce on the ground.
  static void Callback_FRUITCHUNK(CLP_PARTICLE* particle, float dt);
  // Plays a sound panned by the x it is made at.
  void PlayAt(int sound, float x);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  JUX::OBJECT* pStandCollision = nullptr;
  RICKSHAW* pRickshaw[2] = {};
  JUX::OBJECT* pCursorModel = nullptr;
  JUX::OBJECT* pCursorShadowModel = nullptr;
  JUX::OBJECT* pFruitModel = nullptr;
  MGB_PROPPOOL<FRUIT, kNumFruits, FRUITINUSE> pFruits;
  MGB_PROPPOOL<SPLAT, kNumSplats> pSplats;

 private:
  void InitParticles(JUX::OBJECT* ring);
};

}  // namespace MINIGAME_MG20
