// The controller manager over the engine's read, driven frame by frame by the
// headless pad script: logical buttons, sticks and dead zones, the repeating
// direction, human and computer seats, rumble and the START pause.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"

#include "tests/support/HeadlessEngine.h"

namespace {

void EnsureEngine() {
  testsupport::EnsureHeadlessEngine();
}

PADStatus Pad(u16 buttons, int x = 0, int y = 0, int cx = 0, int cy = 0) {
  return testsupport::PadState(buttons, x, y, cx, cy);
}

PADStatus NoController() {
  PADStatus s{};
  s.err = PAD_ERR_NO_CONTROLLER;
  return s;
}

constexpr u16 kAllPadButtons = PAD_BUTTON_LEFT | PAD_BUTTON_RIGHT | PAD_BUTTON_DOWN | PAD_BUTTON_UP | PAD_TRIGGER_Z |
                               PAD_TRIGGER_R | PAD_TRIGGER_L | PAD_BUTTON_A | PAD_BUTTON_B | PAD_BUTTON_X |
                               PAD_BUTTON_Y | PAD_BUTTON_START;

constexpr CONTROLLERBUTTON kGlyphOnly =
    CONTROLLERBUTTON_SV | CONTROLLERBUTTON_DP | CONTROLLERBUTTON_RA | CONTROLLERBUTTON_LR | CONTROLLERBUTTON_UD;

class ControllerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEngine();
    SdkPadScriptClear();
    // The script starts now, every pad at rest (a script made by the first
    // event would count its fields from that event instead).
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, Pad(0));
    JUX::ClearControllers();
    std::memset(JUX::gController, 0, sizeof JUX::gController);
    std::memset(JUX::PrivateController, 0, sizeof JUX::PrivateController);
    VORLActiveControllers = 0;
    for (u32& s : s_RumbleStates) s = PAD_MOTOR_STOP;
    mgr = new CL_CONTROLLERMANAGER();
    CL_ControllerManager = mgr;
    CL_GameInfo = &game;
    // Every port answers before the game looks at it.
    Step();
  }
  void TearDown() override {
    CL_GameInfo = nullptr;
    CL_ControllerManager = nullptr;
    delete mgr;
    JUX::StopAllRumble();
  }

  // From the next frame on, the pad holds this state.
  static void Hold(int pad, const PADStatus& s) { SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, s); }

  // One game frame: the next video field, the engine's read at the end of the
  // previous frame, then the manager's update.
  void Step(float dt = 1.0f / 60.0f) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    mgr->UpdateControllers(dt);
  }

  CL_CONTROLLERMANAGER* mgr = nullptr;
  CL_GAMEINFO game{kGameInfoDefaultsOnly};
};

TEST_F(ControllerManagerTest, TableRowsAreInBitOrderWithTheirGlyphs) {
  std::string glyphs;
  for (int row = 0; row < int(CONTROLLERBUTTON_NUMBEROF); ++row) {
    EXPECT_EQ(static_cast<unsigned>(ControllerInfoTable[row].ControllerButton), 1u << row) << row;
    glyphs += ControllerInfoTable[row].FontChar;
  }
  EXPECT_EQ(glyphs, "ABACDBCCHBDDADDBEFGHIKLMNOZZZZ");
  EXPECT_EQ(mgr->ConvertToU32Buttons(kGlyphOnly), 0u) << "glyph-only rows have no pad button";
}

