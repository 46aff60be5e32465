// Duru Zaruvod: the archives' members, the particle kinds, the players' sound
// gains, the camera's catch-up rates, the buggies' node names, and the pure
// rules the game, the buggies and the balls share (the scoring of a hit, the
// steering's turn rate and damping, the engine's sound, the quaternions the
// buggy's tilt eases through).
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Quaternion.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG23 {

// Members of the graphics archive "BMG23"; the loaders take the value + 1.
enum BMG23 {
  BMG23_DATA_SCENE = 0,
  BMG23_DATA_C0 = 1,  // the buggy of each playable character, to C5
  BMG23_DATA_BALL = 7,
  BMG23_DATA_GOLDBALL = 8,
  BMG23_DATA_DIRT = 9,
  BMG23_DATA_DUST = 10,
  BMG23_DATA_CARSHADOW = 11,
  BMG23_DATA_CHAR0 = 12,  // the driver of each playable character, to CHAR5
  BMG23_NUMBEROF = 18,
};

// Members of the sound archive "BMG23A", by index.
enum BMG23A {
  BMG23A_AUDIO_SCORE = 0,
  BMG23A_AUDIO_ENGINELOOP = 1,
  BMG23A_AUDIO_CARSCRAPESSAND = 2,  // in the archive, never played
  BMG23A_AUDIO_CARHITCAR = 3,
  BMG23A_AUDIO_CARHITBALL = 4,
};

enum PARTICLETYPES { SCORE = 0, SCORE2 = 1, DIRT = 2, DUST = 3, COLLIDE_SPARK = 4, NUM_PARTYPES = 5 };

enum CAM_STATE { CS_NORMAL = 0, CS_WATCHFALL = 1 };

constexpr int kPlayers = 4;
// A seasick computer's stick is zeroed on about half of the frames.
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;
constexpr int kBalls = 8;
constexpr int kBallsInPlay = 4;
constexpr float kPi = MGB_PI;
constexpr float kTwoPi = 2.0f * kPi;
// Beyond this from the centre line (squared) a ball or a buggy is off the platform.
constexpr float kEdge2 = 9922500.0f;
constexpr float kBallRadius = 51.0f;
// Buggies' top speed and yaw rate.
constexpr float kTopSpeed = 800.0f;
constexpr float kMaxYawRate = 5.23599f;

extern const float fDudeVolumes[kPlayers][2];
extern CLP_TYPE ParTypes[NUM_PARTYPES];
extern const char* const TireDummyNames[4];
extern const char* const TireNames[4];
extern const JUX::VECTOR3 CAMERA_EYE_CATCHUP_SPEED;
extern const JUX::VECTOR3 CAMERA_TARGET_CATCHUP_SPEED;
extern const JUX::VECTOR3 CAMERA_WATCHFALL_EYE_CATCHUP_SPEED;
extern const JUX::VECTOR3 CAMERA_WATCHFALL_TARGET_CATCHUP_SPEED;

// ---- Scoring.
// Points for a buggy hitting a ball at closing speed s (above 20): 1 to 10
// by speed, doubled for a golden ball.
int HitPoints(float s, int golden);
// The large motor's strength for a hit worth the points.
int HitRumble(int points);
// Points for a ball over the edge.
int EdgePoints(int golden);
// Whether the n-th ball brought into play since the counter last wrapped is
// golden: *counter is the balls brought in since the last golden one.
int NextBallIsGolden(int* counter);

// ---- Buggy rules.
// The steering's turn acceleration (radians a second squared) at a speed.
float TurnAcceleration(float speed);
// The yaw rate after a frame's damping and the rate limit.
float DampYawRate(float rate, float hitGround, int handbrake, float dt);
// The engine's volume (the global sound volume given) and sample rate.
void EngineSound(int accelerating, float speed, float vz, float hitGround, float global, float* volume, float* rate);
// Seconds added to the dirt and dust timers at a pace.
float DirtDelay(float pace);
float DustDelay(float pace);

// ---- Quaternions, stored x, y, z, w.
void CalculateRotation(JUX::MATRIX m, JUX::QUATERNION& q);
void Normalize(JUX::QUATERNION& q);
JUX::QUATERNION Slerp(const JUX::QUATERNION& a, const JUX::QUATERNION& b, float t);

}  // namespace MINIGAME_MG23
