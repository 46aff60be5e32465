// Minigame MG12, "Daridu Zirer": ten pigs wander a cabin's party room, leave
// through one side door and come back in through the other; the four
// players at the back keep their two-digit counters equal to the number of
// pigs in the room and are paid for an exact or a near count several times a
// second. Sixty seconds on the clock. A random minimum of two to five pigs
// is always kept in the room; the couch and the dressers block the pigs and
// wobble when bumped, balloons sway and sparkles drift down.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG12/Tables.h"

class CLANIM;

namespace MINIGAME_MG12 {

class BALLOON;
class DUDE;
class FURNITURE;
class PIG;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The pigs in the room as the game counts them: strictly -70 < x < 70.
  static int CountsAsInside(const JUX::VECTOR3& p) { return p.x > -kRoomHalfWidth && p.x < kRoomHalfWidth; }
  // The furniture by index: 0 the couch, 1 the left dresser, 2 the right.
  FURNITURE* Furniture(int i) const;

  int pCounter = 0;      // pigs in the room, recounted every frame
  int minNumPigs = 2;    // kept in the room, 2 to 5
  float minPigTimer = 0.0f;
  float fSpawnTimer = 0.0f;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pScene = nullptr;
  FURNITURE* pCouch = nullptr;
  FURNITURE* pDresserLeft = nullptr;
  FURNITURE* pDresserRight = nullptr;
  BALLOON* pBalloons[kNumBalloons] = {};
  JUX::OBJECT* pHornPos = nullptr;  // the horn pig's horn
  JUX::VECTOR3 vHornPos;
  JUX::OBJECT* pCollision = nullptr;  // the room's walls, hidden
  JUX::NODE* pBalloonModel[NUM_BN_COLOR] = {};
  JUX::NODE* pPigModel[NUM_PG_TYPES] = {};
  JUX::NODE* pDigitModel[10] = {};
  PIG* pPig[kNumPigs] = {};
  DUDE* pDude[4] = {};

 private:
  void InitParticles();
  void MovePigs(float dt);
};

}  // namespace MINIGAME_MG12