// Each pad button pressed, held and released on its own: the logical buttons
// it serves follow it through the three states, on that pad and on "any pad".
TEST_F(ControllerManagerTest, PadButtonsDriveTheirLogicalButtonsThroughTheFrames) {
  struct Case {
    u16 pad;
    CONTROLLERBUTTON logical;
  };
  const Case cases[] = {
      {PAD_BUTTON_A, CONTROLLERBUTTON_A1 | CONTROLLERBUTTON_MG1 | CONTROLLERBUTTON_D4},
      {PAD_BUTTON_B, CONTROLLERBUTTON_D3 | CONTROLLERBUTTON_CA | CONTROLLERBUTTON_A2 | CONTROLLERBUTTON_MG2},
      {PAD_BUTTON_X, CONTROLLERBUTTON_MG3 | CONTROLLERBUTTON_HS | CONTROLLERBUTTON_ZO | CONTROLLERBUTTON_CR |
                         CONTROLLERBUTTON_SG},
      {PAD_BUTTON_Y, CONTROLLERBUTTON_FF | CONTROLLERBUTTON_ZI | CONTROLLERBUTTON_MG4},
      {PAD_TRIGGER_Z, CONTROLLERBUTTON_PR | CONTROLLERBUTTON_C1},
      {PAD_TRIGGER_L, CONTROLLERBUTTON_T1},
      {PAD_TRIGGER_R, CONTROLLERBUTTON_T2},
      {PAD_BUTTON_START, CONTROLLERBUTTON_SE | CONTROLLERBUTTON_ST},
      {PAD_BUTTON_UP, CONTROLLERBUTTON_UP},
      {PAD_BUTTON_DOWN, CONTROLLERBUTTON_DN},
      {PAD_BUTTON_LEFT, CONTROLLERBUTTON_LT},
      {PAD_BUTTON_RIGHT, CONTROLLERBUTTON_RT},
  };
  const int pad = 2;
  game.PauseNotAllowed = 1;  // START here is only a button
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pad button 0x" << std::hex << c.pad);
    EXPECT_EQ(mgr->ConvertToControllerButtons(c.pad), c.logical);
    EXPECT_EQ(mgr->ConvertToU32Buttons(c.logical), u32(c.pad));
    const unsigned others = ~static_cast<unsigned>(c.logical) & 0x3FFFFFFFu;
    const CONTROLLERBUTTON other = static_cast<CONTROLLERBUTTON>(others);

    Hold(pad, Pad(c.pad));
    Step();  // went down
    EXPECT_EQ(mgr->GetAllButtonsPressed(pad, 0), c.logical);
    EXPECT_EQ(mgr->GetAllButtonsDown(pad, 0), c.logical);
    EXPECT_EQ(mgr->GetAllButtonsPressed(-1, 0), c.logical);
    for (int row = 0; row < int(CONTROLLERBUTTON_NUMBEROF); ++row) {
      CONTROLLERBUTTON b = ControllerInfoTable[row].ControllerButton;
      if (!(b & c.logical)) continue;
      EXPECT_EQ(mgr->GetButtonPressed(b, pad, 0), c.pad) << row;
      EXPECT_EQ(mgr->GetButtonHeld(b, pad, 0), c.pad) << row;
      EXPECT_EQ(mgr->GetButtonReleased(b, pad, 0), 0) << row;
      EXPECT_EQ(mgr->GetButtonPressed(b, -1, 0), 1) << row;
      EXPECT_EQ(mgr->GetButtonPressed(b, 1, 0), 0) << "another pad" << row;
    }
    EXPECT_EQ(mgr->GetButtonHeld(other, -1, 0), 0);

    Step();  // still down
    EXPECT_EQ(mgr->GetAllButtonsPressed(pad, 0), CONTROLLERBUTTON_NULL);
    EXPECT_EQ(mgr->GetAllButtonsDown(pad, 0), c.logical);
    EXPECT_EQ(mgr->GetButtonPressed(c.logical, -1, 0), 0);
    EXPECT_EQ(mgr->GetButtonHeld(c.logical, -1, 0), 1);

    Hold(pad, Pad(0));
    Step();  // went up
    EXPECT_EQ(mgr->GetAllButtonsDown(pad, 0), CONTROLLERBUTTON_NULL);
    EXPECT_EQ(mgr->GetButtonHeld(c.logical, pad, 0), 0);
    EXPECT_EQ(mgr->GetButtonReleased(c.logical, pad, 0), c.pad);
    EXPECT_EQ(mgr->GetButtonReleased(c.logical, -1, 0), 1);
    EXPECT_EQ(mgr->GetButtonReleased(other, -1, 0), 0);

    Step();
    EXPECT_EQ(mgr->GetButtonReleased(c.logical, -1, 0), 0) << "released once";
  }
}

