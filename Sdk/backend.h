// The seam between the platform layer and the host: one backend is chosen at
// OSInit. Internal to Sdk/.
#pragma once
#include "Sdk/os.h"

class SdkBackend {
 public:
  virtual ~SdkBackend() = default;
  virtual const char* Name() const = 0;
  // Ticks of the time base since OSInit.
  virtual OSTime Now() = 0;
  // Returns once the time base has reached t; due timed events have fired by then.
  virtual void WaitUntil(OSTime t) = 0;
  // Tells the backend that a timed event was scheduled (desktop wakes its
  // interrupt thread).
  virtual void EventsChanged() {}
  virtual bool PumpEvents() { return true; }
  // Called on the main thread after each retrace it waited for.
  virtual void FieldWaited() {}
  // Whether the window fills the screen (the desktop's F11).
  virtual bool Fullscreen() const { return false; }
  // Lets go of the host's devices before the program's image is replaced (a
  // console reset): interrupts stop, the window and the audio device close.
  virtual void PrepareForRestart() {}
};

SdkBackend* SdkGetBackend();
SdkBackend* SdkCreateHeadlessBackend();
// Null when the build has no desktop backend or no display can be opened.
SdkBackend* SdkCreateDesktopBackend();

// Timed events: the devices that interrupt on a clock (retrace, audio frames,
// alarms) schedule their next interrupt here. Handlers run at interrupt level.
using SdkEventFn = void (*)(void* ctx);
int SdkScheduleEvent(OSTime when, SdkEventFn fn, void* ctx);
void SdkCancelEvent(int handle);
// Earliest pending event time, or -1 when none.
OSTime SdkNextEventTime();
// Fires every event due at or before now, in time order. Returns how many fired.
int SdkFireDueEvents(OSTime now);
// Fires the earliest event if it is due at or before limit; the time it was due
// goes to *when. Used by the headless clock to step through events in order.
bool SdkFireNextEvent(OSTime limit, OSTime* when);
