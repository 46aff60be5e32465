// Start-up options of the platform layer and the choice of backend.
#pragma once
#include "Sdk/types.h"

struct SdkOptions {
  bool headless = false;   // virtual clock, no window, scripted input
  u32 tvFormat = 0;        // VI_NTSC, VI_PAL or VI_MPAL
  u32 arenaBytes = 128u << 20;
  // Headless only: draws are built, checked and counted but nothing is
  // rasterised, so a run costs only the game's own work.
  bool recordingRenderer = false;
};

// Sets the options; must come before OSInit. Without a call the defaults stand,
// except that no display (no DISPLAY or WAYLAND_DISPLAY) means headless.
void SdkConfigure(const SdkOptions& options);
const SdkOptions& SdkGetOptions();
bool SdkIsHeadless();

// Lets the host's window system run (desktop); returns false once the user has
// asked the window to close.
bool SdkPumpEvents();

// Calls into host libraries are made inside a host scope: allocations made there
// (and on any thread but the program's own) go to the system allocator, never to
// the game's heap, so that the host keeps working whatever the game does with it.
// Inline: every display list drawn opens one.
extern thread_local constinit int tSdkHostDepth;
struct SdkHostScope {
  SdkHostScope() { ++tSdkHostDepth; }
  ~SdkHostScope() { --tSdkHostDepth; }
  SdkHostScope(const SdkHostScope&) = delete;
  SdkHostScope& operator=(const SdkHostScope&) = delete;
};
inline bool SdkInHostScope() { return tSdkHostDepth > 0; }
bool SdkIsMainThread();

// The process's resident memory in bytes (what the host's memory holds of
// it), or -1 when the host does not say.
long long SdkResidentBytes();
