// Desktop pads: up to four SDL2 game controllers in the order they were plugged
// in, plus the keyboard as a pad in port 0 (merged with whatever controller sits
// there). An event watch keeps the controller list fresh and latches every key
// and button down, so that a tap shorter than a frame still reaches the game;
// the backend's own event loop keeps every event.
#include <SDL.h>

#include <atomic>
#include <mutex>

#include "Sdk/desktop/DesktopPad.h"
#include "Sdk/desktop/DesktopPadLatch.h"
#include "Sdk/platform.h"

namespace {

// A controller's latched inputs: its buttons, then its two trigger clicks.
constexpr int kTriggerInput = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kControllerInputs = SDL_CONTROLLER_BUTTON_MAX + 2;
// The triggers click near the end of their travel.
constexpr int kTriggerClick = 200;

struct Port {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  u32 command = PAD_MOTOR_STOP;
  u32 rumbleIssued = 0;  // SDL ticks of the last rumble request
  SdkPressLatch<kControllerInputs> latch;
  bool triggerClicked[2] = {};  // as the events last told it
};

// The pad reads never overlap (they run with interrupts disabled); the event
// watch may run on any thread that pushes events, so what it touches (the
// latches and which controller is in which port) is kept under gLatchMutex.
// No SDL call is made while it is held: SDL pushes controller events with its
// own joystick lock held.
Port gPorts[PAD_MAX_CONTROLLERS];
std::mutex gLatchMutex;
SdkPressLatch<SDL_NUM_SCANCODES> gKeyLatch;
SdkPressLatch<1> gResetLatch;
std::atomic<bool> gDevicesChanged{true};
bool gReady = false;

// A rumble request runs for this long unless renewed, so that a program that
// stops reading the pads does not leave a motor running.
constexpr u32 kRumbleMs = 1500;
constexpr u32 kRumbleRenewMs = 1000;

int TriggerValue(Sint16 v) { return v <= 0 ? 0 : static_cast<int>(v) * 255 / 32767; }

// Called with gLatchMutex held.
Port* PortOf(SDL_JoystickID id) {
  for (Port& p : gPorts) {
    if (p.controller && p.id == id) return &p;
  }
  return nullptr;
}

void LatchTrigger(Port& p, int which, Sint16 value) {
  bool clicked = TriggerValue(value) > kTriggerClick;
  if (clicked && !p.triggerClicked[which]) p.latch.Down(kTriggerInput + which);
  p.triggerClicked[which] = clicked;
}

int WatchEvents(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      gDevicesChanged = true;
      break;
    case SDL_KEYDOWN:
      if (!e->key.repeat) {
        std::lock_guard<std::mutex> lock(gLatchMutex);
        gKeyLatch.Down(e->key.keysym.scancode);
        if (e->key.keysym.scancode == SDL_SCANCODE_HOME) gResetLatch.Down(0);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      std::lock_guard<std::mutex> lock(gLatchMutex);
      if (Port* p = PortOf(e->cbutton.which)) p->latch.Down(e->cbutton.button);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      std::lock_guard<std::mutex> lock(gLatchMutex);
      Port* p = PortOf(e->caxis.which);
      if (p && e->caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) LatchTrigger(*p, 0, e->caxis.value);
      if (p && e->caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) LatchTrigger(*p, 1, e->caxis.value);
      break;
    }
    default:
      break;
  }
  return 0;
}

void Rescan() {
  gDevicesChanged = false;
  for (Port& p : gPorts) {
    if (p.controller && !SDL_GameControllerGetAttached(p.controller)) {
      SDL_GameController* gone = p.controller;
      {
        std::lock_guard<std::mutex> lock(gLatchMutex);
        p = Port{};
      }
      SDL_GameControllerClose(gone);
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
      SDL_GameController* c = SDL_GameControllerOpen(i);
      std::lock_guard<std::mutex> lock(gLatchMutex);
      p.controller = c;
      if (c) p.id = id;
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

// What a controller holds now, as the host reports it.
struct ControllerState {
  bool held[kControllerInputs];
  Sint16 axis[SDL_CONTROLLER_AXIS_MAX];
};

ControllerState StateOf(SDL_GameController* c) {
  ControllerState st{};
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    st.held[b] = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) st.axis[a] = SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a));
  st.held[kTriggerInput] = TriggerValue(st.axis[SDL_CONTROLLER_AXIS_TRIGGERLEFT]) > kTriggerClick;
  st.held[kTriggerInput + 1] = TriggerValue(st.axis[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]) > kTriggerClick;
  return st;
}

