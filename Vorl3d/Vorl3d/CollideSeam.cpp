// SEAM: see CollideSeam.h.
#include "Vorl3d/Vorl3d/CollideSeam.h"

namespace JUX {
COLLIDELOCAL gCollideLocal = {nullptr};
}  // namespace JUX
