// Rizir Avir: the archives' members, the fixed places and tuning of the
// warehouse, its players and buckets, and the particle kinds, shared by the
// game and its actors.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG09 {

// Members of the graphics archive "BMG09"; the loaders take the value + 1.
enum BMG09 {
  BMG09_DATA_SCENE = 0,
  BMG09_DATA_C0 = 1,   // the body of each playable character, to C5
  BMG09_DATA_C0S = 7,  // the first-person arms of each character, to C5S
  BMG09_DATA_PAINTBALL = 13,
  BMG09_DATA_SPLAT = 14,
  BMG09_DATA_LAMP = 15,
  BMG09_DATA_SLINGSHOT = 16,
  BMG09_DATA_SLINGSHORT = 17,
  BMG09_DATA_TARGET = 18,
  BMG09_DATA_HITSCREEN = 19,
  BMG09_DATA_PAINTBALLSCREEN = 20,
  BMG09_DATA_BUCKET = 21,
  BMG09_DATA_BUCKETBALL = 22,
  BMG09_DATA_DRIP = 23,
  BMG09_DATA_SPAT = 24,
  BMG09_DATA_BOXSET1 = 25,  // to BOXSET18 (42)
  BMG09_DATA_CAR = 43,
  BMG09_DATA_CARSHADOW = 44,
  BMG09_DATA_CARBLANKET = 45,
  BMG09_DATA_FORKLIFT = 46,
  BMG09_DATA_FORKLIFTSHADOW = 47,
  BMG09_DATA_FORKCRATESHADOW = 48,
  BMG09_DATA_WALLSIREN = 49,
  BMG09_DATA_LIFTSIREN = 50,
  BMG09_DATA_HITSPARK = 51,
  BMG09_DATA_VUG = 52,
  BMG09_NUMBEROF = 53,
};

enum BMG09A {
  BMG09A_AUDIO_PAINTBALLDUDE = 0,
  BMG09A_AUDIO_PAINTBALLWALL = 1,
  BMG09A_AUDIO_PAINTBALLFIRE = 2,
  BMG09A_AUDIO_REFILL = 3,
};

enum PARTICLETYPE {
  SCORE = 0,
  PAINTBALL,
  SPLAT,
  CHUNK,
  BALL_BLUR,
  DRIP_BALL,
  DRIP_BUCKET,
  SMALL_SPLAT,
  NUMPARTYPES,
};

constexpr int kBoxSets = 18;
constexpr int kAnimatedBoxSets = 15;  // sets 1 to 15 sway and collide; 16 to 18 only stand
constexpr int kProps = 19;            // collision models: 15 box sets, car, blanket, forklift, walls
constexpr int kWallProp = 18;
constexpr int kWayPoints = 35;
constexpr int kBuckets = 6;
constexpr int kMaxAmmo = 10;

constexpr float kPropCull = 200.0f;     // props farther than this from a ball or probe are not tested
constexpr float kConveyorSideY = -40.0f;
constexpr float kConveyorSpeed = 60.0f;
constexpr float kHitRadius = 13.0f;
constexpr float kShotSpeed = 225.0f;
constexpr float kWalkSpeed = 75.0f;

extern const int boxes[kBoxSets];
extern const int boxesPos[kBoxSets];
extern const JUX::VECTOR3 SCREEN_PAINTBALL_POS[4][kMaxAmmo];
extern const JUX::VECTOR3 HIT_SCREEN_OVERLAY_POS[4];
extern const float fDudeVolumes[4][2];
extern const float fStartRots[4];
extern const JUX::VECTOR3 gDudeCamOffsetPos[6];
extern const JUX::VECTOR3 vPlayerColors[6];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// The points of a hit: 25 for a shot over 28 units or less, rising by one
// point per 7.48 units to 50 at 215 units and beyond.
int PaintHitScore(float distance);

// A seasick computer player's two sticks are turned round on one frame in
// five (a person's move stick comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_NEGATE;

}  // namespace MINIGAME_MG09
