#include "Main/ShellSeam.h"

#include "Main/TestScene.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Display.h"

float ShellSeamAISpeed() { return 1.0f; }

void ShellSeamMoveAll(float dt) { TestSceneMove(dt); }

void ShellSeamRender() {
  if (JUX::gDisplay) {
    JUX::gDisplay->Render();
    return;
  }
  JUX::VORLBeforeRender();
  JUX::VORLDoneRender();
  JUX::WaitFlip();
}