TEST_F(ControllerManagerTest, CombinedQueriesHumansOnlyAndGlyphs) {
  const CONTROLLERBUTTON confirm = CONTROLLERBUTTON_MG1 | CONTROLLERBUTTON_A1;
  mgr->SetIsHuman(1, 0);
  Hold(1, Pad(PAD_BUTTON_A));  // the computer's pad
  Step();
  EXPECT_EQ(mgr->GetButtonPressed(confirm, -1, 1), 0) << "only a computer seat pressed A";
  EXPECT_EQ(mgr->GetButtonPressed(confirm, -1, 0), 1);
  EXPECT_EQ(mgr->GetButtonPressed(confirm, 1, 1), 0);
  EXPECT_EQ(mgr->GetButtonPressed(confirm, 1, 0), PAD_BUTTON_A);
  EXPECT_EQ(mgr->GetAllButtonsPressed(-1, 1), CONTROLLERBUTTON_NULL);

  Hold(3, Pad(PAD_BUTTON_A | PAD_BUTTON_B));
  Step();
  EXPECT_EQ(mgr->GetButtonPressed(confirm, -1, 1), 1) << "a person pressed A on pad 3";
  EXPECT_EQ(mgr->GetButtonPressed(confirm | CONTROLLERBUTTON_CA, 3, 1), PAD_BUTTON_A | PAD_BUTTON_B)
      << "one pad answers with the masked pad-button word";
  EXPECT_EQ(mgr->GetAllButtonsDown(-1, 1), mgr->ConvertToControllerButtons(PAD_BUTTON_A | PAD_BUTTON_B));

  // Words of several pads are joined for pad -1.
  Hold(0, Pad(PAD_TRIGGER_L));
  Step();
  EXPECT_EQ(mgr->GetAllButtonsDown(-1, 1), mgr->ConvertToControllerButtons(PAD_BUTTON_A | PAD_BUTTON_B | PAD_TRIGGER_L));

  // Every pad button down on every pad: the glyph-only rows still match nothing.
  for (int p = 0; p < 4; ++p) Hold(p, Pad(kAllPadButtons));
  Step();
  EXPECT_EQ(mgr->GetButtonHeld(kGlyphOnly, -1, 0), 0);
  EXPECT_EQ(mgr->GetButtonHeld(kGlyphOnly, 0, 0), 0);
  EXPECT_EQ(mgr->GetAllButtonsDown(-1, 0) & kGlyphOnly, 0u);
  EXPECT_EQ(static_cast<unsigned>(mgr->GetAllButtonsDown(0, 0)), 0x3FFFFFFFu & ~static_cast<unsigned>(kGlyphOnly));

  // Pads outside -1 to 3 answer nothing.
  for (int bad : {-2, 4, 100}) {
    EXPECT_EQ(mgr->GetButtonHeld(confirm, bad, 0), 0) << bad;
    EXPECT_EQ(mgr->GetAllButtonsDown(bad, 0), CONTROLLERBUTTON_NULL) << bad;
    EXPECT_EQ(mgr->GetJoystickLR(bad, 0), 0.0f) << bad;
    EXPECT_EQ(mgr->GetIsHuman(bad), 0) << bad;
  }

  struct Glyph {
    CONTROLLERBUTTON mask;
    char glyph;
  };
  const Glyph glyphs[] = {
      {CONTROLLERBUTTON_NULL, 0},
      {CONTROLLERBUTTON_ST | CONTROLLERBUTTON_SE, 'N'},
      {CONTROLLERBUTTON_RT | CONTROLLERBUTTON_A2, 'B'},
      {CONTROLLERBUTTON_DP, 'I'},
      {CONTROLLERBUTTON_PR | CONTROLLERBUTTON_ZO, 'H'},
      {CONTROLLERBUTTON_LT, 'Z'},
  };
  for (const Glyph& g : glyphs) EXPECT_EQ(mgr->GetButtonFontChar(g.mask), g.glyph) << std::hex << g.mask;
}

