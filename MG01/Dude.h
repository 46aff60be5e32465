// The broom figure of a player: it pulls back while the puck charges, swings,
// launches the puck and, once every puck rests, walks to its next lane.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG01 {

enum { DUDE_READY = 0, DUDE_PULLBACK = 1, DUDE_SWING = 2, DUDE_FOLLOWTHROUGH = 3, DUDE_TURNING = 5, DUDE_WALKING = 6,
       DUDE_ARRIVED = 7 };
// Tracks of the figure: stand, broom swing, reaction, walk.
enum { TRACK_STAND = 0, TRACK_SWING = 1, TRACK_REACTION = 2, TRACK_WALK = 3, DUDE_NUMTRACKS = 4 };

// The launch power from the time spent pulling back.
float PullBackPower(float t);

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int player, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt, float charge, int shot);
  void Move(float dt) override { Move(dt, 0.0f, 0); }

  void SetDudeState(int state, int lane);
  int GetDudeState() const { return iDudeState; }

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  int iDudeState = DUDE_READY;
  int iCurrentLane = 0;
  JUX::VECTOR3 vJoy;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 v3TargetRotation;
  float fRotAngle = 0.0f;
  float fSwapDistance = 0.0f;
  JUX::VECTOR3 v3Slope;
  CLANIM* pAnim = nullptr;
  int bForwardMotionDone = 0;
  float fLaunchSpeed = 0.0f;
  float fAnimPullBackTime = 0.0f;
  float fRotSpeed = 0.0f;
  float fAdditionalWalkSpeed = 0.0f;

 private:
  void PullBack(float dt, float charge, int shot);
  void Swing();
  void FollowThrough(float dt);
  void Turn();
  void Walk();
  int TrackIs(int track) const;
  float TrackEnd(int track) const;
};

}  // namespace MINIGAME_MG01
