// Vezar Ezuzazav: the archives' members, the particle kinds, the fixed places
// (the cars' grid, the lap texts), and the pure rules of the race that the
// game, the cars, the batteries and the dust devil share: the stereo pan, the
// four lap gates, the flooded sand, the computer's waypoints and ranks, and
// the lap's pot.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG21 {

// Members of the graphics archive "BMG21"; the loaders take the value + 1.
enum BMG21 {
  BMG21_DATA_SCENE = 0,
  BMG21_DATA_VETTE = 1,  // the six cars, by character below
  BMG21_DATA_CADDIE = 2,
  BMG21_DATA_PICKUP = 3,
  BMG21_DATA_SEDAN = 4,
  BMG21_DATA_SUNBEAM = 5,
  BMG21_DATA_WOODIE = 6,
  BMG21_DATA_DUST = 7,
  BMG21_DATA_BATTERY = 8,
  BMG21_DATA_FIRE = 9,
  BMG21_DATA_TRACK = 10,
  BMG21_DATA_FOAM = 11,
  BMG21_DATA_FOAMA = 12,
  BMG21_DATA_TIDE = 13,
  BMG21_DATA_TIDERIPPLE = 14,
  BMG21_DATA_BATTERYSHADOW = 15,
  BMG21_DATA_MUDTRACK = 16,
  BMG21_DATA_CARSHADOW = 17,
  BMG21_DATA_LOADER = 18,
  BMG21_DATA_DUSTDEVIL = 19,
  BMG21_DATA_SIRENON = 20,
  BMG21_DATA_SIRENOFF = 21,
  BMG21_DATA_SIRENGREEN = 22,
  BMG21_NUMBEROF = 23,
};

enum BMG21A {
  BMG21A_AUDIO_SCORE = 0,
  BMG21A_AUDIO_CARCOLLIDE = 1,
  BMG21A_AUDIO_WAVECRASH = 2,
  BMG21A_AUDIO_WALLCOLLIDE = 3,
  BMG21A_AUDIO_POWERUP = 4,
  BMG21A_AUDIO_CRUSH = 5,
  BMG21A_AUDIO_WHIRL = 6,
  BMG21A_AUDIO_SIRENRED = 7,
  BMG21A_AUDIO_SIRENGREEN = 8,
  BMG21A_AUDIO_CAPTURE = 9,
};

enum PARTICLETYPE {
  PUDDLE = 0,
  DUST = 1,
  SCORE = 2,
  FOAM = 3,
  FOAM_A = 4,
  FOAMGROUND = 5,
  TIRETRACK = 6,
  TIRETRACK_WET = 7,
  ENGINE_SMOKE = 8,
  NUMPARTYPES = 9
};

constexpr int kPlayers = 4;
constexpr int kLaps = 7;
// A car that has crossed the line after its seventh lap.
constexpr int kFinished = kLaps + 1;
constexpr int kBatterySpots = 8;
constexpr float kPi = MGB_PI;
// A seasick computer's stick is zeroed on about half of the frames.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;
constexpr float kTwoPi = MGB_TWOPI;

extern CLP_TYPE ParTypes[NUMPARTYPES];
// Where each player's lap text stands on the HUD.
extern const JUX::VECTOR3 vTextCoords[kPlayers];
// The grid, just south of the lap line on the west side.
extern const JUX::VECTOR3 gDudeStartPos[kPlayers];

// The car member (enum value) of each playable character; -1 for none.
int CarOfCharacter(int character);

// Stereo for a sound made at x: left = 1 - (x + 145) / 370 clamped to 0..1.
void PanAt(float x, float* left, float* right);
int PlaySoundAt(int id, float x);

// ---- The lap gates. A car's bearing is GetZAngle of its position; each
// gate is crossed from the position before the frame's move to the one
// after, only from the gate before it. Returns the new gate count and sets
// *lap when the lap line completed a lap.
int NextGate(int gate, JUX::VECTOR3 before, JUX::VECTOR3 after, int* lap);

// What a lap pays when it is completed after the pot has lost `lost`.
int LapPoints(float lost);

// ---- The flooded sand under a car at (x, y). waveT < 0 when no wave runs,
// else the wave track's time; pool is the tide pool's centre.
enum WATER { WATER_DRY = 0, WATER_SHALLOW = 1, WATER_DEEP = 2 };
struct WATERAT {
  WATER eDepth;
  int bShrinking;  // in the tide pool's part that is draining
};
WATERAT WaterAt(JUX::VECTOR3 pos, float waveT, JUX::VECTOR3 pool);

// ---- The computer driver: the point a car at pos heads for.
JUX::VECTOR3 Waypoint(JUX::VECTOR3 pos, int index, int laps);
// How often a computer car of this rank eases off (at most this of 100).
int EaseOffLimit(int rank);
// The four ranks: for slot 0 to 3 in turn a drawn rank, or the lowest free.
void DrawRanks(int ranks[kPlayers]);

}  // namespace MINIGAME_MG21
