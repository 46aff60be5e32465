/*
 * Turns raw pad input into stick values, repeating direction steps, logical-button queries and
 * timed rumble for four pads. Each call of UpdateControllers polls the engine, copies an active
 * pad's data into its CL_CONTROLLER, handles the rumble timers, runs UpdateController to derive
 * the directions, then checks for pause. The query methods read that stored state until the next
 * update, translating between logical buttons and pad bits through ControllerInfoTable, and take
 * one pad or -1 for all four. Rumble is held as a strength and a time left per motor;
 * PushVibration and PopVibration save and restore those records along with the two flags.
 */
#include "CommonLib/CL_ControllerManager.h"

#include <cmath>
#include <cstring>

#include "CommonLib/CL_GameInfo.h"
#include "Sdk/pad.h"

CL_CONTROLLERMANAGER* CL_ControllerManager = nullptr;

// Rows stand in ascending order of their logical bit, and GetButtonFontChar relies on the order
// when several bits are set. The -1 of a glyph-only row must be skipped by the conversions: as a
// mask it would match every pad button.
const CL_CONTROLLERINFO ControllerInfoTable[CONTROLLERBUTTON_NUMBEROF] = {
    {CONTROLLERBUTTON_A1, 0x100, 'A'},   // A
    {CONTROLLERBUTTON_D3, 0x200, 'B'},   // B
    {CONTROLLERBUTTON_MG1, 0x100, 'A'},  // A
    {CONTROLLERBUTTON_FF, 0x800, 'C'},   // Y
    {CONTROLLERBUTTON_MG3, 0x400, 'D'},  // X
    {CONTROLLERBUTTON_CA, 0x200, 'B'},   // B
    {CONTROLLERBUTTON_ZI, 0x800, 'C'},   // Y
    {CONTROLLERBUTTON_MG4, 0x800, 'C'},  // Y
    {CONTROLLERBUTTON_PR, 0x10, 'H'},    // Z
    {CONTROLLERBUTTON_A2, 0x200, 'B'},   // B
    {CONTROLLERBUTTON_HS, 0x400, 'D'},   // X
    {CONTROLLERBUTTON_ZO, 0x400, 'D'},   // X
    {CONTROLLERBUTTON_D4, 0x100, 'A'},   // A
    {CONTROLLERBUTTON_CR, 0x400, 'D'},   // X
    {CONTROLLERBUTTON_SG, 0x400, 'D'},   // X
    {CONTROLLERBUTTON_MG2, 0x200, 'B'},  // B
    {CONTROLLERBUTTON_T1, 0x40, 'E'},    // L
    {CONTROLLERBUTTON_SV, -1, 'F'},      // glyph only
    {CONTROLLERBUTTON_T2, 0x20, 'G'},    // R
    {CONTROLLERBUTTON_C1, 0x10, 'H'},    // Z
    {CONTROLLERBUTTON_DP, -1, 'I'},      // glyph only: the d-pad
    {CONTROLLERBUTTON_RA, -1, 'K'},      // glyph only
    {CONTROLLERBUTTON_LR, -1, 'L'},      // glyph only
    {CONTROLLERBUTTON_UD, -1, 'M'},      // glyph only
    {CONTROLLERBUTTON_SE, 0x1000, 'N'},  // START
    {CONTROLLERBUTTON_ST, 0x1000, 'O'},  // START
    {CONTROLLERBUTTON_UP, 0x8, 'Z'},     // d-pad up
    {CONTROLLERBUTTON_DN, 0x4, 'Z'},     // d-pad down
    {CONTROLLERBUTTON_LT, 0x1, 'Z'},     // d-pad left
    {CONTROLLERBUTTON_RT, 0x2, 'Z'},     // d-pad right
};

