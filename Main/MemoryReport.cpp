/*
 * Prints a memory line when the main mode changes to the title, found by comparing it with the
 * mode kept from the previous call, so it has to run after every frame.
 */
#include "Main/MemoryReport.h"

#include <cstdio>

#include "Main/ZorvelsMain.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"

namespace {

// A minute of the NTSC frame loop: the start-up's own allocations have settled.
constexpr long kFirstMinute = 60 * 60;

MAINMODE gLastMode = MAINMODE_NULL;

}  // namespace

void MemoryReport_AtFrame() {
  if (!ZorvelMain) return;
  const MAINMODE now = ZorvelMain->MainMode;
  if (now == MAINMODE_TITLE && gLastMode != MAINMODE_TITLE && ZorvelMain->FramesRun >= kFirstMinute) {
    const long long resident = SdkResidentBytes();
    std::printf("zorvel: memory at the title after %ld frames: heap in use %d bytes, resident %lld KiB\n",
                ZorvelMain->FramesRun, JUX::GetMemUsed(), resident < 0 ? -1 : resident / 1024);
    std::fflush(stdout);
  }
  // Updated even when nothing is printed, so staying on the title gives no second line.
  gLastMode = now;
}
