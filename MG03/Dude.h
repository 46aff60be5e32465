// A rider of Divuri Zodida: the player's character standing on a beach ball.
// It reads its person's stick or runs the computer's maze walk, turns and
// pushes the ball, drifts with friction, bumps the other riders, slides along
// the maze walls, collects cheeses and the magnet (whose pull grabs cheeses
// nearby), twists free of a manhole, squashes and bounces, and in the split
// screen carries the camera that follows it.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG03 {

class HOLE;

// The twist marker history: 1 when the last four markers (oldest first) are
// one of the accepted turns, clockwise or anticlockwise, from any start.
int IsTwist(const int compass[4]);
// The markers a turn of the heading from h0 to h1 records, in test order
// (each 1 to 4, as many as apply); returns how many.
int TwistMarkers(float h0, float h1, int out[4]);

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController(float dt);
  void MoveCamera(float dt);

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vJoy;
  JUX::OBJECT* pBallHolderPos = nullptr;
  JUX::OBJECT* pBallHolder = nullptr;
  JUX::OBJECT* pBallHolderSquash = nullptr;
  JUX::OBJECT* pDudeHolder = nullptr;
  CLANIM* pAnim = nullptr;
  float fSquash = 0.0f;
  float fSquashTimer = 0.0f;
  JUX::VECTOR3 vecPos;
  JUX::VECTOR3 vecRot;
  JUX::VECTOR3 vecVelocity;
  float fSpeed = 0.0f;
  HOLE* pInHole = nullptr;
  float fMagnetic = 0.0f;
  int iLoopKey = 0;
  float fLastSoundTime = 500.0f;
  float fLastCheckedCheeses = 0.0f;
  float fLastMagRing = 0.0f;
  int iCol = 0;
  int iCompass[4] = {};
  int iAITargetNode = -1;
  float fAICheckForWalls = 0.0f;
  JUX::VECTOR3 vecEyeOffset;
  JUX::OBJECT* pShadow = nullptr;

 private:
  void Magnet(float dt);
  float Steer(float h0, float dt);
  void Twist(float h0, float h1);
  void Bump(JUX::VECTOR3* p);
  void Walls(JUX::VECTOR3* p, float dt);
  void Collect();
  void Look(float dt);
  void Animate(float dt, float h1);
  int NearestVisibleNode() const;
};

}  // namespace MINIGAME_MG03
