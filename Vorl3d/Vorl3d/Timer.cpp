/*
 * Reads the system clock as ticks and turns tick spans into seconds using the rate that TimerInit
 * sets.
 */
#include "Vorl3d/Vorl3d/Timer.h"

#include "Sdk/os.h"

unsigned long long gTimerFrequency = 0;
float gOOTimerFrequency = 0.0f;
unsigned long long gVORLStartTime = 0;

namespace JUX {

void TimerInit() {
  gTimerFrequency = OS_BUS_CLOCK >> 2;
  gOOTimerFrequency = 1.0f / static_cast<float>(gTimerFrequency);
  gVORLStartTime = TimerGet();
}

unsigned long long TimerGet() { return static_cast<unsigned long long>(OSGetTime()); }

float TimerToSeconds(unsigned long long ticks) {
  if (gTimerFrequency == 0) return 0.0f;  // before TimerInit: no rate to divide by
  if (ticks < 0x80000000ull) return static_cast<float>(ticks) * gOOTimerFrequency;
  // Long spans: whole seconds first so that the fraction keeps its precision.
  unsigned long long q = ticks / gTimerFrequency;
  // The remainder is less than one second of ticks, so its conversion to float loses little.
  return static_cast<float>(q) + static_cast<float>(ticks - q * gTimerFrequency) * gOOTimerFrequency;
}

unsigned long long TimerGetElapsed(unsigned long long& last, unsigned int reset) {
  unsigned long long now = TimerGet();
  // A zero start means not yet started: the first call returns 0 and stores the time even without
  // reset.
  if (last == 0) last = now;
  unsigned long long elapsed = now - last;
  if (reset) last = now;
  return elapsed;
}

int TimerIsElapsed(unsigned long long& last, unsigned long long interval) {
  unsigned long long now = TimerGet();
  // A span equal to the interval does not count yet. Restarting from now drops any overshoot, so
  // late calls push later periods back.
  if (now - last > interval) {
    last = now;
    return 1;
  }
  return 0;
}

}  // namespace JUX
