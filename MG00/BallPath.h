// A chute: two animated paths (one per launch side) whose riding dummies
// carry a refill ball from the preview stack to its column.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG00 {

class BALLPATH : public JUX::OBJECT {
 public:
  explicit BALLPATH(int index);
  ~BALLPATH() override;
  void Move(float dt) override;

  void Setup(int col, int index, int dir);

  JUX::NODE* pModel[2] = {};
  JUX::VECTOR3 vBallPosition[2];
  JUX::OBJECT* pBall[2] = {};
  float fStopAnimAt[2] = {};
  int bMotion = 0;
  CLANIM* pAnim[2] = {};

 private:
  void ReadBallPositions();
};

}  // namespace MINIGAME_MG00
