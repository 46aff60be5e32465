#include "Main/ShellSeam.h"

#include "Vorl3d/GCNVorl3D/VORLInit.h"

float ShellSeamAISpeed() { return 1.0f; }

void ShellSeamMoveAll(float) {}

void ShellSeamRender() {
  // The display's frame: before drawing, (nothing drawn yet), end of frame, flip.
  JUX::VORLBeforeRender();
  JUX::VORLDoneRender();
  JUX::WaitFlip();
}
