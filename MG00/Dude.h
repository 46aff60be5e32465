// A player's gumball machine: the tower of 4 x 10 balls, the preview stack,
// the gates and chutes, the cursor, the refill ring, the running streak, the
// decorative lights, and the controls of a person or a computer player.
#pragma once
#include "MG00/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG00 {

class BALLPATH;
class BRICK;
class CURSOR;
class GATE;

class DUDE : public JUX::OBJECT {
 public:
  explicit DUDE(int index);
  ~DUDE() override;
  void Move(float dt) override;

  void CreateBrickTower();
  void CreateBrickPreview();
  void FillHumanController();
  void FillAIController(float dt);
  void FindAITargetColumn();
  void FindAITargetBall();
  void AICursorLogic();

  // Every cell of the tower holds a ball at rest.
  int TowerFullAndStill() const;
  // Every ball present in rows 0 to row of the column is at rest.
  int ColumnStillUpTo(int col, int row) const;
  // A refill for the column, shot 0.3 s after the one before it at the earliest.
  void RequestRefill(int col);

  int Index = 0;
  int iNextType = 0;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;  // swap
  int bAction2 = 0;  // jump to the bottom row
  float fPadDelay = 0.0f;
  float fPadDecaySpeed = 1.0f;
  int iPadDir = -1;  // 0 left, 1 right, 2 down, 3 up
  CURSOR* pCursor = nullptr;
  BRICK* pTower[kNumCols][kNumRows] = {};
  BRICK* pPreview[1][kNumPreview] = {};
  BRICK* pSelectedBricks[2] = {};
  GATE* pGates[kNumCols] = {};
  JUX::OBJECT* pUpArrowLights[4] = {};
  JUX::OBJECT* pDownArrowLights[4] = {};
  float fColArrowTimer = 0.0f;
  int iColArrowState = 0;
  JUX::OBJECT* pDiscLights[2][3] = {};
  int iCurDiscLight = -1;
  float fDiscLightTimer = 0.0f;
  JUX::OBJECT* pBulbLights[4][2] = {};
  JUX::OBJECT* pBulbGlow[4] = {};
  float fBulbLightTimer = 0.0f, fBulbLightSpeed = 0.0f;
  int iCurBulbLight = -1;
  int iCurBulbLightDir = 0;
  JUX::OBJECT* pRoundLights[4][2] = {};
  JUX::OBJECT* pRoundGlow[4] = {};
  float fLightTimers[4] = {};
  JUX::OBJECT* pNeonLight = nullptr;
  float fNeonLightTimer = 0.0f;
  int iBrickQueue[kRefillRing];
  float fBallDelay[kRefillRing];
  int iNextProcess = 0, iNextRequest = 0;
  int iLaunchDir = 0;
  int bLaunched = 0;
  BALLPATH* pBallPaths[kNumBallPaths] = {};
  int iOldScore = 0, iOldScoreAmt = 0, iOldScoreMulti = 0;
  int bScoreCol[kNumCols] = {};
  int iAITargetCol = -1;
  int iAIBallCol = -1, iAIBallRow = -1;

 private:
  BRICK* TakeBrick(BRICKTYPES type, int col, int row, int mode);
  void StepCursor();
  void TrySwap();
  void ShootRefills(float dt);
  void FindLights();
  void MoveLights(float dt);
  void MoveBulbsAndToken(float dt);
  void MoveChildren(float dt);
};

}  // namespace MINIGAME_MG00