namespace {

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// The C stick's dead band: 0.2 to 1 maps onto 0 to 1.
float CStick(float v) {
  if (std::fabs(v) < 0.2f) return 0.0f;
  // Taking the band off first makes the output start from 0 instead of jumping to 0.2: 0.6 gives
  // 0.4 * 1.25 = 0.5, and -1 gives -0.8 * 1.25 = -1.
  return (v > 0.0f ? v - 0.2f : v + 0.2f) * 1.25f;
}

}  // namespace

// ---- CL_CONTROLLER ----

void CL_CONTROLLER::Init(int pad) {
  ControllerIndex = pad;
  fJoyDefDelay = 0.4f;
  fJoyFastDelay = 0.2f;
  std::memset(&ControllerData, 0, sizeof ControllerData);
  // Every Init makes the seat human again, so computer seats have to be marked after a reset, not
  // before it.
  IsHuman = 1;
  for (int a = 0; a < 2; ++a) {
    DeadZone[a] = 0.0f;
    Joystick[a] = 0.0f;
    Direction[a] = 0.0f;
    DirectionTime[a] = 0.0f;
    TotalDirectionTime[a] = 0.0f;
    DPad[a] = 0.0f;
    Joystick2[a] = 0.0f;
    // 0 stands for rest, so the first push after Init counts as a change of direction and steps at
    // once.
    DirectionPrev[a] = 0;
    DirectionDelayTime[a] = DEFAULT_DIRECTIONDELAYTIME;
  }
}

void CL_CONTROLLER::UpdateController(float dt) {
  const JUX::CONTROLLERDATA& d = ControllerData;
  const float stick[2] = {d.X1, d.Y1};
  const float cstick[2] = {d.X2, d.Y2};
  const u32 plus[2] = {PAD_BUTTON_RIGHT, PAD_BUTTON_UP};
  const u32 minus[2] = {PAD_BUTTON_LEFT, PAD_BUTTON_DOWN};
  for (int a = 0; a < 2; ++a) {
    // One clock counts up how long the direction has been held, the other counts down to the next
    // repeat.
    TotalDirectionTime[a] += dt;
    DirectionTime[a] -= dt;
    Joystick[a] = stick[a];
    DPad[a] = (d.Button & plus[a]) ? 1.0f : ((d.Button & minus[a]) ? -1.0f : 0.0f);
    Joystick2[a] = cstick[a];

    // The d-pad wins over the stick. It gives exactly 1 or -1, while the stick passes its analogue
    // value through, so a step is not always a whole unit.
    Direction[a] = DPad[a] != 0.0f ? DPad[a] : Joystick[a];
    if (std::fabs(Direction[a]) < DeadZone[a]) {
      Direction[a] = DirectionTime[a] = TotalDirectionTime[a] = 0.0f;
      DirectionDelayTime[a] = fJoyDefDelay;
    }
    // The sign is taken before the cast because a stick value such as 0.7 would be cut to 0 and
    // look like rest.
    int sign = static_cast<int>(Sign(Direction[a]));
    if (sign != DirectionPrev[a]) {
      // A new direction (or the return to rest) steps at once and starts the
      // repeat over.
      DirectionDelayTime[a] = DirectionTime[a] = DEFAULT_DIRECTIONDELAYTIME;
      DirectionPrev[a] = sign;
      TotalDirectionTime[a] = 0.0f;
    } else {
      // After four seconds in one direction the short delay is set again on every update,
      // overriding whatever the halving below has reached.
      if (TotalDirectionTime[a] >= 4.0f) DirectionDelayTime[a] = SUPERFAST_DIRECTIONDELAYTIME;
      if (DirectionTime[a] < 0.0f) {
        // A repeat is due: Direction keeps its value for this update only, and the timer is
        // reloaded before the delay is halved. A delay of 0.4 would thus wait 0.4 now and 0.2 next
        // time, if 0.4 is above the FASTEST limit. The limit is tested before halving, so the last
        // delay can end up below it.
        DirectionTime[a] = DirectionDelayTime[a];
        if (DirectionDelayTime[a] > FASTEST_DIRECTIONDELAYTIME) DirectionDelayTime[a] *= 0.5f;
      } else {
        // Between repeats a held direction reads as 0, so callers can act on any non-zero value
        // without a timer of their own.
        Direction[a] = 0.0f;
      }
    }
  }
  // The stick is tested by its length, not per axis, which keeps diagonals: with a dead zone of
  // 0.4, (0.3, 0.3) has length 0.42 and survives. Direction was worked out above and is not
  // affected.
  if (std::sqrt(Joystick[0] * Joystick[0] + Joystick[1] * Joystick[1]) < DeadZone[0]) {
    Joystick[0] = Joystick[1] = 0.0f;
  }
  Joystick2[0] = CStick(Joystick2[0]);
  Joystick2[1] = CStick(Joystick2[1]);
}

