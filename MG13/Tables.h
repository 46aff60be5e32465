// Ziva Zuvedize: the archives' members, the particle kinds and the fixed
// measures of the pool, shared by the game, its players, fish and targets.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"

namespace MINIGAME_MG13 {

// Members of the graphics archive "BMG13"; the loaders take the value + 1.
enum BMG13 {
  BMG13_DATA_SCENE = 0,
  BMG13_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG13_DATA_BOWL = 7,  // the pail
  BMG13_DATA_TOILET = 8,
  BMG13_DATA_TIRE = 9,
  BMG13_DATA_LADDER = 10,
  BMG13_DATA_CURSOR = 11,
  BMG13_DATA_BOOMFISH = 12,
  BMG13_DATA_SWIMFISH = 13,
  BMG13_DATA_FLOPFISH = 14,  // not loaded
  BMG13_DATA_WAKE = 15,
  BMG13_DATA_SHARK = 16,
  BMG13_DATA_PUMP = 17,
  BMG13_NUMBEROF = 18,
};

enum BMG13A {
  BMG13A_AUDIO_SPLASH = 0,
  BMG13A_AUDIO_SCORE = 1,
  BMG13A_AUDIO_THROWBOOMERANG = 2,
  BMG13A_AUDIO_FISHBOUNCE = 3,
  BMG13A_NUMBEROF = 4,
};

enum PARTICLETYPE {
  SPLASH = 0,
  RIPPLE = 1,
  SCORE = 2,
  WAKE = 3,
  SMOKE = 4,
  REVERSEWAKE = 5,
  TOILETWAKE = 6,
  NUMPARTYPES = 7,
};

// The tuning numbers of the game's row, by index.
enum PARAM {
  PARAM_RINGSPEED = 0,     // + ring: degrees per second
  PARAM_RINGCOUNT = 3,     // + ring: targets on it
  PARAM_FISHTIME = 6,      // + ring: seconds a target keeps a fish
  PARAM_RINGRADIUS = 9,    // + ring
  PARAM_PLAYERANGLE = 12,  // + player: compass angle in degrees
  PARAM_CATCHRADIUS = 16,  // + ring: how near a target's centre a fish scores
  PARAM_SHARKDELAY = 19,   // seconds between the shark's rises
  PARAM_SHARKRADIUS = 20,  // how near the shark's centre a fish scores
};

constexpr int kRings = 3;
constexpr int kMaxBowls = 50;
constexpr int kNumFish = 50;
constexpr float kPoolEdge = 108.0f;    // the players stand here; swimming fish turn back here
constexpr float kCursorReach = 104.0f; // the cursor runs from here to the centre
constexpr float kStereoHalfWidth = 130.0f;
constexpr float kSharkDown = -60.0f;

extern CLP_TYPE ParTypes[NUMPARTYPES];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG13
