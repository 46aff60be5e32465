// OS services: the arena and its heaps, the time base, interrupt masking, alarms
// and the panic stop. Headless time is a virtual clock that moves only at retraces
// and explicit waits; desktop time is the host's monotonic clock.
#pragma once
#include "Sdk/types.h"

// Time base: OSGetTime counts ticks of the bus clock divided by four.
using OSTime = s64;
using OSTick = u32;
u32 OSGetBusClock();
#define OS_BUS_CLOCK (OSGetBusClock())
#define OS_TIMER_CLOCK (OS_BUS_CLOCK / 4)
#define OSSecondsToTicks(s) ((OSTime)(s) * OS_TIMER_CLOCK)
#define OSMillisecondsToTicks(ms) ((OSTime)(ms) * (OS_TIMER_CLOCK / 1000))
#define OSMicrosecondsToTicks(us) (((OSTime)(us) * (OS_TIMER_CLOCK / 125000)) / 8)
#define OSTicksToMilliseconds(t) ((t) / (OS_TIMER_CLOCK / 1000))

void OSInit();
BOOL OSIsInitialized();
OSTime OSGetTime();
OSTick OSGetTick();
// Waits that many ticks of the time base (headless: moves the virtual clock on,
// firing the device events due meanwhile).
void OSSleepTicks(OSTime ticks);

// The data cache over memory the graphics processor also writes: a display
// copy may stay with the renderer until the program reads its destination.
// DCInvalidateRange makes the copies into the range readable; DCFlushRange and
// DCStoreRange say the program wrote the range itself (its bytes win over any
// copy made there before).
void DCInvalidateRange(void* addr, u32 nbytes);
void DCFlushRange(void* addr, u32 nbytes);
void DCStoreRange(void* addr, u32 nbytes);

// The arena: one block of memory that the program carves up at start-up.
void* OSGetArenaLo();
void* OSGetArenaHi();
void OSSetArenaLo(void* lo);
void OSSetArenaHi(void* hi);

// Heaps over the arena (each under 128 GiB). Blocks are 32-byte aligned. OSInitAlloc places the
// allocator's table at lo and returns the first byte after it.
using OSHeapHandle = int;
void* OSInitAlloc(void* lo, void* hi, int maxHeaps);
OSHeapHandle OSCreateHeap(void* start, void* end);
OSHeapHandle OSSetCurrentHeap(OSHeapHandle heap);
OSHeapHandle OSGetCurrentHeap();
void* OSAllocFromHeap(OSHeapHandle heap, u32 size);
void OSFreeToHeap(OSHeapHandle heap, void* ptr);
// Free bytes of the heap, or -1 when its bookkeeping is damaged.
long OSCheckHeap(OSHeapHandle heap);
// Whether ptr lies inside the heap's span (any heap when heap is -1).
BOOL OSIsHeapPointer(OSHeapHandle heap, const void* ptr);

// Interrupt masking, nestable: Disable returns the previous state, Restore puts
// it back. Interrupt-level callbacks run with interrupts disabled.
BOOL OSDisableInterrupts();
BOOL OSEnableInterrupts();
BOOL OSRestoreInterrupts(BOOL level);

// Alarms: a handler called at interrupt level once the time base passes a tick.
struct OSContext;
struct OSAlarm;
using OSAlarmHandler = void (*)(OSAlarm* alarm, OSContext* context);
struct OSAlarm {
  OSAlarmHandler handler = nullptr;
  OSTime fire = 0;
  OSTime period = 0;
  OSTime start = 0;
  u32 tag = 0;
  void* userData = nullptr;
  BOOL armed = FALSE;
};
void OSCreateAlarm(OSAlarm* alarm);
void OSSetAlarm(OSAlarm* alarm, OSTime tick, OSAlarmHandler handler);
void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler);
void OSCancelAlarm(OSAlarm* alarm);

// Stops the program with a message. Never returns.
[[noreturn]] void OSPanic(const char* file, int line, const char* msg, ...);
#define OSHalt(msg) OSPanic(__FILE__, __LINE__, msg)
void OSReport(const char* msg, ...);

// The console's restart: reset 0 restarts the game from the disc, 1 is a hot
// reset (into the console's menu when forceMenu is set). The request is
// recorded, then handed to the program's restart handler (restart.h), which
// starts the program's image again and does not return. Without a handler, or
// when the handler declines (the console's menu is not on this host), the call
// returns and the program sees the request (SdkResetRequested) and ends.
// OSGetResetCode gives the code of the last restart asked for.
#define OS_RESET_RESTART 0
#define OS_RESET_HOTRESET 1
void OSResetSystem(int reset, u32 resetCode, BOOL forceMenu);
u32 OSGetResetCode();

// ---- Host side (not console calls) ----
struct SdkResetRequest {
  bool pending;
  int reset;  // OS_RESET_RESTART or OS_RESET_HOTRESET
  u32 code;
  BOOL forceMenu;
};
SdkResetRequest SdkResetRequested();
// Forgets the request (a test that starts the game over in place).
void SdkResetClear();
