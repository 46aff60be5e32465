// Alarms on top of the timed events.
#include <map>
#include <mutex>

#include "Sdk/backend.h"

namespace {
std::mutex gAlarmMutex;
// Armed alarm -> its pending event. Made on first use, so that alarms set during
// early start-up are not lost to a later static initialisation.
std::map<OSAlarm*, int>& AlarmEvents() {
  static std::map<OSAlarm*, int> events;
  return events;
}

void Arm(OSAlarm* alarm, OSTime when);

void FireAlarm(void* ctx) {
  OSAlarm* alarm = static_cast<OSAlarm*>(ctx);
  {
    std::lock_guard<std::mutex> lock(gAlarmMutex);
    AlarmEvents().erase(alarm);
  }
  OSAlarmHandler handler = alarm->handler;
  if (alarm->period > 0) {
    alarm->fire += alarm->period;
    Arm(alarm, alarm->fire);
  } else {
    alarm->armed = FALSE;
  }
  if (handler) handler(alarm, nullptr);
}

void Arm(OSAlarm* alarm, OSTime when) {
  alarm->armed = TRUE;
  int handle = SdkScheduleEvent(when, FireAlarm, alarm);
  std::lock_guard<std::mutex> lock(gAlarmMutex);
  AlarmEvents()[alarm] = handle;
}
}  // namespace

void OSCreateAlarm(OSAlarm* alarm) {
  *alarm = OSAlarm{};
}

void OSSetAlarm(OSAlarm* alarm, OSTime tick, OSAlarmHandler handler) {
  OSCancelAlarm(alarm);
  alarm->handler = handler;
  alarm->period = 0;
  alarm->fire = OSGetTime() + tick;
  Arm(alarm, alarm->fire);
}

void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler) {
  OSCancelAlarm(alarm);
  alarm->handler = handler;
  alarm->period = period > 0 ? period : 1;
  alarm->start = start;
  // The first firing is the first start + k * period that is not in the past.
  OSTime now = OSGetTime();
  OSTime fire = start;
  if (fire < now) fire += ((now - start) / alarm->period + 1) * alarm->period;
  alarm->fire = fire;
  Arm(alarm, fire);
}

void OSCancelAlarm(OSAlarm* alarm) {
  int handle = 0;
  {
    std::lock_guard<std::mutex> lock(gAlarmMutex);
    auto it = AlarmEvents().find(alarm);
    if (it != AlarmEvents().end()) {
      handle = it->second;
      AlarmEvents().erase(it);
    }
  }
  if (handle) SdkCancelEvent(handle);
  alarm->armed = FALSE;
}
