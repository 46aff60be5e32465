// The aiming arrow that sweeps across the far end of a lane; its x when the
// puck is launched is where the puck heads for.
#pragma once
#include "Vorl3d/Vorl3d/Object.h"

namespace MINIGAME_MG01 {

class ARROW : public JUX::OBJECT {
 public:
  ARROW(int player, JUX::OBJECT* model, float left, float right);
  ~ARROW() override;
  void Move(float dt) override;

  void SetNewRound();
  void FillHumanController();
  void FillAIController(float dt);

  static constexpr float fSpeed = 75.0f;
  static constexpr float fMinTime = 0.6f;
  static constexpr float fMaxTime = 0.88f;

  int Index = 0;
  JUX::OBJECT* pModel = nullptr;
  JUX::VECTOR3 vJoy;
  int iHumanMode = 0;    // 0 aiming, 1 charging, 2 released
  int iAIArrowMode = 0;  // 0 aiming, 1 holding, 2 released
  float fLeftBdry = 0.0f, fRightBdry = 0.0f;
  float fPermanentLtBdry = 0.0f, fPermanentRtBdry = 0.0f;
  int bNewRound = 0;
  int bButtonPressed = 0;
  int bDirection = 1;
  JUX::VECTOR3 v3NextPos;
  int bAIReadyToLaunch = 0;
  float fAITimeToHold = 0.0f, fAITimePassed = 0.0f;
  int bAITimerStarted = 0;
  float fMiddleLeft = 0.0f, fMiddleRight = 0.0f;
  float fPulse = 0.0f;
  float fColorScaleAlpha = 1.0f;
};

}  // namespace MINIGAME_MG01
