/*
 * Runs the renderer's set-up steps in order: draw queues, shaders, then material lists.
 */
#include "Vorl3d/Vorl3d/RenderInit.h"

#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Shader.h"

namespace JUX {
void DrawQueuesShadersMaterialListsInit() {
  InitDrawQueues();
  InitShaders();
  InitMaterialLists();
}
}  // namespace JUX
