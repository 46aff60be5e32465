// Waiting on the time base. Headless, the virtual clock moves on by the wait
// and the device events due meanwhile fire in time order.
#include "Sdk/backend.h"
#include "Sdk/os.h"

void OSSleepTicks(OSTime ticks) {
  if (ticks <= 0) return;
  SdkBackend* b = SdkGetBackend();
  if (b) b->WaitUntil(b->Now() + ticks);
}
