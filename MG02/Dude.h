// A player's freezer board: four trays of 4 x 4 ice cubes, the cursor over
// the 8 x 8 grid, selecting a cube and swapping it with its partner in the
// neighbouring tray, the tray scores and bonuses, and the refill after a
// complete set; the controls of a person or of the computer player.
#pragma once
#include "MG02/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG02 {

class ARROW_MANAGER;
class BLOCK;
class CURSOR;
class MINIGAME;
class _SPARKLE;

enum GAME_STATE {
  GS_PRESTART = -1,  // waiting for the intro
  GS_NORMAL = 0,
  GS_SELECT1 = 1,
  GS_SELECT2 = 2,
  GS_BLOCK_SWITCHING = 3,
  GS_PRERESPAWN = 4,
  GS_RESPAWN = 5,
  GS_POSTRESPAWN = 6,
};

enum AI_MODE { AI_GET_TARGET = 0, AI_GOTO_TARGET = 1, AI_PRESWAP = 2, AI_SWAP = 3 };

// A cube's cell: tray, column from the left, row from the top.
// A partner search always names the tray it looked in; found says whether a
// cube there qualified.
struct CELL {
  int tray = TRAY_TYPE_NULL, x = 0, y = 0;
  int found = 0;
  int Valid() const { return found && tray >= 0; }
};

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int player, JUX::NODE* root, MINIGAME* parent);
  void Move(float dt) override;

  void FillHumanController();
  void FillAIController(float dt);
  void UpdateScore();
  void ScoreBlock(int tray);
  void UnscoreBlock(int tray);
  // The partner in the tray across (left and right) or above and below; an
  // invalid cell when there is none.
  CELL FindTargetHoriz(int t, int x, int y) const;
  CELL FindTargetVert(int t, int x, int y) const;
  // The computer's partners: at rest, and never the edge cube of a row of the
  // same colour. The tray is set in every case.
  CELL FindTargetHorizAI(int t, int x, int y) const;
  CELL FindTargetVertAI(int t, int x, int y) const;
  void vJoyPrep(int from, int to);
  BLOCK* At(CELL c) const { return c.Valid() ? pBlocks[c.tray][c.x][c.y] : nullptr; }
  // Where a cube of a cell rests.
  JUX::VECTOR3 CellPosition(int t, int x, int y) const;
  void SetState(GAME_STATE s) { eGameState = s; }

  int Index = 0;
  int iNumSwaps = 0;
  int bonus = 0;
  int trayScores[NUM_TRAYS] = {};
  int trayBonuses[NUM_TRAYS] = {};
  int trayBonusPrev[NUM_TRAYS] = {};
  int bAction1 = 0;
  int bAction2 = 0;
  int bArrowsOn = 0;
  JUX::VECTOR3 vJoy;
  GAME_STATE eGameState = GS_PRESTART;
  float fMoveTimer = 0.0f;
  float fSparkleTimer = 0.0f;
  JUX::OBJECT* pTray[NUM_TRAYS] = {};
  JUX::VECTOR3 vTrayPos[NUM_TRAYS];
  BLOCK* pBlocks[NUM_TRAYS][kTraySize][kTraySize] = {};
  _SPARKLE* pVSparkle = nullptr;
  _SPARKLE* pHSparkle = nullptr;
  _SPARKLE* pCursorSparkle = nullptr;
  MINIGAME* Parent = nullptr;
  JUX::VECTOR3 vTemp;
  ARROW_MANAGER* ArrowManager = nullptr;
  CURSOR* pCursor = nullptr;
  int curX = 0, curY = 0;
  int curTray = UPPER_LEFT_TRAY;
  AI_MODE eAIMode = AI_GET_TARGET;
  int targetX = 0, targetY = 0, targetTray = 0;
  float fAITimer = 0.25f;
  int targetColor = RED;

 private:
  void StateStep(float dt);
  void Respawn();
  void StepHints(float dt);
  void StepCursor(float dt);
  void MoveCursorTo();
  void Select1();
  void Swap(CELL a, CELL b);
  CELL Partner(int horiz, int t, int x, int y, int forAI) const;
  void PlayMine(int id);
  void AIGetTarget(float dt);
  void AIGotoTarget(float dt);
};

}  // namespace MINIGAME_MG02
