// Vaveva Zed: the archives' members, the light values and the states of the
// wheels, sockets, buttons and players, the tuning numbers (read from the
// game's row when it starts), the fixed places and gains, and the particle
// kinds, shared by the game, its wheels and its players.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG29 {

// Members of the graphics archive "BMG29"; the loaders take the value + 1.
enum BMG29 {
  BMG29_DATA_SCENE = 0,
  BMG29_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG29_DATA_WHEEL = 7,
  BMG29_DATA_BUTTON = 8,
  BMG29_DATA_TARGET = 9,
  BMG29_DATA_CONE = 10,
  BMG29_DATA_LIGHT00 = 11,  // one bulb per light value, to LIGHT11
  BMG29_DATA_FXHIT = 23,
  BMG29_NUMBEROF = 24,
};

enum BMG29A {
  BMG29A_AUDIO_SCORE = 0,
  BMG29A_AUDIO_EXPLODE = 1,
  BMG29A_AUDIO_WRONG = 2,
  BMG29A_AUDIO_SWAP = 3,
  BMG29A_AUDIO_DEADBULB = 4,
  BMG29A_NUMBEROF = 5,
};

// What a socket shows: five numbered colours, then the wildcards.
enum eLIGHT {
  LIGHT_INACTIVE = -1,
  LIGHT0 = 0,
  LIGHT1 = 1,
  LIGHT2 = 2,
  LIGHT3 = 3,
  LIGHT4 = 4,
  LIGHT_ANY = 5,
  FIRST_WILD_CARD_LIGHT = LIGHT_ANY,
  LIGHT_DEAD = 6,
  LIGHT_TIMES_2 = 7,
  LIGHT_TIMES_3 = 8,
  LIGHT_BOMB = 9,
  SCORING_LIGHTS = LIGHT_BOMB,
  LIGHT_BLAST = 10,
  LIGHT_SWAP = 11,
  MAX_MG29LIGHTS = 12,
  LAST_WILD_CARD_LIGHT = MAX_MG29LIGHTS,
};

constexpr int kSockets = 5;
constexpr int kColours = 5;    // the numbered lights
constexpr int kWildCards = 7;  // ANY, DEAD, x2, x3, BOMB, BLAST, SWAP
constexpr int kNumSetups = 12;
constexpr int kWheels = 4;

// The starting light of each of a wheel's sockets.
struct sWheelSetup {
  eLIGHT InitSockets[kSockets];
};

enum ePARTICLE_TYPE { SCORE = 0, FOG = 1, GHOST_PAR = 2, NUM_PAR_TYPES = 3 };

enum eWHEEL_STATE {
  WS_INACTIVE = 0,
  WS_STATIONARY = 1,
  WS_LIGHT_ACTIVE = 2,
  WS_SPINNING = 3,
  WS_WHEEL_COMPLETE = 4,
  WS_BLAST = 5,
  WS_MASTER_BLAST = 6,
  WS_START_GAME = 7,  // never entered
  WS_SWAPPING_MASTER = 8,
  WS_SWAPPING_SLAVE = 9,
  MAX_WHEEL_STATES = 10,
};

enum eButtonState { BS_OFF = 0, BS_ON = 1, BS_LOCKED = 2, MAX_BUTTON_STATES = 3 };

enum eAI_STATE {
  AI_INIT = 0,
  AI_WAITING_TO_START_SPIN = 1,
  AI_WAITING_TO_START_CYCLE = 2,
  AI_LIGHT_CYCLING = 3,
  AI_WAITING_AFTER_CYCLE = 4,
  AI_ERROR = 5,
  MAX_AI_STATES = 6,
};

enum eRESULT { RESULT_HIT = 0, RESULT_WILDCARD = 1, RESULT_MISS = 2, MAX_RESULTS = 3 };

enum eANIM {
  ANIM_NONE = -1,
  ANIM_IDLE = 0,
  ANIM_IDLE2 = 1,
  ANIM_PRESS_BUTTON = 2,
  ANIM_LEVER_BACK = 3,
  ANIM_LEVER_FORWARD = 4,
  ANIM_MIRROR_FIRST = 5,
  ANIM_IDLE_MIRROR = 5,
  ANIM_IDLE2_MIRROR = 6,
  ANIM_PRESS_BUTTON_MIRROR = 7,
  ANIM_LEVER_BACK_MIRROR = 8,
  ANIM_LEVER_FORWARD_MIRROR = 9,
  NUM_ANIMS = 10,
};

// ---- Tuning: the compiled values; the game's row replaces them in Init.
extern int gWildCardProbabilityTable[kWildCards];  // weights of ANY .. SWAP in a wildcard draw
extern int gWildCardProbabilityCount;              // their sum, at least 1
extern float gSTART_LIGHT_CYCLE_RATE;              // seconds between lights as a cycle starts
extern float gEND_LIGHT_CYCLE_RATE;                // ... at the end of the ramp
extern float gLIGHT_CYCLE_TIME_RANGE;              // seconds of cycling the ramp takes
extern float gWHEEL_REVOLUTION_TIME;               // seconds per turn of a spinning wheel
extern int gMaxTimingScore;                        // timing score at 0 seconds
extern int gMinTimingScore;                        // ... from gTimingLength on
extern float gTimingLength;
// The last wildcard draw: shared by every socket and kept from one play to
// the next.
extern int gPrevWCRandom;

// ---- Fixed numbers.
extern const int gameTime;
extern const float gBaseAngles[kWheels];       // the spin that turns socket 0 to the pointer
extern const float fDudeVolumes[kWheels][2];   // left and right gains of each player's sounds
extern const float gPLATFORM_EDGE;
extern const JUX::VECTOR3 gFOG_EMITTER_OFFSET;
extern const int gLightScoreTable[MAX_MG29LIGHTS];
extern const float gSocketRadius;
extern const float gAngleTweak;
extern const float gScoreYTweak;
extern const float gScoreZTweak;
extern const float gSOCKET_MAGIC_ANGLE;
extern const float gty;       // the targets stand this far in front of the socket
extern const float gLC_ALPHA; // the light cone's opacity
constexpr float kSocketStep = 1.2566371f;  // 2 pi / 5
// The colour of each light (its cone, its target, its coloured light).
extern const JUX::VECTOR3 gLightConeValues[MAX_MG29LIGHTS];

// The computer player's odds, by misses in a row (capped at 5): per cent of
// a hit, of a wildcard; the rest is a miss.
struct sAIProbability {
  int prob[2];
};
extern const sAIProbability AIProb[6];
// Per track: the lever tracks play six times as fast.
extern const float fAnimSpeeds[NUM_ANIMS];

extern CLP_TYPE ParTypes[NUM_PAR_TYPES];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

// The gains of a player's sounds.
inline float LeftGain(int player) { return fDudeVolumes[player & 3][0]; }
inline float RightGain(int player) { return fDudeVolumes[player & 3][1]; }

}  // namespace MINIGAME_MG29
