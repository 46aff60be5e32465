// Dadudu Voredarod: the archives' members, the bowl's fixed numbers, the
// clusters' headings, the riders' start places and the particle kinds,
// shared by the game, its balls and its riders.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG05 {

// Members of the graphics archive "BMG05"; the loaders take the value + 1.
enum BMG05 {
  BMG05_DATA_SCENE = 0,
  BMG05_DATA_C0 = 1,  // the rider of each playable character, to C5
  BMG05_DATA_SPACEBALL = 7,
  BMG05_DATA_GREENSPACEBALL = 8,
  BMG05_DATA_RIGHTDISH = 9,
  BMG05_DATA_RING = 10,
  BMG05_NUMBEROF = 11,
};

enum BMG05A {
  BMG05A_AUDIO_BALLHITPLAYER = 0,
  BMG05A_AUDIO_PLAYERCOLLECTBALL = 1,
};

constexpr int kNumBalls = 16;
constexpr float kRimRadius = 210.0f;    // riders and balls stay inside this sphere
constexpr float kContact = 24.0f;       // centres closer than this touch
constexpr float kParted = 24.002f;      // and are put this far apart
constexpr float kBallLift = 12.5f;      // a rolling ball's centre above the floor
constexpr float kSlopePull = 600.0f;
const JUX::VECTOR3 BOWL_CENTER(0, 0, 200);

extern const float fStartAngle[4];  // heading of each cluster
extern const float fAnimSpeeds[2];
extern const JUX::VECTOR3 gDudeStartPos[4];

// The bowl's slope under a point: t, with -t the angle between the downward
// vertical and the line from the bowl's centre to the point.
float SlopeAngle(JUX::VECTOR3 p);
// The velocity turned to the same speed and heading, pitched down by -t.
JUX::VECTOR3 PitchAlongSlope(JUX::VECTOR3 v, float t);
// The floor under a point by a ray from 100 above to `below` under it; 1 and
// the hit's height when the ray met the floor (the height is left otherwise).
int FloorUnder(JUX::NODE* collision, JUX::VECTOR3 p, float below, float* height);

// The particle kinds: 0 ring, 1 not used, 2 star sparks, 3 pop-up scores.
extern CLP_TYPE ParTypes[4];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG05