TEST_F(ControllerManagerTest, UnpluggedPadReadsAsNothing) {
  Hold(1, Pad(PAD_BUTTON_A | PAD_BUTTON_RIGHT, 80, -60, 70, 70));
  Step();
  ASSERT_EQ(mgr->GetButtonHeld(CONTROLLERBUTTON_A1, 1, 0), PAD_BUTTON_A);
  ASSERT_NE(mgr->GetJoystickLR(1, 0), 0.0f);
  Hold(1, NoController());
  Step();
  EXPECT_EQ(mgr->GetAllButtonsDown(1, 0), CONTROLLERBUTTON_NULL);
  EXPECT_EQ(mgr->GetAllButtonsPressed(1, 0), CONTROLLERBUTTON_NULL);
  EXPECT_EQ(mgr->GetJoystickLR(1, 0), 0.0f);
  EXPECT_EQ(mgr->GetJoystickUD(1, 0), 0.0f);
  EXPECT_EQ(mgr->GetJoystick2LR(1, 0), 0.0f);
  EXPECT_EQ(mgr->GetDPadLR(1, 0), 0.0f);
  EXPECT_EQ(mgr->Controller[1]->ControllerData.Button, 0u);
  EXPECT_EQ(mgr->Controller[1]->ControllerData.X1, 0.0f);
}

TEST_F(ControllerManagerTest, MainStickRoundDeadZoneAndItsEdges) {
  struct Case {
    int x, y;
    float zone;
    float lr, ud;
  };
  const Case cases[] = {
      {1, 0, 0.0f, 1 / 87.0f, 0.0f},  // no dead zone after a reset
      {43, 0, 0.5f, 0.0f, 0.0f},      // 0.494: inside
      {44, 0, 0.5f, 44 / 87.0f, 0.0f},
      {30, 30, 0.5f, 0.0f, 0.0f},  // length 0.488
      {31, -31, 0.5f, 31 / 87.0f, -31 / 87.0f},  // each axis inside, the length not
      {100, 0, 0.5f, 1.0f, 0.0f},                // clamped by the engine
      {-128, -128, 0.75f, -1.0f, -1.0f},
      {0, -65, 0.75f, 0.0f, 0.0f},  // 0.747
      {0, -66, 0.75f, 0.0f, -66 / 87.0f},
  };
  for (const Case& c : cases) {
    mgr->SetJoystickDeadZonesLR(c.zone);
    Hold(0, Pad(0, c.x, c.y));
    Step();
    EXPECT_FLOAT_EQ(mgr->GetJoystickLR(0, 0), c.lr) << c.x << "," << c.y << " zone " << c.zone;
    EXPECT_FLOAT_EQ(mgr->GetJoystickUD(0, 0), c.ud) << c.x << "," << c.y << " zone " << c.zone;
  }
}

TEST_F(ControllerManagerTest, CStickDeadBand) {
  // The band itself, on exact values.
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0.19f, 0.0f}, {0.2f, 0.0f}, {0.6f, 0.5f}, {1.0f, 1.0f}, {-0.6f, -0.5f}, {-1.0f, -1.0f}};
  CL_CONTROLLER c;
  c.Init(0);
  for (const Case& k : cases) {
    c.ControllerData.X2 = c.ControllerData.Y2 = k.in;
    c.UpdateController(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(c.Joystick2[0], k.out) << k.in;
    EXPECT_FLOAT_EQ(c.Joystick2[1], k.out) << k.in;
  }
  // Through the engine: 14 / 74 is inside the band, 74 is full tilt.
  Hold(3, Pad(0, 0, 0, 14, -80));
  Step();
  EXPECT_EQ(mgr->GetJoystick2LR(3, 0), 0.0f);
  EXPECT_FLOAT_EQ(mgr->GetJoystick2UD(3, 0), -1.0f);
  EXPECT_FLOAT_EQ(mgr->GetJoystick2UD(-1, 0), -1.0f);
}

// The frames on which a held direction steps, with 64 frames a second (exact
// in binary, so the frame of each repeat is certain).
std::vector<int> StepFrames(CL_CONTROLLERMANAGER* mgr, int frames, int axis, float want, auto&& step) {
  std::vector<int> at;
  for (int f = 0; f < frames; ++f) {
    step();
    float v = axis == 0 ? mgr->GetDirectionLR(0, 1) : mgr->GetDirectionUD(0, 1);
    if (v != 0.0f) {
      EXPECT_EQ(v, want) << "frame " << f;
      at.push_back(f);
    }
  }
  return at;
}

