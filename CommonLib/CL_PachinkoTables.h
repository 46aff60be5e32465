// The pachinko machine's fixed numbers: the hole values, where the pegs and
// the coins stand (board units: x to the right, z up, the viewer on the -y
// side), the colours, and the tuning of the roll.
#pragma once
#include <cmath>

#include "Vorl3d/Vorl3d/Vector.h"

namespace pachinko {

constexpr float kPi = 3.14159265f;
constexpr float kStep = 1.0f / 60.0f;  // the longest step of the roll
constexpr float kBallRadius = 12.5f;
constexpr float kMachineScale = 0.068f;
constexpr float kMachineTilt = -0.5341f;  // about x, leaning the machine back
constexpr float kDigitScale = 0.35f;
constexpr int kHoleShuffles = 654;

constexpr float kGravity = 10.0f;       // units per step, per second
constexpr float kBounce = 0.72f;        // share of the speed a bounce keeps
constexpr float kHoleRowZ = -85.0f;     // below it the ball may settle
constexpr float kSettleSpeed = 2.0f;    // vertical speed under which it settles
constexpr float kSlowSpeed = 3.0f;      // a ball this slow counts as stuck
constexpr float kStuckTime = 2.0f;      // ... for this long
constexpr float kKickSpeed = 3.5f;
// A roll whose ball never settles (it left the machine through a gap in the
// walls) ends in the nearest hole after this long.
constexpr float kLongestRoll = 60.0f;

constexpr float kLauncherPullRate = 0.325f;  // launcher track per second while pulled
constexpr float kLauncherPullEnd = 0.27f;    // it lets go by itself here
constexpr float kLauncherGate = 0.565f;
constexpr float kLauncherFire = 0.962f;
constexpr float kAIStartPull = 2.0f;  // seconds before a computer pulls

inline constexpr int iScoreVals[6] = {2, 3, 4, 5, 6, 9};
inline constexpr int bPegIsSpinner[11] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};

// Relative to the collision node.
inline const JUX::VECTOR3 vPegPositions[11] = {
    {-13.17f, 0, 125.69f}, {-92.93f, 0, 47.2f},  {56.79f, 0, 53.88f},  {-20.45f, 0, -12.19f},
    {-81.19f, 0, -10.39f}, {41.53f, 0, -10.8f},  {-123.97f, 0, -85.58f}, {87.03f, 0, -83.5f},
    {-20.39f, 0, -81.66f}, {-80.8f, 0, -144.75f}, {33.11f, 0, -146.03f}};

inline const JUX::VECTOR3 vCreditPositions[6] = {{-110.53f, -28, 5.25f},  {70.83f, -28, 5.25f},
                                                 {-19.39f, -28, -10.98f}, {-79.09f, -28, -74.44f},
                                                 {38.02f, -28, -74.95f},  {-20.75f, -28, -141.98f}};

inline const JUX::VECTOR3 fDigitColor(235 / 255.0f, 245 / 255.0f, 122 / 255.0f);
inline const JUX::VECTOR3 fOn(255 / 255.0f, 248 / 255.0f, 69 / 255.0f);
inline const JUX::VECTOR3 fOff(178 / 255.0f, 172 / 255.0f, 15 / 255.0f);

constexpr int kNumDeckColors = 5;
inline const JUX::VECTOR3 fBGC[kNumDeckColors] = {
    {64 / 255.0f, 140 / 255.0f, 191 / 255.0f},  {131 / 255.0f, 191 / 255.0f, 138 / 255.0f},
    {90 / 255.0f, 149 / 255.0f, 113 / 255.0f},  {154 / 255.0f, 120 / 255.0f, 174 / 255.0f},
    {73 / 255.0f, 81 / 255.0f, 145 / 255.0f}};

// The four digit models of each digit holder.
enum { DIGITS_VALUE = 0, DIGITS_TILT = 1, DIGITS_SUPER = 2, DIGITS_HALF = 3 };

// An angle brought into 0 .. 2 pi.
inline float WrapAngle(float a) {
  a = std::fmod(a, 2.0f * kPi);
  return a < 0.0f ? a + 2.0f * kPi : a;
}

}  // namespace pachinko
