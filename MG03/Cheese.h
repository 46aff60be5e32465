// A cheese slot of the maze: it waits, grows in on a free node as a cheese
// (10 points, rising 2 a second to 50, turning from yellow to green) or now
// and then as the magnet, lies on the board until a rider collects it, and
// comes back elsewhere. A magnetic rider's pull spirals it in.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG03 {

enum CHEESESTATE { CHEESE_WAITING = 0, CHEESE_GROWING = 1, CHEESE_ONBOARD = 2, CHEESE_COLLECTED = 3 };

class CHEESE : public JUX::OBJECT {
 public:
  explicit CHEESE(int index);
  ~CHEESE() override;
  void Move(float dt) override;
  // Collected by a rider: it leaves the board and will come back elsewhere.
  void KillMe();

  JUX::VECTOR3 vecPos;
  int iState = CHEESE_WAITING;
  float fPoints = 0.0f;
  float fScale = 0.01f;
  float fSpawnDelay = 0.0f;
  float fRot = 0.0f;
  int iSlot = -1;
  float fSmellSpawnTime = 0.0f;
  int iIndex = 0;
  JUX::OBJECT* pScaleHolder = nullptr;
  JUX::OBJECT* pMagnetModelHolder = nullptr;
  float fWibble = 0.0f;
  int iStickToPlayer = -1;
  int bIAmThePowerUp = 0;
  JUX::VECTOR3 vecDistance;
  JUX::OBJECT* pShadow = nullptr;

 private:
  void Wait();
  int Place();
  void OnBoard(float dt);
  void Pose(float dt);
};

}  // namespace MINIGAME_MG03
