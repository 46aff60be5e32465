// Minigame MG14, "Dez I' Zed": two teams of two pull a rope across a pool,
// players 0 and 2 on the left, 1 and 3 on the right. Nobody pulls by hand:
// arrows appear over the players' heads one after another (one random
// sequence shared by all four), and pushing the stick the way the arrow
// points, quickly, scores and adds work to the player's side. Every three
// seconds the side that did more work in those seconds wins the pull: the
// rope slides its way by up to 18.42 in proportion to its share of the
// difference. A rope middle pulled more than 62 to one side sends the losing
// team's front player into the pool, bursts the rope into confetti and ends
// the game 2.5 s later; otherwise the 60-second clock does. Points come only
// from the arrows.
//
// The game owns the scene (the water and light strings with running
// textures, the stars, the torches, the smoke stack and the steam), the
// pulls, the end of the tug and the rope itself (Rope.cpp): its 101 pieces on
// one sliding node, its wave and its two tails.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG14/Tables.h"

class CLANIM;

namespace MINIGAME_MG14 {

class DUDE;
class ICON;
class ROPEEND;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  void DoFx(float dt);
  void InitStars();
  // The rope (Rope.cpp).
  void LoadRope();
  void InitJiggle();
  void JiggleRope();
  void MoveRope(float dt);
  void RenderRope();
  // The pull of one period: the rope's target by the two teams' work, the
  // pullers' tug and give. The works are cleared by the caller.
  void Pull();
  // The rope middle is past a lose line: the end of the tug, once.
  void EndTug();
  // Every rope piece that shows bursts into confetti.
  void BurstRope();

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  JUX::OBJECT* pTheRope = nullptr;
  JUX::NODE* pRopePieceSmall = nullptr;
  ROPEEND* pRopeEnd[2] = {};
  float fRopePullDelay = kPullPeriod;
  JUX::OBJECT* pTheFlag = nullptr;
  ICON* pIcons[4] = {};
  float fTargetRopePos = 0.0f;
  JUX::VECTOR3 v3RopePos;  // x is the tug's score
  JUX::OBJECT* pRopeSegments[kRopePieces] = {};
  float fMyGameTimer = 60.0f;  // the points' own clock, on below 0 in a longer game
  JUX::OBJECT* pTopWater = nullptr;
  JUX::OBJECT* pBottomWater = nullptr;
  JUX::OBJECT* pLightsLeft = nullptr;
  JUX::OBJECT* pLightsRight = nullptr;
  JUX::OBJECT* pLightStack = nullptr;
  JUX::OBJECT* pLightStack01 = nullptr;
  JUX::OBJECT* pLightStack02 = nullptr;
  JUX::OBJECT* pLightsLeftFront = nullptr;
  JUX::OBJECT* pLightsRightFront = nullptr;
  JUX::OBJECT* pMoreLights1 = nullptr;
  JUX::OBJECT* pMoreLights2 = nullptr;
  JUX::OBJECT* pMoreLights3 = nullptr;
  CLANIM* pAnimScene = nullptr;
  int iIconQueue[kQueue] = {};
  float fWorkOfTeam1 = 0.0f;  // players 0 and 2, since the last pull
  float fWorkOfTeam2 = 0.0f;  // players 1 and 3
  int bGameOver = 0;
  float fDelayGameOver = -1.0f;
  JUX::OBJECT* pStar[kStars] = {};
  JUX::OBJECT* pStarBeads[kStars] = {};
  JUX::OBJECT* pRopeShadow = nullptr;
  float fJiggleTimer = -1.0f;
  float fInitJiggleTime = -1.0f;
  int iMiddleJiggler = 50;
  int iSegmentsToJiggle = 0;
  int bTurnDone = 1;
  float fSmokeTimer = -1.0f;
  float fSteamTimer = -1.0f;
  float fSpawnFire = -1.0f;
  float fSpawnEmber = -1.0f;
  JUX::OBJECT* pTikiTorch[2] = {};

 private:
  JUX::OBJECT* SceneObject(const char* name) const;
  void InitParticles();
  void InitScenery();
  void ScrollTextures(float dt);
  void MoveTug(float dt);
  void MoveJiggle(float dt);
};

// The splash drops: they lean along their path (SPLASH only) and on reaching
// the water leave a ring there.
void Callback_SPLASH(CLP_PARTICLE* p, float dt);
void Callback_SPLASH2(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG14