TEST_F(ControllerManagerTest, HeldDirectionRepeatsFasterAndFaster) {
  const float dt = 1.0f / 64.0f;
  Hold(0, Pad(0, 87, 0));
  std::vector<int> at = StepFrames(mgr, 300, 0, 1.0f, [&] { Step(dt); });
  // At once, then after 0.3 s, 0.3 s, 0.15 s, then every 0.075 s (five frames
  // here); once held for 4 s (frame 256) every 0.05 s (four frames).
  std::vector<int> want = {0, 20, 40, 50};
  for (int f = 55; f <= 255; f += 5) want.push_back(f);
  for (int f = 260; f < 300; f += 4) want.push_back(f);
  EXPECT_EQ(at, want);
  EXPECT_EQ(mgr->GetDirectionUD(0, 0), 0.0f);

  // A change of direction steps at once and starts the repeat over.
  Hold(0, Pad(0, -87, 0));
  EXPECT_EQ(StepFrames(mgr, 45, 0, -1.0f, [&] { Step(dt); }), (std::vector<int>{0, 20, 40}));

  // Back to rest, then the same direction again: also a fresh start.
  Hold(0, Pad(0));
  EXPECT_TRUE(StepFrames(mgr, 3, 0, 0.0f, [&] { Step(dt); }).empty());
  Hold(0, Pad(0, -87, 0));
  EXPECT_EQ(StepFrames(mgr, 25, 0, -1.0f, [&] { Step(dt); }), (std::vector<int>{0, 20}));
}

TEST_F(ControllerManagerTest, DPadOverridesTheStickAndDeadZonesGateTheDirection) {
  const float dt = 1.0f / 64.0f;
  mgr->SetJoystickDeadZonesLR(0.5f);
  mgr->SetJoystickDeadZonesUD(0.75f);
  // Stick pushed left, d-pad held right: the d-pad wins.
  Hold(0, Pad(PAD_BUTTON_RIGHT, -80, 0));
  EXPECT_EQ(StepFrames(mgr, 21, 0, 1.0f, [&] { Step(dt); }), (std::vector<int>{0, 20}));
  EXPECT_EQ(mgr->GetDPadLR(0, 0), 1.0f);
  EXPECT_LT(mgr->GetJoystickLR(0, 0), 0.0f) << "the stick is still read as it is";

  // Up/down inside its dead zone (0.7 < 0.75) never steps; just outside it does.
  Hold(0, Pad(0, 0, 61));
  EXPECT_TRUE(StepFrames(mgr, 30, 1, 1.0f, [&] { Step(dt); }).empty());
  Hold(0, Pad(0, 0, 66));
  EXPECT_EQ(StepFrames(mgr, 21, 1, 66 / 87.0f, [&] { Step(dt); }), (std::vector<int>{0, 20}));
  // The d-pad's down ignores the dead zone: it is always full.
  Hold(0, Pad(PAD_BUTTON_DOWN));
  EXPECT_EQ(StepFrames(mgr, 1, 1, -1.0f, [&] { Step(dt); }), (std::vector<int>{0}));
  EXPECT_EQ(mgr->GetDPadUD(0, 0), -1.0f);
}

TEST_F(ControllerManagerTest, HumansOnlyValuesAndCounts) {
  EXPECT_EQ(mgr->GetNumHumans(), 4);
  mgr->SetIsHuman(1, 0);
  EXPECT_EQ(mgr->GetNumHumans(), 3);
  Hold(1, Pad(0, -87, 0));  // computer seat
  Hold(3, Pad(0, 87, 0));
  Step();
  EXPECT_EQ(mgr->GetJoystickLR(1, 1), 0.0f);
  EXPECT_EQ(mgr->GetJoystickLR(1, 0), -1.0f);
  EXPECT_EQ(mgr->GetJoystickLR(-1, 0), -1.0f) << "the first non-zero pad";
  EXPECT_EQ(mgr->GetJoystickLR(-1, 1), 1.0f) << "the first non-zero human pad";
  EXPECT_EQ(mgr->GetDirectionLR(-1, 1), 1.0f);
  EXPECT_EQ(mgr->GetDirectionLR(2, 1), 0.0f);
  EXPECT_EQ(mgr->GetJoystickUD(-1, 0), 0.0f);

  mgr->SetAllAI();
  EXPECT_EQ(mgr->GetNumHumans(), 0);
  EXPECT_EQ(mgr->Special_GetIsAllAI(), 0);
  EXPECT_EQ(mgr->GetJoystickLR(-1, 1), 0.0f);
  mgr->Special_SetIsAllAI();
  EXPECT_EQ(mgr->Special_GetIsAllAI(), 1);

  mgr->ResetAll();
  EXPECT_EQ(mgr->GetNumHumans(), 4);
  EXPECT_EQ(mgr->Special_GetIsAllAI(), 0);
}

