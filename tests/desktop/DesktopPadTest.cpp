// The desktop pads' press latch: a key or button that goes down and up between
// two reads of the pads is still one press, seen on the next read and released
// on the read after. Fed through SDL's own event queue (its dummy video driver
// and a virtual game controller: no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "Sdk/desktop/DesktopPad.h"
#include "Sdk/desktop/DesktopPadLatch.h"

namespace {

class DesktopPad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A hint, not the environment: the window tests' child programs must not
    // inherit the dummy driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(SdkDesktopPadInit());
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr);
    // The first read finds the controller and puts it in port 0.
    Read();
  }
  void SetUp() override {
    // Nothing left over from the test before.
    Read();
    Read();
  }

  // Pad 0's buttons at one read.
  static u16 Read() {
    PADStatus status[PAD_MAX_CONTROLLERS];
    SdkDesktopPadRead(status);
    return status[0].button;
  }
  static void PushKey(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    SDL_PushEvent(&e);
  }
  // The virtual controller's button as the device reports it; the pump turns
  // it into SDL's own events, as a real controller's.
  static void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down);
    SDL_PumpEvents();
  }
  static void Axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
    SDL_PumpEvents();
  }

  static SDL_Joystick* joystick_;
};

SDL_Joystick* DesktopPad::joystick_ = nullptr;

TEST_F(DesktopPad, ATapBetweenTwoReadsIsOnePressOnTheNextRead) {
  struct Case {
    const char* name;
    std::function<void()> tap;
    u16 bit;
  };
  const Case cases[] = {
      {"key A", [] { PushKey(SDL_SCANCODE_A, true), PushKey(SDL_SCANCODE_A, false); }, PAD_BUTTON_A},
      {"Enter", [] { PushKey(SDL_SCANCODE_RETURN, true), PushKey(SDL_SCANCODE_RETURN, false); }, PAD_BUTTON_START},
      {"key Q", [] { PushKey(SDL_SCANCODE_Q, true), PushKey(SDL_SCANCODE_Q, false); }, PAD_TRIGGER_L},
      {"controller B", [] { Button(SDL_CONTROLLER_BUTTON_B, true), Button(SDL_CONTROLLER_BUTTON_B, false); },
       PAD_BUTTON_B},
      {"controller D-pad",
       [] { Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false); },
       PAD_BUTTON_UP},
      {"right trigger pulled", [] { Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); },
       PAD_TRIGGER_R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.tap();
    EXPECT_EQ(Read() & c.bit, c.bit) << "held for the next read";
    EXPECT_EQ(Read() & c.bit, 0) << "released on the read after";
    EXPECT_EQ(Read() & c.bit, 0) << "and not pressed again";
  }
}

TEST_F(DesktopPad, AHoldIsOnePressAndKeyRepeatsAreNoPresses) {
  Button(SDL_CONTROLLER_BUTTON_X, true);
  std::vector<u16> reads;
  for (int i = 0; i < 3; ++i) reads.push_back(Read() & PAD_BUTTON_X);
  Button(SDL_CONTROLLER_BUTTON_X, false);
  reads.push_back(Read() & PAD_BUTTON_X);
  EXPECT_EQ(reads, (std::vector<u16>{PAD_BUTTON_X, PAD_BUTTON_X, PAD_BUTTON_X, 0}));

  PushKey(SDL_SCANCODE_SPACE, true);
  PushKey(SDL_SCANCODE_SPACE, true, true);
  PushKey(SDL_SCANCODE_SPACE, true, true);
  PushKey(SDL_SCANCODE_SPACE, false);
  EXPECT_EQ(Read() & PAD_BUTTON_A, PAD_BUTTON_A);
  EXPECT_EQ(Read() & PAD_BUTTON_A, 0) << "the repeats are the same press";
}

TEST_F(DesktopPad, ATapOfTheResetKeyIsAPressAndARelease) {
  PushKey(SDL_SCANCODE_HOME, true);
  PushKey(SDL_SCANCODE_HOME, false);
  SDL_PumpEvents();
  EXPECT_TRUE(SdkDesktopResetButton());
  EXPECT_FALSE(SdkDesktopResetButton());
}

// The latch alone, over sequences of host events between reads. Each span
// holds the events before one read: D a down, U an up; the host holds the
// input after the span's last event. "1" is a read that reports it down.
TEST(DesktopPadLatch, EveryPressArrivesAsAnEdgeInOrder) {
  struct Case {
    std::vector<std::string> spans;
    std::string reads;
  };
  const Case cases[] = {
      {{"DU", "", ""}, "100"},          // a tap inside one span
      {{"D", "", "", "U"}, "1110"},     // a hold
      {{"DUDU", "", "", ""}, "1010"},   // two taps in one span: two presses
      {{"D", "UD", "", "", "U"}, "10110"},  // let go and pressed again in one span
      {{"DUDUDUDUDUDU", "", "", "", "", "", "", "", ""}, "101010100"},  // a burst is held to four
  };
  for (const Case& c : cases) {
    SdkPressLatch<1> latch;
    bool held = false;
    std::string reads;
    for (const std::string& span : c.spans) {
      for (char e : span) {
        if (e == 'D') latch.Down(0);
        held = e == 'D';
      }
      reads += latch.Read(0, held) ? '1' : '0';
    }
    EXPECT_EQ(reads, c.reads) << ::testing::PrintToString(c.spans);
  }
}

}  // namespace
