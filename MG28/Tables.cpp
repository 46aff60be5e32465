/*
 * Holds the shared name lists and the whirlpool and buoy globals, and works out scores, turning
 * and hazard pushes as straight ramps clamped at both ends. The functions keep no state, so a
 * result depends on the arguments alone.
 */
#include "MG28/Tables.h"

#include "CommonLib/CL_MGHelpers.h"

namespace MINIGAME_MG28 {

const char* const BuoyNames[kBuoys] = {"stick0", "stick1", "stick2", "stick3", "stick4"};
const char* const DudeStartNames[kPlayers] = {"Start01", "Start02", "Start03", "Start04"};
const char* const Dummies[3] = {"d_wave0", "d_wave1", "d_wave2"};
CLP_TYPE ParTypes[NUM_PARTYPES];
JUX::VECTOR3 WhirlpoolPos;
float BUOY_HEIGHT = 0.0f;

// The cast drops the fraction: 5 s gives 50 - 40 * 2.5 / 6.5 = 34.6, so 34 points.
int TagPoints(float since) {
  return static_cast<int>(MGB_Clamp(50.0f - 40.0f * (since - 2.5f) / 6.5f, 10.0f, 50.0f));
}

// Both ramps give 8.72665 at 46.62, so the turning has no jump where they meet.
float TurnFactor(float speed, int throttle) {
  const float t = speed < 46.62f ? MGB_Clamp(1.0472f + 7.67945f * speed / 46.62f, 1.0472f, 8.72665f)
                                 : MGB_Clamp(8.72665f - 2.61799f * (speed - 46.62f) / 93.38f, 6.10865f, 8.72665f);
  return throttle ? t * 1.25f : t;
}

float FaucetPush(float dist) { return MGB_Clamp(130.0f * (1.0f - dist / kFaucetReach), 0.0f, 130.0f); }
float WhirlpoolPull(float dist) { return MGB_Clamp(800.0f * (1.0f - dist / kWhirlpoolPullReach), 0.0f, 800.0f); }
float WhirlpoolSink(float dist) { return MGB_Clamp(200.0f * (1.0f - dist / kWhirlpoolSinkReach), 0.0f, 200.0f); }
float ChopPush(float dist) { return MGB_Clamp(200.0f - 150.0f * dist / kChopReach, 50.0f, 200.0f); }

// Wraps once at most, so the step must stay within 1 either way.
float ScrollWrap(float value, float step) {
  value += step;
  if (step > 0.0f) {
    if (value > 1.0f) value -= 1.0f;
  } else if (value < 0.0f) {
    value += 1.0f;
  }
  return value;
}

float ScrollWrapBoth(float value, float step) {
  value += step;
  if (value > 1.0f) value -= 1.0f;
  if (value < 0.0f) value += 1.0f;
  return value;
}

}  // namespace MINIGAME_MG28