TEST_F(ControllerManagerTest, ResetValuesAndDelaySetters) {
  for (int n = 0; n < 4; ++n) {
    const CL_CONTROLLER& c = *mgr->Controller[n];
    EXPECT_EQ(c.ControllerIndex, n);
    EXPECT_EQ(c.DeadZone[0], 0.0f) << "the constructor's 0.4 is replaced by the reset";
    EXPECT_EQ(c.DeadZone[1], 0.0f);
    EXPECT_FLOAT_EQ(c.fJoyDefDelay, 0.4f);
    EXPECT_FLOAT_EQ(c.fJoyFastDelay, 0.2f);
  }
  EXPECT_EQ(mgr->GetMasterVibration(), 1);
  mgr->SetDefaultDirectionDelayTime(0.25f);
  mgr->SetFastestDirectionDelayTime(0.1f);
  EXPECT_EQ(mgr->GetDefaultDirectionDelayTime(), 0.25f);
  EXPECT_EQ(mgr->GetFastestDirectionDelayTime(), 0.1f);
  for (CL_CONTROLLER* c : mgr->Controller) {
    EXPECT_EQ(c->fJoyDefDelay, 0.25f);
    EXPECT_EQ(c->fJoyFastDelay, 0.1f);
  }
}

// ---- Rumble ----

TEST_F(ControllerManagerTest, RumbleRunsForItsTimeAndStops) {
  const float dt = 1.0f / 64.0f;
  struct Case {
    int small;
    float smallSeconds;
    int large;
    float largeSeconds;
    int frames;  // updates on which the motor still runs
  };
  const Case cases[] = {{1, 0.5f, 0, 0.0f, 32}, {0, 0.0f, 255, 0.25f, 16}, {1, 0.25f, 200, 0.5f, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.small << " " << c.smallSeconds << " " << c.large << " " << c.largeSeconds);
    mgr->SetVibration(0, c.small, c.smallSeconds, c.large, c.largeSeconds, 0);
    EXPECT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_RUMBLE));
    for (int f = 0; f < c.frames; ++f) {
      Step(dt);
      ASSERT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_RUMBLE)) << "update " << f;
    }
    EXPECT_EQ(SdkPadMotorCommand(0), u32(PAD_MOTOR_RUMBLE)) << "the read hands the command to the pad";
    Step(dt);
    EXPECT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_STOP));
    Step(dt);
    EXPECT_EQ(SdkPadMotorCommand(0), u32(PAD_MOTOR_STOP));
    EXPECT_EQ(mgr->iSmallMotor[0], 0);
    EXPECT_EQ(mgr->iLargeMotor[0], 0);
  }
  EXPECT_EQ(s_RumbleStates[1], u32(PAD_MOTOR_STOP)) << "other pads never moved";
}

