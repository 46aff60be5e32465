/*
 * Reads the four controller ports, keeps a raw record per port, and turns those records into the
 * game's scaled view of them. _ReadControllers does the hardware read and writes
 * VORLControllerData and the connection mask; InputUpdate touches no hardware and converts what
 * the last read left there. Rumble goes the other way: SetRumble stores a command that a later
 * hardware read sends. The read also watches for reset requests, and gives way to a stepwise
 * recalibration while VORLPadRecalibrationState is not zero. InitInput has to run before the first
 * read, because it starts the pad library.
 */
#include "Vorl3d/GCNVorl3D/VORLPad.h"

#include <cstring>

#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Tunables.h"

JUX::_VORL_CONTROLLER VORLControllerData[4];
u32 VORLActiveControllers = 0;
u32 VORLNumControllers = 0;
u32 gNumAttachedControllers = 0;
u32 VORLActiveControllerMask = 0;
u32 VORLGCN_PAD_AnalogMode = PAD_MODE_3;
u32 s_RumbleStates[4] = {PAD_MOTOR_STOP, PAD_MOTOR_STOP, PAD_MOTOR_STOP, PAD_MOTOR_STOP};
u32 ms_cmd_block[4] = {PAD_MOTOR_STOP_HARD, PAD_MOTOR_STOP_HARD, PAD_MOTOR_STOP_HARD, PAD_MOTOR_STOP_HARD};

int _ResetButton = 0;
int _ConsoleReset = 0;
int DisallowConsoleReset = 0;
int BXStartDur[4] = {0, 0, 0, 0};
int WaitForResetRelease[4] = {0, 0, 0, 0};
int _SoftReset = 0;
int _SoftResetAppFlag = 0;
int _SoftResetController = 0;
int DisallowSoftReset = 0;

// Zero means normal reads. A value from 1 to 5 is the step that the next _ReadControllers runs in
// place of a read.
int VORLPadRecalibrationState = 0;
int CalibrationRetries = 0;

