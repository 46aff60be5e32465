// Rodir Udurod': the archives' members and sounds, the particle kinds, the
// players' sound gains and start headings, the drivers' animation speeds,
// and the pure rules the boats, the balloons and the hoop share (a surface's
// slope, the wall sphere, the turn rate, the balloons' points and the
// computer player's choices).
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG24 {

// Members of the graphics archive "BMG24"; the loaders take the value + 1.
enum BMG24 {
  BMG24_DATA_SCENE = 0,
  BMG24_DATA_B0 = 1,  // the boat of each playable character, to B5
  BMG24_DATA_C0 = 7,  // the driver of each playable character, to C5
  BMG24_DATA_SKY = 13,
  BMG24_DATA_COLLECT = 14,
  BMG24_DATA_LIGHT = 15,
  BMG24_DATA_BLASTRING = 16,
  BMG24_DATA_HOOP = 17,
  BMG24_DATA_REDBALLOON = 18,
  BMG24_DATA_YELLOWBALLOON = 19,  // drawn as the green balloon
  BMG24_DATA_BLUEBALLOON = 20,
  BMG24_DATA_PROPELLER = 21,
  BMG24_DATA_BOATBUBBLE = 22,
  BMG24_DATA_BOATBUBBLE1 = 23,  // in the archive, never loaded
  BMG24_DATA_BOATWAKESIDE = 24,
  BMG24_DATA_BOATENGINESPLASH = 25,
  BMG24_DATA_WAKERAMP = 26,
  BMG24_DATA_DIRT = 27,
  BMG24_DATA_RAMP = 28,
  BMG24_DATA_MUDTRACK = 29,
  BMG24_DATA_BALLOONPART = 30,
  BMG24_DATA_BOATREFLECT = 31,
  BMG24_NUMBEROF = 32,
};

// Members of the sound archive "BMG24A", by index.
enum BMG24A {
  BMG24A_AUDIO_LANDWATER = 0,
  BMG24A_AUDIO_LANDGROUND = 1,
  BMG24A_AUDIO_BOATCOLLIDE = 2,
  BMG24A_AUDIO_WALLCOLLIDE = 3,
  BMG24A_AUDIO_SCORE = 4,
  BMG24A_AUDIO_ENGINELOOP = 5,
  BMG24A_AUDIO_RAMPBOUNCE = 6,
  BMG24A_AUDIO_RINGSCORE = 7,
  BMG24A_AUDIO_RINGTHUD = 8,
  BMG24A_AUDIO_NOREVERSE = 9,
};

enum PARTICLETYPE {
  BLAST_RING = 0,
  BLAST_RING_BLUR = 1,
  RAMP_WAKE = 2,
  DRIP = 3,
  SPLASH_RING = 4,
  SPLASH_IMPACT_GROUP = 5,
  SPLASH_IMPACT_GROUP2 = 6,
  SPLASH_IMPACT = 7,
  MUD_TRACK_LONG = 8,
  DIRT = 9,
  ENGINE_SPLASH = 10,
  ENGINE_SPLASH_TAIL = 11,  // kept at the defaults; never spawned
  BALLOON_POP = 12,
  WAKE_TURN = 13,
  SCORE = 14,
  NUMPARTYPES = 15,
};

enum SURFACE_TYPE { LAND = 0, WATER = 1, RAMP = 2, NONE = 3 };

enum DUDE_STATE { DUDE_ON_H2O_OR_LAND = 0, DUDE_ON_RAMP = 1, DUDE_IN_AIR = 2, DUDE_LANDED = 3 };

enum DUDE_ANIM {
  ANIM_DUDE_IDLE = 0,
  ANIM_DUDE_UP = 1,
  ANIM_DUDE_LEFT = 2,
  ANIM_DUDE_RIGHT = 3,
  ANIM_DUDE_WILD = 4,
  ANIM_DUDE_LAND = 5,
  ANIM_NUMBER = 6,
};

constexpr int kPlayers = 4;
// A seasick computer's stick is zeroed on about half of the frames.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;
constexpr int kGoodies = 50;
constexpr int kRampBeads = 13;
constexpr int kHoopGlows = 11;
constexpr int kUpperRamps = 4, kMiddleRamps = 6, kLowerRamps = 4;
constexpr float kPi = MGB_PI;
constexpr float kTwoPi = 2.0f * kPi;
// Balloons below this height are red, below the next green, the rest blue.
constexpr float kGreenHeight = 175.0f;
constexpr float kBlueHeight = 225.0f;

extern const float fDudeVolumes[kPlayers][2];
extern const float gDudeStartAngle[kPlayers];
extern const float fAnimSpeeds[ANIM_NUMBER];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// The boat's tuning.
struct TUNING {
  static const float MAXACC, MINACC, LAND_FRICTION, WATER_FRICTION, RAMP_FRICTION, MAX_VEL, STATIONARY_ROT, MIN_ROT,
      MAX_ROT, MAX_ROT_VEL, WEIGHT, INCLINE_MERGE_SPEED, MAX_Y_LEAN, MAX_X_LEAN, MIN_AI_ANGLE, MIN_WALL_RADIUS,
      MAX_WALL_RADIUS;
};

// ---- Boat rules.
// The slope of a surface normal (radians, 0 for a vertical or zero normal;
// negative for a normal facing down).
float SlopeOf(const JUX::VECTOR3& n);
// The wall sphere's radius at a heading: 57 along y, 33 along x.
float WallRadius(float heading);
// The turn rate at speed s1 for the stick's x; in the air a fixed rate.
float TurnRate(float s1, float joyX, int inAir);

// ---- Balloons.
int BalloonPoints(float z);
int BalloonRumble(int points);

// ---- The computer player.
// The seconds until the next decision for a target at distance d (0 when
// none was found).
float AIDecisionDelay(float d);
// The stick's x while turning towards a target, from the boat's place and
// how far the target is off the heading.
float AITurn(float x, float y, float offBy);
// A point moved `by` towards x = 0 along x.
JUX::VECTOR3 TowardsMiddle(JUX::VECTOR3 p, float by);

}  // namespace MINIGAME_MG24
