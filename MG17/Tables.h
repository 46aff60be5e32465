// Zadezozo Zedezavur: the archives' members, the chemicals and the recipe's
// layers, the players' stereo places, the heights in a beaker and the
// particle kinds, shared by the game, its beakers and dispensers.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG17 {

// Members of the graphics archive "BMG17"; the loaders take the value + 1.
enum BMG17 {
  BMG17_DATA_SCENE = 0,  // the laboratory, also the belt's animation
  BMG17_DATA_BEAKER = 1,
  BMG17_DATA_FLUID = 2,
  BMG17_DATA_FLUIDPOUR = 3,
  BMG17_DATA_LINEL = 4,
  BMG17_DATA_LINEU = 5,
  BMG17_DATA_LINED = 6,
  BMG17_DATA_LINER = 7,
  BMG17_DATA_TOBRIK = 8,  // the faces of the six characters, to ZIKO
  BMG17_DATA_LUSSA = 9,
  BMG17_DATA_BRUMLO = 10,
  BMG17_DATA_DRAVO = 11,
  BMG17_DATA_GRUNDA = 12,
  BMG17_DATA_ZIKO = 13,
  BMG17_DATA_CLOUDDARK = 14,  // not loaded
  BMG17_DATA_CLOUDBRIGHT = 15,
  BMG17_DATA_FLUIDRING = 16,
  BMG17_DATA_FLUIDDROP = 17,
  BMG17_DATA_BUBBLE = 18,
  BMG17_DATA_NOZZLE = 19,
  BMG17_DATA_NOZZLE2 = 20,
  BMG17_DATA_NOZZLE3 = 21,
  BMG17_DATA_BLUE3 = 22,  // the success models: plain ...
  BMG17_DATA_RED3 = 23,
  BMG17_DATA_GREEN3 = 24,
  BMG17_DATA_YELLOW3 = 25,
  BMG17_DATA_BLUE2 = 26,  // ... low ...
  BMG17_DATA_RED2 = 27,
  BMG17_DATA_GREEN2 = 28,
  BMG17_DATA_YELLOW2 = 29,
  BMG17_DATA_BLUE1 = 30,  // ... medium ...
  BMG17_DATA_RED1 = 31,
  BMG17_DATA_GREEN1 = 32,
  BMG17_DATA_YELLOW1 = 33,
  BMG17_DATA_BLUE = 34,   // ... and high grade
  BMG17_DATA_RED = 35,
  BMG17_DATA_GREEN = 36,
  BMG17_DATA_YELLOW = 37,
  BMG17_DATA_CLOUDSHIFT = 38,
  BMG17_DATA_C9 = 39,  // the host, character 9
  BMG17_DATA_STAR1 = 40,
  BMG17_DATA_BLASTRING = 41,
  BMG17_NUMBEROF = 42,
};

enum BMG17A {
  BMG17A_AUDIO_SCORE0 = 0,
  BMG17A_AUDIO_EXPLODE = 1,
  BMG17A_AUDIO_ROLLOUT = 2,
  BMG17A_AUDIO_BUBBLES = 3,
  BMG17A_AUDIO_SPOUT = 4,
  BMG17A_AUDIO_SCORE1 = 5,
  BMG17A_AUDIO_SCORE2 = 6,
  BMG17A_AUDIO_SCORE3 = 7,
  BMG17A_NUMBEROF = 8,
};

// The four chemicals; CHEMICALS is none.
enum COLOR { RED = 0, GREEN = 1, BLUE = 2, YELLOW = 3, CHEMICALS = 4 };

// One layer: the recipe reads its colour and the height of its top; a
// beaker's copy its colour, how much of it was poured and its share.
struct CHEMICAL {
  COLOR color = CHEMICALS;
  float fAmount = 0.0f;
  float fZPos = 0.0f;
  float fPercentage = 0.0f;
};

enum PARTICLETYPE {
  SCORE = 0,
  EXPLODE_DARK = 1,
  BUBBLE = 2,
  BUBBLE_AGITATE = 3,
  DRIP = 4,
  EXPLODE_SHIFT = 5,
  EXPLODE_BRIGHT = 6,
  EXPLODE_BRIGHT2 = 7,
  FIRE_WORKS = 8,
  FIRE_WORKS_BLUR = 9,
  STAR_POP = 10,
  BLAST_RING = 11,
  BLAST_RING_BLUR = 12,
  SPARK = 13,
  SPARK_FLING = 14,
  VAPOR = 15,
  NUMPARTYPES = 16,
};

// A seasick computer loses its stick on about half the frames.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

constexpr int kLayers = 4;

// A beaker in its own units: the floor at 0.5, the rim at 13.5; the fluid's
// fill s runs from 0 (empty) to 1.1 (full).
constexpr float kFloor = 0.5f;
constexpr float kRim = 13.5f;
constexpr float kFull = 1.1f;
inline float FluidHeight(float s) { return kFloor + 13.0f * s / kFull; }

// Every sound a player's beaker or dispenser makes: players 0 to 3 from left to right.
extern const float fDudeVolumes[4][2];

// The pure colour of a chemical, and its light colour (each 0 raised to 0.25).
JUX::VECTOR4 PureColor(int c);
JUX::VECTOR4 LightColor(int c);
// A bubble's colour: the pour's colour with every part below full raised to 0.23.
JUX::VECTOR3 BubbleColor(const JUX::VECTOR4& c);

extern CLP_TYPE ParTypes[NUMPARTYPES];

// The steps of the kinds that do more than fly. iFlags name the beaker
// (player, which of the two); fFlags[0] is a timer or phase, fFlags[1] the
// firework's style.
void CallBack_Drip(CLP_PARTICLE* p, float dt);
void CallBack_Bubble(CLP_PARTICLE* p, float dt);
void CallBack_CloudDark(CLP_PARTICLE* p, float dt);
void CallBack_Puff(CLP_PARTICLE* p, float dt);
void CallBack_FireWorks(CLP_PARTICLE* p, float dt);
void CallBack_SparkFling(CLP_PARTICLE* p, float dt);
void CallBack_BlastRing(CLP_PARTICLE* p, float dt);

}  // namespace MINIGAME_MG17
