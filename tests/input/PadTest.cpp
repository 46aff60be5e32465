// The engine's controller read and the game's view of it, driven by the
// headless pad script.
#include <gtest/gtest.h>

#include <cstring>

#include "Sdk/os.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Tunables.h"

#include "tests/support/HeadlessEngine.h"

namespace {

// Feeds scripted pad states to the engine field by field and checks two layers: the raw records
// that _ReadControllers fills in VORLControllerData, and the game's gController, which InputUpdate
// derives from them. A test schedules states with SdkPadScriptSetPad or a text script, moves to a
// field with GoTo, then calls Frame for both steps or _ReadControllers for the read alone. The
// script, the records, the rumble states and the reset flags are globals shared by the tests, so
// the fixture puts them back before each one.
void EnsureEngine() {
  testsupport::EnsureHeadlessEngine();
}

PADStatus Pad(u16 buttons, int x = 0, int y = 0, int cx = 0, int cy = 0) {
  return testsupport::PadState(buttons, x, y, cx, cy);
}

// Builds a port's answer that carries an error code and otherwise only zeros, so a test can tell
// whether the engine took the zeros as input or acted on the error.
PADStatus Port(s8 err) {
  PADStatus s{};
  s.err = err;
  return s;
}

class PadTest : public ::testing::Test {
 protected:
  // The script is cleared first, then both copies of the controller state, since edges are
  // computed against what was seen before and a button left from an earlier test would show up as
  // a release. The blank counter starts at 1000 so that a chord's recorded start differs from the
  // 0 in BXStartDur that means none is being timed.
  void SetUp() override {
    EnsureEngine();
    SdkPadScriptClear();
    JUX::ClearControllers();
    std::memset(JUX::gController, 0, sizeof JUX::gController);
    std::memset(JUX::PrivateController, 0, sizeof JUX::PrivateController);
    VORLActiveControllers = 0;
    VORLPadRecalibrationState = 0;
    for (int n = 0; n < 4; ++n) {
      s_RumbleStates[n] = PAD_MOTOR_STOP;
      BXStartDur[n] = 0;
      WaitForResetRelease[n] = 0;
    }
    _ResetButton = _ConsoleReset = DisallowConsoleReset = 0;
    _SoftReset = _SoftResetAppFlag = DisallowSoftReset = 0;
    AnySoftResetIsHard = 0;
    VORLVBlankCount = 1000;
  }

