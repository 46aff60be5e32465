// The shell booted headless from the test disc as main does it, driven frame
// by frame by the game state's fields and scripted pads.
#pragma once
#include <gtest/gtest.h>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "Main/ZorvelsMain.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "tests/support/HeadlessEngine.h"

namespace shelltest {

constexpr float kFrame = 1.0f / 60.0f;

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::BootEngineOnTestDisc();
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, testsupport::PadState(0));
    CL_GameInfo = new CL_GAMEINFO;
    CL_AudioManager = new CL_AUDIOMANAGER;
    shell = ZorvelMain = new ZORVELMAIN;
    shell->Setup();
    gi = CL_GameInfo;
  }

  // One frame as the loop runs it: the next field, the engine's controller
  // read, then the shell's frame.
  void Frame(float dt = kFrame) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    shell->MoveAll(dt);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Runs frames until the mode is reached (at most n); true when it was.
  bool RunUntil(MAINMODE mode, int n = 600) {
    for (int i = 0; i < n; ++i) {
      if (shell->MainMode == mode && shell->prevMainMode == mode) return true;
      Frame();
    }
    return shell->MainMode == mode;
  }
  // Pad 0 presses a button for two fields.
  void Press(u16 button) {
    u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(button));
    SdkPadScriptSetPad(now + 3, 0, testsupport::PadState(0));
    Frames(4);
  }

  // The minigame in play ends at once, as one that ends early does.
  static void EndMinigameEarly() {
    if (!pMinigame || pMinigame->eState != MGB_STATE_PLAYING) return;
    // Distinct scores: a tie would be played again.
    for (int p = 0; p < 4; ++p) CL_HudManager->SetScore(p, 40 - 10 * p);
    pMinigame->eState = MGB_STATE_DONE;
  }

  // Runs frames of 1/15 s, pad 0 tapping A now and then (to page through
  // instructions and leave results), until done() holds; false after max frames.
  template <class F>
  bool Drive(F done, int max = 20000, u16 button = PAD_BUTTON_A) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      u32 now = SdkPadScriptFrame();
      SdkPadScriptSetPad(now + 1, 0, testsupport::PadState(i % 20 < 2 ? button : 0));
      EndMinigameEarly();
      Frame(1.0f / 15.0f);
    }
    return done();
  }

  ZORVELMAIN* shell = nullptr;
  CL_GAMEINFO* gi = nullptr;
};

}  // namespace shelltest
