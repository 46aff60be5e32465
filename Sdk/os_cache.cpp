// The data cache's range operations: on this host memory is coherent, so they
// only settle display copies the renderer still holds (see gx_internal.h).
#include "Sdk/gx_internal.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"

void DCInvalidateRange(void* addr, u32 nbytes) {
  gxi::Renderer* r = gxi::CurrentRenderer();
  if (r && addr && nbytes && SdkIsMainThread()) r->ResolveXfb(addr, nbytes);
}

void DCFlushRange(void* addr, u32 nbytes) {
  gxi::Renderer* r = gxi::CurrentRenderer();
  if (r && addr && nbytes && SdkIsMainThread()) r->DiscardXfb(addr, nbytes);
}

void DCStoreRange(void* addr, u32 nbytes) { DCFlushRange(addr, nbytes); }