  // Moves the script on to field f (counted from the script's start).
  static void GoTo(u32 f) {
    while (SdkPadScriptFrame() < f) VIWaitForRetrace();
  }
  // One engine frame: the hardware read at the end of the previous frame, then
  // the game's update.
  static void Frame() {
    // The read must come before the update: in the other order the game would see the previous
    // field's record.
    JUX::_ReadControllers();
    JUX::InputUpdate();
  }
};

TEST_F(PadTest, SticksAreClampedAndScaled) {
  struct Case {
    int raw;
    int clamped;
    float value;
  };
  // The main stick is limited to 87 and the C stick to 74, and the result is divided by that same
  // limit. A raw 100 becomes 87 and then 1.0, a raw -50 stays and gives -50/87, and 37 on the C
  // stick gives 37/74 = 0.5.
  const Case mainStick[] = {{100, 87, 1.0f}, {-128, -87, -1.0f}, {87, 87, 1.0f}, {-50, -50, -50 / 87.0f}, {0, 0, 0.0f}};
  const Case cStick[] = {{80, 74, 1.0f}, {37, 37, 0.5f}, {-127, -74, -1.0f}, {-10, -10, -10 / 74.0f}};
  u32 f = 0;
  for (const Case& c : mainStick) {
    SdkPadScriptSetPad(f, 0, Pad(0, c.raw, c.raw));
    // Each case takes its own field: the state is scheduled for field f before the script gets
    // there, and f then moves on, so the C stick cases below continue after the last main stick
    // case.
    GoTo(f++);
    Frame();
    EXPECT_FLOAT_EQ(JUX::gController[0].X1, c.value) << c.raw;
    EXPECT_FLOAT_EQ(JUX::gController[0].Y1, c.value) << c.raw;
    // The clamp is written back into the raw record.
    EXPECT_EQ(VORLControllerData[0].stickX, c.clamped);
    EXPECT_EQ(VORLControllerData[0].stickY, c.clamped);
  }
  for (const Case& c : cStick) {
    SdkPadScriptSetPad(f, 2, Pad(0, 0, 0, c.raw, c.raw));
    GoTo(f++);
    Frame();
    EXPECT_FLOAT_EQ(JUX::gController[2].X2, c.value) << c.raw;
    EXPECT_FLOAT_EQ(JUX::gController[2].Y2, c.value) << c.raw;
    EXPECT_EQ(VORLControllerData[2].substickX, c.clamped);
  }
}

TEST_F(PadTest, PressedAndReleasedEdgesCompareUpdates) {
  // Field 2 has no entry of its own, so A stays down from field 1 until the entry at field 3 lifts
  // it. The first Frame, at field 0, gives the edges an empty state to compare with.
  SdkPadScriptSetPad(1, 0, Pad(PAD_BUTTON_A));
  SdkPadScriptSetPad(3, 0, Pad(0));
  Frame();
  EXPECT_EQ(JUX::gController[0].ButtonP, 0u);
  GoTo(1);
  Frame();
  EXPECT_EQ(JUX::gController[0].Button, u32(PAD_BUTTON_A));
  EXPECT_EQ(JUX::gController[0].ButtonP, u32(PAD_BUTTON_A));
  GoTo(2);
  Frame();
  EXPECT_EQ(JUX::gController[0].ButtonP, 0u) << "held, not pressed again";
  EXPECT_EQ(JUX::gController[0].ButtonR, 0u);
  GoTo(3);
  Frame();
  EXPECT_EQ(JUX::gController[0].ButtonR, u32(PAD_BUTTON_A));
  GoTo(4);
  Frame();
  EXPECT_EQ(JUX::gController[0].ButtonR, 0u) << "released once";
}

TEST_F(PadTest, TwoReadsBetweenUpdatesKeepTheGamesEdgeButNotTheRawOne) {
  Frame();
  SdkPadScriptSetPad(1, 1, Pad(PAD_BUTTON_B));
  GoTo(1);
  JUX::_ReadControllers();
  EXPECT_EQ(VORLControllerData[1].buttonsPressed, u16(PAD_BUTTON_B));
  // The second read compares with the first, which already had B down, so the raw edge is gone.
  // InputUpdate compares with its own previous update instead, when B was up, and so a press is
  // not lost when several reads fall between two updates.
  GoTo(2);
  JUX::_ReadControllers();
  EXPECT_EQ(VORLControllerData[1].buttonsPressed, 0);
  JUX::InputUpdate();
  EXPECT_EQ(JUX::gController[1].ButtonP, u32(PAD_BUTTON_B));
}

TEST_F(PadTest, TransferErrorKeepsValuesAndDropsEdges) {
  SdkPadScriptSetPad(0, 3, Pad(PAD_BUTTON_X, 60, 0));
  // The status sent with the error is all zeros. Taken as input it would release X and give a
  // stick delta of 0 - 60 = -60; the checks below demand the old values and no edges instead.
  SdkPadScriptSetPad(1, 3, Port(PAD_ERR_TRANSFER));
  Frame();
  ASSERT_EQ(VORLControllerData[3].buttonsPressed, u16(PAD_BUTTON_X));
  GoTo(1);
  JUX::_ReadControllers();
  EXPECT_TRUE(VORLActiveControllers & 8u) << "still counts as present";
  EXPECT_EQ(VORLControllerData[3].buttons, u16(PAD_BUTTON_X));
  EXPECT_EQ(VORLControllerData[3].stickX, 60);
  EXPECT_EQ(VORLControllerData[3].buttonsPressed, 0);
  EXPECT_EQ(VORLControllerData[3].stickDeltaX, 0);
  EXPECT_EQ(VORLControllerData[3].dirsPressed, 0);
}

TEST_F(PadTest, StickDirectionsNeedMoreThanTwentyFive) {
  struct Case {
    int x, y, cx, cy;
    u16 dirs;
  };
  // The first row sits exactly on the limit in both signs and gives no bits; the others go just
  // past it on one axis at a time, or move both C stick axes together to show that their bits
  // combine.
  const Case cases[] = {
      {25, -25, 25, -25, 0},
      {26, 0, 0, 0, VORL_DIR_STICK_RIGHT},
      {-26, 0, 0, 0, VORL_DIR_STICK_LEFT},
      {0, 26, 0, 0, VORL_DIR_STICK_UP},
      {0, -26, 0, 0, VORL_DIR_STICK_DOWN},
      {0, 0, 30, -30, VORL_DIR_CSTICK_RIGHT | VORL_DIR_CSTICK_DOWN},
      {0, 0, -30, 30, VORL_DIR_CSTICK_LEFT | VORL_DIR_CSTICK_UP},
  };
  u32 f = 0;
  for (const Case& c : cases) {
    SdkPadScriptSetPad(f, 0, Pad(0, c.x, c.y, c.cx, c.cy));
    GoTo(f++);
    JUX::_ReadControllers();
    EXPECT_EQ(VORLControllerData[0].dirs, c.dirs) << c.x << "," << c.y << " " << c.cx << "," << c.cy;
  }
  // Edges of the direction bits, and stick deltas between reads.
  SdkPadScriptSetPad(f, 0, Pad(0, 40, 0));
  // The stick goes from 40, which is past the limit, to 10, which is not: RIGHT is reported as
  // released and the delta is 10 - 40 = -30.
  GoTo(f++);
  JUX::_ReadControllers();
  SdkPadScriptSetPad(f, 0, Pad(0, 10, 0));
  GoTo(f++);
  JUX::_ReadControllers();
  EXPECT_EQ(VORLControllerData[0].dirsReleased, VORL_DIR_STICK_RIGHT);
  EXPECT_EQ(VORLControllerData[0].stickDeltaX, -30);
}

TEST_F(PadTest, ScriptButtonNamesGiveThePadBits) {
  char error[128];
  ASSERT_TRUE(SdkPadScriptLoadText(
                  "0 0 A+B+X+Y+Z+START\n"
                  "1 0 L+R+UP+DOWN+LEFT+RIGHT stick=-5,7 cstick=3,-4\n"
                  "2 0 L triggers=10,20 analog=30,40\n",
                  error, sizeof error))
      << error;
  Frame();
  EXPECT_EQ(JUX::gController[0].Button,
            u32(PAD_BUTTON_A | PAD_BUTTON_B | PAD_BUTTON_X | PAD_BUTTON_Y | PAD_TRIGGER_Z | PAD_BUTTON_START));
  // The expected mask is also given as a plain number, so the button constants are themselves
  // checked: with the names alone, a wrong constant would appear on both sides and match.
  EXPECT_EQ(JUX::gController[0].Button, 0x1F10u);
  GoTo(1);
  Frame();
  EXPECT_EQ(JUX::gController[0].Button, 0x006Fu);
  EXPECT_EQ(VORLControllerData[0].stickX, -5);
  EXPECT_EQ(VORLControllerData[0].stickY, 7);
  EXPECT_EQ(VORLControllerData[0].substickY, -4);
  EXPECT_EQ(VORLControllerData[0].triggerLeft, 255) << "L pulls its trigger fully";
  GoTo(2);
  Frame();
  // Explicit trigger values win over the full pull that L gives by itself: the same button gave
  // 255 one field earlier and gives 10 here.
  EXPECT_EQ(VORLControllerData[0].triggerLeft, 10);
  EXPECT_EQ(VORLControllerData[0].triggerRight, 20);
  EXPECT_EQ(VORLControllerData[0].analogA, 30);
  EXPECT_EQ(VORLControllerData[0].analogB, 40);
}

TEST_F(PadTest, ScriptErrorsNameTheLineAndKeepTheOldScript) {
  // This is the script that must survive each rejected text; the Frame further down plays it to
  // prove that.
  SdkPadScriptSetPad(0, 0, Pad(PAD_BUTTON_A));
  const char* bad[] = {
      "0 0 A\n1 4 A\n",       // no pad 4
      "0 0 A+Q\n",            // no button Q
      "x 0 A\n",              // no frame
      "0 0 A stick=200,0\n",  // out of range
      "0 0 A wobble=1\n",     // unknown key
      "0 reset sideways\n",   // unknown reset event
      "0 0\n",                // nothing for the pad
      "0 1 unplug now\n",     // words after a port state
      "9 0 A\n5 0 -\n",        // a line before the one above
  };
  for (const char* text : bad) {
    // The buffer is emptied for each text, so a message found in it can only come from the call
    // just made.
    char error[128] = "";
    EXPECT_FALSE(SdkPadScriptLoadText(text, error, sizeof error)) << text;
    EXPECT_NE(std::strstr(error, "line"), nullptr) << error;
  }
  char error[128] = "";
  EXPECT_FALSE(SdkPadScriptLoadText("# fine\n0 0 A\n\n1 9 A\n", error, sizeof error));
  EXPECT_NE(std::strstr(error, "line 4"), nullptr) << error;
  // A plus sign counts from the frame of the line before, so the second line stands at 10 + 5 = 15
  // and the third, at 12, goes backwards.
  EXPECT_FALSE(SdkPadScriptLoadText("10 0 A\n+5 0 -\n12 0 B\n", error, sizeof error));
  EXPECT_NE(std::strstr(error, "line 3: its frame comes before"), nullptr) << error;
  Frame();
  EXPECT_EQ(JUX::gController[0].Button, u32(PAD_BUTTON_A)) << "the old script still plays";
  EXPECT_FALSE(SdkPadScriptLoadFile("/nonexistent/pad-script", error, sizeof error));
  EXPECT_TRUE(SdkPadScriptLoadText("10 0 A\n10 1 B\n+0 2 A\n", error, sizeof error)) << "the same frame is in order";
}

TEST_F(PadTest, RelativeFramesAndTheEndOfTheScript) {
  char error[128];
  // The relative frames add up to 2, 2 + 3 = 5 and 5 + 1 = 6. The reset press then holds for
  // fields 6 and 7 and is over at 8, and until it ends the input still counts as able to change.
  ASSERT_TRUE(SdkPadScriptLoadText("2 0 A  # press\n+3 0 -\n+1 reset press\n", error, sizeof error)) << error;
  EXPECT_TRUE(SdkPadInputMayChange());
  GoTo(4);
  JUX::_ReadControllers();
  EXPECT_EQ(VORLControllerData[0].buttons, u16(PAD_BUTTON_A));
  GoTo(5);
  JUX::_ReadControllers();
  EXPECT_EQ(VORLControllerData[0].buttons, 0);
  GoTo(6);
  EXPECT_TRUE(OSGetResetButtonState());
  GoTo(7);
  EXPECT_TRUE(OSGetResetButtonState());
  EXPECT_TRUE(SdkPadInputMayChange());
  GoTo(8);
  EXPECT_FALSE(OSGetResetButtonState());
  EXPECT_FALSE(SdkPadInputMayChange()) << "nothing more to come";
  SdkPadScriptClear();
  EXPECT_FALSE(SdkPadInputMayChange());
}

TEST_F(PadTest, UnpluggedPortIsResetAndReportsNothingUntilItComesBack) {
  SdkPadScriptSetPad(0, 2, Pad(PAD_BUTTON_A | PAD_BUTTON_Y, 50, 50));
  SdkPadScriptSetPad(1, 2, Port(PAD_ERR_NO_CONTROLLER));
  SdkPadScriptSetPad(2, 2, Pad(PAD_BUTTON_A));
  SdkPadScriptSetPad(1, 1, Port(PAD_ERR_NOT_READY));
  Frame();
  EXPECT_EQ(VORLActiveControllers, 0xFu);
  EXPECT_EQ(VORLNumControllers, 4u);
  EXPECT_EQ(VORLControllerData[2].inserted, 1);
  EXPECT_EQ(VORLControllerData[2].Flags & 1u, 1u) << "the pad can rumble";
  // The reset counts are compared by difference, because resets made before this point are already
  // in them.
  u32 resetsBefore = SdkPadResetCount(2);
  u32 otherResets = SdkPadResetCount(1);

  GoTo(1);
  Frame();
  // Of the mask 0xF, bits 1 and 2 drop out, which leaves ports 0 and 3, or 0x9. Both failing ports
  // count as absent, but only the empty one gets a reset.
  EXPECT_EQ(VORLActiveControllers, 0x9u) << "port 1 not ready, port 2 empty";
  EXPECT_EQ(VORLNumControllers, 2u);
  EXPECT_EQ(SdkPadResetCount(2), resetsBefore + 1) << "an empty port is reset";
  EXPECT_EQ(SdkPadResetCount(1), otherResets) << "a port that is not ready is not";
  EXPECT_EQ(VORLControllerData[2].buttons, 0);
  EXPECT_EQ(VORLControllerData[2].inserted, 0) << "the record is zeroed";
  EXPECT_EQ(JUX::gController[2].Button, 0u);
  EXPECT_EQ(JUX::gController[2].X1, 0.0f);
  EXPECT_EQ(gNumAttachedControllers, 0x9u) << "a mask, not a count";

  GoTo(2);
  Frame();
  EXPECT_EQ(VORLControllerData[2].inserted, 1);
  // The twin last saw A and Y; back, only A is held: nothing counts as new.
  EXPECT_EQ(JUX::gController[2].ButtonP, 0u);
  // The twin holds A and Y and the new state only A, so Y is the one bit that differs and its
  // release is reported at this update, after the pad's return.
  EXPECT_EQ(JUX::gController[2].ButtonR, u32(PAD_BUTTON_Y));
}

TEST_F(PadTest, RumbleReachesThePadAtTheNextRead) {
  Frame();
  // SetRumble only stores the wish in s_RumbleStates; _ReadControllers sends it to the pad.
  // StopAllMotors, used below, does both: it sends a hard stop immediately and stores the ordinary
  // stop, which the next read then sends.
  JUX::SetRumble(1, PAD_MOTOR_RUMBLE);
  EXPECT_EQ(SdkPadMotorCommand(1), u32(PAD_MOTOR_STOP)) << "applied at the next read";
  JUX::_ReadControllers();
  EXPECT_EQ(SdkPadMotorCommand(1), u32(PAD_MOTOR_RUMBLE));
  EXPECT_EQ(SdkPadMotorCommand(0), u32(PAD_MOTOR_STOP));

  SdkPadScriptSetPad(1, 3, Port(PAD_ERR_NO_CONTROLLER));
  GoTo(1);
  JUX::_ReadControllers();
  JUX::SetRumble(3, PAD_MOTOR_RUMBLE);
  EXPECT_EQ(s_RumbleStates[3], u32(PAD_MOTOR_STOP)) << "an empty port is ignored";
  JUX::SetRumble(7, PAD_MOTOR_RUMBLE);  // no such port: ignored

  JUX::StopAllMotors();
  EXPECT_EQ(s_RumbleStates[1], u32(PAD_MOTOR_STOP));
  EXPECT_EQ(SdkPadMotorCommand(1), u32(PAD_MOTOR_STOP_HARD)) << "stopped at once";
  JUX::_ReadControllers();
  EXPECT_EQ(SdkPadMotorCommand(1), u32(PAD_MOTOR_STOP));
}

TEST_F(PadTest, ResetChordStopsTheMotorsAfterThirtyVerticalBlanks) {
  const u16 chord = PAD_BUTTON_B | PAD_BUTTON_X | PAD_BUTTON_START;
  Frame();
  JUX::SetRumble(0, PAD_MOTOR_RUMBLE);
  SdkPadScriptSetPad(1, 0, Pad(chord));
  GoTo(1);
  // The counter is set after GoTo, so that the retraces waited for there cannot shift the value
  // the chord's start is taken from.
  VORLVBlankCount = 2000;
  JUX::_ReadControllers();
  EXPECT_EQ(BXStartDur[0], 2000);
  // The start is 2000, so these reads are 1 to 30 blanks later and must leave the motor running.
  // The read at 2031, 31 blanks later, is the first to act: the limit has to be passed, not just
  // reached.
  for (unsigned v = 2001; v <= 2030; ++v) {
    VORLVBlankCount = v;
    JUX::_ReadControllers();
    ASSERT_EQ(SdkPadMotorCommand(0), u32(PAD_MOTOR_RUMBLE)) << v;
  }
  VORLVBlankCount = 2031;
  JUX::_ReadControllers();
  EXPECT_EQ(SdkPadMotorCommand(0), u32(PAD_MOTOR_STOP_HARD));
  EXPECT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_STOP));
  EXPECT_EQ(_SoftResetAppFlag, 1);
  EXPECT_EQ(_ConsoleReset, 0) << "the chord never resets the console here";

  // While resets are held off the chord is not timed.
  DisallowSoftReset = 1;
  // Port 1 has not held the chord before, so a 0 in its slot shows that no start was recorded.
  SdkPadScriptSetPad(2, 1, Pad(chord));
  GoTo(2);
  JUX::_ReadControllers();
  EXPECT_EQ(BXStartDur[1], 0);
}

