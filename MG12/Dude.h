// A player of Daridu Zirer: a figure on the stage at the back of the room
// with a two-digit counter over its head. Each push of the stick up or down
// moves the counter by one (the stick must come back to rest before the next
// step); several times a second the counter is checked against the pigs in
// the room, 2 points for the exact number, 1 for one off. Every ten seconds
// the points since the last show rise over the player. The computer steps
// its counter towards the true count now and then, and sometimes the wrong
// way.
#pragma once
#include "MG12/Tables.h"
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG12 {

class GAUGE;

class DUDE : public JUX::OBJECT {
 public:
  DUDE(int index, JUX::OBJECT* model);
  ~DUDE() override;
  void Move(float dt) override;
  void FillHumanController();
  void FillAIController();
  int GetCount() const { return pigCounter; }

  // The points a counter earns against the true count, from the game's
  // tuning numbers: exact, one off, two off; nothing further away.
  static int PointsFor(int counter, int count);

  int Index = 0;
  int pPull = 1;  // 0 from the start of a pull until its track has ended
  int pigCounter = 0;
  int upCounter = 0, downCounter = 0;
  int intervalScore = 0;  // since the last pop-up
  int totalScore = 0;
  int bControllerInput = 0;  // a step was made; the stick has not come back to rest
  float scoreTimer = 0.0f;
  float scoreTime = 0.0f;
  float displayTime = 10.0f;
  float idleTime = 0.0f;
  float idleOffset = 0.5f;  // this player's idle speed
  float delayTime = 0.0f;   // the computer's next decision
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pCenter = nullptr;
  CLANIM* pAnim = nullptr;
  GAUGE* pGauge = nullptr;
  JUX::VECTOR3 vGaugePos;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;

 private:
  void StepCounter();
  void Pay(int count);
  void PopUp();
  void Animate(int track, int wrapped, float dt);
  void BackToIdle();
};

}  // namespace MINIGAME_MG12
