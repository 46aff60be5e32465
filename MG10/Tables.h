// Zureruzu Rude: the archives' members, the particle kinds, the node names of
// the double-laser models and the ships' jets, the players' sound gains and
// the small helpers shared by the game, the ships and their props.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Object.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG10 {

// Members of the graphics archive "BMG10"; the loaders take the value + 1.
enum BMG10 {
  BMG10_DATA_SCENE = 0,
  BMG10_DATA_C0 = 1,  // the ship of each playable character, to C5
  BMG10_DATA_ROCKETEXHAUST = 7,
  BMG10_DATA_BOMBEXHAUST = 8,
  BMG10_DATA_RETAIM = 9,
  BMG10_DATA_RETTARGET = 10,
  BMG10_DATA_DOUBLELASERANIM = 11,
  BMG10_DATA_DOUBLELASERBIT = 12,
  BMG10_DATA_MISSILE = 13,
  BMG10_DATA_LASER = 14,
  BMG10_DATA_DOUBLELASERFIRE = 15,
  BMG10_DATA_ASTEROIDCHUNK = 16,
  BMG10_DATA_BLASTRING = 17,
  BMG10_DATA_BLASTRING3 = 18,
  BMG10_DATA_LASERFLASH = 19,
  BMG10_DATA_DOUBLELASERFLASH = 20,
  BMG10_DATA_ASTEROID = 21,
  BMG10_DATA_DOUBLELASERCOLLECT = 22,
  BMG10_NUMBEROF = 23,
};

enum BMG10A {
  BMG10A_AUDIO_LASERFIRE = 0,
  BMG10A_AUDIO_LASERHITASTROID = 1,
  BMG10A_AUDIO_ASTROIDHITSHIP = 2,
  BMG10A_AUDIO_ASTROIDDESTROY = 3,
  BMG10A_AUDIO_MISSILELIGHT = 4,
  BMG10A_AUDIO_MISSILEFLY = 5,
};

enum PARTICLETYPE {
  AST_BOOM = 0,
  AST_HITSHIP,
  SCORE,
  DLPOWERUPTRAIL,
  BLASTRING,
  MISSILEBLASTRING,
  MISSILECORERING,
  LASERFLASH,
  DOUBLELASERFLASH,
  MISSILEIGNITE,
  MISSILETRAIL,
  DUDE_DAMAGE_SPARK,
  MISSILE_POWERUPRING,
  TUNNEL,
  DUDE_ENGINE,
  NUMPARTYPES
};

constexpr int kPlayers = 4;
constexpr int kAsteroids = 20;
constexpr int kLasers = 10;
constexpr int kPowerups = 5;
constexpr int kMissiles = 30;
constexpr int kOrbitBits = 12;
// An asteroid's radius is this times its scale.
constexpr float kAsteroidRadius = 36.0f;

extern const float fDudeVolumes[kPlayers][2];
extern const char* const PowerupNames[kOrbitBits];
extern const char* const JetBlastNames[2];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// The animated-texture offset of an object (its texture matrix's z offset)
// moved on by amount, wrapped into 0..1.
void ScrollTexture(JUX::OBJECT* obj, float amount);
JUX::VECTOR3 Unit(JUX::VECTOR3 v);

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG10