TEST_F(PadTest, ResetButtonFiresOnRelease) {
  SdkPadScriptSetReset(1, true);
  SdkPadScriptSetReset(4, false);
  // This read at field 0 sees the button up. The press lasts from field 1 to 3 and is only
  // remembered in _ResetButton; the read that finds it up again at field 4 sets _ConsoleReset.
  JUX::_ReadControllers();
  for (u32 f = 1; f < 4; ++f) {
    GoTo(f);
    JUX::_ReadControllers();
    EXPECT_EQ(_ConsoleReset, 0) << "held at field " << f;
  }
  EXPECT_EQ(_ResetButton, 1);
  GoTo(4);
  JUX::_ReadControllers();
  EXPECT_EQ(_ConsoleReset, 1);
}

TEST_F(PadTest, ResetPressedWhileDisallowedFiresOnceAllowed) {
  DisallowConsoleReset = 1;
  SdkPadScriptSetReset(1, true);
  SdkPadScriptSetReset(3, false);
  // The whole press, down at 1 and up at 3, falls in the time when resets are disallowed. The read
  // after the flag is cleared sees no new press, so the reset can only come from the one
  // remembered.
  for (u32 f = 0; f <= 5; ++f) {
    GoTo(f);
    JUX::_ReadControllers();
    EXPECT_EQ(_ConsoleReset, 0) << f;
  }
  DisallowConsoleReset = 0;
  JUX::_ReadControllers();
  EXPECT_EQ(_ConsoleReset, 1);
}

