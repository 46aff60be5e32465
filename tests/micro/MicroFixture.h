// The world the micro games' tests run in: the engine on the test disc with
// the game state's staged loading done (which makes the six games, the prompt
// and the audio), pad 0 as the player, and a frame that reads the pads and
// moves every viewport slot, as the frame loop does.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_MicroFrame.h"
#include "CommonLib/CL_Micros.h"
#include "CommonLib/CL_PromptManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "tests/support/HeadlessEngine.h"

namespace microtest {

constexpr float kFrame = 1.0f / 60.0f;

// What a person's pad does on one frame.
struct Pad {
  u16 buttons = 0;
  int x = 0;  // main stick, -127..127
};

class MicroTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::BootGameWithAllManagersOnce(); }
  void SetUp() override {
    SdkPadScriptClear();
    SetPad(Pad{});
    for (int p = 0; p < 4; p++) CL_ControllerManager->SetIsHuman(p, 0);
    JUX::RandomInit(1234);
  }
  void TearDown() override { CL_GameInfo->ShutdownMicrogames(); }

  static void SetHuman(int human) { CL_ControllerManager->SetIsHuman(0, human); }
  static void SetPad(Pad p) {
    SdkPadScriptSetPad(SdkPadScriptFrame() + 1, 0, testsupport::PadState(p.buttons, p.x));
  }
  // One video field: the pad script's next state is read, then every slot moves.
  static void Frame() {
    const u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    CL_ViewportManager->Move(kFrame);
  }
  // Holds the pad as given for one frame.
  static void Hold(Pad p) {
    SetPad(p);
    Frame();
  }
  // A button or a D-pad direction pressed for one frame and let go for two.
  static void Tap(u16 buttons) {
    Hold(Pad{buttons});
    Hold(Pad{});
    Hold(Pad{});
  }
  // Frames until the game reports done (at most seconds of play); each frame
  // first asks the script what the pad does. Returns the frames run.
  static int RunToDone(CL_MICROFRAME* g, float seconds, const std::function<Pad()>& script = nullptr) {
    int f = 0;
    while (!g->GetIsDone() && f < seconds * 60) {
      Hold(script ? script() : Pad{});
      f++;
    }
    return f;
  }
  // Frames until cond holds (at most maxFrames).
  static void WaitFor(const std::function<bool()>& cond, int maxFrames = 600) {
    for (int f = 0; f < maxFrames && !cond(); f++) Hold(Pad{});
  }
  // A person's opening: the scene turns, the instructions wait for A.
  static void OpenAsPerson(const std::function<void()>& start, int framesAfterA) {
    SetHuman(1);
    start();
    RunFrames(70);
    Tap(PAD_BUTTON_A);
    RunFrames(framesAfterA);
  }
  static void RunFrames(int n) {
    for (int i = 0; i < n; i++) Hold(Pad{});
  }
};

// Moves a grid cursor to target with D-pad taps (columns wide).
inline void TapCursorTo(int* cursor, int target, int columns, const std::function<void(u16)>& tap) {
  while (*cursor % columns < target % columns) tap(PAD_BUTTON_RIGHT), ++*cursor;
  while (*cursor % columns > target % columns) tap(PAD_BUTTON_LEFT), --*cursor;
  while (*cursor / columns < target / columns) tap(PAD_BUTTON_DOWN), *cursor += columns;
  while (*cursor / columns > target / columns) tap(PAD_BUTTON_UP), *cursor -= columns;
}

}  // namespace microtest
