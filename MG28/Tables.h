// Dediriz Areduvoz: the archives' members, the scene's named places, the
// particle kinds and the pure rules the game, its boats and its wave fronts
// share (what a tag is worth, how hard a boat turns, the hazards' pushes, the
// sound's pan).
#pragma once
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG28 {

// Members of the graphics archive "BMG28"; the loaders take the value + 1.
enum BMG28 {
  BMG28_DATA_SCENE = 0,
  BMG28_DATA_WATERLAYER = 1,
  BMG28_DATA_WATER = 2,  // not shown
  BMG28_DATA_FAUCETWATER = 3,
  BMG28_DATA_WHIRLPOOL = 4,
  BMG28_DATA_WHIRLPOOLBASE = 5,
  BMG28_DATA_BUOY = 6,
  BMG28_DATA_DEADSIREN = 7,
  BMG28_DATA_SIREN0 = 8,   // the buoy light of each playable character, to SIREN5
  BMG28_DATA_BOAT0 = 14,   // the boat of each playable character, to BOAT5
  BMG28_DATA_ARROW0 = 20,  // the arrow of each playable character, to ARROW5
  BMG28_DATA_SPLASH = 26,
  BMG28_DATA_SPLASHA = 27,
  BMG28_DATA_RING = 28,
  BMG28_DATA_TARGETRING = 29,  // not shown
  BMG28_DATA_BIGWAKE = 30,
  BMG28_DATA_LITTLEWAKE = 31,  // not shown
  BMG28_DATA_WAVERIPPLE = 32,
  BMG28_DATA_WHITEWATER = 33,
  BMG28_DATA_FOAM = 34,  // not shown
  BMG28_DATA_CHOP = 35,
  BMG28_NUMBEROF = 36,
};

enum BMG28A {
  BMG28A_AUDIO_SCORE = 0,
  BMG28A_AUDIO_BOATHITBOAT = 1,
  BMG28A_AUDIO_FAUCET = 2,
  BMG28A_AUDIO_WAVECRASH = 3,
};

enum PARTICLETYPES {
  SCORE = 0,
  FAUCET_MIST = 1,
  BOAT_ENGINE = 2,
  BOAT_ENGINE_FOAM = 3,  // not spawned
  CHOP_MIST = 4,
  CHOP_BOOM = 5,
  CHOP_BOOM_WATER = 6,   // not spawned
  RING = 7,
  FAUCET_WATER = 8,
  BOAT_WAKE = 9,
  WHIRLPOOL_MIST = 10,
  BUOY_RING = 11,
  WAVE_WAKE_FRONT = 12,
  WAVE_WAKE_SIDE = 13,   // not spawned
  WAVE_WAKE_BACK = 14,
  FAUCET_RING = 15,
  WHIRLPOOL_RING = 16,
  WHIRLPOOL_RING_DYING = 17,
  TARGET_RING = 18,
  WHITEWATER = 19,
  NUM_PARTYPES = 20,
};

constexpr int kPlayers = 4;
constexpr int kBuoys = 5;
constexpr int kChops = 10;

// Boats (world units, seconds, radians).
constexpr float kMaxSpeed = 140.0f;
constexpr float kMaxTurnRate = 4.71239f;  // 270 degrees a second
constexpr float kBoatSpacing = 20.2f;      // between two boats' centres
constexpr float kBoatRadius = 9.0f;        // against the shore
constexpr float kBuoyReach = 17.6f;        // a boat's centre to a buoy's
constexpr float kSinkDepth = -60.0f;       // the whirlpool's bottom
// Sounds pan across the stage from x -140 to 140.
constexpr float kStageHalfWidth = 140.0f;

// Hazards.
constexpr float kFaucetReach = 60.0f;
constexpr float kWhirlpoolPullReach = 55.0f;
constexpr float kWhirlpoolSinkReach = 27.5f;
constexpr float kChopReach = 25.0f;

extern const char* const BuoyNames[kBuoys];
extern const char* const DudeStartNames[kPlayers];
extern const char* const Dummies[3];
extern CLP_TYPE ParTypes[NUM_PARTYPES];
// The whirlpool's middle and the buoys' resting height, set by Init.
extern JUX::VECTOR3 WhirlpoolPos;
extern float BUOY_HEIGHT;

// What a scoring touch is worth `since` seconds after the player's light
// moved: 50 up to 2.5 s, falling steadily to 10 at 9 s, cut to a whole number.
int TagPoints(float since);
// How hard the stick turns a boat at the speed (radians a second squared):
// 60 degrees at rest, 500 at 46.62, 350 at full speed; a quarter more while
// a throttle is held.
float TurnFactor(float speed, int throttle);
// Pushes of the hazards on a boat at the distance (per second squared, at
// full power): away from the faucet's water, into the whirlpool and under.
float FaucetPush(float dist);
float WhirlpoolPull(float dist);
float WhirlpoolSink(float dist);
// A wave front's push on a boat, or its disturbance of a buoy, at the
// distance: 200 at its centre falling to 50 at 25.
float ChopPush(float dist);
// A step added to a texture offset, wrapped back into 0..1 by the sign of the
// step (the funnel's scroll wraps both ways).
float ScrollWrap(float value, float step);
float ScrollWrapBoth(float value, float step);

}  // namespace MINIGAME_MG28
