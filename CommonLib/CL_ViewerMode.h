// The debug viewer: a speed and a mode for each viewport slot, and a
// free-flying camera driven by one pad for looking round a scene while
// developing. No screen of the game calls ViewerMode_MoveCamera.
#pragma once
#include "CommonLib/CL_ViewportManager.h"

enum VIEWERMODE {
  VIEWERMODE_NORMAL = 0,  // walk on the horizontal plane, turn and tilt
  VIEWERMODE_FLIGHT = 1,  // drift forward along the view, steer the look point
  VIEWERMODE_NUMBEROF = 2,
};

constexpr float kViewerNormalSpeed = 120.0f;  // units per second

// Slots out of 0..31 are ignored (speed 0, mode normal).
void ViewerMode_Reset(VIEWPORTSLOT slot);
float ViewerMode_GetCurrentSpeed(VIEWPORTSLOT slot);  // the speed over the normal speed
float ViewerMode_GetSpeed(VIEWPORTSLOT slot);
VIEWERMODE ViewerMode_GetMode(VIEWPORTSLOT slot);
void ViewerMode_SetMode(VIEWPORTSLOT slot, VIEWERMODE mode);
// One frame of the debug camera of the slot, steered with pad (0 to 3).
void ViewerMode_MoveCamera(VIEWPORTSLOT slot, float dt, int pad);