TEST_F(PadTest, ResetDuringACardWriteIsSeenFromTheAlarm) {
  // The reset poll reads the controllers from an alarm at interrupt level while
  // the main thread is busy; the press must be registered all the same.
  OSAlarm alarm;
  OSCreateAlarm(&alarm);
  // The period is about one field at 60 Hz. The main thread makes no reads of its own here, so the
  // press at field 2 and the release at field 4 can reach the engine only through the alarm.
  OSSetPeriodicAlarm(&alarm, OSGetTime(), OSMicrosecondsToTicks(16667),
                     [](OSAlarm*, OSContext*) { JUX::_ReadControllers(); });
  SdkPadScriptSetReset(2, true);
  SdkPadScriptSetReset(4, false);
  GoTo(8);
  // The alarm is a local variable and must be cancelled before the function returns, or the timer
  // would go on using a dead stack object.
  OSCancelAlarm(&alarm);
  EXPECT_EQ(_ConsoleReset, 1);
}

TEST_F(PadTest, RecalibrationRunsItsStepsAndRetries) {
  Frame();
  EXPECT_EQ(JUX::_RecalibrateControllers(), 0) << "the host recalibrates at once";
  EXPECT_GE(SdkPadRecalibrateCount(0), 1u);

  SdkPadScriptSetPad(0, 0, Pad(PAD_BUTTON_A));
  SdkPadScriptSetPad(0, 1, Port(PAD_ERR_NOT_READY));
  JUX::_ReadControllers();
  u32 resets = SdkPadResetCount(3);
  VORLPadRecalibrationState = 1;
  CalibrationRetries = 0;
  // Each read carries out one step. Port 1 does not answer, so the later steps run out one by one,
  // and after step 5 the state returns to 1 with one more retry counted. The ports are reset in
  // step 1 alone, hence a single reset over the five reads.
  const int expected[] = {2, 3, 4, 5, 1};
  for (int next : expected) {
    EXPECT_EQ(JUX::_ReadControllers(), VORLActiveControllers);
    EXPECT_EQ(VORLPadRecalibrationState, next);
    EXPECT_EQ(VORLControllerData[0].buttons, 0) << "no input while recalibrating";
  }
  EXPECT_EQ(CalibrationRetries, 1);
  EXPECT_EQ(SdkPadResetCount(3), resets + 1) << "all four ports reset in the first step";

  // Port 1 now answers, so the third step ends the recalibration early instead of going on to 4.
  // Input comes back with the read after that one.
  SdkPadScriptSetPad(1, 1, Pad(0));
  GoTo(1);
  JUX::_ReadControllers();  // 1 -> 2
  JUX::_ReadControllers();  // 2 -> 3
  JUX::_ReadControllers();  // 3: every port answers
  EXPECT_EQ(VORLPadRecalibrationState, 0);
  JUX::_ReadControllers();
  EXPECT_EQ(VORLControllerData[0].buttons, u16(PAD_BUTTON_A));
}