// ---- CL_CONTROLLERMANAGER ----

CL_CONTROLLERMANAGER::CL_CONTROLLERMANAGER() {
  // The four controllers must exist before ResetAll, which dereferences each of them.
  for (int n = 0; n < 4; ++n) {
    Controller[n] = new CL_CONTROLLER();
    Controller[n]->Init(n);
    Controller[n]->DeadZone[0] = Controller[n]->DeadZone[1] = 0.4f;
    PrevIsHuman[n] = 1;
  }
  ResetAll();
}

CL_CONTROLLERMANAGER::~CL_CONTROLLERMANAGER() {
  for (CL_CONTROLLER*& c : Controller) {
    delete c;
    c = nullptr;
  }
}

void CL_CONTROLLERMANAGER::ResetAll() {
  for (int n = 0; n < 4; ++n) {
    Controller[n]->Init(n);
    // The backups are cleared too, so a PopVibration after a reset cannot bring back an older
    // rumble.
    iSmallMotor[n] = iSmallMotorBackup[n] = 0;
    iLargeMotor[n] = iLargeMotorBackup[n] = 0;
    fSmallMotorTime[n] = fSmallMotorTimeBackup[n] = 0.0f;
    fLargeMotorTime[n] = fLargeMotorTimeBackup[n] = 0.0f;
  }
  bVibration = bVibrationBackup = 1;
  bVibrationPaused = bVibrationPausedBackup = 0;
  IsAllAI = 0;
  SetDefaultDirectionDelayTime(0.4f);
  SetFastestDirectionDelayTime(0.2f);
}

void CL_CONTROLLERMANAGER::UpdateControllers(float dt) {
  JUX::InputUpdate();
  for (int n = 0; n < 4; ++n) {
    CL_CONTROLLER& c = *Controller[n];
    if (VORLActiveControllers & (1u << n)) {
      c.ControllerData = JUX::gController[n];
      if (!bVibrationPaused && bVibration && c.IsHuman) {
        // When the small motor's time is up it alone is zeroed; the large motor's own values are
        // passed back so it keeps going. With large at strength 1 and a second left, the sum is 0
        // + 1 and the pad rumbles on. The next line does the same the other way round.
        if (fSmallMotorTime[n] <= 0.0f) SetVibration(n, 0, 0.0f, iLargeMotor[n], fLargeMotorTime[n], 0);
        if (fLargeMotorTime[n] <= 0.0f) SetVibration(n, iSmallMotor[n], fSmallMotorTime[n], 0, 0.0f, 0);
        fSmallMotorTime[n] -= dt;
        fLargeMotorTime[n] -= dt;
      } else {
        // A computer seat is stopped by force: an unforced stop ignores it, and
        // a motor started while a person held the pad would run on for ever.
        StopVibration(n, c.IsHuman ? 0 : 1);
      }
    } else {
      // An inactive pad is fed zeros and still updated below, so its held buttons and directions
      // fall back to rest instead of sticking.
      std::memset(&c.ControllerData, 0, sizeof c.ControllerData);
    }
    c.UpdateController(dt);

    // Read afresh for every pad: opening the pause menu updates the
    // controllers again from inside this loop.
    CL_GAMEINFO* game = CL_GameInfo;
    if (game && game->PauseFlags != PAUSEMODE_PAUSED) {
      if ((c.ControllerData.ButtonP & ConvertToU32Buttons(CONTROLLERBUTTON_ST)) && c.IsHuman &&
          game->PauseNotAllowed == 0) {
        game->SetPauseMode(PAUSEMODE_PAUSED, n);
      }
      // Unlike the pause test, this accepts any button and does not ask whether the seat is human.
      if (game->PlayState == PLAYSTATE_ATTRACT && c.ControllerData.ButtonP) game->QuitFromPause = 1;
    }
  }
}

