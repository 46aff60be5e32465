// Platform options, the backend's event pump and the host scope.
#include "Sdk/platform.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string_view>

#include "Sdk/backend.h"

namespace {
// Made on first use: the program configures the platform before static
// constructors run.
SdkOptions& Options() {
  static SdkOptions o = [] {
    SdkOptions d;
    const char* x11 = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    d.headless = !((x11 && *x11) || (wl && *wl));
    return d;
  }();
  return o;
}
// Plain words, constant-initialised: the main thread is marked before the
// program's dynamic initialisation runs.
pthread_t gMainThread;
bool gMainThreadKnown = false;
}  // namespace

thread_local constinit int tSdkHostDepth = 0;

void SdkConfigure(const SdkOptions& options) { Options() = options; }
const SdkOptions& SdkGetOptions() { return Options(); }
bool SdkIsHeadless() {
  SdkBackend* b = SdkGetBackend();
  return b ? std::string_view(b->Name()) == "headless" : Options().headless;
}

bool SdkPumpEvents() {
  SdkBackend* b = SdkGetBackend();
  return b ? b->PumpEvents() : true;
}


void SdkMarkMainThread() {
  gMainThread = pthread_self();
  gMainThreadKnown = true;
}
bool SdkIsMainThread() { return !gMainThreadKnown || pthread_equal(pthread_self(), gMainThread); }

long long SdkResidentBytes() {
  SdkHostScope host;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long long pages = 0, resident = 0;
  int n = std::fscanf(f, "%lld %lld", &pages, &resident);
  std::fclose(f);
  if (n != 2) return -1;
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}
