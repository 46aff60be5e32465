// A player of Vizaz Odaradi. It stands on a pole and hops to a neighbouring
// one when the stick is pushed (the longer its trail, the flatter and quicker
// its hops); landing lays a wire from the pole it left, then checks the pole
// it landed on: one where a wire of its own trail starts closes a circuit,
// one where another player's trail wire starts breaks that trail. A person
// steers with the stick only; the computer walks the grid at random, going
// straight on and turning left now and then.
#pragma once
#include "MG27/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

class CLANIM;

namespace MINIGAME_MG27 {

class WIRE;

enum DUDE_ANIM { ANIM_STAND = 0, ANIM_HOP = 1, ANIM_NUMBER = 2 };

class DUDE : public JUX::OBJECT {
 public:
  static const int iDudeStartPos[MGB_NUMPLAYERS][2];
  static const float fStartRots[MGB_NUMPLAYERS];
  static const float fAnimSpeeds[ANIM_NUMBER];
  static constexpr float kGravity = 500.0f;

  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController();
  // 1 when a hop in the direction is allowed (on the grid, no other player's
  // pole, not straight back along the wire just laid); the second form also
  // gives the pole then.
  int CanMoveThere(DIR dir) const;
  int CanMoveThere(DIR dir, int* row, int* col) const;
  // The landing's wire from pole (row, column), the pole the hop started at.
  void PlaceWire(DIR dir, int row, int col);
  // The landing's checks: a circuit closed, another player's trail broken.
  void IntersectWire();
  // 2 when marker `marker` lies inside the circuit of trail entries
  // first..last (the marker is then consumed), else 1.
  int GotMultiplier(int marker, int first, int last);
  // The points of the squares the circuit of entries first..last encloses.
  int CalculateScore(int first, int last) const;
  int IsHopping() const { return vVelocity.x != 0.0f || vVelocity.y != 0.0f || vVelocity.z != 0.0f; }
  // The launch angle (degrees) and the wait before the next hop with a
  // trail of n wires.
  static float LaunchAngle(int n);
  static float HopDelay(int n);

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vVelocity;
  int iCurRow = 0;
  int iCurCol = 0;
  int iTargRow = 0;
  int iTargCol = 0;
  DIR eDir = UP;
  int iAIDir = UP;
  int iMoveIndex = 0;
  WIRE* pMoveHistory[kTrailPlaces] = {};
  JUX::VECTOR3 vJoy;
  float fJoyDelay = 0.0f;
  CLANIM* pAnim = nullptr;

 private:
  void StartHop();
  void Hop(DIR dir, int row, int col);
  void Fly(float dt);
  void Land();
  void CloseCircuit(int first, int last);
  void BreakTrail(DUDE* owner, int m);
  // Clears entries 0..m of the trail, the wire j places below entry m (j 0
  // for m itself) sizzling for 0.1 + 0.05 j s, and moves the rest down.
  void CutTrailUpTo(int m);
  void Pan(float* left, float* right) const;
};

}  // namespace MINIGAME_MG27
