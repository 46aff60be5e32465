// Cannon Fodder: the archives' members, the arena's fixed places and the
// names of its lit parts, the players' stereo gains and the particle kinds,
// shared by the game and its props.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG04 {

// Members of the graphics archive "BMG04"; the loaders take the value + 1.
enum BMG04 {
  BMG04_DATA_C0 = 0,  // the figure of each playable character, to C5
  BMG04_DATA_SCENE = 6,
  BMG04_DATA_CANNON = 7,
  BMG04_DATA_CURSOR = 8,
  BMG04_DATA_TARGET = 9,
  BMG04_DATA_TARGETSHADOW = 10,
  BMG04_DATA_BLUEFX = 11,
  BMG04_DATA_RING = 12,
  BMG04_DATA_RING2 = 13,
  BMG04_NUMBEROF = 14,
};

enum BMG04A {
  BMG04A_AUDIO_HITBULLSEYE = 0,
  BMG04A_AUDIO_HITTARGET = 1,
  BMG04A_AUDIO_CANNONFIRE = 2,
};

constexpr float kGravity = 300.0f;        // units/s², down z, in every flight
constexpr float kNudgeSpeed = 18.0f;      // units/s
constexpr float kBullseyeRadius = 14.0f;  // of the stretched landing offset
constexpr float kTargetEdge = 75.0f;      // the scoring ring reaches from 14 to 75
constexpr float kSunkZ = -55.0f;          // a cannon at rest, in the floor
constexpr float kRisenZ = 21.0f;
constexpr float kCrosshairZ = 37.5f;

extern JUX::VECTOR3 vCannonPosition[4];
extern float fCannonZRot[4];  // heading from cannon k to cannon k + 1
extern JUX::VECTOR3 vCanPos[4][2];  // where each cannon's launch smoke rises
extern const JUX::VECTOR4 vLightColors[4];
extern const char* const BeamNames[4];
extern const char* const SpotNames[4];
extern const char* const ShadowNames[4];
extern const char* const CanNames[8];
extern const char* const CanBaseShadowNames[8];
extern const char* const CanShadowNames[8];
extern const float fDudeVolumes[4][2];  // left, right gains by the player's quarter

// The cannons' places and headings (the same in every arena copy).
void ComputeArena();

// The particle kinds: 0 launch smoke, 1 sparks down the chute, 2 bullseye
// burst, 3 target burst, 4 pop-up scores, 5 glow, 6 to 10 trails.
extern CLP_TYPE ParTypes[11];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG04
