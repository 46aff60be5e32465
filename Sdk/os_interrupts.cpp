// Interrupt masking. Interrupt-level code (timed events, host callbacks such as
// the audio thread) runs holding the same lock that disabling takes, so the two
// never overlap, as on the console.
#include <mutex>

#include "Sdk/os.h"

namespace {
std::recursive_mutex gInterruptLock;
thread_local bool tDisabled = false;
}  // namespace

BOOL OSDisableInterrupts() {
  BOOL wasEnabled = !tDisabled;
  if (!tDisabled) {
    gInterruptLock.lock();
    tDisabled = true;
  }
  return wasEnabled;
}

BOOL OSEnableInterrupts() {
  BOOL wasEnabled = !tDisabled;
  if (tDisabled) {
    tDisabled = false;
    gInterruptLock.unlock();
  }
  return wasEnabled;
}

BOOL OSRestoreInterrupts(BOOL level) {
  BOOL wasEnabled = !tDisabled;
  if (level) {
    OSEnableInterrupts();
  } else {
    OSDisableInterrupts();
  }
  return wasEnabled;
}
