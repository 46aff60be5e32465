// Doze Rodov: the archives' members, the particle kinds, the street grid and
// the directions along it, the riders' roles and states, and the small rules
// of scoring that the game, its rickshaws, riders, fruit and splats share.
#pragma once
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG20 {

// Members of the graphics archive "BMG20"; the loaders take the value + 1.
enum BMG20 {
  BMG20_DATA_C0 = 0,  // the figure of each playable character, to C5
  BMG20_DATA_SCENE = 6,
  BMG20_DATA_RICKSHAW = 7,
  BMG20_DATA_FRUIT = 8,
  BMG20_DATA_CURSOR = 9,
  BMG20_DATA_SPLAT = 10,
  BMG20_DATA_CURSORSHADOW = 11,
  BMG20_NUMBEROF = 12,
};

enum BMG20A {
  BMG20A_AUDIO_SCORE = 0,
  BMG20A_AUDIO_SPLAT = 1,
  BMG20A_AUDIO_COLLIDE = 2,
  BMG20A_AUDIO_RICKSHAWTHUD = 3,
  BMG20A_NUMBEROF = 4,
};

enum PARTICLETYPES { SCORE = 0, FRUITCHUNK = 1, SHOCKWAVE = 2, NUM_PARTYPES = 3 };

// The four directions along the streets (left and right along x, up and
// down along y), and none for a centred stick.
enum DUDE_DIR { DD_NONE = -1, DD_LEFT = 0, DD_UP = 1, DD_RIGHT = 2, DD_DOWN = 3, DD_NUM = 4 };
enum DUDE_TYPE { DT_DRIVER = 0, DT_THROWER = 1 };
enum DUDE_STATE { DS_NORMAL = 0, DS_SWAP = 1 };
enum CURSOR_STATE { CS_AIM = 0, CS_FROZEN = 1 };
enum RICKSHAW_STATE { RS_NORMAL = 0, RS_RISING = 1, RS_FALLING = 2, RS_SWAPPING = 3 };

// The riders' tracks.
enum DUDE_ANIM {
  DA_SEATED = 0,
  DA_THROW = 1,
  DA_PEDAL = 2,
  DA_PEDALLEFT = 3,
  DA_PEDALRIGHT = 4,
  DA_TOBACKSEAT = 5,  // the driver climbs back; does not loop
  DA_TOBIKESEAT = 6,  // the thrower climbs forward; does not loop
  DA_NUMBEROF = 7,
};
// The rickshaw's tracks.
enum RICKSHAW_ANIM { RA_STRAIGHT = 0, RA_LEFT = 1, RA_RIGHT = 2, RA_NUMBEROF = 3 };

constexpr int kNumFruits = 20;
constexpr int kNumSplats = 40;
constexpr int kNumVertPaths = 5;
constexpr int kNumHorizPaths = 4;

// The x of the streets along y, and the y of the streets along x.
extern const float fVertPaths[kNumVertPaths];
extern const float fHorizPaths[kNumHorizPaths];
// The orientation (z the heading) and the unit vector of each direction.
extern const JUX::VECTOR3 vRots[DD_NUM];
extern const JUX::VECTOR3 vNormDirs[DD_NUM];

// The heading of a direction; a direction that is none (or out of range)
// has no entry in the table, and gives `fallback`.
float DirHeading(int dir, float fallback);
// The opposite direction along the same street.
DUDE_DIR Opposite(DUDE_DIR dir);
// The direction a stick asks for: along its larger axis, none when centred.
DUDE_DIR DirFromStick(JUX::VECTOR3 stick);

// The cursor's reach, and the stage every sound is panned across.
constexpr float kCursorMaxX = 212.0f;
constexpr float kCursorMaxY = 240.0f;
constexpr float kStereoHalfWidth = 212.0f;

// A driver's award each second: 1 point at first, one more for every 1.25 s
// his rickshaw has gone unhit, at most 5.
int DriverPoints(float secondsUnhit);
// A throw's range factor: twice its length over the diagonal of the cursor's
// range, at most 2.
float RangeFactor(JUX::VECTOR3 from, JUX::VECTOR3 target);
// A fruit landing `distance` from the victim, thrown with the range factor:
// up to 50 at the victim, nothing from 75 away, times the factor.
int ThrowPoints(float distance, float rangeFactor);

extern CLP_TYPE ParTypes[NUM_PARTYPES];

}  // namespace MINIGAME_MG20
