// A player of Cannon Fodder: the human cannonball who sits in a cannon, is
// fired at the next cannon round the circle, may nudge the flight toward its
// mouth, lands in it (a bullseye) or on its target (bouncing off into it),
// scores once per shot and climbs into the cannon for the next; the computer
// player and the player's chase camera.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG04 {

class CROSSHAIR;

enum CAMERASTATE { CAM_WAITING_FOR_LAUNCH = 0, CAM_DELAY_CHASE = 1, CAM_CHASE = 2 };
enum DUDESTATE { DS_INCANNON = 0, DS_FLYING = 1, DS_BOUNCINGIN = 2, DS_BOUNCE_DELAY = 3, DS_TURNINGOVER = 4 };

// Whether a point lies inside the bullseye of a seat, for a flight along the
// heading: the offset is stretched across and shortened along the flight,
// an ellipse 21.5 wide reaching 25.5 short of the seat and 9.5 beyond it.
int InBullseye(JUX::VECTOR3 point, JUX::VECTOR3 seat, float heading);
// Points of a landing outside the bullseye, d from the seat: 40 down to 10.
int TargetPoints(float d);
// The wobble of the target for such a landing: 1 at the bullseye's edge,
// never below 0.15 however far out.
float WobbleStrength(float d);

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void PrepLaunch(JUX::VECTOR3 target);
  void Launch();
  void FireCannon() {}
  void FillHumanController();
  void FillAIController(float dt);
  void PositionCamera(float dt);
  // The seat of the current (or destination) cannon in the arena.
  JUX::MATRIX Seat() const;
  JUX::VECTOR3 SeatPos() const { return Seat().GetTranslation(); }

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pModelHolder = nullptr;
  JUX::OBJECT* pRotXYLayer = nullptr;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pBlueFX = nullptr;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vTargetPos;
  JUX::VECTOR3 vCamEye, vCamEyeT, vCamLook, vCamLookT;
  float fCamDelayTimer = 0.0f;
  JUX::VECTOR3 vVelocity;
  JUX::VECTOR3 vRotVel;
  float fLaunchAngle = 0.0f;
  CAMERASTATE eCameraState = CAM_WAITING_FOR_LAUNCH;
  DUDESTATE eState = DS_INCANNON;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  CROSSHAIR* pCrosshair = nullptr;
  int iCannon = 0;
  float fDelayTimer = 0.0f;
  float fMaxZVel = 0.0f, fLastZVel = 0.0f;
  float fAIDelay = 0.0f;
  int bNoCheatBullseye = 0;
  int iLastPoints = 0;  // the points of the last landing (0 before the first)

 private:
  void Fly(float dt);
  void Land();
  void BounceDelay(float dt);
  void BounceIn(float dt);
  void TurnOver(float dt);
  void FollowSeat();
  void LightSet(int cannon, int on);
  float LeftHeading() const;  // the heading of the cannon just left
};

}  // namespace MINIGAME_MG04
