// A rope puller of Dez I' Zed, one per player: players 0 and 2 hold the left
// end, 1 and 3 the right; 2 and 1 stand in front, next to the pool. Nobody
// pulls by hand: the puller answers the arrow over his head with the stick
// (the computer after a reaction time, right 80 to 85 % of the time), and a
// right answer scores and adds work to his side. The game's pull every three
// seconds makes the winners tug and step back and drags the losers
// forwards; at the end the winners cheer, the losers' back player despairs
// and their front player runs into the pool and sinks.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG14 {

enum DUDE_STATE {
  DUDE_IDLE = 0,
  DUDE_WIN = 1,   // won a pull: tugging
  DUDE_LOSE = 2,  // lost a pull: giving way
  DUDE_END_WIN = 3,
  DUDE_END_LOSE = 4,
  DUDE_GAME_OVER = 5,
};

enum DUDE_ANIM {
  ANIM_DUDE_IDLE = 0,
  ANIM_DUDE_TUG = 1,
  ANIM_DUDE_GIVE = 2,
  ANIM_DUDE_WIN = 3,
  ANIM_DUDE_LOSE = 4,
  ANIM_DUDE_DAZE = 5,
  ANIM_NUMBER = 6,
};

constexpr float AI_REFLEX_FLOOR = 0.404f;      // the computer's fastest answer
constexpr float MIN_DIST_TEAM_MEMBERS = 24.0f;  // team mates are dragged no closer
constexpr float kFrontStop = 42.5f;             // a dragged front player stops this far from the middle

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int player, JUX::OBJECT* figure);
  ~DUDE() override;
  void Move(float dt) override;

  // A fresh attempt at a new arrow (the arrow calls it when it shows).
  void Reset();
  void FillHumanController();
  void FillAIController();
  // Judges this frame's answers against the arrow: scores a right one, and
  // ends the arrow on any answer.
  void Answer();

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;  // z the heading, x tips the figure forward as it falls in
  JUX::VECTOR3 vJoy;
  int bAction1 = 0, bAction2 = 0, bAction3 = 0, bAction4 = 0;  // down, right, left, up
  int bNewAttempt = 0;
  CLANIM* pAnim = nullptr;
  int iState = DUDE_IDLE;
  int bMissedIcon = 1;
  float fWork = 0.0f;
  int bGainGround = 0;
  int bFellIn = 0;
  float fReflexDelay = 0.0f;

 private:
  void Animate(float dt);
  void Walk(float dt);
  void FallIn(float dt);
  // A blend into the track unless one is running; 1 when it started.
  int BlendTo(int track, float speed, int randomStart);
  // The current track, once it has played out within this frame.
  int PlaysOut(int track, float dt) const;
};

}  // namespace MINIGAME_MG14
