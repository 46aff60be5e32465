// Zazodaver Uzizoz: the archives' members, the particle kinds, the fixed
// tables (the players' stereo, the lap texts, the plumes), and the pure rules
// of the race that the game, the planes and the props share: the quarter
// gates, the lap's pot, the plane's speed and turn, the respawn point, the
// strength of a knock and the end's estimate.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG26 {

// Members of the graphics archive "BMG26"; the loaders take the value + 1.
enum BMG26 {
  BMG26_DATA_SCENE = 0,
  BMG26_DATA_C0 = 1,  // the six planes, by character
  BMG26_DATA_C1 = 2,
  BMG26_DATA_C2 = 3,
  BMG26_DATA_C3 = 4,
  BMG26_DATA_C4 = 5,
  BMG26_DATA_C5 = 6,
  BMG26_DATA_POWERUP = 7,
  BMG26_DATA_FLAG = 8,
  BMG26_DATA_PATH0 = 9,  // the computer's paths; 0 to 4 are flown
  BMG26_DATA_PATH1 = 10,
  BMG26_DATA_PATH2 = 11,
  BMG26_DATA_PATH3 = 12,
  BMG26_DATA_PATH4 = 13,
  BMG26_DATA_PATH5 = 14,
  BMG26_DATA_PATH6 = 15,
  BMG26_DATA_LAVAFLARE = 16,
  BMG26_DATA_LAVAFLARE_SMALL = 17,
  BMG26_NUMBEROF = 18,
};

enum BMG26A {
  BMG26A_AUDIO_COLLECTPOWERUP = 0,
  BMG26A_AUDIO_CRASH = 1,
  BMG26A_AUDIO_BOUNCE = 2,
  BMG26A_AUDIO_COMPLETELAP = 3,
  BMG26A_AUDIO_BOOST = 4,
  BMG26A_AUDIO_ERUPTION = 5,
  BMG26A_AUDIO_ENGINE = 6,
};

enum PARTICLETYPE {
  MIST = 0,
  SCORE = 1,
  EXHAUST = 2,
  LAVASMOKE = 3,
  FIRE = 4,
  LAVAFLARE = 5,
  LAVAEMBER = 6,
  NUMPARTYPES = 7
};

enum POWERUP_TYPE { PT_SPEED = 0, PT_NUM_POWERUPS = 1 };

constexpr int kPlayers = 4;
// A seasick computer's stick is zeroed on about half of the frames.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;
constexpr int kPaths = 5;
constexpr int kVolcanoes = 4;
constexpr int kPowerUps = 17;
constexpr int kSpawnPoints = 10;
constexpr int kMists = 12;
constexpr int kBoostSlots = 4;
constexpr float kPi = MGB_PI;
constexpr float kTwoPi = MGB_TWOPI;
// The planes' ceiling.
constexpr float kCeiling = 1200.0f;

extern CLP_TYPE ParTypes[NUMPARTYPES];
// Left and right gains of each player's sounds: the left quarters left.
extern const float fDudeVolumes[kPlayers][2];
// Where each player's lap text stands, in the player's quarter.
extern const JUX::VECTOR3 vTextCoords[kPlayers];
// The plume's radius of each volcano.
extern const float fLavaRadii[kVolcanoes];

// ---- The quarter gates, by the bearing (GetZAngle) of the position before
// the frame's move; `crossed` is whether the lap line was crossed this
// frame. Returns the new gate count and sets *lap when the lap line
// completed a lap.
int NextGate(int gate, JUX::VECTOR3 before, int crossed, int* lap);

// What a lap pays when its pot has lost `lost` (150 + lost, at least 0).
int LapPoints(float lost);

// ---- Flight. The speed at a height, bank and pitch, with the boost's extra
// speed; the dt terms are the frame's amounts.
float Speed(float height, float bank, float pitch, float accel, float dt);
// The turn rate of a bank: +-1.1 radians a second at +-1.43117.
float TurnRate(float bank);
// The share k of a knock or deflection by the angle a of the contact:
// (a - pi/2) / (a x 0.017453292 - pi/2), 0 when that divisor is about 0.
float KnockShare(float a);

// ---- Contacts. The angle a between the flight and the surface it met:
// acos (-unit (velocity) . normal); below pi/2 the plane flew into it and
// crashes, else it is deflected.
float ContactAngle(JUX::VECTOR3 velocity, JUX::VECTOR3 normal);
// The turning rates a deflection gives a plane of this rotation (pitch,
// bank, heading): toward the normal's heading and elevation, x 0.35 x
// (10 + 10 k (a)).
JUX::VECTOR3 Deflection(JUX::VECTOR3 rotation, JUX::VECTOR3 normal, float a);
// The turning rates a plane of this rotation gets when one flying with
// velocity v meets it along u (the unit line from that one to it): toward
// v's heading and elevation, x 0.25 x (5 + 10 k), k of the angle between u
// and v.
JUX::VECTOR3 Knock(JUX::VECTOR3 rotation, JUX::VECTOR3 v, JUX::VECTOR3 u);

// ---- The respawn point for a plane that came down at n: among the points,
// the one nearest to n in x and y whose bearing lies behind n's (the first
// of equal ones, the first point when none does); with the lap rule, when
// the lap line's bearing lies strictly between that point's bearing and n's,
// the point nearest to n in any direction other than that one instead.
int RespawnPoint(const JUX::VECTOR3 points[kSpawnPoints], JUX::VECTOR3 n, int lapRule, float lapAngle);

// ---- The end's estimate for the last plane: its average a completed lap
// less 3 for each gate counted up over the gates ahead (3 r (r + 1) / 2).
constexpr float kGatePenalty = 3.0f;

}  // namespace MINIGAME_MG26
