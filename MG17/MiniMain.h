// Minigame MG17, "Zadezozo Zedezavur": a laboratory where a belt carries one
// beaker in front of each of the four players. Every beaker shows the same
// recipe: four coloured lines, to be filled in their order, each up to its
// line, from the player's nozzle. The first player whose test succeeds wins
// the round: the accuracy plus a bonus; the others score what their mixture
// is worth so far. After a short celebration the belt rolls the beakers off
// and brings in the other set with a new recipe, whose layers grow thinner
// and more uneven as the minute goes on. The host walks beside the belt and
// turns to look when a beaker blows up.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG17/Tables.h"

class CLANIM;

namespace MINIGAME_MG17 {

class DISPENSER;
class DUDE;

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  // Layers are never drawn thinner than this, however long the game runs.
  static constexpr float kThinnestLayer = 1.67f;

  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  // The recipe: the colours' order, then the layers' heights for the time played.
  void Permute();
  void ImbalanceChems();
  void ManageZorvelDude(float dt);
  // The beaker on the belt in front of a player, and where its bead stands.
  DUDE* Current(int player) const;
  JUX::VECTOR3 BeadPosition(int player) const;

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4][2] = {};
  JUX::OBJECT* pZorvelDude = nullptr;
  JUX::OBJECT* pZorvelStartPos = nullptr;
  JUX::OBJECT* pZorvelMiddlePos = nullptr;
  JUX::OBJECT* pZorvelEndPos = nullptr;
  CLANIM* pZorvelAnim = nullptr;
  JUX::VECTOR3 v3ZorvelRot, v3ZorvelTargetRot;
  JUX::VECTOR3 v3ZorvelPos;
  JUX::VECTOR3 v3ZorvelVel;
  int bMoveForward = 1, bMoveToMiddle = 1;
  float fZorvelIdleTimer = -1.0f;
  int bExplosion = 0;
  CHEMICAL xlSlurpee[kLayers];
  JUX::OBJECT* pConveyors[4] = {};
  CLANIM* pAnim = nullptr;
  int iBeakerSet = 0;
  int bAnimDone = 0;  // the belt stands: play is possible
  int bFirstTime = 1;
  int bFirstTimeSound = 0;
  JUX::OBJECT* pBelts[4] = {};
  float fBeltScroll[4] = {};
  JUX::OBJECT* pGlowBox = nullptr;
  JUX::VECTOR3 v3GlowBoxColor;
  JUX::OBJECT* pNozzleBeads[4] = {};
  DISPENSER* pDispensers[4] = {};
  JUX::NODE* pSuccessFx0[4] = {};
  JUX::NODE* pSuccessFx1[4] = {};
  JUX::NODE* pSuccessFx2[4] = {};
  float fMyGameTimer = 60.0f;
  float fFxDelay = -1.0f;
  int iWinCharacter = -1;

 private:
  void InitScene();
  void InitHost();
  void InitBeakers();
  void InitParticles();
  void EndRound();
  void Changeover();
  void MoveBelt(float dt);
  void MoveGlowBox();
  void PoseScene();
  JUX::VECTOR3 HostLegDirection() const;
  JUX::VECTOR3 ScenePoint(const JUX::OBJECT* node) const;

  // Prototypes kept under pDummy for the beakers and dispensers.
  JUX::NODE* pBeakerModel = nullptr;
  JUX::NODE* pFluidModel = nullptr;
  JUX::NODE* pPourModel = nullptr;
  JUX::NODE* pLineModel[4] = {};  // blue (down), red (up), green (right), yellow (left)
  JUX::NODE* pRingModel = nullptr;
  JUX::NODE* pNozzleModel = nullptr;
  JUX::NODE* pSuccessPlain[4] = {};
};

}  // namespace MINIGAME_MG17
