// SEAM: the camera position of the viewport being drawn. Cameras and viewports
// belong to the display, which does not exist yet; until it does, billboards
// read this global, which the display is to set whenever it starts drawing a
// viewport. Delete this file when the display can answer from
// gCurrentRenderingViewport itself.
#pragma once
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {
extern VECTOR3 gSeamCameraPosition;
inline const VECTOR3& SeamRenderingCameraPosition() { return gSeamCameraPosition; }
}  // namespace JUX
