// Rizod Uze: the archives' members, the load numbers of the figures and cars
// by character, the fixed places and gains, the particle kinds and the angle
// helpers shared by the game, the cars and the props.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG11 {

// Members of the graphics archive "BMG11"; the loaders take the value + 1.
enum BMG11 {
  BMG11_DATA_SCENE = 0,
  BMG11_DATA_HORIZON = 1,
  BMG11_DATA_BIGGULP = 2,  // the drink
  BMG11_DATA_C0 = 3,       // the figure of each playable character, to C5
  BMG11_DATA_CAR0 = 9,     // the car of each driver's character, to CAR5
  BMG11_DATA_CARSHADOW = 15,
  BMG11_DATA_BUTTONX = 16,  // the A prompt
  BMG11_DATA_BUTTONO = 17,  // the B prompt
  BMG11_DATA_GATELONGL = 18,
  BMG11_DATA_GATELONGR = 19,
  BMG11_DATA_SKULL = 20,
  BMG11_DATA_TUMBLEWEED = 21,
  BMG11_DATA_TUMBLEWEEDSHADOW = 22,
  BMG11_NUMBEROF = 23,
};

enum BMG11A {
  BMG11A_AUDIO_SCORE = 0,
  BMG11A_AUDIO_JOLT = 1,
  BMG11A_AUDIO_GATECROSSING = 2,
  BMG11A_AUDIO_TRAIN = 3,
  BMG11A_AUDIO_GULP = 4,
};

enum PARTICLETYPE { DUST = 0, SPARKLE = 1, NUMPARTYPES };

// Tracks of both figures of a car.
enum FIGURETRACK {
  TRACK_DRIVE = 0,
  TRACK_JOLT = 1,
  TRACK_WALKTOBACK = 2,  // from the driver's seat to the back of the car
  TRACK_STAND = 3,
  TRACK_PUSH = 4,
  TRACK_WALKTOSEAT = 5,  // from the back to the seat
  TRACK_NUMBEROF = 6,
};

constexpr int kTeams = 2;
constexpr int kCrossings = 2;
constexpr int kDrinks = 4;
constexpr int kWeeds = 10;
constexpr float kSteerLock = 1.2217305f;  // 70 degrees

// Load numbers (member + 1) of the figures and of the cars, by character.
extern const int players[6];
extern const int cars[6];
// Left and right gain of every sound of team 0 and team 1.
extern const float fDudeVolumes[kTeams][2];
extern const JUX::VECTOR3 BUTTON_SCREEN_OVERLAY_POS[kTeams];
// Where both teams' cars start, each in its own copy of the course.
extern const JUX::VECTOR3 kCarStart;
// Where the winner's confetti falls, above the end of the course.
extern const JUX::VECTOR3 kConfettiPoint;

extern CLP_TYPE ParTypes[NUMPARTYPES];

// The vector made unit (a zero vector stays zero).
JUX::VECTOR3 Unit(JUX::VECTOR3 v);

// A seasick computer steering the car has its stick turned round on one
// frame in five (a person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_NEGATE;

}  // namespace MINIGAME_MG11