TEST_F(ControllerManagerTest, RumbleReachesOnlyHumanPads) {
  mgr->SetIsHuman(2, 0);
  mgr->SetVibration(2, 1, 1.0f, 255, 1.0f, 0);
  EXPECT_EQ(s_RumbleStates[2], u32(PAD_MOTOR_STOP));
  EXPECT_EQ(mgr->iSmallMotor[2], 0) << "an unforced call leaves a computer seat alone";
  Step();
  EXPECT_EQ(s_RumbleStates[2], u32(PAD_MOTOR_STOP));

  // Forced, it starts; the next update stops it again.
  mgr->SetVibration(2, 1, 1.0f, 0, -1.0f, 1);
  EXPECT_EQ(s_RumbleStates[2], u32(PAD_MOTOR_RUMBLE));
  Step();
  EXPECT_EQ(s_RumbleStates[2], u32(PAD_MOTOR_STOP));

  // A pad that rumbles while a person holds it stops when the computer takes the seat.
  mgr->SetVibration(1, 1, 5.0f, 0, 0.0f, 0);
  Step();
  ASSERT_EQ(s_RumbleStates[1], u32(PAD_MOTOR_RUMBLE));
  mgr->SetIsHuman(1, 0);
  Step();
  EXPECT_EQ(s_RumbleStates[1], u32(PAD_MOTOR_STOP));

  // No such pad, forced or not: nothing at all.
  for (int bad : {-1, 4, 1000}) {
    mgr->SetVibration(bad, 1, 1.0f, 255, 1.0f, 1);
    mgr->StopVibration(bad, 1);
  }
  for (u32 s : s_RumbleStates) EXPECT_EQ(s, u32(PAD_MOTOR_STOP));
}

TEST_F(ControllerManagerTest, VibrationSettingOffStoresButDoesNotRumble) {
  mgr->SetVibration(0, 1, 2.0f, 0, 0.0f, 0);
  ASSERT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_RUMBLE));
  mgr->SetMasterVibration(0);
  mgr->SetVibration(3, 1, 2.0f, 200, 2.0f, 0);
  EXPECT_EQ(s_RumbleStates[3], u32(PAD_MOTOR_STOP));
  EXPECT_EQ(mgr->iSmallMotor[3], 1);
  EXPECT_EQ(mgr->iLargeMotor[3], 200);
  EXPECT_EQ(mgr->fLargeMotorTime[3], 2.0f);
  // A stop still reaches the pad.
  mgr->StopVibration(0, 0);
  EXPECT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_STOP));

  // Values of -1 and negative times leave the stored ones as they are.
  mgr->SetVibration(3, -1, -1.0f, -1, -5.0f, 0);
  EXPECT_EQ(mgr->iSmallMotor[3], 1);
  EXPECT_EQ(mgr->iLargeMotor[3], 200);
  EXPECT_EQ(mgr->fSmallMotorTime[3], 2.0f);

  // The override lets rumble be felt whatever the setting; the pop puts it back.
  mgr->OverrideVibration();
  EXPECT_EQ(mgr->GetMasterVibration(), 1);
  EXPECT_EQ(mgr->iLargeMotor[3], 0);
  mgr->SetVibration(3, 1, 0.5f, 0, 0.0f, 0);
  EXPECT_EQ(s_RumbleStates[3], u32(PAD_MOTOR_RUMBLE));
  mgr->PopVibration();
  EXPECT_EQ(mgr->GetMasterVibration(), 0);
  EXPECT_EQ(mgr->iLargeMotor[3], 200);
  EXPECT_EQ(mgr->fLargeMotorTime[3], 2.0f);
  Step();
  EXPECT_EQ(s_RumbleStates[3], u32(PAD_MOTOR_STOP)) << "with the setting off the update stops the pad";
}

TEST_F(ControllerManagerTest, PauseHoldsRumbleOffAndResumeRestartsHumanPads) {
  mgr->SetVibration(0, 1, 3.0f, 0, 0.0f, 0);
  mgr->SetVibration(1, 0, 0.0f, 255, 3.0f, 0);
  Step();
  mgr->PauseVibration();
  for (u32 s : s_RumbleStates) EXPECT_EQ(s, u32(PAD_MOTOR_STOP));
  mgr->SetIsHuman(1, 0);  // the computer took seat 1 meanwhile
  mgr->ResumeVibration();
  EXPECT_EQ(mgr->bVibrationPaused, 0);
  EXPECT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_RUMBLE));
  EXPECT_EQ(s_RumbleStates[1], u32(PAD_MOTOR_STOP)) << "rumble reaches only human pads";

  // While paused the updates keep every pad still.
  mgr->PauseVibration();
  Step();
  Step();
  EXPECT_EQ(s_RumbleStates[0], u32(PAD_MOTOR_STOP));
  EXPECT_EQ(SdkPadMotorCommand(0), u32(PAD_MOTOR_STOP));

  // Push and pop carry the pause flag too.
  mgr->PushVibration();
  mgr->bVibrationPaused = 0;
  mgr->PopVibration();
  EXPECT_EQ(mgr->bVibrationPaused, 1);
}

