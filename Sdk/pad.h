// Controllers: four pads with buttons, two sticks, two analogue triggers and a
// rumble motor each, and the console's reset button. On the desktop the pads are
// SDL2 game controllers (hot-plugged) and the keyboard is a pad in port 0;
// headless, a pad script says what every pad does on every video field.
#pragma once
#include "Sdk/card.h"
#include "Sdk/types.h"

#define PAD_MAX_CONTROLLERS 4

#define PAD_BUTTON_LEFT 0x0001
#define PAD_BUTTON_RIGHT 0x0002
#define PAD_BUTTON_DOWN 0x0004
#define PAD_BUTTON_UP 0x0008
#define PAD_TRIGGER_Z 0x0010
#define PAD_TRIGGER_R 0x0020
#define PAD_TRIGGER_L 0x0040
#define PAD_BUTTON_A 0x0100
#define PAD_BUTTON_B 0x0200
#define PAD_BUTTON_X 0x0400
#define PAD_BUTTON_Y 0x0800
#define PAD_BUTTON_MENU 0x1000
#define PAD_BUTTON_START 0x1000

// Port masks for PADReset, PADRecalibrate and the mask PADRead returns: port n
// is bit 31 - n.
#define PAD_CHAN0_BIT 0x80000000u
#define PAD_CHAN1_BIT 0x40000000u
#define PAD_CHAN2_BIT 0x20000000u
#define PAD_CHAN3_BIT 0x10000000u

// PADStatus::err.
#define PAD_ERR_NONE 0
#define PAD_ERR_NO_CONTROLLER -1
#define PAD_ERR_NOT_READY -2
#define PAD_ERR_TRANSFER -3

// Motor commands.
#define PAD_MOTOR_STOP 0
#define PAD_MOTOR_RUMBLE 1
#define PAD_MOTOR_STOP_HARD 2

// Analogue modes: which of the triggers and analogue buttons report their full
// range. Every mode reports the full range here; the mode is kept for callers.
#define PAD_MODE_0 0
#define PAD_MODE_1 1
#define PAD_MODE_2 2
#define PAD_MODE_3 3

struct PADStatus {
  u16 button;
  s8 stickX;  // right is positive
  s8 stickY;  // up is positive
  s8 substickX;
  s8 substickY;
  u8 triggerLeft;
  u8 triggerRight;
  u8 analogA;
  u8 analogB;
  s8 err;
};

BOOL PADInit();
// Reads the four ports into status[0..3]. Returns the ports whose controller
// has a rumble motor (bit 31 - n for port n).
u32 PADRead(PADStatus* status);
// Starts over the ports in the mask (a port that lost its controller is reset
// so that a new one is found). Always TRUE.
BOOL PADReset(u32 mask);
// Recalibrates the sticks and triggers of the ports in the mask; TRUE when done.
BOOL PADRecalibrate(u32 mask);
void PADSetAnalogMode(u32 mode);
void PADControlMotor(s32 chan, u32 command);
// commands[0..3]: one motor command per port.
void PADControlAllMotors(const u32* commands);

// The console's reset button: TRUE while it is held down. On the desktop it is a
// key; headless, a pad-script event.
BOOL OSGetResetButtonState();

// ---- Host side (not console calls) ----

// Whether anything can still change the pads or the reset button: always on
// the desktop; headless, only while the pad script has events to come. A wait
// for a button press uses it to end instead of waiting for ever.
bool SdkPadInputMayChange();

// Pad script (headless). A text of lines; '#' starts a comment:
//   FRAME PAD BUTTONS [stick=X,Y] [cstick=X,Y] [triggers=L,R] [analog=A,B]
//   FRAME PAD unplug | plug | transfer | notready
//   FRAME reset down | up | press
//   FRAME card ok | nocard | wrongdevice | broken | encoding | full | noentry |
//              ioerror | pullout [BYTES] | writefails [BYTES] | busy
// FRAME is the video field counted from the moment the script is installed
// (for --pad-script, from power-on; a console reset does not start the count
// again); "+N" means N fields after the previous line. PAD is 0 to 3.
// BUTTONS is "-" (none) or names joined by '+': A B X Y Z L R START UP DOWN
// LEFT RIGHT. A pad line sets the whole state of the pad from
// that field until the pad's next line (sticks -128..127 with up and right
// positive, triggers and analogue buttons 0..255, all omitted values 0). L and R
// also pull their trigger fully unless triggers= is given. "unplug" empties the
// port, "plug" puts a controller at rest in it, "transfer" and "notready" make
// the port report those errors. "reset press" holds the reset button for two
// fields. A card line sets the memory card's fault (see SdkCardFault in
// card.h) at the first card operation from that field on; "pullout N" and
// "writefails N" strike the next write after N bytes. Without a script every
// port holds a controller at rest.
// Loading replaces the script; on failure *error (when given) tells the line
// and the problem, and the script is left as it was.
bool SdkPadScriptLoadText(const char* text, char* error, int errorSize);
// A script file holds text only and at most kPadScriptMaxBytes of it: a file
// with a NUL byte or a longer one is refused before it is parsed.
constexpr unsigned long kPadScriptMaxBytes = 4ul << 20;
bool SdkPadScriptLoadFile(const char* path, char* error, int errorSize);
// Back to no script (every port at rest) with field 0 = now.
void SdkPadScriptClear();
// Adds events to the current script; frames count from its installation.
void SdkPadScriptSetPad(u32 frame, int pad, const PADStatus& status);
void SdkPadScriptSetReset(u32 frame, bool down);
// The video field of the script now.
u32 SdkPadScriptFrame();

// The next card event whose field has come, in script order (for the card),
// and how many have been handed out.
bool SdkPadScriptTakeCardEvent(SdkCardFault* fault, s32* bytes);
u32 SdkPadScriptCardEventsTaken();

// What the motors were last told (headless and desktop), for tests and tools.
u32 SdkPadMotorCommand(int pad);
// Calls of PADReset / PADRecalibrate that named the port.
u32 SdkPadResetCount(int pad);
u32 SdkPadRecalibrateCount(int pad);
u32 SdkPadAnalogMode();
