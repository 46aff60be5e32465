// Zur Aroz: the archives' members, the colours and trays, the fixed places
// and the names the game looks up in its scene.
#pragma once
#include "CommonLib/CL_MGHelpers.h"
#include "CommonLib/CL_Particles.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG02 {

// Members of the graphics archive "BMG02"; the loaders take the value + 1.
enum BMG02 {
  BMG02_DATA_SCENE = 0,
  BMG02_DATA_ICECUBE = 1,
  BMG02_DATA_HIGHLIGHT = 2,
  BMG02_DATA_ARROWHEAD = 3,
  BMG02_DATA_ARROWBODY = 4,
  BMG02_DATA_SPARKLE = 5,
  BMG02_DATA_GAS = 6,
  BMG02_DATA_CURSORGLOW = 7,
  BMG02_DATA_CH00_FACE = 8,     // one per playable character, to CH05_FACE
  BMG02_DATA_CH00_DOOR = 14,
  BMG02_DATA_CH00_FRIDGE = 20,
  BMG02_DATA_CH00_HANDLE = 26,
  BMG02_DATA_CH00_ICON = 32,
  BMG02_NUMBEROF = 38,
};

// The resident sounds of "BMG02A".
enum BMG02A {
  BMG02A_AUDIO_DOOROPEN = 0,
  BMG02A_AUDIO_POPSWITCH = 1,
  BMG02A_AUDIO_FULLTRAY = 2,
  BMG02A_AUDIO_TRAYRESET = 3,
};

// A cube is home when its colour number is its tray's number.
enum MG02_COLOR { MG02_COLOR_NULL = -1, RED = 0, GREEN = 1, BLUE = 2, CLEAR = 3, MG02_COLOR_NUMBEROF = 4 };
enum TRAY_TYPE {
  TRAY_TYPE_NULL = -1,
  UPPER_LEFT_TRAY = 0,
  UPPER_RIGHT_TRAY = 1,
  LOWER_LEFT_TRAY = 2,
  LOWER_RIGHT_TRAY = 3,
  NUM_TRAYS = 4,
};

constexpr int kTraySize = 4;
constexpr int kNumEmitters = 80;
constexpr float kRestHeight = 0.1f;

extern const char* const DoorDummyNames[4];
extern const char* const FridgeDummyNames[4];
extern const char* const FaceDummyNames[4];
extern const char* const HandleDummyNames[4];
extern const char* const TrayNames[4][4];
extern const JUX::VECTOR3 gScreenCoords[4];
extern const float fDudeVolumes[4][2];
extern const JUX::VECTOR4 Colors[MG02_COLOR_NUMBEROF];
// The world places of the four faces, read by the fog (set by Init).
extern JUX::VECTOR3 vFridgeCenter[4];
// The fog.
extern CLP_TYPE ParTypes[1];

// A seasick computer player's stick is zeroed on about half of the frames (a
// person's comes inverted from GetJoystick).
constexpr MGB_SEASICKRULE kSeasickRule = MGB_SEASICK_ZERO;

}  // namespace MINIGAME_MG02
