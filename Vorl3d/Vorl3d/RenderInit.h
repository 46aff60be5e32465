// The start-up's part of the renderer: the draw queues, the shaders and the
// material-list registry (each made once).
#pragma once

namespace JUX {
void DrawQueuesShadersMaterialListsInit();
}  // namespace JUX
