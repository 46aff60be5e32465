// Razuvivuva Dorad: the archives' members, the platform's geometry, the
// players' corners and the particle kinds, shared by the game and its actors.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG06 {

// Members of the graphics archive "BMG06"; the loaders take the value + 1.
enum BMG06 {
  BMG06_DATA_SCENE = 0,
  BMG06_DATA_GROUPERBLUE = 1,
  BMG06_DATA_GROUPERPURPLE = 2,
  BMG06_DATA_GROUPERGREEN = 3,
  BMG06_DATA_GROUPERRED = 4,
  BMG06_DATA_C0 = 5,  // the figure of each playable character, to C5
  BMG06_DATA_CRAB = 11,
  BMG06_DATA_RIPPLE = 12,
  BMG06_DATA_SPITTLE = 13,
  BMG06_DATA_GOO = 14,
  BMG06_DATA_SPLATTER = 15,
  BMG06_DATA_RIPPLESMALL = 16,
  BMG06_DATA_FXRING = 17,
  BMG06_DATA_FXHIT = 18,
  BMG06_DATA_FXSCOREWAVE = 19,
  BMG06_DATA_GROUPERPINK = 20,
  BMG06_DATA_GROUPERORANGE = 21,
  BMG06_DATA_PLATFORM = 22,
  BMG06_NUMBEROF = 23,
};

enum BMG06A {
  BMG06A_AUDIO_SCORE = 0,
  BMG06A_AUDIO_SLAP = 1,
  BMG06A_AUDIO_BURP = 2,
  BMG06A_AUDIO_SPLASH = 3,
  BMG06A_AUDIO_BOOBOO = 4,
};

enum PARTICLETYPE {
  SCORE = 0,
  SPIT,
  SPIT_WO_SPITTLE,
  SPITTLE,
  SPLATTER,
  WAKE,
  WAKE_SMALL,
  SPITTLE_SPLASH,
  SPITTLE_CONT,
  DRIBBLE,
  POST_RING,
  FLY_RING,
  FLY_RING_BLUR,
  NUMPARTYPES
};

// Regions of the boundary tests (north is +y).
enum BOUNDARY {
  NW_CORNER = 0,
  NE_CORNER,
  SE_CORNER,
  SW_CORNER,
  NORTH_SIDE,
  SOUTH_SIDE,
  WEST_SIDE,
  EAST_SIDE,
  NO_BOUNDARY
};

// The platform: the square |x|, |y| <= kHalfSide less a disc of kCornerRadius
// about each of its corners, where the fish lie in the water.
constexpr float kHalfSide = 112.0f;
constexpr float kCornerRadius2 = 4225.0f;
// The corner discs in BOUNDARY order (NW, NE, SE, SW).
extern const JUX::VECTOR3 gCornerCentres[4];

// Seconds the delivery value runs from its pick-up to its floor, and the
// points of a crab delivered with the clock at t (10 at the pick-up).
constexpr float kPointClock = 10.0f;
int DeliveryPoints(float pointTimer);

extern CLP_TYPE ParTypes[NUMPARTYPES];

// Gains of a sound made at x on the platform: left edge fully left.
void PanByPlatformX(float x, float* left, float* right);

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG06
