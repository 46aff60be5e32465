// Timed events shared by the clock-driven devices.
#include <algorithm>
#include <mutex>
#include <vector>

#include "Sdk/backend.h"

namespace {

struct TimedEvent {
  OSTime when;
  u64 order;  // keeps events due at the same tick in the order they were scheduled
  int handle;
  SdkEventFn fn;
  void* ctx;
};

std::mutex gEventMutex;
// Never destroyed: the start-up that makes the desktop's interrupt thread runs
// before this file's statics are built, so the thread is stopped at exit only
// after they are gone, and may still look at the events meanwhile.
std::vector<TimedEvent>& EventList() {
  static std::vector<TimedEvent>* events = new std::vector<TimedEvent>();
  return *events;
}
int gNextHandle = 1;
u64 gNextOrder = 0;

bool Earlier(const TimedEvent& a, const TimedEvent& b) {
  return a.when != b.when ? a.when < b.when : a.order < b.order;
}

}  // namespace

int SdkScheduleEvent(OSTime when, SdkEventFn fn, void* ctx) {
  int handle;
  {
    std::lock_guard<std::mutex> lock(gEventMutex);
    handle = gNextHandle++;
    EventList().push_back({when, gNextOrder++, handle, fn, ctx});
  }
  if (SdkBackend* b = SdkGetBackend()) b->EventsChanged();
  return handle;
}

void SdkCancelEvent(int handle) {
  std::lock_guard<std::mutex> lock(gEventMutex);
  EventList().erase(std::remove_if(EventList().begin(), EventList().end(),
                               [handle](const TimedEvent& e) { return e.handle == handle; }),
                EventList().end());
}

OSTime SdkNextEventTime() {
  std::lock_guard<std::mutex> lock(gEventMutex);
  if (EventList().empty()) return -1;
  return std::min_element(EventList().begin(), EventList().end(), Earlier)->when;
}

bool SdkFireNextEvent(OSTime limit, OSTime* when) {
  TimedEvent ev;
  {
    std::lock_guard<std::mutex> lock(gEventMutex);
    if (EventList().empty()) return false;
    auto it = std::min_element(EventList().begin(), EventList().end(), Earlier);
    if (it->when > limit) return false;
    ev = *it;
    EventList().erase(it);
  }
  if (when) *when = ev.when;
  BOOL level = OSDisableInterrupts();
  ev.fn(ev.ctx);
  OSRestoreInterrupts(level);
  return true;
}

int SdkFireDueEvents(OSTime now) {
  int fired = 0;
  while (SdkFireNextEvent(now, nullptr)) ++fired;
  return fired;
}
