// The big fish at a player's corner: it opens its mouth half way while its
// player carries a crab, wide once he is near, swallows the crab he tosses
// in, burps it back out after a pause, and drools. It never moves.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

class CLANIM;

namespace MINIGAME_MG06 {

enum GROUPER_STATE { G_IDLE = 0, G_WAIT_FOR_PROXIMITY, G_WAIT_TO_EAT, G_NO_EAT, G_EAT, G_LIMBO, G_SPIT };
enum GROUPER_ANIM { G_ANIM_IDLE = 0, G_ANIM_EAT, G_ANIM_SPIT, G_ANIM_FULL, G_ANIM_HALF, G_ANIM_NUMBER };

class GROUPER : public JUX::OBJECT {
 public:
  GROUPER(int index, JUX::OBJECT* model, JUX::OBJECT* ringScore);
  ~GROUPER() override;
  void Move(float dt) override;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::OBJECT* pRingScore = nullptr;
  JUX::VECTOR3 vPosition;
  JUX::VECTOR3 vRotation;
  JUX::VECTOR3 vJoy;
  int bAction1 = 0;
  CLANIM* pAnim = nullptr;
  int iState = G_IDLE;
  JUX::VECTOR3 v3MouthLoc;
  int iCrab = -1;
  float fPauseB4Spit = 0.0f;
  float fWakeDelay = 0.0f, fWakeTimeCounter = 0.0f;
  float fSmallWakeDelay = 0.0f, fSmallWakeCounter = 0.0f;
  JUX::OBJECT* pDribble1 = nullptr;
  JUX::OBJECT* pDribble2 = nullptr;
  JUX::OBJECT* pDribble3 = nullptr;
  float fDribbleTime = 0.0f;
  float fSubDribbleTime = 0.0f;
  float fScoreWaveTimer = 0.0f;
  int bScoreFx = 0;

 private:
  void Wakes(float dt);
  void Drool(float dt);
  void StepIdle(float dt);
  void StepWaitForProximity(float dt);
  void StepWaitToEat(float dt);
  void StepEat();
  void BlendTo(int track, float speed, float seconds);
  // The track would pass its end this frame.
  int EndsThisFrame(int track, float dt) const;
  float Start(int track) const;
  float End(int track) const;
};

}  // namespace MINIGAME_MG06
