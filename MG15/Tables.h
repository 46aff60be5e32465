// Dozivi Roduva: the archives' members, the particle kinds, and the fixed
// numbers the game and its props share (the rafts' members, the players'
// stereo, the grades, the start places).
#pragma once
#include <cmath>

#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG15 {

// Members of the graphics archive "BMG15"; the loaders take the value + 1.
enum BMG15 {
  BMG15_DATA_SCENE = 0,
  BMG15_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG15_DATA_DRUMWAVE = 7,
  BMG15_DATA_WAKE = 8,
  BMG15_DATA_WAKE_RING = 9,  // not loaded
  BMG15_DATA_FIRE = 10,
  BMG15_DATA_DRUM = 11,
  BMG15_DATA_LF_ARROW = 12,
  BMG15_DATA_DN_ARROW = 13,
  BMG15_DATA_X = 14,
  BMG15_DATA_O = 15,
  BMG15_DATA_RAFT01 = 16,  // to RAFT04
  BMG15_DATA_RAFT01_ALP = 20,  // to RAFT04_ALP
  BMG15_DATA_LEAVES = 24,
  BMG15_DATA_SHARK = 25,
  BMG15_DATA_GOLDBALL = 26,
  BMG15_DATA_SPARK = 27,
  BMG15_NUMBEROF = 28,
};

enum BMG15A { BMG15A_AUDIO_HIT0 = 0, BMG15A_AUDIO_HIT1, BMG15A_AUDIO_HIT2, BMG15A_AUDIO_HIT3 };

enum PARTICLETYPE { SCORE = 0, DRUM_WAVE, WAKE, WAKE_RAFT, FIRE, EMBERS, NUMPARTYPES };

constexpr int kDrums = 4;
constexpr int kGrades = 11;       // 0 the best to 10; 11 scores nothing
constexpr float kBeat = 0.5f;     // seconds from beat to beat
constexpr float kFirstBeat = 2.0f;
constexpr float kRimGrey = 125.0f / 255.0f;

extern CLP_TYPE ParTypes[NUMPARTYPES];
extern const int rafts[4];      // the rafts' member numbers (enum + 1)
extern const int rafts_alp[4];  // their alpha layers'
extern const float fDudeVolumes[4][2];
extern const int SCORE_ARRAY[kGrades];
extern const float ROT_ARRAY[4];
extern const int DRUM_SOUNDS[kDrums];
extern const JUX::VECTOR3 gDudeStartPos[4];
extern const JUX::VECTOR3 vStartPositions[5];

// A computer player's stick is left alone however seasick it is; a person's
// comes inverted from GetJoystick.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_NONE;

}  // namespace MINIGAME_MG15
