// Minigame MG04, "Cannon Fodder": each player is a human cannonball in a
// quarter of the screen, with an arena of their own. Four cannons stand on a
// circle; the player's cannon rises, a crosshair circles over the target at
// the mouth of the next cannon, fire launches the player at the point under
// it, the stick nudges the flight toward the mouth, and the landing scores:
// 60 for a bullseye aimed true, 50 for one nudged in, 40 down to 10 on the
// target, off which the player bounces into the cannon. Round the circle
// for 60 seconds.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG04/Tables.h"

class CLANIM;

namespace MINIGAME_MG04 {

class CANNON;
class COLORSHIFT;
class DUDE;

// Sparks that bounce on the floor; a glow held at the start of its animation.
void Callback_SPARKCHUTE(CLP_PARTICLE* p, float dt);
void Callback_BLUETHING(CLP_PARTICLE* p, float dt);

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void UpdateTargetAnims(float dt);
  void TriggerTargetAnim(int player, int cannon, float strength);
  // The wobble's place in the target's track: 0 at rest to 0.33 s at its
  // strongest.
  float TargetAnimTime(int player, int cannon) const;

  JUX::OBJECT* pScene[4] = {};
  DUDE* pDude[4] = {};
  CANNON* pCannon[4][4] = {};
  COLORSHIFT* pBeams[4][4] = {};
  COLORSHIFT* pSpots[4][4] = {};
  COLORSHIFT* pShadows[4][4] = {};
  COLORSHIFT* pCanShadows[4][4][2] = {};
  COLORSHIFT* pCanBaseShadows[4][4][2] = {};
  COLORSHIFT* pCannonBarrels[4][4] = {};
  JUX::OBJECT* pTarget[4][4] = {};
  CLANIM* pTargetAnim[4][4] = {};
  float fTargetAnimCoeff[4][4] = {};
  float fTargetAnimSin[4][4] = {};
  JUX::OBJECT* pCannonPlayerDummy[4][4] = {};
  JUX::OBJECT* pCursorModel = nullptr;
  JUX::OBJECT* pBlueFXModel = nullptr;
  JUX::OBJECT* pCannonProto = nullptr;
  JUX::OBJECT* pTargetProto = nullptr;
  JUX::OBJECT* pRing[2] = {};

 private:
  void BuildArena(int player);
  void InitParticles();
  COLORSHIFT* Shift(int player, const char* name, float alpha);
};

}  // namespace MINIGAME_MG04
