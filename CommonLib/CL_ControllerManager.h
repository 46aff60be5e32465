// The game's view of the four controllers: every screen, the board and the
// minigames ask here, never the engine. Logical buttons are mapped to pad
// buttons by ControllerInfoTable, so a screen says "confirm" or "back" and one
// pad button may serve several of them. Each pad is played by a person or by
// the computer; queries can leave out computer seats, and rumble never reaches
// them. Updated once per frame by the viewport manager.
#pragma once
#include "Vorl3d/GCNVorl3D/VORLPad.h"

// The logical buttons, one bit each; a query may combine several.
enum CONTROLLERBUTTON : unsigned int {
  CONTROLLERBUTTON_NULL = 0,
  CONTROLLERBUTTON_A1 = 0x1,
  CONTROLLERBUTTON_D3 = 0x2,
  CONTROLLERBUTTON_MG1 = 0x4,
  CONTROLLERBUTTON_FF = 0x8,
  CONTROLLERBUTTON_MG3 = 0x10,
  CONTROLLERBUTTON_CA = 0x20,
  CONTROLLERBUTTON_ZI = 0x40,
  CONTROLLERBUTTON_MG4 = 0x80,
  CONTROLLERBUTTON_PR = 0x100,
  CONTROLLERBUTTON_A2 = 0x200,
  CONTROLLERBUTTON_HS = 0x400,
  CONTROLLERBUTTON_ZO = 0x800,
  CONTROLLERBUTTON_D4 = 0x1000,
  CONTROLLERBUTTON_CR = 0x2000,
  CONTROLLERBUTTON_SG = 0x4000,
  CONTROLLERBUTTON_MG2 = 0x8000,
  CONTROLLERBUTTON_T1 = 0x10000,
  CONTROLLERBUTTON_SV = 0x20000,
  CONTROLLERBUTTON_T2 = 0x40000,
  CONTROLLERBUTTON_C1 = 0x80000,
  CONTROLLERBUTTON_DP = 0x100000,
  CONTROLLERBUTTON_RA = 0x200000,
  CONTROLLERBUTTON_LR = 0x400000,
  CONTROLLERBUTTON_UD = 0x800000,
  CONTROLLERBUTTON_SE = 0x1000000,
  CONTROLLERBUTTON_ST = 0x2000000,
  CONTROLLERBUTTON_UP = 0x4000000,
  CONTROLLERBUTTON_DN = 0x8000000,
  CONTROLLERBUTTON_LT = 0x10000000,
  CONTROLLERBUTTON_RT = 0x20000000,
  CONTROLLERBUTTON_NUMBEROF = 30,  // a count of rows, not a button
};

constexpr CONTROLLERBUTTON operator|(CONTROLLERBUTTON a, CONTROLLERBUTTON b) {
  return static_cast<CONTROLLERBUTTON>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}
constexpr CONTROLLERBUTTON operator&(CONTROLLERBUTTON a, CONTROLLERBUTTON b) {
  return static_cast<CONTROLLERBUTTON>(static_cast<unsigned int>(a) & static_cast<unsigned int>(b));
}

// The state a minigame asks a button about.
enum MGBUTTONSTATE {
  MGB_BS_PRESSED = 0,   // went down this frame
  MGB_BS_HELD = 1,      // is down
  MGB_BS_RELEASED = 2,  // went up this frame
};

struct CL_CONTROLLERINFO {
  CONTROLLERBUTTON ControllerButton;
  int JUXController;  // pad button bits (PAD_BUTTON_*, PAD_TRIGGER_*), -1 for none
  char FontChar;      // the letter that draws the button in the button fonts
};

// One row per logical button, in bit order. Rows without a pad button exist
// only for their glyphs (stick and d-pad pictures in button hints).
extern const CL_CONTROLLERINFO ControllerInfoTable[CONTROLLERBUTTON_NUMBEROF];

// Repeat intervals of the auto-repeating direction.
constexpr float DEFAULT_DIRECTIONDELAYTIME = 0.3f;
constexpr float FASTEST_DIRECTIONDELAYTIME = 0.1f;
constexpr float SUPERFAST_DIRECTIONDELAYTIME = 0.05f;

// One pad. Every two-entry field is indexed 0 = left/right, 1 = up/down.
struct CL_CONTROLLER {
  int IsHuman;          // 1 a person plays this pad, 0 the computer plays this seat
  int ControllerIndex;  // pad number 0 to 3
  float DeadZone[2];    // of the repeating direction; entry 0 is also the main stick's round dead zone
  float Joystick[2];    // main stick, -1 to 1
  float Direction[2];   // non-zero only on the frames a step should happen
  float DirectionTime[2];       // seconds to the next repeat
  float TotalDirectionTime[2];  // seconds the same direction has been held
  float DirectionDelayTime[2];  // current repeat interval
  int DirectionPrev[2];         // sign of the direction on the previous frame
  float DPad[2];       // -1, 0, 1; right and up are +1
  float Joystick2[2];  // C stick, with its own dead band
  float fJoyDefDelay;   // repeat interval put in place while the stick rests
  float fJoyFastDelay;  // stored fastest interval
  JUX::CONTROLLERDATA ControllerData;  // this frame's copy of the engine's pad state

  void Init(int pad);
  void UpdateController(float dt);

