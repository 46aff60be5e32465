/*
 * Records the reset request in static state before calling the restart handler, so that when the
 * handler returns the request and its code can still be read.
 */
#include <cstdio>

#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/restart.h"

namespace {
SdkResetRequest gRequest{};
u32 gResetCode = 0;
}  // namespace

void OSResetSystem(int reset, u32 resetCode, BOOL forceMenu) {
  gRequest.pending = true;
  gRequest.reset = reset;
  gRequest.code = resetCode;
  gRequest.forceMenu = forceMenu;
  gResetCode = resetCode;
  if (SdkIsHeadless()) {
    std::fprintf(stderr, "zorvel: console %s\n", reset == OS_RESET_HOTRESET ? "hot reset" : "restart");
  }
  SdkCallRestartHandler(gRequest);
}

u32 OSGetResetCode() { return gResetCode; }

SdkResetRequest SdkResetRequested() { return gRequest; }

// The code that OSGetResetCode reports stays.
void SdkResetClear() { gRequest = SdkResetRequest{}; }