unsigned int CL_CONTROLLERMANAGER::ConvertToU32Buttons(CONTROLLERBUTTON buttons) {
  unsigned int word = 0;
  for (const CL_CONTROLLERINFO& row : ControllerInfoTable) {
    // Buttons sharing a pad bit merge: A1 | MG1 gives just 0x100. A set made only of glyph buttons
    // gives 0, which no pad can match.
    if ((buttons & row.ControllerButton) && row.JUXController != -1) {
      word |= static_cast<unsigned int>(row.JUXController);
    }
  }
  return word;
}

CONTROLLERBUTTON CL_CONTROLLERMANAGER::ConvertToControllerButtons(unsigned int padButtons) {
  unsigned int buttons = 0;
  for (const CL_CONTROLLERINFO& row : ControllerInfoTable) {
    // One pad bit sets every logical button that uses it: 0x100 returns A1 | MG1 | D4 = 0x1005.
    // Test the result with &, not ==.
    if (row.JUXController != -1 && (padButtons & static_cast<unsigned int>(row.JUXController))) {
      buttons |= row.ControllerButton;
    }
  }
  return static_cast<CONTROLLERBUTTON>(buttons);
}

char CL_CONTROLLERMANAGER::GetButtonFontChar(CONTROLLERBUTTON buttons) {
  for (const CL_CONTROLLERINFO& row : ControllerInfoTable) {
    // Any overlap matches and the lowest set bit wins, so D3 | FF gives 'B'. Glyph-only rows count
    // here as well.
    if (buttons & row.ControllerButton) return row.FontChar;
  }
  return 0;
}

// The member pointer picks which button word is read, so one routine serves both pressed and held.
// With -1 the words of all pads that Counts accepts are ORed together; an invalid or excluded pad
// gives 0.
unsigned int CL_CONTROLLERMANAGER::PadWord(int pad, int humansOnly, u32 JUX::CONTROLLERDATA::*word) {
  if (pad == -1) {
    unsigned int all = 0;
    for (int n = 0; n < 4; ++n) {
      if (Counts(n, humansOnly)) all |= Controller[n]->ControllerData.*word;
    }
    return all;
  }
  if (!ValidPad(pad) || !Counts(pad, humansOnly)) return 0;
  return Controller[pad]->ControllerData.*word;
}

CONTROLLERBUTTON CL_CONTROLLERMANAGER::GetAllButtonsPressed(int pad, int humansOnly) {
  return ConvertToControllerButtons(PadWord(pad, humansOnly, &JUX::CONTROLLERDATA::ButtonP));
}

CONTROLLERBUTTON CL_CONTROLLERMANAGER::GetAllButtonsDown(int pad, int humansOnly) {
  return ConvertToControllerButtons(PadWord(pad, humansOnly, &JUX::CONTROLLERDATA::Button));
}

int CL_CONTROLLERMANAGER::AnyPadHas(CONTROLLERBUTTON buttons, int pad, int humansOnly,
                                    u32 JUX::CONTROLLERDATA::*word) {
  // Any one of the requested buttons is enough, since the test is a non-zero overlap with this
  // mask.
  unsigned int mask = ConvertToU32Buttons(buttons);
  if (pad == -1) {
    for (int n = 0; n < 4; ++n) {
      if (Counts(n, humansOnly) && (Controller[n]->ControllerData.*word & mask)) return 1;
    }
    return 0;
  }
  if (!ValidPad(pad) || !Counts(pad, humansOnly)) return 0;
  // A single pad returns the matching bits, while -1 returns 1: A1 on one pad gives 0x100. Treat
  // the result as zero or non-zero and don't compare it with 1.
  return static_cast<int>(Controller[pad]->ControllerData.*word & mask);
}

