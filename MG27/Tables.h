// Vizaz Odaradi: the archives' members, the directions of a hop, the particle
// kinds and the measures of the pole grid, shared by the game, its players,
// poles, wires and 2X markers.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG27 {

// Members of the graphics archive "BMG27"; the loaders take the value + 1.
enum BMG27 {
  BMG27_DATA_SCENE = 0,
  BMG27_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG27_DATA_POLE = 7,
  BMG27_DATA_WIRE = 8,
  BMG27_DATA_2X = 9,
  BMG27_DATA_BRIGHTSMOKE = 10,
  BMG27_DATA_DARKSMOKE = 11,
  BMG27_DATA_SPARK = 12,
  BMG27_NUMBEROF = 13,
};

enum BMG27A {
  BMG27A_AUDIO_SCORE = 0,
  BMG27A_AUDIO_FRYCIRCUIT = 1,  // looped while a circuit or a broken trail sizzles
  BMG27A_AUDIO_SWITCHON = 2,
  BMG27A_AUDIO_SWITCHOFF = 3,
  BMG27A_NUMBEROF = 4,
};

// A hop's direction on the grid: up is a row less, left a column less.
enum DIR { UP = 0, LEFT = 1, DOWN = 2, RIGHT = 3, DIR_NUMBEROF = 4 };

enum POWERUPTYPE { MULTI2 = 0, NUM_PU_TYPES = 1 };

enum PARTICLETYPE { SCORE = 0, SPARK = 1, DARKSMOKE = 2, BRIGHTSMOKE = 3, NUMPARTYPES = 4 };

constexpr int kRows = 8;
constexpr int kCols = 10;
constexpr int kSquareRows = kRows - 1;
constexpr int kSquareCols = kCols - 1;
constexpr float kSpacing = 52.0f;
// Players standing on a pole, wires and markers are this high.
constexpr float kGridHeight = 33.0f;
constexpr int kNumWires = 150;
constexpr int kNumPowerUps = 2;
// Places of a player's trail of wires.
constexpr int kTrailPlaces = 80;

// Pole (0, 0), the top left corner of the grid.
extern const JUX::VECTOR3 TOPLEFT_CORNER;

// Where pole (row, column) stands, and its top at grid height.
JUX::VECTOR3 PolePosition(int row, int col);
JUX::VECTOR3 PoleTop(int row, int col);
// The centre of square (row, column) at grid height: between pole rows row
// and row + 1 and columns col and col + 1.
JUX::VECTOR3 SquareCentre(int row, int col);
// The neighbour of a pole in a direction (it may lie off the grid).
void StepPole(DIR dir, int* row, int* col);
int OnGrid(int row, int col);

// The gains of a sound made by a player at x: the left one falls from 1 at
// x = -245 to 0 at x = 235.
void StereoAt(float x, float* left, float* right);

extern CLP_TYPE ParTypes[NUMPARTYPES];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG27