namespace JUX {

CONTROLLERDATA gController[4];
CONTROLLERDATA PrivateController[4];

namespace {

constexpr u16 kResetChord = PAD_BUTTON_B | PAD_BUTTON_X | PAD_BUTTON_START;
constexpr unsigned kChordVBlanks = 30;
constexpr int kDirThreshold = 25;
constexpr int kStickClamp = 87;
constexpr int kSubstickClamp = 74;

// The pad library numbers ports from the top bit down, while the masks kept here use 1 << port, so
// the two kinds of mask must not be mixed.
u32 ChanBit(int port) { return PAD_CHAN0_BIT >> port; }

// A stick at exactly 25 still counts as centred. Diagonals set two bits: x = -40, y = 30 gives
// 0x4000 | 0x1000 = 0x5000.
u16 Dirs(int x, int y, int cx, int cy) {
  u16 d = 0;
  if (x < -kDirThreshold) d |= VORL_DIR_STICK_LEFT;
  if (x > kDirThreshold) d |= VORL_DIR_STICK_RIGHT;
  if (y < -kDirThreshold) d |= VORL_DIR_STICK_DOWN;
  if (y > kDirThreshold) d |= VORL_DIR_STICK_UP;
  if (cx < -kDirThreshold) d |= VORL_DIR_CSTICK_LEFT;
  if (cx > kDirThreshold) d |= VORL_DIR_CSTICK_RIGHT;
  if (cy < -kDirThreshold) d |= VORL_DIR_CSTICK_DOWN;
  if (cy > kDirThreshold) d |= VORL_DIR_CSTICK_UP;
  return d;
}

s8 Clamp(s8 v, int limit) {
  if (v < -limit) return static_cast<s8>(-limit);
  if (v > limit) return static_cast<s8>(limit);
  return v;
}

// One step of the recalibration sequence; no input is reported meanwhile.
void RecalibrationStep() {
  PADStatus status[PAD_MAX_CONTROLLERS];
  // One step runs per call, so the pads get time between the reset and the check. Two unsettled
  // checks, in states 3 and 4, lead to state 5, which counts a retry and starts again from the
  // reset.
  switch (VORLPadRecalibrationState) {
    case 1:
      PADReset(PAD_CHAN0_BIT | PAD_CHAN1_BIT | PAD_CHAN2_BIT | PAD_CHAN3_BIT);
      VORLPadRecalibrationState = 2;
      break;
    case 2:
      VORLPadRecalibrationState = 3;
      break;
    case 3:
    case 4: {
      PADRead(status);
      bool settled = true;
      for (const PADStatus& s : status) {
        // An empty port counts as settled; otherwise recalibration could not end with fewer than
        // four controllers plugged in.
        settled = settled && (s.err == PAD_ERR_NONE || s.err == PAD_ERR_NO_CONTROLLER);
      }
      VORLPadRecalibrationState = settled ? 0 : VORLPadRecalibrationState + 1;
      break;
    }
    case 5:
      VORLPadRecalibrationState = 1;
      ++CalibrationRetries;
      break;
    default:
      VORLPadRecalibrationState = 0;
      break;
  }
  ClearControllers();
}

// The B + X + START chord on one port, judged on what the port holds now.
void WatchResetChord(int n) {
  if ((VORLControllerData[n].buttons & kResetChord) != kResetChord) {
    WaitForResetRelease[n] = 0;
    return;
  }
  if (DisallowSoftReset) {
    _SoftReset = 0;
    BXStartDur[n] = 0;
  } else if (_SoftReset) {
    BXStartDur[n] = 0;
  } else if (BXStartDur[n] != 0) {
    // Unsigned subtraction keeps the elapsed count right when the counter wraps: from 0xFFFFFFF0
    // to 0x10 is 32 blanks, which is over the limit of 30.
    if (static_cast<unsigned>(VORLVBlankCount - static_cast<unsigned>(BXStartDur[n])) > kChordVBlanks) {
      WaitForResetRelease[n] = 1;
      StopAllMotors();
      _SoftReset = 0;
      _SoftResetAppFlag = 1;
      _SoftResetController = n;
      if (AnySoftResetIsHard) _ConsoleReset = 1;
    }
  } else if (WaitForResetRelease[n] == 0) {
    BXStartDur[n] = static_cast<int>(VORLVBlankCount);
  }
}

}  // namespace

int InitInput() {
  VORLActiveControllerMask = 0xF;
  VORLNumControllers = 0;
  VORLActiveControllers = 0;
  PADSetAnalogMode(VORLGCN_PAD_AnalogMode);
  PADInit();
  ClearControllers();
  return 1;
}

int InputInit() {
  ClearControllers();
  return 1;
}

void ClearControllers() { std::memset(VORLControllerData, 0, sizeof VORLControllerData); }

u32 _ReadControllers() {
  // Also run from an alarm during card writes: the two reads must not interleave.
  BOOL level = OSDisableInterrupts();
  if (VORLPadRecalibrationState != 0) {
    RecalibrationStep();
    OSRestoreInterrupts(level);
    // The mask from the last full read is kept, so ports stay connected during recalibration but
    // their records read as zero.
    return VORLActiveControllers;
  }

  PADControlAllMotors(s_RumbleStates);
  PADStatus status[PAD_MAX_CONTROLLERS];
  std::memset(status, 0, sizeof status);
  u32 mask = PADRead(status);
  u32 active = 0;
  u32 count = 0;
  u32 resetMask = 0;
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    if (mask & ChanBit(n)) {
      VORLControllerData[n].Flags |= 1;
    } else {
      VORLControllerData[n].Flags &= ~1u;
    }
    switch (status[n].err) {
      case PAD_ERR_NONE:
      // A transfer error keeps the port connected, so one failed poll does not look like an
      // unplugged controller.
      case PAD_ERR_TRANSFER:
        active |= 1u << n;
        ++count;
        break;
      case PAD_ERR_NO_CONTROLLER:
        // Empty ports are collected and reset together after the loop, so that a controller
        // plugged in later is detected.
        resetMask |= ChanBit(n);
        break;
      default:
        break;
    }
  }
  if (resetMask) PADReset(resetMask);

  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    _VORL_CONTROLLER& pad = VORLControllerData[n];
    if (active & (1u << n)) {
      PadCopy(&status[n], &pad);
      // VORLActiveControllers still holds the previous read's mask here. It must be replaced after
      // this loop, or no port would look newly connected.
      if (!(VORLActiveControllers & (1u << n))) pad.inserted = 1;
    } else {
      std::memset(&pad, 0, sizeof pad);
    }
    WatchResetChord(n);
  }
  if (_SoftReset) {
    for (int& d : BXStartDur) d = 0;
  }
  VORLNumControllers = count;
  VORLActiveControllers = active;

  // The reset button acts on its release. The button is watched even while
  // resets are not allowed, so a press made then is remembered and acts at the
  // first read after they are allowed again.
  if (!_ResetButton) {
    _ResetButton = OSGetResetButtonState() ? 1 : 0;
  } else if (!OSGetResetButtonState()) {
    _ConsoleReset = 1;
  }
  // This comes after both places that can raise _ConsoleReset, the chord and the button, so it
  // overrides either of them.
  if (DisallowConsoleReset) _ConsoleReset = 0;
  u32 result = VORLActiveControllers;
  OSRestoreInterrupts(level);
  return result;
}

u32 ReadControllers() { return VORLActiveControllers; }

