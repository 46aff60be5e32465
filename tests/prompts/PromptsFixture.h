// The game state booted headless from the test disc the way main does it, with
// every manager of the staged loading, and the frame the loop runs: the next
// field, the engine's controller read, then the viewport walk (controllers
// first, then every slot's tree). Pads are driven by the headless pad script.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tests/support/HeadlessEngine.h"

namespace ptest {

constexpr float kFrame = 1.0f / 60.0f;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // As main sets it before the engine starts: voices and music are streams.
    VORLMaxStreams = 8;
    testsupport::BootEngineOnTestDisc();
    BeforeGame();
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, testsupport::PadState(0));
    JUX::RandomInit(7);
    gi = CL_GameInfo = new CL_GAMEINFO;
    CL_AudioManager = new CL_AUDIOMANAGER;
    CL_AudioManager->InitMinimumAssets();
    CL_AudioManager->InitAssets();
    for (int step = 0; step < 7; ++step) gi->LoadStuff(step);
    // The shell's master fader, over everything.
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MASTERDIMMER, 1);
    pads = CL_ControllerManager;
    for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, 1);
    Frame();
  }
  // For fixtures that must set the renderer up before the game loads its fonts.
  virtual void BeforeGame() {}

  void Frame(float dt = kFrame) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    gi->Move(dt);
    CL_ViewportManager->Move(dt);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Frames of dt until the seconds have passed.
  void Run(float seconds, float dt = kFrame) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  // The pad holds the state from the next field on.
  static void Hold(int pad, const PADStatus& s) { SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, s); }
  // The pad presses a button for two fields and lets go; four frames in all.
  void Press(int pad, u16 button) {
    u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, pad, testsupport::PadState(button));
    SdkPadScriptSetPad(now + 3, pad, testsupport::PadState(0));
    Frames(4);
  }
  void AllComputers() {
    for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, 0);
  }

  static std::string Text(const JUX::FONTSTRING* s) { return s && s->GetText() ? s->GetText() : "<null>"; }

  CL_GAMEINFO* gi = nullptr;
  CL_CONTROLLERMANAGER* pads = nullptr;
};

}  // namespace ptest
