// Divuri Zodida: the archives' members, the camera modes, the riders' start
// places, the names the game looks up in its scene and the particle kinds,
// shared by the game, its cheeses, manholes and riders.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "MG03/MazeTable.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG03 {

// Members of the graphics archive "BMG03"; the loaders take the value + 1.
enum BMG03 {
  BMG03_DATA_SCENE = 0,
  BMG03_DATA_C0 = 1,  // the rider of each playable character, to C5
  BMG03_DATA_RING = 7,
  BMG03_DATA_BALL = 8,
  BMG03_DATA_CHEESE = 9,
  BMG03_DATA_JUNK = 10,
  BMG03_DATA_MAGNET = 11,
  BMG03_DATA_WAKE = 12,
  BMG03_DATA_CAP = 13,
  BMG03_DATA_SHADOW = 14,
  BMG03_NUMBEROF = 15,
};

// The resident sounds of "BMG03A".
enum BMG03A {
  BMG03A_AUDIO_HITPLAYER = 0,
  BMG03A_AUDIO_SCORE1 = 1,
  BMG03A_AUDIO_SCORE2 = 2,
  BMG03A_AUDIO_SCORE3 = 3,
  BMG03A_AUDIO_SCORE4 = 4,
  BMG03A_AUDIO_HITHOLE = 5,
  BMG03A_AUDIO_MAGNETCOLLECT = 6,
  BMG03A_AUDIO_MAGNETLOOP = 7,
  BMG03A_AUDIO_MAGNETEND = 8,
};

// Chosen when the game loads: one turning view of the whole maze, or four
// views following the riders (R held on the first pad). The third is never
// chosen.
enum GAMEMODE {
  GAME_MODE_TOPDOWN = 0,
  GAME_MODE_3RDPERSON_SPLITSCREEN = 1,
  GAME_MODE_3RDPERSON_SINGLEPLAYER = 2,
};

constexpr int kNumHoles = 25;   // slot 12 stays empty: there is no thirteenth manhole
constexpr int kNoHole = 12;
constexpr int kNumCheeses = 7;  // six ordinary cheeses and one magnet at most
constexpr int kNumGrills = 6;
constexpr int kNumWakes = 15;

constexpr float kCheeseStartPoints = 10.0f;
constexpr float kCheeseMaxPoints = 50.0f;
constexpr float kMagnetSeconds = 7.5f;
constexpr float kRiderRadius = 6.0f;

extern const int iStartNode[4];
extern const float fStartHeading[4];

// The particle kinds: 0 cheese smell, 1 vent steam, 2 cheese chunks, 3 not
// used, 4 manhole rings, 5 wake ripples, 6 magnet rings.
extern CLP_TYPE ParTypes[7];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG03
