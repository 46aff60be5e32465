// Veveviz Edara: the archives' members, the lanes and the fixed places of the
// figures and arrows, and the particle kinds, shared by the game and its props.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG01 {

// Members of the graphics archive "BMG01"; the loaders take the value + 1.
enum BMG01 {
  BMG01_DATA_C0 = 0,  // the figure of each playable character, to C5
  BMG01_DATA_ARROWTOBRIK = 6,  // the arrow of each playable character, to ARROWZIKO
  BMG01_DATA_ARROWLUSSA,
  BMG01_DATA_ARROWBRUMLO,
  BMG01_DATA_ARROWDRAVO,
  BMG01_DATA_ARROWGRUNDA,
  BMG01_DATA_ARROWZIKO,
  BMG01_DATA_PUCK = 12,
  BMG01_DATA_SCENE = 13,
  BMG01_DATA_SHOT1 = 14,  // to SHOT4
  BMG01_DATA_ROUND1 = 18,  // to ROUND4 (the fourth is not used)
  BMG01_DATA_MULT1 = 22,  // to MULT3
  BMG01_DATA_SHADOW = 25,
  BMG01_NUMBEROF = 26,
};

enum BMG01A {
  BMG01A_AUDIO_SCORE = 0,
  BMG01A_AUDIO_PUCKSLIDE = 1,
  BMG01A_AUDIO_PUCKOVERBOARD = 2,
  BMG01A_AUDIO_COLLISION = 3,
  BMG01A_AUDIO_WRITE = 4,
};

constexpr int kShots = 4;    // per round, per player
constexpr int kRounds = 3;
constexpr float kBackEdge = 181.0f;  // a puck at or past it falls into the water
constexpr float kZoneApex = 129.0f;
constexpr float kFiveStarLine = 169.5f;
constexpr float kLaneWidth = 54.0f;
constexpr float kPuckRadius = 4.0f;
constexpr float kFullCharge = 2.9f;

extern const float gLaneLeft[4];  // the left bound of each lane
extern const JUX::VECTOR3 gArrowStartPos[4];
extern const JUX::VECTOR3 gDudeStartPos[4];

// The particle kinds: 0 splash, 1 wake, 2 end-of-round puff, 3 dust of
// launches and hits, 4 pop-up scores, 5 ghost trail.
extern CLP_TYPE ParTypes[6];

// Gains of a sound made at x on the board: left = clamp((x + 120) / 240).
void PanByBoardX(float x, float* left, float* right);

// A computer player's stick is left alone however seasick it is; a person's
// comes inverted from GetJoystick.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_NONE;

}  // namespace MINIGAME_MG01
