/*
 * Animates a ring's scale through one full sine turn after Pulse, then rests it at 1.
 */
#include "CommonLib/CL_ScoreRing.h"

#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
// One swell and back in a quarter of a second.
constexpr float kPulseRate = 4.0f * kTwoPi;
constexpr float kPulseSize = 0.05f;
}  // namespace

CL_SCORERING::CL_SCORERING() : fScale(1.0f), fPulse(0.0f), bPulsing(0) {}

CL_SCORERING::~CL_SCORERING() = default;

void CL_SCORERING::Move(float dt) {
  if (bPulsing) {
    fPulse += kPulseRate * dt;
    // The scale peaks at 1.05 after 1/16 second and dips to 0.95 after 3/16.
    fScale = 1.0f + kPulseSize * sinf(fPulse);
    if (fPulse > kTwoPi) {
      fScale = 1.0f;
      fPulse = 0.0f;
      bPulsing = 0;
    }
  } else {
    fScale = 1.0f;
  }
  Transform.SetScale(fScale);
  JUX::OBJECT::Move(dt);
}