int CL_CONTROLLERMANAGER::GetButtonPressed(CONTROLLERBUTTON buttons, int pad, int humansOnly) {
  return AnyPadHas(buttons, pad, humansOnly, &JUX::CONTROLLERDATA::ButtonP);
}

int CL_CONTROLLERMANAGER::GetButtonHeld(CONTROLLERBUTTON buttons, int pad, int humansOnly) {
  return AnyPadHas(buttons, pad, humansOnly, &JUX::CONTROLLERDATA::Button);
}

int CL_CONTROLLERMANAGER::GetButtonReleased(CONTROLLERBUTTON buttons, int pad, int humansOnly) {
  return AnyPadHas(buttons, pad, humansOnly, &JUX::CONTROLLERDATA::ButtonR);
}

float CL_CONTROLLERMANAGER::FirstValue(int pad, int humansOnly, float (CL_CONTROLLER::*field)[2], int axis) {
  if (pad == -1) {
    for (int n = 0; n < 4; ++n) {
      if (!Counts(n, humansOnly)) continue;
      float v = (Controller[n]->*field)[axis];
      // The lowest-numbered pad with a non-zero value wins; values are neither added nor compared.
      // Pads at 0, -0.3 and 1 give -0.3.
      if (v != 0.0f) return v;
    }
    return 0.0f;
  }
  if (!ValidPad(pad) || !Counts(pad, humansOnly)) return 0.0f;
  return (Controller[pad]->*field)[axis];
}

float CL_CONTROLLERMANAGER::GetDirectionLR(int pad, int humansOnly) {
  // This is the stepped value, zero between repeats; GetJoystickLR gives the continuous one.
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::Direction, 0);
}
float CL_CONTROLLERMANAGER::GetDirectionUD(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::Direction, 1);
}
float CL_CONTROLLERMANAGER::GetDPadLR(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::DPad, 0);
}
float CL_CONTROLLERMANAGER::GetDPadUD(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::DPad, 1);
}
float CL_CONTROLLERMANAGER::GetJoystickLR(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::Joystick, 0);
}
float CL_CONTROLLERMANAGER::GetJoystickUD(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::Joystick, 1);
}
float CL_CONTROLLERMANAGER::GetJoystick2LR(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::Joystick2, 0);
}
float CL_CONTROLLERMANAGER::GetJoystick2UD(int pad, int humansOnly) {
  return FirstValue(pad, humansOnly, &CL_CONTROLLER::Joystick2, 1);
}

int CL_CONTROLLERMANAGER::GetNumHumans() {
  int count = 0;
  // Seats are counted by their human flag alone, whether or not a pad is active there.
  for (CL_CONTROLLER* c : Controller) count += c->IsHuman ? 1 : 0;
  return count;
}

void CL_CONTROLLERMANAGER::SetAllAI() {
  for (CL_CONTROLLER* c : Controller) c->IsHuman = 0;
}

void CL_CONTROLLERMANAGER::Special_SetIsAllAI() {
  // Only this path raises the flag; SetAllAI by itself changes the seats and leaves it alone, and
  // ResetAll clears it.
  IsAllAI = 1;
  SetAllAI();
}

void CL_CONTROLLERMANAGER::SetDefaultDirectionDelayTime(float seconds) {
  fJoyDefDelay = seconds;
  // UpdateController reads the controller's own copy, so the value has to be handed to all four.
  for (CL_CONTROLLER* c : Controller) c->fJoyDefDelay = seconds;
}

void CL_CONTROLLERMANAGER::SetFastestDirectionDelayTime(float seconds) {
  fJoyFastDelay = seconds;
  for (CL_CONTROLLER* c : Controller) c->fJoyFastDelay = seconds;
}

