// SEAM: see CameraSeam.h.
#include "Vorl3d/Vorl3d/CameraSeam.h"

namespace JUX {
VECTOR3 gSeamCameraPosition;
}  // namespace JUX