  int GetIsHuman() const { return IsHuman; }
  void SetIsHuman(int human) { IsHuman = human; }
  float GetJoystickDeadZoneLR() const { return DeadZone[0]; }
  float GetJoystickDeadZoneUD() const { return DeadZone[1]; }
  void SetJoystickDeadZonesLR(float zone) { DeadZone[0] = zone; }
  void SetJoystickDeadZonesUD(float zone) { DeadZone[1] = zone; }
};

// Queries take a pad (0 to 3, or -1 for any pad) and a humans-only flag
// (non-zero: computer seats are left out; for a single computer pad the
// answer is 0). Pads outside -1 to 3 answer 0.
struct CL_CONTROLLERMANAGER {
  CL_CONTROLLER* Controller[4];
  int PrevIsHuman[4];  // kept for the menus
  int IsAllAI;
  int iSmallMotor[4], iSmallMotorBackup[4];
  int iLargeMotor[4], iLargeMotorBackup[4];
  float fSmallMotorTime[4], fSmallMotorTimeBackup[4];  // seconds the motor still runs
  float fLargeMotorTime[4], fLargeMotorTimeBackup[4];
  int bVibration, bVibrationBackup;              // the vibration setting (saved with the game)
  int bVibrationPaused, bVibrationPausedBackup;  // rumble held off while the pause menu shows
  float fJoyDefDelay, fJoyFastDelay;

  CL_CONTROLLERMANAGER();
  ~CL_CONTROLLERMANAGER();
  CL_CONTROLLERMANAGER(const CL_CONTROLLERMANAGER&) = delete;
  CL_CONTROLLERMANAGER& operator=(const CL_CONTROLLERMANAGER&) = delete;

  void ResetAll();
  // Once per frame: the engine's pad state, rumble timers, sticks and repeating
  // directions, and START as the pause request.
  void UpdateControllers(float dt);

  CONTROLLERBUTTON GetAllButtonsPressed(int pad, int humansOnly);
  CONTROLLERBUTTON GetAllButtonsDown(int pad, int humansOnly);
  int GetButtonPressed(CONTROLLERBUTTON buttons, int pad, int humansOnly);
  int GetButtonHeld(CONTROLLERBUTTON buttons, int pad, int humansOnly);
  int GetButtonReleased(CONTROLLERBUTTON buttons, int pad, int humansOnly);

  float GetDirectionLR(int pad, int humansOnly);
  float GetDirectionUD(int pad, int humansOnly);
  float GetDPadLR(int pad, int humansOnly);
  float GetDPadUD(int pad, int humansOnly);
  float GetJoystickLR(int pad, int humansOnly);
  float GetJoystickUD(int pad, int humansOnly);
  float GetJoystick2LR(int pad, int humansOnly);
  float GetJoystick2UD(int pad, int humansOnly);

  char GetButtonFontChar(CONTROLLERBUTTON buttons);
  unsigned int ConvertToU32Buttons(CONTROLLERBUTTON buttons);
  CONTROLLERBUTTON ConvertToControllerButtons(unsigned int padButtons);

  int GetNumHumans();
  void SetAllAI();
  void Special_SetIsAllAI();

  void SetDefaultDirectionDelayTime(float seconds);
  void SetFastestDirectionDelayTime(float seconds);
  float GetDefaultDirectionDelayTime() { return fJoyDefDelay; }
  float GetFastestDirectionDelayTime() { return fJoyFastDelay; }

  // Rumble. Motor values of -1 or less and negative times leave that setting
  // as it is; without force only human pads 0 to 3 are touched.
  void SetVibration(int pad, int small, float smallSeconds, int large, float largeSeconds, int force);
  void StopVibration(int pad, int force);
  void PauseVibration();
  void ResumeVibration();
  void PushVibration();
  void PopVibration();
  void OverrideVibration();

  int GetIsHuman(int pad) { return ValidPad(pad) ? Controller[pad]->IsHuman : 0; }
  void SetIsHuman(int pad, int human) {
    if (ValidPad(pad)) Controller[pad]->IsHuman = human;
  }
  float GetJoystickDeadZoneLR(int pad) { return ValidPad(pad) ? Controller[pad]->DeadZone[0] : 0.0f; }
  float GetJoystickDeadZoneUD(int pad) { return ValidPad(pad) ? Controller[pad]->DeadZone[1] : 0.0f; }
  void SetJoystickDeadZonesLR(float zone) {
    for (CL_CONTROLLER* c : Controller) c->DeadZone[0] = zone;
  }
  void SetJoystickDeadZonesUD(float zone) {
    for (CL_CONTROLLER* c : Controller) c->DeadZone[1] = zone;
  }
  int Special_GetIsAllAI() { return IsAllAI; }
  void SetMasterVibration(int on) { bVibration = on; }
  int GetMasterVibration() { return bVibration; }

 private:
  static bool ValidPad(int pad) { return pad >= 0 && pad < 4; }
  bool Counts(int pad, int humansOnly) const { return !humansOnly || Controller[pad]->IsHuman; }
  unsigned int PadWord(int pad, int humansOnly, u32 JUX::CONTROLLERDATA::*word);
  int AnyPadHas(CONTROLLERBUTTON buttons, int pad, int humansOnly, u32 JUX::CONTROLLERDATA::*word);
  float FirstValue(int pad, int humansOnly, float (CL_CONTROLLER::*field)[2], int axis);
};

extern CL_CONTROLLERMANAGER* CL_ControllerManager;
