// Zazidiz' ire Vizoror: the archives' members, the table's fixed places and
// numbers, and the particle kinds, shared by the game and its props.
#pragma once
#include <bit>
#include <cstdint>

#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG07 {

// Members of the graphics archive "BMG07"; the loaders take the value + 1.
enum BMG07 {
  BMG07_DATA_SCENE = 0,
  BMG07_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG07_DATA_CUE = 7,
  BMG07_DATA_BALLSHADOW = 8,
  BMG07_DATA_EXPLOSION = 9,
  BMG07_DATA_CRATER = 10,
  BMG07_DATA_BALL0 = 11,  // each character's ball, to BALL5
  BMG07_DATA_POCKETNORM = 17,
  BMG07_DATA_POCKETNOTNORM = 18,
  BMG07_DATA_PELKO = 19,
  BMG07_DATA_CENTERLIGHT = 20,
  BMG07_DATA_SIDELIGHT = 21,
  BMG07_DATA_WHACK = 22,
  BMG07_DATA_RING = 23,
  BMG07_NUMBEROF = 24,
};

enum BMG07A {
  BMG07A_AUDIO_CUEHITBALL = 0,
  BMG07A_AUDIO_BALLHIT = 1,
  BMG07A_AUDIO_BALLSCORENORMAL = 2,
  BMG07A_AUDIO_BALLSCOREBIG = 3,
  BMG07A_AUDIO_BALLDESTROY = 4,
};

enum PARTICLETYPE { PT_EXPLOSION = 0, PT_CRATER, PT_WHACK, PT_RING, PT_SCORE, NUMPARTYPES };

constexpr int kPockets = 8;
constexpr int kBallsPerPlayer = 3;
constexpr int kSideLights = 11;
constexpr float kBallRadius = 1.9f;
// The float just below 1.9f: where a ball laid at its start spot rests.
constexpr float kBallRestZ = 1.89999986f;
static_assert(std::bit_cast<std::uint32_t>(kBallRestZ) == 0x3FF33332u);
// Sounds are placed by x between these two edges of the table.
constexpr float kPanHalfWidth = 50.0f;

// The tuning numbers of the minigame's row (GetParam).
enum PARAM {
  PARAM_TARGET_START = 0,   // the target's value when it becomes the target
  PARAM_TARGET_FLOOR = 1,   // the least it falls to
  PARAM_TARGET_STEP = 2,    // seconds per point of the target; ten times this for the others
  PARAM_BALL_LIFE = 3,      // seconds a shot ball lives
  PARAM_DEFLECTOR_RATE = 4  // the bar's turn in radians per second, also its push
};

// The value of every pocket but the target, at its start and floor.
constexpr int kPlainStart = 9;
constexpr int kPlainFloor = 1;

extern const char* const BallStartNames[4];
extern const int BallModelNames[6];
extern const char* const PocketNames[kPockets];
extern JUX::VECTOR3 vPocketPos[kPockets];
extern JUX::VECTOR3 vBallStartPos[4];
extern const JUX::VECTOR3 vFontPos[kPockets];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// One second-by-second step of the pocket values, for the game and its tests:
// the target drops one point a step to no less than its floor, the others one
// point a step to no less than 1.
int DropTargetValue(int value, int floor);
int DropPlainValue(int value);

// The new velocity of a ball touching the turning bar: the part along the
// contact normal n turns back losing 2 %, and the bar's surface speed at the
// contact's distance from its centre (rate x |along|) is added along n.
JUX::VECTOR3 DeflectorBounce(JUX::VECTOR3 v, JUX::VECTOR3 n, float rate, float along);

// Whether a ball at (x, y) lies over the table: two crossing strips along the
// table's diagonals.
int OverTable(float x, float y);

// Size of the burst when a ball enters a pocket (0 shows nothing).
float EntryBurstSize(int isTarget, int inFlash, int value, float start, float floor);

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG07