// ---- START and attract play ----

TEST_F(ControllerManagerTest, StartRaisesThePauseOnlyWhenAllowed) {
  struct Case {
    const char* what;
    int human;
    int notAllowed;
    int flagsBefore;
    int flagsAfter;
  };
  const Case cases[] = {
      {"a person presses START", 1, 0, 0, PAUSEMODE_PAUSED},
      {"a computer seat", 0, 0, 0, 0},
      {"pausing not allowed", 1, 1, 0, 0},
      {"during a card wait", 1, 0, PAUSEMODE_MEMCARD, PAUSEMODE_MEMCARD | PAUSEMODE_PAUSED},
      {"with other pause bits", 1, 0, PAUSEMODE_FREEZE | PAUSEMODE_CONTROLLER,
       PAUSEMODE_FREEZE | PAUSEMODE_CONTROLLER | PAUSEMODE_PAUSED},
      {"already paused", 1, 0, PAUSEMODE_PAUSED, PAUSEMODE_PAUSED},
  };
  const int pad = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.SetDefaults();
    game.PausePlayerIx = -1;
    game.PauseNotAllowed = c.notAllowed;
    game.PauseFlags = c.flagsBefore;
    mgr->SetIsHuman(pad, c.human);
    Hold(pad, Pad(PAD_BUTTON_START));
    Step();
    EXPECT_EQ(game.PauseFlags, c.flagsAfter);
    EXPECT_EQ(game.PausePlayerIx, c.flagsAfter != c.flagsBefore ? pad : -1);
    // Held on, START is no new press.
    game.PauseFlags = c.flagsBefore;
    Step();
    EXPECT_EQ(game.PauseFlags, c.flagsBefore);
    Hold(pad, Pad(0));
    Step();
  }
  // Other buttons and the sticks do not pause.
  game.SetDefaults();
  Hold(0, Pad(PAD_BUTTON_B | PAD_BUTTON_A, 87, 87));
  Step();
  EXPECT_EQ(game.PauseFlags, 0);
  // No game state yet: nothing to raise, nothing breaks.
  CL_GameInfo = nullptr;
  Hold(0, Pad(PAD_BUTTON_START));
  Step();
  EXPECT_EQ(game.PauseFlags, 0);
}

TEST_F(ControllerManagerTest, AnyButtonEndsAttractPlayButNotWhilePaused) {
  mgr->SetAllAI();
  game.PlayState = PLAYSTATE_ATTRACT;
  game.PauseNotAllowed = 1;
  Hold(3, Pad(0, 87, -87, 74, 74));
  Step();
  EXPECT_EQ(game.QuitFromPause, 0) << "sticks are not buttons";
  Hold(3, Pad(PAD_TRIGGER_Z, 87, -87));
  Step();
  EXPECT_EQ(game.QuitFromPause, 1) << "a computer seat's button counts";

  game.QuitFromPause = 0;
  game.PauseFlags = PAUSEMODE_PAUSED;
  Hold(1, Pad(PAD_BUTTON_A));
  Step();
  EXPECT_EQ(game.QuitFromPause, 0) << "while paused no button is looked at";

  // Only the pause menu's flag alone stops the look: with a card wait on top it goes on.
  game.PauseFlags = PAUSEMODE_PAUSED | PAUSEMODE_MEMCARD;
  Hold(1, Pad(0));
  Step();
  Hold(1, Pad(PAD_BUTTON_A));
  Step();
  EXPECT_EQ(game.QuitFromPause, 1);
  game.QuitFromPause = 0;

  game.PauseFlags = 0;
  game.PlayState = PLAYSTATE_MINIGAMES;
  Hold(1, Pad(0));
  Step();
  Hold(1, Pad(PAD_BUTTON_A));
  Step();
  EXPECT_EQ(game.QuitFromPause, 0) << "outside attract play buttons do not quit";
}

}  // namespace
