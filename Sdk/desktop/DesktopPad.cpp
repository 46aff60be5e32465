// Desktop pads: up to four SDL2 game controllers in the order they were plugged
// in, plus the keyboard as a pad in port 0 (merged with whatever controller sits
// there). The controller list is kept fresh from an event watch, so the backend's
// own event loop keeps every event.
#include <SDL.h>

#include <atomic>

#include "Sdk/desktop/DesktopPad.h"
#include "Sdk/platform.h"

namespace {

struct Port {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  u32 command = PAD_MOTOR_STOP;
  u32 rumbleIssued = 0;  // SDL ticks of the last rumble request
};

Port gPorts[PAD_MAX_CONTROLLERS];
std::atomic<bool> gDevicesChanged{true};
bool gReady = false;

// A rumble request runs for this long unless renewed, so that a program that
// stops reading the pads does not leave a motor running.
constexpr u32 kRumbleMs = 1500;
constexpr u32 kRumbleRenewMs = 1000;

int WatchDevices(void*, SDL_Event* e) {
  if (e->type == SDL_CONTROLLERDEVICEADDED || e->type == SDL_CONTROLLERDEVICEREMOVED) gDevicesChanged = true;
  return 0;
}

void Rescan() {
  gDevicesChanged = false;
  for (Port& p : gPorts) {
    if (p.controller && !SDL_GameControllerGetAttached(p.controller)) {
      SDL_GameControllerClose(p.controller);
      p = Port{};
    }
  }
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    bool known = false;
    for (const Port& p : gPorts) known = known || (p.controller && p.id == id);
    if (known) continue;
    for (Port& p : gPorts) {
      if (p.controller) continue;
      p.controller = SDL_GameControllerOpen(i);
      if (p.controller) p.id = id;
      break;
    }
  }
}

s8 Stick(Sint16 v, bool invert) {
  // Full deflection gives 100, a little beyond the engine's clamp.
  int s = static_cast<int>(v) * 100 / 32767;
  if (invert) s = -s;
  return static_cast<s8>(s < -128 ? -128 : s > 127 ? 127 : s);
}

u8 Trigger(Sint16 v) { return static_cast<u8>(v <= 0 ? 0 : static_cast<int>(v) * 255 / 32767); }

void ReadController(SDL_GameController* c, PADStatus* s) {
  struct {
    SDL_GameControllerButton from;
    u16 to;
  } static const kButtons[] = {
      {SDL_CONTROLLER_BUTTON_A, PAD_BUTTON_A},
      {SDL_CONTROLLER_BUTTON_B, PAD_BUTTON_B},
      {SDL_CONTROLLER_BUTTON_X, PAD_BUTTON_X},
      {SDL_CONTROLLER_BUTTON_Y, PAD_BUTTON_Y},
      {SDL_CONTROLLER_BUTTON_START, PAD_BUTTON_START},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_TRIGGER_Z},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_TRIGGER_Z},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_BUTTON_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_BUTTON_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_BUTTON_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_BUTTON_RIGHT},
  };
  for (const auto& b : kButtons) {
    if (SDL_GameControllerGetButton(c, b.from)) s->button |= b.to;
  }
  s->stickX = Stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX), false);
  s->stickY = Stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), true);
  s->substickX = Stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX), false);
  s->substickY = Stick(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY), true);
  s->triggerLeft = Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  s->triggerRight = Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  // The triggers click at the end of their travel.
  if (s->triggerLeft > 200) s->button |= PAD_TRIGGER_L;
  if (s->triggerRight > 200) s->button |= PAD_TRIGGER_R;
  s->analogA = (s->button & PAD_BUTTON_A) ? 255 : 0;
  s->analogB = (s->button & PAD_BUTTON_B) ? 255 : 0;
}

bool Key(const Uint8* keys, SDL_Keycode k) {
  SDL_Scancode sc = SDL_GetScancodeFromKey(k);
  return sc != SDL_SCANCODE_UNKNOWN && keys[sc];
}

