// Teldor's Burners: the archives' members, the particle kinds, the tuning
// numbers of the game's row and the fixed places and measures that the game,
// its players, fireballs, molecules and bombs share.
#pragma once
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG18 {

// Members of the graphics archive "BMG18"; the loaders take the value + 1.
enum BMG18 {
  BMG18_DATA_SCENE = 0,
  BMG18_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG18_DATA_BURNER = 7,
  BMG18_DATA_ATOM0 = 8,  // the normal molecule of each row, to ATOM2
  BMG18_DATA_ATOM3 = 11,  // the sub-zero molecule
  BMG18_DATA_FIREBALL = 12,
  BMG18_DATA_SHOCKWAVE = 13,
  BMG18_DATA_SHOCKWAVE2 = 14,
  BMG18_DATA_FLAME = 15,
  BMG18_DATA_EMITTER = 16,
  BMG18_DATA_ATOMPIECE0 = 17,  // a row's debris, to ATOMPIECE2
  BMG18_DATA_ELECTRICITY0 = 20,  // a row's beam, to ELECTRICITY2
  BMG18_DATA_ATOMPROJECTILE = 23,  // the freezing bomb
  BMG18_DATA_BLUEGLOW = 24,
  BMG18_NUMBEROF = 25,
};

enum BMG18A {
  BMG18A_AUDIO_SCORE00 = 0,  // a hit in the bottom row; + row for the others
  BMG18A_AUDIO_SCORE01 = 1,
  BMG18A_AUDIO_SCORE02 = 2,
  BMG18A_AUDIO_FIRE = 3,
  BMG18A_AUDIO_FREEZE = 4,
  BMG18A_NUMBEROF = 5,
};

enum PARTICLETYPE {
  SCORE = 0,
  SHOCKWAVE = 1,
  SHOCKWAVE2 = 2,
  SMOKE = 3,
  ATOMBITS = 4,
  STUNPLAYER = 5,
  NUMPARTYPES = 6,
};

// The rows, bottom to top.
enum ATOM_TYPE { AT_BIG = 0, AT_SPIRAL = 1, AT_ROTATE = 2, AT_NUMBEROF = 3 };

// The tuning numbers of the game's row, by index (+ row where a row has one).
enum PARAM {
  PARAM_IMMUNE = 1,  // + row: seconds an exploded molecule stays shrunken
  PARAM_SPEED = 4,   // + row: starting speed, units a second (negative: leftward)
  PARAM_COUNT = 7,   // + row: molecules in the row
};

constexpr int kRows = 3;
constexpr int kMaxAtoms = 10;  // a row never holds more, whatever its tuning says
constexpr int kNumBombs = 10;
constexpr int kNumFireballs = 20;
constexpr int kNumEmitters = 6;

// The two ends of each row, left first; entry 2r's z is row r's height.
extern const JUX::VECTOR3 vEmitterStartPos[kNumEmitters];
// The height of row r (0 to 2): the z of its ends.
inline float RowHeight(int r) { return r >= 0 && r < kRows ? vEmitterStartPos[2 * r].z : 0.0f; }
// A molecule's normal scale by row.
extern const float fScaleStart[kRows];
// The players' places at the start.
extern const JUX::VECTOR3 gDudeStartPos[4];
// Points for a normal molecule of each row, and each row's hit radius (a
// fireball adds its own 3).
extern const int iAtomPoints[kRows];
extern const float fAtomRadius[kRows];
constexpr float kFireballRadius = 3.0f;

// The stage reaches from -200 to 200: every sound is panned by its x there.
constexpr float kStereoHalfWidth = 200.0f;

extern CLP_TYPE ParTypes[NUMPARTYPES];

// The molecules a row holds: its tuning number, kept within the table.
int RowCount(float parameter);

}  // namespace MINIGAME_MG18
