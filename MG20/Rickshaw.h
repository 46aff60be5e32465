// A rickshaw of Doze Rodov. It rides the grid of streets: the driver pedals
// forward or back and asks for a direction with the stick, and the rickshaw
// turns into a crossing street on the frame it passes that street's centre
// line, if the street does not lead off the grid; at the grid's edge it must
// turn. A spring keeps it on its street. Two rickshaws that meet fly up and
// drop back onto their start places. At half time it stands while its riders
// switch seats.
#pragma once
#include "MG20/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG20 {

class DUDE;

class RICKSHAW : public JUX::OBJECT {
 public:
  static constexpr float kMaxSpeed = 120.0f;
  static constexpr float kCollide2 = 1600.0f;  // two rickshaws closer than 40 meet
  static constexpr float kFlightTime = 0.6f;
  static constexpr float kDropHeight = 312.0f;

  RICKSHAW(int index, JUX::OBJECT* model);
  ~RICKSHAW() override;
  void Move(float dt) override;
  // The nearest street along eDir (bCross 0) or across it (bCross 1): its
  // index, or the position moved onto it; -50 and the origin for no direction.
  JUX::VECTOR3 GetNearestPathPos(int bCross);
  int GetNearestPath(int bCross);
  void StartRise();
  void StartFall();
  float Heading() const { return vRotation.z; }
  DUDE* Driver() const;
  DUDE* Thrower() const;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  CLANIM* pAnim = nullptr;
  JUX::OBJECT* pBikeSeat = nullptr;
  JUX::OBJECT* pBackSeat = nullptr;
  JUX::OBJECT* pHandles = nullptr;
  JUX::OBJECT* pRoof = nullptr;
  JUX::VECTOR3 vPosition;
  DUDE_DIR eDir = DD_UP;
  JUX::VECTOR3 vRotation;
  float fSpeed = 0.0f;
  JUX::VECTOR3 vPathHomingVel;
  int iDriver = 0;
  int iThrower = 1;
  int bTurning = 0;
  JUX::VECTOR3 vOldPos;
  JUX::VECTOR3 vStartPosition;
  RICKSHAW_STATE eState = RS_NORMAL;
  float fShake = 0.0f;
  int iCrossing = 0;
  int iOn = 0;
  JUX::VECTOR3 vVelocity;
  float fTimer = 0.0f;
  float fGooeyFriction = 0.0f;
  int bSwapped = 0;
  // The switch was cut short by a meeting: "Switch Places!" goes once both
  // riders have finished climbing, not with the rest of the game.
  int bSwapCutShort = 0;

 private:
  void StartSwap();
  void Drive(float dt);
  void Cross();
  void StartTurnAnims();
  void Meet();
  void Finish(float dt);
  // The seat dummy, or a stand-in at its place when the model lacks it.
  JUX::OBJECT* Seat(const char* name, JUX::VECTOR3 at);
};

}  // namespace MINIGAME_MG20
