// OS start-up, the arena, the time base and the panic stop.
#include "Sdk/os.h"

#include <sys/mman.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Sdk/backend.h"
#include "Sdk/platform.h"

namespace {
constexpr u32 kBusClock = 162000000;  // the console's bus clock in hertz
bool gInitialized = false;
SdkBackend* gBackend = nullptr;
// The arena's bounds; after OSInit the high one lies one byte past the end of the reserved block.
u8* gArenaLo = nullptr;
u8* gArenaHi = nullptr;
}  // namespace

SdkBackend* SdkGetBackend() { return gBackend; }

u32 OSGetBusClock() { return kBusClock; }

void SdkMarkMainThread();

void OSInit() {
  // A second call must not reserve another block or undo bounds moved by OSSetArenaLo and
  // OSSetArenaHi.
  if (gInitialized) return;
  gInitialized = true;
  SdkMarkMainThread();
  const SdkOptions& options = SdkGetOptions();
  if (!options.headless) gBackend = SdkCreateDesktopBackend();
  // Reached with no backend when headless was asked for or when the desktop one came back null, so
  // the headless clock is also the fallback.
  if (!gBackend) gBackend = SdkCreateHeadlessBackend();

  // The arena is reserved once; pages are only backed when touched.
  size_t bytes = options.arenaBytes;
  void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mem == MAP_FAILED) OSPanic(__FILE__, __LINE__, "OSInit: cannot reserve the arena (%zu bytes)\n", bytes);
  gArenaLo = static_cast<u8*>(mem);
  gArenaHi = gArenaLo + bytes;
}

BOOL OSIsInitialized() { return gInitialized; }

void* OSGetArenaLo() { return gArenaLo; }
void* OSGetArenaHi() { return gArenaHi; }
void OSSetArenaLo(void* lo) { gArenaLo = static_cast<u8*>(lo); }
void OSSetArenaHi(void* hi) { gArenaHi = static_cast<u8*>(hi); }

// Gives 0 until OSInit has chosen a backend.
OSTime OSGetTime() { return gBackend ? gBackend->Now() : 0; }
OSTick OSGetTick() { return static_cast<OSTick>(OSGetTime()); }

void OSPanic(const char* file, int line, const char* msg, ...) {
  // Pushes out buffered normal output before the panic text is written.
  std::fflush(stdout);
  std::fprintf(stderr, "PANIC %s:%d: ", file, line);
  va_list args;
  va_start(args, msg);
  std::vfprintf(stderr, msg, args);
  va_end(args);
  std::fflush(stderr);
  // Ends the process at once with status 70, running no exit handlers or static destructors, so
  // callers such as OSInit need no path after a panic.
  std::_Exit(70);
}

void OSReport(const char* msg, ...) {
  va_list args;
  va_start(args, msg);
  std::vfprintf(stderr, msg, args);
  va_end(args);
}
