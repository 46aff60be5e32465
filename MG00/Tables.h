// Gumball Drops: the archives' members, the colours and the fixed places of
// the four machines, shared by the game object and its props.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG00 {

// Members of the graphics archive "BMG00"; the loaders take the value + 1.
enum BMG00 {
  BMG00_DATA_SCENE = 0,
  BMG00_DATA_CURSOR = 1,
  BMG00_DATA_GUMBALLR = 2,
  BMG00_DATA_GUMBALLG = 3,
  BMG00_DATA_GUMBALLB = 4,
  BMG00_DATA_GUMBALLY = 5,
  BMG00_DATA_MACHINEBOTTOM = 6,
  BMG00_DATA_GATE = 7,
  BMG00_DATA_BALLPATH01 = 8,
  BMG00_DATA_BALLPATH02 = 9,
  BMG00_DATA_BOUNCEBALLR = 10,
  BMG00_DATA_BOUNCEBALLG = 11,
  BMG00_DATA_BOUNCEBALLB = 12,
  BMG00_DATA_BOUNCEBALLY = 13,
  BMG00_DATA_BOUNCEBALLSHADOW = 14,
  BMG00_DATA_ICON0 = 15,  // one per playable character, to ICON5
  BMG00_DATA_NEON0 = 21,  // one per playable character, to NEON5
  BMG00_NUMBEROF = 27,
};

// The resident sounds of "BMG00A".
enum BMG00A {
  BMG00A_AUDIO_SWINGGATE = 0,
};

enum BRICKTYPES { BT_RED = 0, BT_GREEN = 1, BT_BLUE = 2, BT_YELLOW = 3, BT_NUM_TYPES = 4 };

constexpr int kNumCols = 4;
constexpr int kNumRows = 10;
constexpr int kNumPreview = 5;
constexpr int kNumBricks = 185;       // 4 x (40 + 5) in use, five spare
constexpr int kNumBounceBalls = 100;
constexpr int kNumBallPaths = 20;
constexpr int kBrickOrderLength = 500;
constexpr int kRefillRing = 50;
constexpr float kColSpacing = 4.5f;
constexpr float kRowSpacing = 2.7f;

extern const JUX::VECTOR3 gBrickTowerPosition[4];
extern const JUX::VECTOR3 gPreviewTowerPosition[4];
extern const JUX::VECTOR3 gGateStartPos[4];
extern const JUX::VECTOR3 gMachineStartPos[4];
extern const BRICKTYPES eBrickExits[kNumCols];
extern const float fDudeVolumes[4][2];
extern const char* const pTokenNames[4];
extern const JUX::VECTOR3 gDimLightColors[4];
extern const JUX::VECTOR3 gBrightLightColors[4];
extern const JUX::VECTOR3 gGateColors[4];
extern const float fColTimes[kNumCols];
extern const float fColScoreZ[kNumCols];

// The one colour sequence of a game; every machine reads it with its own index.
extern BRICKTYPES eBrickOrder[kBrickOrderLength];
// The colour at a read index. The sequence starts over past its end, so a
// very fast player in the five-minute game keeps getting colours.
BRICKTYPES BrickOrderAt(int index);

// The floating score numbers.
extern CLP_TYPE ParTypes[1];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG00
