// Zizudiza Rara Vuv: the archives' members, the slide's piece kinds with their
// turns, pushes and ideal bank angles, the particle kinds, the players' sound
// gains, and the pure rules the game, the sliders and the collectables share
// (the random layout of the slide, the ideal line through a section).
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG16 {

// Members of the graphics archive "BMG16"; the loaders take the value + 1.
enum BMG16 {
  BMG16_DATA_SCENE = 0,
  BMG16_DATA_RING = 1,
  BMG16_DATA_DYNAMITE = 2,
  BMG16_DATA_DYNAMITEAHEAD = 3,
  BMG16_DATA_LIGHT = 4,
  BMG16_DATA_BLAST = 5,
  BMG16_DATA_BLASTRING = 6,
  BMG16_DATA_WOODBIT = 7,
  BMG16_DATA_SPARKLE = 8,
  BMG16_DATA_C0 = 9,  // the figure of each playable character, to C5
  BMG16_DATA_ST = 15,
  BMG16_DATA_SHT = 16,
  BMG16_DATA_SHB = 17,
  BMG16_DATA_L45 = 18,
  BMG16_DATA_L90 = 19,
  BMG16_DATA_R45 = 20,
  BMG16_DATA_R90 = 21,
  BMG16_DATA_LSC = 22,
  BMG16_DATA_RSC = 23,
  BMG16_DATA_MIST = 24,
  BMG16_DATA_BUBBLE = 25,
  BMG16_DATA_BLOB = 26,
  BMG16_DATA_DROP1 = 27,
  BMG16_DATA_DROP2 = 28,
  BMG16_DATA_DROP3 = 29,
  BMG16_DATA_SHTGREEN = 30,
  BMG16_NUMBEROF = 31,
};

enum BMG16A {
  BMG16A_AUDIO_SCORE = 0,
  BMG16A_AUDIO_SPLASH01 = 1,
  BMG16A_AUDIO_SPLASH02 = 2,
  BMG16A_AUDIO_SPLASH03 = 3,
  BMG16A_AUDIO_SPLASH04 = 4,
  BMG16A_AUDIO_AMBIENTWATER = 5,
  BMG16A_AUDIO_DYNABOOM = 6,
  BMG16A_AUDIO_WOODSHATTER = 7,
  BMG16A_AUDIO_HARPTINKLE = 8,
};

// The kinds of slide piece: the two halves of a steep drop, the straight, the
// bends and the S-curves.
enum TTYPE { SHT = 0, SHB, ST, L45, L90, R45, R90, LSC, RSC, NUM_SLIDE_TYPES };

// What a stretch of the slide holds.
enum COLL_TYPE { GEM = 0, DYNAMITE = 1 };

// The particle kinds, by number (1 and 4 are never spawned).
enum PARTICLETYPE {
  PT_SCORE = 0,
  PT_MIST = 1,
  PT_SPRAY = 2,
  PT_SPLASH = 3,
  PT_STAR = 4,
  PT_GATERING = 5,
  PT_BLAST = 6,
  PT_BLASTRING = 7,
  PT_SPARKLE = 8,
  PT_GEMGLOW = 9,
  PT_GATEGLOW = 10,
  PT_WOODBIT = 11,
  PT_GATESTAR = 12,
  NUMPARTYPES = 13
};

constexpr int kPlayers = 4;
constexpr int kSections = 100;
constexpr int kColls = 25;
constexpr int kGateLights = 11;
// Sections a slider shows ahead of its own.
constexpr int kAhead = 3;
constexpr float kDeg = MGB_PI / 180.0f;
// The steepest a slider rides up the chute's wall.
constexpr float kMaxBank = 5.0f * MGB_PI / 12.0f;

extern const int SlideBifs[NUM_SLIDE_TYPES];
extern const float fSectionRots[NUM_SLIDE_TYPES];
extern const float fAccelBonuses[NUM_SLIDE_TYPES];
extern const float fOptimalRots[NUM_SLIDE_TYPES][2];
extern const float fGravityRots[NUM_SLIDE_TYPES][2];
extern const float fDudeVolumes[kPlayers][2];
extern const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED;
extern const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED;
extern CLP_TYPE ParTypes[NUMPARTYPES];
extern TTYPE Sections[kSections];

// The random layout of the whole slide: five opening sections, then passes
// of drawn pieces between drop blocks until index 80, then straights from 88.
// Never writes past the table.
void BuildSlideLayout(TTYPE* out);
// The kind of section s, kept inside the slide (the ends for indices beyond).
TTYPE SectionKind(int s);
// The ideal bank angle along section s at fraction t (0..1): half a cubic
// Bezier curve from the previous section's end to the next section's start.
float IdealLine(int s, float t);
// A kind's value (a start/end table) at fraction t of its length.
float Interp(const float (*table)[2], TTYPE kind, float t);

// The offset v turned about Y by ay, then about Z by az (as the engine's
// RotateY and RotateZ turn points).
JUX::VECTOR3 TurnYZ(JUX::VECTOR3 v, float ay, float az);

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG16
