// Vadod Ovorevi: the archives' members, the scene's named places, the
// particle kinds, the players' sound gains, the measures of the divers and
// the hoops, and the pure rules the game, its tentacles and its divers share
// (what the next hoop is worth, the hoop's pass and rim tests, the drag).
#pragma once
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG25 {

// Members of the graphics archive "BMG25"; the loaders take the value + 1.
enum BMG25 {
  BMG25_DATA_SCENE = 0,
  BMG25_DATA_RING = 1,  // not loaded
  BMG25_DATA_C0 = 2,    // the detailed diver of each playable character, to C5
  BMG25_DATA_TENTACLE = 8,
  BMG25_DATA_FISH = 9,  // not used
  BMG25_DATA_SILT = 10,
  BMG25_DATA_BUBBLE = 11,
  BMG25_DATA_OCTOPUS = 12,
  BMG25_DATA_ARROW = 13,
  BMG25_DATA_JUNK1 = 14,  // to JUNK4
  BMG25_DATA_REFRACTOR = 18,  // not used
  BMG25_DATA_C0_L = 19,  // the plain diver of each playable character, to C5_L
  BMG25_NUMBEROF = 25,
};

enum BMG25A {
  BMG25A_AUDIO_SCORE = 0,
  BMG25A_AUDIO_AMBIENT = 1,
};

enum PARTYPE { SCORE = 0, BUBBLE = 1, SILT = 2, PUFFSILT = 3, JUNK = 4, NUM_PARTYPES = 5 };

enum RING_STATE { RS_NULL = 0, RS_RISING = 1, RS_UP = 2, RS_FALLING = 3 };

constexpr int kPlayers = 4;
constexpr int kRings = 16;
constexpr int kRaisedRings = 8;
constexpr int kArrows = 12;
constexpr int kJunkModels = 4;

// Diver measures (world units, seconds, radians).
constexpr float kRestPitch = 0.17453292f;    // 10 degrees, nose up
constexpr float kMaxSpeed = 170.0f;
constexpr float kMaxYawRate = 1.134464f;     // 65 degrees a second
constexpr float kCeiling = 400.0f;
constexpr float kBodyRadius = 15.0f;         // against the arena
constexpr float kDiverSpacing = 36.0f;       // between two divers' centres
constexpr float kSwimAnimSpeed = 34.0f;      // faster than this the stroke plays
constexpr int kMaxJunk = 400;

// Hoop measures.
constexpr float kStemReach = 22.0f;
constexpr float kStemHeight = 70.0f;
constexpr float kHoopRadius = 35.0f;
constexpr float kRimReach = 30.0f;

constexpr float kFullPoints = 50.0f;
constexpr float kLeastPoints = 20.0f;

extern const char* const RingNames[kRings];
extern const char* const ArrowNames[kArrows];
extern const char* const gDudeStartNames[kPlayers];
extern const int JunkModels[kJunkModels];
extern const float fDudeVolumes[kPlayers][2];
extern const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED;
extern const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED;
extern CLP_TYPE ParTypes[NUM_PARTYPES];

// The next hoop's value after dt: held while the delay runs, then 2 fewer a
// second, never below 20. Both are updated.
void DecayPoints(float* points, float* delay, float dt);

// The hoop of a raised tentacle, c its middle, h its heading (the plane of
// the hoop holds the heading's x axis and the vertical).
struct HOOP {
  JUX::VECTOR3 vCentre;
  float fHeading;
};
// The y coordinate of p - q in the hoop's frame (turned about z by -h).
float HoopSide(const HOOP& hoop, JUX::VECTOR3 p, JUX::VECTOR3 q);
// 1 when a and b lie on different sides of the hoop's plane through q (0
// counts as the positive side).
int CrossesHoop(const HOOP& hoop, JUX::VECTOR3 q, JUX::VECTOR3 a, JUX::VECTOR3 b);
// The point k (0 to 7) of the hoop's rim: (0, 0, 35) turned about y by k
// eighths of a turn, then about z by h, from the middle.
JUX::VECTOR3 RimPoint(const HOOP& hoop, int k);

// Bodies pushed off a point: *p is put `reach` from `from` along the line
// between them (a body on the point itself goes nowhere), the part of *v
// along that line is taken out and *v loses 4 percent. The unit line.
JUX::VECTOR3 PushOff(JUX::VECTOR3 from, float reach, JUX::VECTOR3* p, JUX::VECTOR3* v);

}  // namespace MINIGAME_MG25
