// Dez I' Zed: the archives' members, the particle kinds, the players' start
// places, gains and animation speeds, and the rope's measures, shared by the
// game, the pullers, the arrows and the rope's tails.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
class NODE;
class OBJECT;
}  // namespace JUX

namespace MINIGAME_MG14 {

// Members of the graphics archive "BMG14"; the loaders take the value + 1.
enum BMG14 {
  BMG14_DATA_SCENE = 0,
  BMG14_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG14_DATA_FLAG = 7,
  BMG14_DATA_X_ICON = 8,  // the arrow
  BMG14_DATA_ARROWGLOW = 9,
  BMG14_DATA_ROPESEGMENTSMALL = 10,
  BMG14_DATA_STAR = 11,
  BMG14_DATA_ROPESHADOW = 12,
  BMG14_DATA_SPLASH = 13,
  BMG14_DATA_SPARK = 14,
  BMG14_DATA_FIRE = 15,
  BMG14_DATA_CHUNKTAIL = 16,
  BMG14_DATA_CHUNKHEAD = 17,
  BMG14_DATA_SMACK = 18,
  BMG14_NUMBEROF = 19,
};

enum BMG14A { BMG14A_AUDIO_SCORE = 0, BMG14A_AUDIO_MISS = 1, BMG14A_AUDIO_PULL = 2, BMG14A_AUDIO_SPLASH = 3 };

enum PARTICLETYPE {
  SMACK = 0,
  ARROW_ALPHA = 1,
  ARROW_GLOW = 2,
  CHUNK_TAIL = 3,
  CHUNK_HEAD = 4,
  EMBERS = 5,
  FIRE = 6,
  SPLASH_ROUND = 7,
  WATER_RING = 8,
  SPLASH = 9,
  ROPE_CONFETTI = 10,
  STEAM = 11,
  STACK_SMOKE = 12,
  SCORE = 13,
  NUMPARTYPES = 14,
};

// The arrow's life and the work of an answer: 18.42 at once, falling
// linearly to 1.535 as the arrow runs out.
constexpr float kArrowLife = 1.01f;
constexpr float kMaxWork = 18.42f;
constexpr float kMinWork = 1.535f;
// The rope: 101 pieces 3.07 apart; its middle at 20.3 above the ground.
constexpr int kRopePieces = 101;
constexpr float kPieceStep = 3.07f;
constexpr float kRopeHalf = 155.035f;
constexpr float kRopeZ = 20.3f;
// The middle pulled past this far to a side loses the tug.
constexpr float kLoseLine = 62.0f;
constexpr float kPullPeriod = 3.0f;
constexpr int kStars = 100;
constexpr int kQueue = 100;

extern CLP_TYPE ParTypes[NUMPARTYPES];
// Left and right gain of each player's own sounds.
extern const float fDudeVolumes[4][2];
extern const JUX::VECTOR3 gDudeStartPos[4];

// Team 1 is players 0 and 2 (left), team 2 players 1 and 3 (right).
inline int OnLeftTeam(int player) { return (player & 1) == 0; }
// Local x of rope piece i on the rope node.
inline float PieceX(int i) { return kPieceStep * static_cast<float>(i + 1) - kRopeHalf; }
// The work of a right answer with t seconds of the arrow left.
inline float WorkFor(float t) { return kMaxWork - (kMaxWork - kMinWork) * (kArrowLife - t) / kArrowLife; }
// The points of an answer of that work at that game clock: 1 to 10, times a
// factor growing from 1 at the start to 3 after 60 s (and on past it).
int PointsFor(float work, float gameClock);

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG14