void PadCopy(PADStatus* status, _VORL_CONTROLLER* pad) {
  if (status->err == PAD_ERR_TRANSFER) {
    // The values held stay; nothing moved as far as the game can tell.
    pad->buttonsPressed = pad->buttonsReleased = 0;
    pad->stickDeltaX = pad->stickDeltaY = 0;
    pad->dirsPressed = pad->dirsReleased = 0;
    pad->substickDeltaX = pad->substickDeltaY = 0;
    return;
  }
  u16 old = pad->buttons;
  u16 now = status->button;
  // With 0x0300 held before and 0x0500 now, 0x0400 is pressed and 0x0200 released.
  pad->buttonsPressed = now & ~old;
  pad->buttonsReleased = old & ~now;
  pad->buttons = now;
  pad->triggerLeft = status->triggerLeft;
  pad->triggerRight = status->triggerRight;
  pad->analogA = status->analogA;
  pad->analogB = status->analogB;
  pad->stickDeltaX = static_cast<s16>(status->stickX - pad->stickX);
  pad->stickDeltaY = static_cast<s16>(status->stickY - pad->stickY);
  pad->stickX = status->stickX;
  pad->stickY = status->stickY;
  u16 oldDirs = pad->dirs;
  u16 dirs = Dirs(status->stickX, status->stickY, status->substickX, status->substickY);
  pad->dirs = dirs;
  pad->dirsPressed = dirs & ~oldDirs;
  pad->dirsReleased = oldDirs & ~dirs;
  pad->substickDeltaX = static_cast<s16>(status->substickX - pad->substickX);
  pad->substickDeltaY = static_cast<s16>(status->substickY - pad->substickY);
  pad->substickX = status->substickX;
  pad->substickY = status->substickY;
}

u32 InputUpdate() {
  u32 mask = ReadControllers();
  gNumAttachedControllers = mask;
  for (int n = 0; n < 4; ++n) {
    CONTROLLERDATA& user = gController[n];
    if (!(mask & (1u << n))) {
      user.Button = user.ButtonP = user.ButtonR = 0;
      user.X1 = user.Y1 = user.X2 = user.Y2 = 0.0f;
      continue;
    }
    _VORL_CONTROLLER& pad = VORLControllerData[n];
    CONTROLLERDATA& twin = PrivateController[n];
    twin.Button = pad.buttons;
    twin.ButtonP = pad.buttonsPressed;
    twin.ButtonR = pad.buttonsReleased;
    // Clamping first keeps the result within -1 to 1: a raw 100 becomes 87 and gives 1.0, and -128
    // becomes -87 and gives -1.0.
    pad.stickX = Clamp(pad.stickX, kStickClamp);
    pad.stickY = Clamp(pad.stickY, kStickClamp);
    twin.X1 = pad.stickX / static_cast<float>(kStickClamp);
    twin.Y1 = pad.stickY / static_cast<float>(kStickClamp);
    pad.substickX = Clamp(pad.substickX, kSubstickClamp);
    pad.substickY = Clamp(pad.substickY, kSubstickClamp);
    twin.X2 = pad.substickX / static_cast<float>(kSubstickClamp);
    twin.Y2 = pad.substickY / static_cast<float>(kSubstickClamp);
    twin.CopyToUser(user);
  }
  return mask;
}

// Edges are worked out again from ButtonLast because several hardware reads may fall between two
// updates, and the raw edges cover just the last of them. ButtonLast must be replaced last, after
// both edges are computed.
void CONTROLLERDATA::CopyToUser(CONTROLLERDATA& user) {
  user = *this;
  user.ButtonP = Button & ~ButtonLast;
  user.ButtonR = ButtonLast & ~Button;
  ButtonP = 0;
  ButtonR = 0;
  ButtonLast = Button;
}

// Stores the command without sending it. Ports that were not connected at the last read are
// ignored.
void SetRumble(unsigned int port, unsigned int command) {
  if (port >= 4 || !(VORLActiveControllers & (1u << port))) return;
  s_RumbleStates[port] = command;
}

void StopAllRumble() {
  for (unsigned int n = 0; n < 4; ++n) SetRumble(n, PAD_MOTOR_STOP);
}

void StopAllMotors() {
  StopAllRumble();
  // Sent at once rather than at the next read, so the motors stop even if no further read follows.
  PADControlAllMotors(ms_cmd_block);
}

int _RecalibrateControllers() {
  CalibrationRetries = 0;
  BOOL done = PADRecalibrate(PAD_CHAN0_BIT | PAD_CHAN1_BIT | PAD_CHAN2_BIT | PAD_CHAN3_BIT);
  VORLPadRecalibrationState = done ? 0 : 1;
  return VORLPadRecalibrationState;
}

}  // namespace JUX