// ---- Rumble ----

void CL_CONTROLLERMANAGER::SetVibration(int pad, int small, float smallSeconds, int large, float largeSeconds,
                                        int force) {
  // Even forced, only the four pads have motors and records.
  if (!ValidPad(pad)) return;
  if (!force && !Controller[pad]->IsHuman) return;
  // A negative strength or time leaves the stored value as it is; zero is a real value and
  // overwrites it.
  if (small > -1) iSmallMotor[pad] = small;
  if (large > -1) iLargeMotor[pad] = large;
  if (smallSeconds >= 0.0f) fSmallMotorTime[pad] = smallSeconds;
  if (largeSeconds >= 0.0f) fLargeMotorTime[pad] = largeSeconds;
  // With the setting off the records above are still updated, but only a full stop, both strengths
  // 0, goes on to the motor.
  if (!bVibration && (small != 0 || large != 0)) return;
  // The engine drives one motor per pad, on or off.
  JUX::SetRumble(static_cast<unsigned int>(pad), small + large > 0 ? PAD_MOTOR_RUMBLE : PAD_MOTOR_STOP);
}

// The zero times count as values too, so this clears the timers along with the strengths.
void CL_CONTROLLERMANAGER::StopVibration(int pad, int force) { SetVibration(pad, 0, 0.0f, 0, 0.0f, force); }

void CL_CONTROLLERMANAGER::PauseVibration() {
  bVibrationPaused = 1;
  // The motors are stopped directly, without touching strengths or times here. The flag sends
  // UpdateControllers to its stop branch, so the timers no longer count down.
  for (unsigned int n = 0; n < 4; ++n) JUX::SetRumble(n, PAD_MOTOR_STOP);
}

void CL_CONTROLLERMANAGER::ResumeVibration() {
  bVibrationPaused = 0;
  for (int n = 0; n < 4; ++n) {
    // Rumble reaches only human pads, and only with the setting on.
    if ((iSmallMotor[n] > 0 || iLargeMotor[n] > 0) && bVibration && Controller[n]->IsHuman) {
      JUX::SetRumble(static_cast<unsigned int>(n), PAD_MOTOR_RUMBLE);
    }
  }
}

// There is one backup, not a stack: a second push before a pop overwrites the first.
void CL_CONTROLLERMANAGER::PushVibration() {
  for (int n = 0; n < 4; ++n) {
    iSmallMotorBackup[n] = iSmallMotor[n];
    iLargeMotorBackup[n] = iLargeMotor[n];
    fSmallMotorTimeBackup[n] = fSmallMotorTime[n];
    fLargeMotorTimeBackup[n] = fLargeMotorTime[n];
  }
  bVibrationBackup = bVibration;
  bVibrationPausedBackup = bVibrationPaused;
}

// Only the records and flags are restored; no motor is driven from here.
void CL_CONTROLLERMANAGER::PopVibration() {
  for (int n = 0; n < 4; ++n) {
    iSmallMotor[n] = iSmallMotorBackup[n];
    iLargeMotor[n] = iLargeMotorBackup[n];
    fSmallMotorTime[n] = fSmallMotorTimeBackup[n];
    fLargeMotorTime[n] = fLargeMotorTimeBackup[n];
  }
  bVibration = bVibrationBackup;
  bVibrationPaused = bVibrationPausedBackup;
}

void CL_CONTROLLERMANAGER::OverrideVibration() {
  // The push must come first, or the player's setting would be lost when bVibration is forced on
  // below. That forcing lets SetVibration reach the motors even if rumble was switched off, until
  // PopVibration puts the setting back.
  PushVibration();
  for (int n = 0; n < 4; ++n) {
    iSmallMotor[n] = iLargeMotor[n] = 0;
    fLargeMotorTime[n] = 0.0f;
  }
  bVibrationPaused = 0;
  bVibration = 1;
}
