// A gumball: one class for the balls of a tower and of a preview stack. It
// falls, swaps, rides a chute and, when it leaves its machine, pays the score.
#pragma once
#include "MG00/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG00 {

class BALLPATH;
class DUDE;

enum BRICKSTATE { BS_SWAPPING = 0, BS_SLIDING = 1, BS_FALLING = 2, BS_IDLE = 3, NUM_BRICK_STATES = 4 };
enum BRICKMODE { BM_NORMAL = 0, BM_PREVIEW = 1, BM_INACTIVE = 2 };

class BRICK : public JUX::OBJECT {
 public:
  BRICK();
  ~BRICK() override;
  void Move(float dt) override;

  void Setup(int index, BRICKTYPES type, int col, int row, BRICKMODE mode);
  void PositionBrick();
  // Back to the pool.
  void Destroy();
  // The bottom preview ball is shot at a column along a free chute.
  void LaunchBrick(int col);
  BALLPATH* FindFreeBallPath();
  void ProcessNormalBrick(float dt);
  void ProcessPreviewBrick(float dt);

  JUX::VECTOR3 vPosition;
  JUX::NODE* pModels[BT_NUM_TYPES] = {};
  JUX::OBJECT* pSolid[BT_NUM_TYPES] = {};
  JUX::OBJECT* pEffect[BT_NUM_TYPES] = {};
  BRICKTYPES eType = BT_RED;
  BRICKSTATE eState = BS_IDLE;
  BRICKMODE eMode = BM_INACTIVE;
  int iCol = 0, iRow = 0;
  int iIndex = 0;
  int bWillScore = 0;
  float fAlpha = 1.0f;
  float fVel = 0.0f;
  float fAnimateSpeed = 0.0f;
  BALLPATH* pBallPath = nullptr;
  JUX::OBJECT* pCenterBall = nullptr;
  int bAlreadyScored = 0;

 private:
  DUDE* Machine() const;
  int InOwnColumn() const { return eType == eBrickExits[iCol & 3]; }
  void ShowLook(float dt);
  // Counts a drop: every ball of its column's colour from the bottom up in
  // each column whose bottom ball is falling out. n x n for the n counted.
  int CountDrop(DUDE* d, int* amount, int* multiplier);
  // Scores, closes the column up, asks for a refill and returns to the pool.
  void LeaveMachine();
};

}  // namespace MINIGAME_MG00
