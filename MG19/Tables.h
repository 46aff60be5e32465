// Vadevave: the archives' members, the particle kinds, the kinds of table
// element with their fixed tables, and the pure rules of the table's motion
// that the balls and the elements share.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG19 {

// Members of the graphics archive "BMG19"; the loaders take the value + 1.
enum BMG19 {
  BMG19_DATA_SCENE = 0,
  BMG19_DATA_C0 = 1,  // the ball of each playable character, to C5
  BMG19_DATA_FLIPPER = 7,
  BMG19_DATA_TRIANGLEBUMPER = 8,
  BMG19_DATA_ROUNDBUMPER = 9,
  BMG19_DATA_SPINNER = 10,
  BMG19_DATA_LEFTTARGET = 11,
  BMG19_DATA_CENTERTARGET = 12,
  BMG19_DATA_RIGHTTARGET = 13,
  BMG19_DATA_NOTETARGET = 14,
  BMG19_DATA_BALLHOLDER = 15,
  BMG19_DATA_SIREN = 16,
  BMG19_DATA_SHADOW = 17,
  BMG19_DATA_FORCEFIELD = 18,
  BMG19_DATA_PLAYERRING0 = 19,  // the ring under a ball by character, to PLAYERRING5
  BMG19_NUMBEROF = 25,
};

enum BMG19A {
  BMG19A_AUDIO_HITROUNDBUMPER = 0,
  BMG19A_AUDIO_HITBOTTOMBUMPER = 1,
  BMG19A_AUDIO_HITSPINNER = 2,
  BMG19A_AUDIO_SIREN = 3,
  BMG19A_AUDIO_HITTARGET = 4,
  BMG19A_AUDIO_GATELIGHT = 5,
  BMG19A_AUDIO_GATEBONUS = 6,
  BMG19A_AUDIO_NOTEDANCE = 7,
  BMG19A_AUDIO_PULSE = 8,
  BMG19A_AUDIO_SWIRL = 9,
  BMG19A_AUDIO_GUITAR1 = 10,  // to GUITAR4
  BMG19A_NUMBEROF = 14,
};

enum PARTICLETYPE { SCORE = 0, FORCE = 1, NUMPARTYPES = 2 };

enum FLIPPER_STATE { FS_IDLE = 0, FS_FLICK = 1, FS_RETURN = 2 };
enum BUMPER_TYPE { BT_TRIANGLE = 0, BT_ROUND = 1, BT_NUM_TYPES = 2 };
enum TARGET_TYPE { TT_LEFT = 0, TT_CENTER = 1, TT_RIGHT = 2, TT_NOTE = 3, TT_NUM_TYPES = 4 };
enum HS_TYPE { HS_CATCHANDSHOOT = 0, HS_HOLD = 1, HS_CATCHMOVEANDSHOOT = 2, HS_VORTEX = 3, NUM_HS_TYPES = 4 };
// The tracks of a ball's figure.
enum ANIM_DUDE { ANIM_IDLE = 0, ANIM_ROLL = 1, ANIM_LOOK = 2, ANIM_NUMBER = 3 };

constexpr int kPlayers = 4;
constexpr int kFlippers = 2, kBumpers = 4, kSpinners = 3, kTargets = 16, kHotSpots = 5, kGates = 3;
constexpr int kLauncher = 2;     // the hot spot at the bottom, where drained balls go
constexpr float kBallRadius = 15.0f;
constexpr float kMaxSpeed = 750.0f;
constexpr float kDrainY = -335.0f;
constexpr float kBlade = 60.0f;  // a flipper's length from its pivot
constexpr float kStereoHalfWidth = 250.0f;
// A ball left in the launcher fires by itself after this long: the balls
// drained behind it wait for the launcher, and a player who never fires
// would hold them all there to the end.
constexpr float kLauncherPatience = 5.0f;

extern const float fBlinkyLightSpeed[2];
extern const float fAnimSpeeds[ANIM_NUMBER];
extern const float fDudeHeights[6];
extern const float fStartRot[kFlippers];
extern const BUMPER_TYPE eBumperTypes[kBumpers];
extern const JUX::VECTOR3 vStartRot[kBumpers];
extern const TARGET_TYPE eTargetTypes[kTargets];
extern const HS_TYPE eHotSpotTypes[kHotSpots];
extern const float fHotSpotRadius[kHotSpots];
extern const float fHotSpotHoldTimers[NUM_HS_TYPES];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// v turned about z as the engine turns a vector (heading h becomes h + a).
JUX::VECTOR3 Turn(JUX::VECTOR3 v, float a);
// The point of the segment from a to b nearest p (in x and y).
JUX::VECTOR3 NearestOnSegment(JUX::VECTOR3 p, JUX::VECTOR3 a, JUX::VECTOR3 b, float* along);
JUX::VECTOR3 Unit(JUX::VECTOR3 v);

}  // namespace MINIGAME_MG19
