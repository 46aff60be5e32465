// SEAM: stands in for the error-message screen until the disc-error screens and
// the controllers exist. It reports the text and returns at once, as if A had
// been pressed.
#include <cstdio>

#include "Vorl3d/GCNVorl3D/ErrorMsg.h"

namespace JUX {
void ErrorMsg(const char* text) {
  // The first byte is the text row of the screen, not part of the message.
  std::fprintf(stderr, "%s", text[0] ? text + 1 : text);
}
}  // namespace JUX
