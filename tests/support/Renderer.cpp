#include "tests/support/Renderer.h"

#include <cstring>

#include "Sdk/gx_debug.h"
#include "Vorl3d/Vorl3d/Texture.h"

namespace testsupport {

namespace {
void Use(GXDebugBackend backend) {
  const char* before = GXDebugRendererName();
  GXDebugUseBackend(backend);
  // The engine skips loading a texture its map already holds: the new
  // renderer holds none yet.
  if (before && std::strcmp(before, GXDebugRendererName()) != 0) JUX::ForgetLoadedTextures();
}
}  // namespace

void DrawWithGL() { Use(GX_DEBUG_GL); }
void DrawWithRecording() { Use(GX_DEBUG_RECORDING); }

bool HaveGL() {
  const char* name = GXDebugRendererName();
  return name && std::strcmp(name, "gl") == 0;
}

}  // namespace testsupport