void ToStatus(const ControllerState& st, PADStatus* s) {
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
    if (st.held[b.from]) s->button |= b.to;
  }
  s->stickX = Stick(st.axis[SDL_CONTROLLER_AXIS_LEFTX], false);
  s->stickY = Stick(st.axis[SDL_CONTROLLER_AXIS_LEFTY], true);
  s->substickX = Stick(st.axis[SDL_CONTROLLER_AXIS_RIGHTX], false);
  s->substickY = Stick(st.axis[SDL_CONTROLLER_AXIS_RIGHTY], true);
  s->triggerLeft = static_cast<u8>(TriggerValue(st.axis[SDL_CONTROLLER_AXIS_TRIGGERLEFT]));
  s->triggerRight = static_cast<u8>(TriggerValue(st.axis[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]));
  // A click (held, or latched from a pull shorter than a frame) reads as the
  // trigger pulled fully.
  if (st.held[kTriggerInput]) {
    s->button |= PAD_TRIGGER_L;
    s->triggerLeft = 255;
  }
  if (st.held[kTriggerInput + 1]) {
    s->button |= PAD_TRIGGER_R;
    s->triggerRight = 255;
  }
  s->analogA = (s->button & PAD_BUTTON_A) ? 255 : 0;
  s->analogB = (s->button & PAD_BUTTON_B) ? 255 : 0;
}

bool Key(const bool* keys, SDL_Keycode k) {
  SDL_Scancode sc = SDL_GetScancodeFromKey(k);
  return sc > SDL_SCANCODE_UNKNOWN && sc < SDL_NUM_SCANCODES && keys[sc];
}

// The keyboard's pad from the keys held (or latched); see README.md, "Controls".
void ReadKeyboard(const bool* keys, PADStatus* s) {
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
  auto code = [&](SDL_Scancode sc) { return keys[sc]; };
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
  // The keys are latched whatever becomes of the controllers.
  SDL_AddEventWatch(WatchEvents, nullptr);
  // Without the controller subsystem the keyboard is still a pad.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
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
  // What the host holds now, then each input once through its latch.
  ControllerState state[PAD_MAX_CONTROLLERS];
  bool attached[PAD_MAX_CONTROLLERS];
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    SDL_GameController* c = gPorts[n].controller;
    attached[n] = c && SDL_GameControllerGetAttached(c);
    state[n] = attached[n] ? StateOf(c) : ControllerState{};
  }
  int count = 0;
  const Uint8* keyState = SDL_GetKeyboardState(&count);
  bool keys[SDL_NUM_SCANCODES];
  {
    std::lock_guard<std::mutex> lock(gLatchMutex);
    for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
      if (!attached[n]) continue;
      for (int i = 0; i < kControllerInputs; ++i) state[n].held[i] = gPorts[n].latch.Read(i, state[n].held[i]);
    }
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) keys[sc] = gKeyLatch.Read(sc, keyState && sc < count && keyState[sc]);
  }

  u32 motors = 0;
  for (int n = 0; n < PAD_MAX_CONTROLLERS; ++n) {
    PADStatus& s = status[n];
    s = PADStatus{};
    if (attached[n]) {
      ToStatus(state[n], &s);
      if (SDL_GameControllerHasRumble(gPorts[n].controller)) motors |= PAD_CHAN0_BIT >> n;
      s.err = PAD_ERR_NONE;
    } else {
      s.err = PAD_ERR_NO_CONTROLLER;
    }
  }
  // The keyboard is always there: port 0 holds a controller.
  PADStatus key{};
  ReadKeyboard(keys, &key);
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
  bool held = keys && SDL_SCANCODE_HOME < count && keys[SDL_SCANCODE_HOME];
  // A tap of the key is a press and a release, as the button's are.
  std::lock_guard<std::mutex> lock(gLatchMutex);
  return gResetLatch.Read(0, held);
}
