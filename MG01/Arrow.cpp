/*
 * Sweeps the arrow between two bounds until its player commits, then holds its x and fades it out.
 * Move reads a person or the computer player first; either one clears bNewRound to end the sweep
 * and takes its own mode from 0 through 1 to 2. SetNewRound returns the arrow to the left bound
 * and starts the sweep again.
 */
#include "MG01/Arrow.h"

#include <cmath>

#include "MG01/MiniMain.h"
#include "Vorl3d/Vorl3d/Random.h"

namespace MINIGAME_MG01 {

ARROW::ARROW(int player, JUX::OBJECT* model, float left, float right)
    : Index(player), pModel(model), fLeftBdry(left), fRightBdry(right), fPermanentLtBdry(left),
      fPermanentRtBdry(right) {
  if (pModel) *this += pModel;
  // Only y and z of this place last, since SetNewRound puts x on the left bound.
  v3NextPos = gArrowStartPos[player & 3];
  Transform.SetTranslation(v3NextPos);
  SetNewRound();
}

ARROW::~ARROW() {}

void ARROW::SetNewRound() {
  bNewRound = 1;
  v3NextPos.x = fLeftBdry;
  Transform.SetTranslation(v3NextPos);
  iHumanMode = iAIArrowMode = bAITimerStarted = bButtonPressed = 0;
  bDirection = 1;
  const float w = fRightBdry - fLeftBdry;
  // The middle band is the central 24 percent: bounds of 0 and 100 give 38 to 62.
  fMiddleLeft = fLeftBdry + 0.38f * w;
  fMiddleRight = fRightBdry - 0.38f * w;
  fPulse = 0.0f;
  fColorScaleAlpha = 1.0f;
  SetColorScaleAlpha(fColorScaleAlpha);
  const JUX::VECTOR3 at = Transform.GetTranslation();
  Transform.SetScale(1.0f);
  Transform.SetTranslation(at);
}

void ARROW::FillHumanController() {
  MINIGAME* mg = MINIGAME::Live();
  if (!mg) return;
  // The press is latched, so later frames of the hold pass the test below. Once the mode is 2,
  // input changes nothing more until SetNewRound.
  if (mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_PRESSED)) bButtonPressed = 1;
  if (!bButtonPressed || iHumanMode == 2) return;
  bNewRound = 0;
  iHumanMode = 1;
  if (mg->GetButtonState(Index, CONTROLLERBUTTON_MG1, MGB_BS_RELEASED)) {
    bButtonPressed = 0;
    iHumanMode = 2;
  }
}

void ARROW::FillAIController(float dt) {
  vJoy = JUX::VECTOR3(0, 0, 0);
  switch (iAIArrowMode) {
    case 0:
      // Aims wherever the sweep happens to be.
      if (JUX::Random(100) <= 6) {
        bNewRound = 0;
        iAIArrowMode = 1;
      }
      break;
    case 1:
      if (!bAITimerStarted) {
        // A hold lasts 0.6 to 0.88 s. The frame that draws the time does not count towards it.
        fAITimeToHold = fMinTime + JUX::RandomF(fMaxTime - fMinTime);
        bAITimerStarted = 1;
        fAITimePassed = 0.0f;
        break;
      }
      fAITimePassed += dt;
      if (fAITimePassed >= fAITimeToHold) {
        bAIReadyToLaunch = 1;
        iAIArrowMode = 2;
      }
      break;
    default:
      bAIReadyToLaunch = 1;
      break;
  }
}

void ARROW::Move(float dt) {
  MINIGAME* mg = MINIGAME::Live();
  if (mg && mg->bPlayerIsHuman[Index])
    FillHumanController();
  else
    FillAIController(dt);
  JUX::VECTOR3 at = Transform.GetTranslation();
  if (bNewRound == 1) {
    // Faster through the middle band; turned round one step past a bound.
    const float s = fSpeed * dt;
    // At 60 frames per second s is 1.25, and the middle band's step is 1.5.
    const float sign = bDirection ? 1.0f : -1.0f;
    if (at.x >= fMiddleLeft && at.x <= fMiddleRight)
      at.x += 1.2f * s * sign;
    else if (at.x >= fLeftBdry && at.x <= fRightBdry)
      at.x += s * sign;
    else if (at.x < fLeftBdry) {
      bDirection = 1;
      // Placed one step inside the bound, not moved back from the overshoot, so the next frame
      // finds it in range whatever the overshoot was.
      at.x = fLeftBdry + s;
    } else {
      bDirection = 0;
      at.x = fRightBdry - s;
    }
    v3NextPos = at;
    Transform.SetTranslation(at);
    return;
  }
  // Aimed: it pulses and fades out.
  fColorScaleAlpha -= 0.3f * dt;
  // The fade takes about 3.3 s, after which alpha and scale keep their last values. The pulse
  // keeps the scale between 1 and 1.23.
  if (fColorScaleAlpha > 0.0f) {
    SetColorScaleAlpha(fColorScaleAlpha);
    fPulse += 1.75f * dt;
    Transform.SetScale(1.0f + 0.23f * (std::sin(fPulse) + 1.0f) / 2.0f);
  }
}

}  // namespace MINIGAME_MG01
