// Controllers and rumble: one hardware read of the four ports after every frame
// and in every blocking wait (so the reset button keeps working), and the
// game's per-port view of it, refreshed once per game frame.
#pragma once
#include "Sdk/pad.h"
#include "Sdk/types.h"

#define MAXBUTTONS 18

namespace JUX {

struct PadVals {
  u16 buttons;
  s8 stickX;
  s8 stickY;
};

// The raw record of one port, updated by every hardware read.
struct _VORL_CONTROLLER {
  PadVals Old;  // not written here
  u16 buttons;
  u16 buttonsPressed;   // edges between this read and the previous one
  u16 buttonsReleased;
  u8 triggerLeft;
  u8 triggerRight;
  u8 analogA;
  u8 analogB;
  s8 stickX;
  s8 stickY;
  s16 stickDeltaX;
  s16 stickDeltaY;
  u16 dirs;  // the sticks as direction bits, see PadCopy
  u16 dirsPressed;
  u16 dirsReleased;
  s8 substickX;
  s8 substickY;
  s16 substickDeltaX;
  s16 substickDeltaY;
  int inserted;  // the port gained a controller; only zeroing the record clears it
  u32 Flags;     // bit 0: the port's bit in the mask the read returned
};

// The game's record of one port.
struct CONTROLLERDATA {
  u32 ButtonLast;  // buttons at the previous update (kept in the private twin)
  float X1, Y1;    // main stick, -1 .. 1
  float X2, Y2;    // C stick, -1 .. 1
  u32 Button;      // held
  u32 ButtonP;     // newly pressed since the previous update
  u32 ButtonR;     // released since the previous update
  float ButtonPressure[MAXBUTTONS];  // never filled

  void CopyToUser(CONTROLLERDATA& user);
};

extern CONTROLLERDATA gController[4];
extern CONTROLLERDATA PrivateController[4];

int InitInput();
int InputInit();
void ClearControllers();
u32 _ReadControllers();
u32 ReadControllers();
void PadCopy(PADStatus* status, _VORL_CONTROLLER* pad);
u32 InputUpdate();
void SetRumble(unsigned int port, unsigned int command);
void StopAllRumble();
void StopAllMotors();
int _RecalibrateControllers();

}  // namespace JUX

// Direction bits of _VORL_CONTROLLER::dirs.
#define VORL_DIR_STICK_LEFT 0x4000
#define VORL_DIR_STICK_RIGHT 0x8000
#define VORL_DIR_STICK_DOWN 0x2000
#define VORL_DIR_STICK_UP 0x1000
#define VORL_DIR_CSTICK_LEFT 0x0400
#define VORL_DIR_CSTICK_RIGHT 0x0800
#define VORL_DIR_CSTICK_DOWN 0x0200
#define VORL_DIR_CSTICK_UP 0x0100

extern JUX::_VORL_CONTROLLER VORLControllerData[4];
extern u32 VORLActiveControllers;
extern u32 VORLNumControllers;
extern u32 gNumAttachedControllers;  // a port mask, not a count
extern u32 VORLActiveControllerMask;
extern u32 VORLGCN_PAD_AnalogMode;
extern u32 s_RumbleStates[4];
extern u32 ms_cmd_block[4];

// The console's reset button and the controller reset chord (B + X + START).
extern int _ResetButton;
extern int _ConsoleReset;
extern int DisallowConsoleReset;
extern int BXStartDur[4];
extern int WaitForResetRelease[4];
extern int _SoftReset;
extern int _SoftResetAppFlag;
extern int _SoftResetController;
extern int DisallowSoftReset;

extern int VORLPadRecalibrationState;
extern int CalibrationRetries;

// The same globals under the engine's namespace, for code that names them so.
namespace JUX {
using ::_ConsoleReset;
using ::_ResetButton;
using ::DisallowConsoleReset;
using ::DisallowSoftReset;
using ::VORLActiveControllers;
using ::VORLControllerData;
}  // namespace JUX