TEST_F(PadTest, EveryFrameEndReadsThePadsThenRunsTheResetHook) {
  // The hook is a lambda without captures, as a plain function pointer requires, so what it sees
  // has to go through a static variable.
  static u16 seenByHook;
  seenByHook = 0;
  _ResetCheckFunction = [] { seenByHook = VORLControllerData[0].buttons; };
  SdkPadScriptSetPad(0, 0, Pad(PAD_BUTTON_Y));
  FlipPending = 1;
  JUX::WaitFlip();
  _ResetCheckFunction = nullptr;
  EXPECT_EQ(seenByHook, u16(PAD_BUTTON_Y)) << "the hook runs after the read";
  FlipPending = 0;
  // X is scheduled but must not reach the record: the Y still there shows that WaitFlip returned
  // without reading.
  SdkPadScriptSetPad(0, 0, Pad(PAD_BUTTON_X));
  JUX::WaitFlip();
  EXPECT_EQ(VORLControllerData[0].buttons, u16(PAD_BUTTON_Y)) << "no flip pending: no read";
}

TEST_F(PadTest, InitInputStartsThePadsInAnalogueModeThree) {
  JUX::InitInput();
  EXPECT_EQ(VORLActiveControllerMask, 0xFu);
  EXPECT_EQ(SdkPadAnalogMode(), 3u);
  EXPECT_EQ(JUX::InputInit(), 1);
}

}  // namespace
