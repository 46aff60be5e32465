// Headless backend: a virtual clock that moves only when the program waits, so
// that every run replays the same frames.
#include <algorithm>

#include "Sdk/backend.h"

namespace {

class HeadlessBackend final : public SdkBackend {
 public:
  const char* Name() const override { return "headless"; }
  OSTime Now() override { return now_; }
  void WaitUntil(OSTime t) override {
    // Step through the due events in time order so that each handler sees the
    // clock at its own tick.
    for (OSTime w = SdkNextEventTime(); w >= 0 && w <= t; w = SdkNextEventTime()) {
      now_ = std::max(now_, w);
      SdkFireNextEvent(t, nullptr);
    }
    now_ = std::max(now_, t);
  }

 private:
  // The console's time base is never 0 once running; callers treat 0 as "not yet read".
  OSTime now_ = OS_TIMER_CLOCK;
};

}  // namespace

SdkBackend* SdkCreateHeadlessBackend() {
  static HeadlessBackend backend;
  return &backend;
}
