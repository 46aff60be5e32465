// A player's ball: it waits at its start spot, is launched by the cue, rolls
// with a little drag, bounces off the cushions and other balls, and when it
// touches a pocket mouth it falls into that pocket and scores the pocket's
// value for its player once it has dropped out of sight. It draws its own
// shadow on the table or the floor.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG07 {

enum BALLSTATE { BS_NORMAL = 0, BS_FALLINGIN = 1, BS_READY = 2 };
enum BALLCOLLRESULT { CR_UNDEF = 0, CR_CONTINUE = 1, CR_DEFLECT = 2 };

class BALL : public JUX::OBJECT {
 public:
  BALL(int player, int index, JUX::OBJECT* model, JUX::VECTOR3 startPos);
  ~BALL() override;
  void Move(float dt) override;

  void Spawn();
  void Launch(JUX::VECTOR3 velocity);
  void SetRender(int on);
  int Shown() const { return GetRender(); }
  // The ball's drop out of the bottom of pocket iTargetPocket: the points.
  void Drop();

  int iPlayerIndex = 0;
  int Index = 0;
  JUX::OBJECT* pShadow = nullptr;
  BALLSTATE eState = BS_NORMAL;
  JUX::OBJECT* pBallModel = nullptr;
  int iTargetPocket = 0;
  JUX::VECTOR3 vStartPos;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vVelocity;

 private:
  void MoveFallingIn(float dt);
  void MoveRolling(float dt);
  void HitWalls(const JUX::VECTOR3& from);
  void HitPockets(const JUX::VECTOR3& from);
  void HitBalls();
  void PlaceAndShadow(float dt);
  int PlaySoundHere(int id);
};

}  // namespace MINIGAME_MG07
