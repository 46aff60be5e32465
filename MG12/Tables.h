// Daridu Zirer: the archives' members, the particle kinds and the fixed
// places of the party room, shared by the game, its players, pigs and props.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG12 {

// Members of the graphics archive "BMG12"; the loaders take the value + 1.
enum BMG12 {
  BMG12_DATA_SCENE = 0,
  BMG12_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG12_DATA_PIG0 = 7,
  BMG12_DATA_PIG1 = 8,
  BMG12_DATA_PIG2 = 9,
  BMG12_DATA_SCORE0 = 10,  // the counter's digits 0 to 9, to SCORE9
  BMG12_DATA_COUCH = 20,
  BMG12_DATA_DRESSERLEFT = 21,
  BMG12_DATA_DRESSERRIGHT = 22,
  BMG12_DATA_BALLOON_GREEN = 23,
  BMG12_DATA_BALLOON_PURPLE = 24,
  BMG12_NUMBEROF = 25,
};

enum BMG12A {
  BMG12A_AUDIO_NOISEMAKER = 0,
  BMG12A_AUDIO_MARACAS = 1,
  BMG12A_AUDIO_HORN = 2,
  BMG12A_AUDIO_PULL = 3,
  BMG12A_AUDIO_SCORE = 4,
  BMG12A_NUMBEROF = 5,
};

enum PARTICLETYPE { SCORE = 0, SPARKLE = 1, CONFETTI = 2, NUMPARTYPES = 3 };

enum PIG_TYPE { PG_TYPE1 = 0, PG_TYPE2 = 1, PG_TYPE3 = 2, NUM_PG_TYPES = 3 };  // the second is the horn pig
enum BALLOON_COLOR { BN_GREEN = 0, BN_PURPLE = 1, NUM_BN_COLOR = 2 };
enum PIG_ANIM { ANIM_PIG_IDLE = 0, ANIM_PIG_WALK = 1, ANIM_NUMBER_P = 2 };
enum DUDE_ANIM { ANIM_DUDE_IDLE = 0, ANIM_DUDE_PULL = 1, ANIM_DUDE_THINK = 2, ANIM_NUMBER_D = 3 };
enum GUAGE_TYPE { GE_LT = 0, GE_RT = 1 };  // the tens on the left, the ones on the right

// Member numbers (enum value + 1) of the models loaded once for cloning.
extern const int digits[10];
extern const int pigs[NUM_PG_TYPES];
extern const int Balloons[NUM_BN_COLOR];

// A seasick computer loses its stick on about half the frames.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

constexpr int kNumPigs = 10;
constexpr int kNumBalloons = 13;  // by index; 7 to 10 are never made
constexpr int kNumFurniture = 3;
// A pig counts as in the room strictly inside -70 < x < 70; sounds are
// placed across the same width.
constexpr float kRoomHalfWidth = 70.0f;

// The doors in the left and right walls: the inner points a leaving pig
// makes for first, then the outer points in the yard.
extern const JUX::VECTOR3 L_DOOR_I, R_DOOR_I, L_DOOR_O, R_DOOR_O;
constexpr float X_POS_LEFT = -179.0f;  // past these a leaving pig goes round the cabin
constexpr float X_POS_RIGHT = 179.0f;
// Where pigs 0 to 4 start when they start inside.
extern const JUX::VECTOR3 vStartPositions[5];
// The players' fixed places on the stage, and the furniture's.
extern const JUX::VECTOR3 gDudeStartPos[4];
extern const JUX::VECTOR3 gFurnitureStartPos[4];

extern CLP_TYPE ParTypes[NUMPARTYPES];

}  // namespace MINIGAME_MG12
