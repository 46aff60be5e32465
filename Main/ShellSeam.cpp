#include "Main/ShellSeam.h"

#include "CommonLib/CL_ViewportManager.h"
#include "Main/TestScene.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Display.h"

float ShellSeamAISpeed() { return 1.0f; }

void ShellSeamMoveAll(float dt) {
  TestSceneStart();
  // Every screen's Move comes from the slot walk, at the end of the frame.
  if (CL_ViewportManager) CL_ViewportManager->Move(dt);
}

void ShellSeamRender() {
  if (JUX::gDisplay) {
    JUX::gDisplay->Render();
    return;
  }
  JUX::VORLBeforeRender();
  JUX::VORLDoneRender();
  JUX::WaitFlip();
}
