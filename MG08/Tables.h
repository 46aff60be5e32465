// Devov Adeder: the archives' members, the props, the start places of stage
// and pit, and the particle kinds, shared by the game and its actors.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG08 {

// Members of the graphics archive "BMG08"; the loaders take the value + 1.
enum BMG08 {
  BMG08_DATA_SCENE = 0,
  BMG08_DATA_C0 = 1,  // the figure of each playable character, to C5
  BMG08_DATA_CURSOR = 7,
  BMG08_DATA_TOMATOHAND = 8,
  BMG08_DATA_TOMATOFLIGHT = 9,
  BMG08_DATA_TOMATOSPLAT = 10,
  BMG08_DATA_TOMATOSTEM = 11,
  BMG08_DATA_TOMATOCHUNK = 12,
  BMG08_DATA_CLOUDLEFT = 13,
  BMG08_DATA_CLOUDRIGHT = 14,
  BMG08_DATA_FENCELEFT = 15,
  BMG08_DATA_FENCERIGHT = 16,
  BMG08_DATA_FLOWERSLEFT = 17,
  BMG08_DATA_FLOWERSRIGHT = 18,
  BMG08_DATA_GATE = 19,
  BMG08_DATA_HOUSE = 20,
  BMG08_DATA_TREELEFT01 = 21,
  BMG08_DATA_TREELEFT02 = 22,
  BMG08_DATA_TREERIGHT = 23,
  BMG08_DATA_FLUZZ = 24,
  BMG08_DATA_RIGHTCURTAIN = 25,
  BMG08_DATA_CURSORTOBRIK = 26,  // the star of each character, to CURSORZIKO
  BMG08_DATA_FXHIT = 32,
  BMG08_DATA_TOMATOBLUR = 33,
  BMG08_NUMBEROF = 34,
};

enum BMG08A { BMG08A_AUDIO_DUDESPLAT = 0, BMG08A_AUDIO_THROW = 1, BMG08A_AUDIO_WOODSPLAT = 2 };

enum PROP_TYPES {
  FENCE_LEFT = 0,
  FENCE_RIGHT,
  FLOWERS_RIGHT,
  FLOWERS_LEFT,
  GATE,
  HOUSE,
  TREE_LEFT1,
  TREE_LEFT2,
  TREE_RIGHT,
  CURTAIN_RIGHT,
  PROPS,
};

enum PARTICLETYPE {
  TOMATO_SPLAT_CENTER = 0,
  TOMATO_SPLAT_CENTER_FOR_DUDE,
  TOMATO_STEM,
  TOMATO_CHUNK,
  TOMATO_SPLASH,
  TOMATO_BLUR,
  SCORE,
  NUMPARTYPES,
};

constexpr float kStageZ = 26.64f;  // the stage floor; the pit floor is z = 0

// Which two players start on the stage (1) and which in the pit: every way.
extern const int bStartPossibility[6][4];
extern const JUX::VECTOR3 gStartStagePos[2];
extern const JUX::VECTOR3 gStartPitPos[2];
extern CLP_TYPE ParTypes[NUMPARTYPES];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG08