// The keyboard's pad; see README.md, "Controls".
void ReadKeyboard(PADStatus* s) {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  if (!keys) return;
  auto code = [&](SDL_Scancode sc) { return sc < count && keys[sc]; };
  struct {
    SDL_Keycode key;
    u16 to;
  } static const kButtons[] = {
      {SDLK_a, PAD_BUTTON_A},       {SDLK_SPACE, PAD_BUTTON_A},     {SDLK_b, PAD_BUTTON_B},
      {SDLK_BACKSPACE, PAD_BUTTON_B}, {SDLK_x, PAD_BUTTON_X},       {SDLK_y, PAD_BUTTON_Y},
      {SDLK_z, PAD_TRIGGER_Z},      {SDLK_q, PAD_TRIGGER_L},        {SDLK_e, PAD_TRIGGER_R},
      {SDLK_RETURN, PAD_BUTTON_START}, {SDLK_t, PAD_BUTTON_UP},     {SDLK_g, PAD_BUTTON_DOWN},
      {SDLK_f, PAD_BUTTON_LEFT},    {SDLK_h, PAD_BUTTON_RIGHT},
  };
  // Alt+Enter switches the window to fullscreen; it is not START.
  bool alt = code(SDL_SCANCODE_LALT) || code(SDL_SCANCODE_RALT);
  for (const auto& b : kButtons) {
    if (alt && b.key == SDLK_RETURN) continue;
    if (Key(keys, b.key)) s->button |= b.to;
  }
  int full = code(SDL_SCANCODE_LSHIFT) || code(SDL_SCANCODE_RSHIFT) ? 50 : 100;
  int x = (code(SDL_SCANCODE_RIGHT) ? full : 0) - (code(SDL_SCANCODE_LEFT) ? full : 0);
  int y = (code(SDL_SCANCODE_UP) ? full : 0) - (code(SDL_SCANCODE_DOWN) ? full : 0);
  if (x) s->stickX = static_cast<s8>(x);
  if (y) s->stickY = static_cast<s8>(y);
  int cx = (Key(keys, SDLK_l) ? 100 : 0) - (Key(keys, SDLK_j) ? 100 : 0);
  int cy = (Key(keys, SDLK_i) ? 100 : 0) - (Key(keys, SDLK_k) ? 100 : 0);
  if (cx) s->substickX = static_cast<s8>(cx);
  if (cy) s->substickY = static_cast<s8>(cy);
  if (s->button & PAD_TRIGGER_L) s->triggerLeft = 255;
  if (s->button & PAD_TRIGGER_R) s->triggerRight = 255;
  if (s->button & PAD_BUTTON_A) s->analogA = 255;
  if (s->button & PAD_BUTTON_B) s->analogB = 255;
}

void Rumble(Port& p, u32 command) {
  if (!p.controller) return;
  Uint32 now = SDL_GetTicks();
  if (command == PAD_MOTOR_RUMBLE) {
    if (p.command != PAD_MOTOR_RUMBLE || now - p.rumbleIssued >= kRumbleRenewMs) {
      SDL_GameControllerRumble(p.controller, 0xC000, 0x8000, kRumbleMs);
      p.rumbleIssued = now;
    }
  } else if (p.command == PAD_MOTOR_RUMBLE) {
    SDL_GameControllerRumble(p.controller, 0, 0, 0);
  }
  p.command = command;
}

}  // namespace

bool SdkDesktopPadInit() {
  if (gReady) return true;
  SdkHostScope host;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    // Still a keyboard pad without the controller subsystem.
    gReady = true;
    return true;
  }
  SDL_AddEventWatch(WatchDevices, nullptr);
  gReady = true;
  return true;
}

u32 SdkDesktopPadRead(PADStatus* status) {
  SdkHostScope host;
  // The host's input state moves only when its events are pumped; waits that
  // poll the pads without running frames must still see presses. Pumping only
  // queues the events: the backend's loop still gets every one of them.
  if (SdkIsMainThread()) {
    SDL_PumpEvents();
    if (gDevicesChanged) Rescan();
  }
  u32 motors = 0;
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    PADStatus& s = status[n];
    s = PADStatus{};
    Port& p = gPorts[n];
    if (p.controller && SDL_GameControllerGetAttached(p.controller)) {
      ReadController(p.controller, &s);
      if (SDL_GameControllerHasRumble(p.controller)) motors |= PAD_CHAN0_BIT >> n;
      s.err = PAD_ERR_NONE;
    } else {
      s.err = PAD_ERR_NO_CONTROLLER;
    }
  }
  // The keyboard is always there: port 0 holds a controller.
  PADStatus key{};
  ReadKeyboard(&key);
  PADStatus& s0 = status[0];
  s0.err = PAD_ERR_NONE;
  s0.button |= key.button;
  if (key.stickX) s0.stickX = key.stickX;
  if (key.stickY) s0.stickY = key.stickY;
  if (key.substickX) s0.substickX = key.substickX;
  if (key.substickY) s0.substickY = key.substickY;
  if (key.triggerLeft > s0.triggerLeft) s0.triggerLeft = key.triggerLeft;
  if (key.triggerRight > s0.triggerRight) s0.triggerRight = key.triggerRight;
  if (key.analogA > s0.analogA) s0.analogA = key.analogA;
  if (key.analogB > s0.analogB) s0.analogB = key.analogB;
  return motors;
}

void SdkDesktopPadMotors(const u32* commands) {
  SdkHostScope host;
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) Rumble(gPorts[n], commands[n]);
}

void SdkDesktopPadReset(u32) {
  // Empty ports are reset at every read; new controllers are found from the
  // device events instead, so there is nothing to do here.
}

bool SdkDesktopResetButton() {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  return keys && SDL_SCANCODE_HOME < count && keys[SDL_SCANCODE_HOME];
}
