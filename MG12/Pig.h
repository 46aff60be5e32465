// A pig of Daridu Zirer, the thing the players count. It wanders the room
// between random points, stops now and then to make party noise (maracas, a
// party horn with confetti, or a rattle, by its kind), and after a random
// stay walks out through the nearer side door. Outside it goes round the
// cabin: it is put at the outer end of the other door, waits a moment, and
// walks in again towards the far side of the room. It keeps apart from the
// other pigs and is stopped by the walls and the furniture (PigCollide.cpp).
#pragma once
#include "MG12/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG12 {

enum PIG_STATE { PS_WANDERING = 0, PS_LEAVING = 1, PS_ENTERING = 2 };
// What the frame's sweep met last, in the order they are tested.
enum PIG_COLLISION { PC_NONE = 0, PC_ROOM = 1, PC_COUCH = 2, PC_DRESSERLEFT = 3, PC_DRESSERRIGHT = 4 };

class PIG : public JUX::OBJECT {
 public:
  // A clear target is drawn at most this many times; then the last clear
  // one is kept (a pig pushed into a wall might see none).
  static constexpr int kMaxTargetDraws = 32;

  PIG(int index, int type);
  ~PIG() override;
  void Move(float dt) override;

  JUX::VECTOR3 GetPosition() const { return vPosition; }
  // Held in the room by the game: back to wandering with a fresh stay.
  void SetInsideTime();
  // A new random target in the room; with checkCollision the line to it must
  // clear the room's walls.
  void NewTargetPos(int checkCollision);
  // Heads for the nearer door: its inner point, or its outer point once past it.
  void CheckDoorDist();
  // The walk track's speed follows the walking speed.
  void AdjustSpeed();
  void CheckPigCollisions(float dt);
  void CheckBoundaryCollsions(float dt);

  int pIndex = 0;
  int iState = 0;
  int pType = PG_TYPE1;
  int bWaiting = 0;       // a pig that started inside waits for its first walk
  int iDoorDirection = 0; // which door a pig that starts outside begins at
  int iPigState = PS_WANDERING;
  int iCollisionState = PC_NONE;
  int bInsideRoom = 0;    // stopped for its noise: neither walks nor turns
  int idleCounter = 0;
  int numOfIdles = 1;
  int bConfetti = 0;
  float fConfettiTimer = 0.0f;
  float directionTime = 0.0f;
  float fIdleTime = 0.0f;
  float insideTime = 0.0f;   // below 0 the pig leaves
  float outsideTime = 0.0f;
  float waitTime = 0.0f;
  float soundTimer = 0.3f;
  float fTargetAngle = 0.0f;
  float fMoveSpeed = 0.0f;
  float fWalkSpeed = 0.0f;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vNewPos;
  JUX::VECTOR3 vTargetPos;
  JUX::VECTOR3 vTargetDir;
  JUX::VECTOR3 vLastClearTarget;  // the last target drawn with a clear line
  JUX::NODE* pModel = nullptr;
  CLANIM* pAnim = nullptr;

 private:
  void HeadFor(const JUX::VECTOR3& target);
  void NewSpeed();
  void MakeNoise();
  void BurstConfetti();
  void GoRound();
  void Leave();
  void Stay(float dt);
  void RepeatNoise(float dt);
  void WalkOn();
  int TrackIs(int track) const;
  int TrackAboutToEnd(int track, float dt) const;
  // The frame's sweep against the room and the furniture, and what follows a hit.
  void Sweep(float dt);
  void StepTowardsTarget(float dt);
};

}  // namespace MINIGAME_MG12
