// Minigame MG08, "Devov Adeder": two players on a stage dodge the tomatoes
// two throw at them from the pit, each thrower's aiming star sweeping above
// the stage by itself. A hit scores the thrower 25 and swaps him with his
// victim; a miss scores every standing or running stage player his dodge
// points. Sixty seconds on the clock; props wobble when brushed or
// splattered, clouds drift and a rabbit can be sent hopping at the end.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG08/Tables.h"

class CLANIM;

namespace MINIGAME_MG08 {

class CURSOR;
class DUDE;
class PROJECTILE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Unload() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void MoveProps(float dt);
  void MoveRabbit(float dt);
  // Starts a prop's wobble at the given speed; 0 (nothing done) while it
  // still plays or when the prop is not there.
  int StartProp(int prop, float speed);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  PROJECTILE* pProjectiles[4] = {};
  CURSOR* pCursors[4] = {};
  JUX::OBJECT* pFluzz = nullptr;
  JUX::VECTOR3 v3FluzzPos;
  float fFluzzHopTimer = MGB_PI;
  int iFluzzState = -1;
  JUX::OBJECT* pCloudLeft = nullptr;
  JUX::OBJECT* pCloudRight = nullptr;
  JUX::OBJECT* pProps[PROPS] = {};
  CLANIM* pCloudLeftAnim = nullptr;
  CLANIM* pCloudRightAnim = nullptr;
  CLANIM* pAnimProps[PROPS] = {};
  int bPropFlags[PROPS] = {};
  int iStartRow = 0;  // the row of bStartPossibility drawn

 private:
  void InitParticles();
  CLANIM* Animate(JUX::OBJECT* obj);
};

}  // namespace MINIGAME_MG08
