// Minigame MG01, "Veveviz Edara": four-player shuffleboard. Each player aims
// with a sweeping arrow, holds A to pull the broom back and lets go to shove
// a puck down the lane; three rounds of four shots, partners swapping lanes on
// the second and fourth, every puck of a round resting in a zone scoring again
// after each shot, times the round's multiplier. Done three seconds after the
// last puck of the third round stops.
#pragma once
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_MGHelpers.h"
#include "MG01/Tables.h"

namespace MINIGAME_MG01 {

class ARROW;
class DUDE;
class PUCK;

// The line y = fSlope x + fConstantb in the board plane.
struct LINE {
  float fSlope = 0.0f;
  float fConstantb = 0.0f;
};

class MINIGAME : public MINIGAME_BASE, public MGB_LIVEGAME<MINIGAME> {
 public:
  ~MINIGAME() override;
  void Move(float dt) override;
  void Init() override;
  void GetMinigameSpecificInfo() override;

  static int GetPlayersLane(int shot, int player);
  void SwapArrows();
  void InitScoringAreas();
  // Stars of a point of the board in a lane: 3, 2, 1 in the triangle's
  // bands, 5 in the far zone, 0 outside both.
  int ZoneStars(int lane, float x, float y) const;
  // Points of the stars in the current round.
  int ZonePoints(int stars) const;
  void ScorePosition(int shot, int player, int silent);
  void LaunchPuck(int shot, int player);
  void CheckPuckCollisions(int shot, int player, int isEarlierShot);
  void CheckWallCollisions(int shot, int player, int ownArrow);
  void ManageStick(float dt, int player, int mode, float charge);

  JUX::OBJECT* pScene = nullptr;
  DUDE* pDude[4] = {};
  PUCK* pPucks[kShots][4] = {};
  ARROW* pLaneArrows[4] = {};
  JUX::OBJECT* pOcean = nullptr;
  int iCurrentRound = 0;       // shot within the round
  int iSuperCurrentRound = 0;  // round
  int iShot = 0;
  int iRound = 0;
  LINE TriangleLegs[4];
  LINE TrapezoidLegs[4];
  int bSticksDone[4] = {};
  JUX::VECTOR3 v3PuckOffsetFromDude;
  int bScoringFinished = 0;
  float fTimeDelay = 3.0f;
  float fTimePassed = 0.0f;
  JUX::OBJECT* pLightsLeft = nullptr;
  JUX::OBJECT* pLightsRight = nullptr;
  float fPuffTimer = -5000.0f;
  float fLeftLightsTimer = 0.0f, fRightLightsTimer = 0.0f;
  float fLeftLightsSpeed = 0.0f, fRightLightsSpeed = 0.0f;
  JUX::OBJECT* pShots[4] = {};
  JUX::OBJECT* pShotsWrite[4] = {};
  JUX::OBJECT* pRounds[3] = {};
  JUX::OBJECT* pRoundsWrite[3] = {};
  JUX::OBJECT* pScoreMultipliers[3] = {};
  JUX::OBJECT* pScoreMultipliersWrite[3] = {};

 private:
  void InitParticles();
  void LoadSigns();
  void MoveScenery(float dt);
  void WriteChalk(float dt);
  int AllPucksStopped() const;
  void EndOfShot(float dt);
  void NextShot();
  void NextRound();
  void PlacePuck(int shot, int player);
  float fWaterPos = 0.0f, fLeftLightsPos = 0.0f, fRightLightsPos = 0.0f;
};

}  // namespace MINIGAME_MG01
