// ARAM, its DMA queue and the audio memory manager. ARAM is a host array; DMA
// copies complete at once, with their callbacks run at interrupt level.
#include <cstdlib>
#include <cstring>

#include "Sdk/am.h"
#include "Sdk/ar.h"
#include "Sdk/arq.h"
#include "Sdk/ax.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"

namespace {
// Zeroed pages straight from the host, backed only as they are first written:
// the 16 MB are not written through at start-up (4,096 page faults, some
// 12 ms of the boot), and most of them are never touched.
u8* Aram() {
  static u8* mem = [] {
    SdkHostScope host;
    return static_cast<u8*>(std::calloc(AR_TOTAL_SIZE, 1));
  }();
  return mem;
}

bool gArInit = false;
u32* gStack = nullptr;  // lengths of the blocks handed out, in order
u32 gStackMax = 0;
u32 gStackCount = 0;
u32 gBase = AR_SYSTEM_RESERVED;
u32 gTop = AR_SYSTEM_RESERVED;
ARCallback gArCallback = nullptr;
bool gArqInit = false;
u32 gAmBase = 0;
u32 gAmSize = 0;

u32 RoundUp32(u32 v) { return (v + 31u) & ~31u; }
}  // namespace

u8* SdkARAMBytes(u32 aram_addr, u32 length) {
  if (aram_addr > AR_TOTAL_SIZE || length > AR_TOTAL_SIZE - aram_addr) return nullptr;
  return Aram() + aram_addr;
}

u32 ARInit(u32* stack_index_addr, u32 num_entries) {
  if (gArInit) return gBase;
  Aram();
  gArInit = true;
  gStack = stack_index_addr;
  gStackMax = stack_index_addr ? num_entries : 0;
  gStackCount = 0;
  gBase = gTop = AR_SYSTEM_RESERVED;
  return gBase;
}

BOOL ARCheckInit() { return gArInit; }

void ARReset() { gArInit = false; }

u32 ARAlloc(u32 length) {
  BOOL level = OSDisableInterrupts();
  u32 len = RoundUp32(length);
  u32 addr = 0;
  if (gArInit && gStackCount < gStackMax && len <= AR_TOTAL_SIZE - gTop && len > 0) {
    addr = gTop;
    gStack[gStackCount++] = len;
    gTop += len;
  }
  OSRestoreInterrupts(level);
  return addr;
}

u32 ARFree(u32* length) {
  BOOL level = OSDisableInterrupts();
  u32 addr = 0;
  if (gStackCount > 0) {
    u32 len = gStack[--gStackCount];
    gTop -= len;
    addr = gTop;
    if (length) *length = len;
  }
  OSRestoreInterrupts(level);
  return addr;
}

u32 ARGetBaseAddress() { return gBase; }
u32 ARGetSize() { return AR_TOTAL_SIZE; }

ARCallback ARRegisterDMACallback(ARCallback callback) {
  ARCallback old = gArCallback;
  gArCallback = callback;
  return old;
}

namespace {
bool Copy(u32 type, uintptr_t mainmem, u32 aram, u32 length) {
  u8* a = SdkARAMBytes(aram, length);
  if (!a || (!mainmem && length)) {
    OSReport("ARAM DMA outside ARAM: 0x%x + %u\n", aram, length);
    return false;
  }
  if (type == ARAM_DIR_MRAM_TO_ARAM) {
    SdkAXAramWriting(aram, length);
    std::memmove(a, reinterpret_cast<const void*>(mainmem), length);
  } else {
    std::memmove(reinterpret_cast<void*>(mainmem), a, length);
  }
  return true;
}
}  // namespace

void ARStartDMA(u32 type, uintptr_t mainmem_addr, u32 aram_addr, u32 length) {
  Copy(type, mainmem_addr, aram_addr, length);
  if (gArCallback) {
    BOOL level = OSDisableInterrupts();
    gArCallback();
    OSRestoreInterrupts(level);
  }
}

void ARQInit() { gArqInit = true; }
void ARQReset() { gArqInit = false; }
BOOL ARQCheckInit() { return gArqInit; }

void ARQPostRequest(ARQRequest* request, u32 owner, u32 type, u32 priority, uintptr_t source, uintptr_t dest,
                    u32 length, ARQCallback callback) {
  request->next = nullptr;
  request->owner = owner;
  request->type = type;
  request->priority = priority;
  request->source = source;
  request->dest = dest;
  request->length = length;
  request->callback = callback;
  if (type == ARQ_TYPE_MRAM_TO_ARAM) {
    Copy(ARAM_DIR_MRAM_TO_ARAM, source, static_cast<u32>(dest), length);
  } else {
    Copy(ARAM_DIR_ARAM_TO_MRAM, dest, static_cast<u32>(source), length);
  }
  if (callback) {
    BOOL level = OSDisableInterrupts();
    callback(reinterpret_cast<unsigned long>(request));
    OSRestoreInterrupts(level);
  }
}

// Requests complete as they are posted, so there is never anything to remove.
void ARQRemoveRequest(ARQRequest*) {}
void ARQRemoveOwnerRequest(u32) {}
void ARQFlushQueue() {}

void AMInit(u32 aramBase, u32 size) {
  gAmBase = aramBase;
  gAmSize = size;
  if (u8* zero = SdkARAMBytes(aramBase, AM_ZERO_BUFFER_BYTES)) {
    SdkAXAramWriting(aramBase, AM_ZERO_BUFFER_BYTES);
    std::memset(zero, 0, AM_ZERO_BUFFER_BYTES);
  }
}

u32 AMGetZeroBuffer() { return gAmBase; }
u32 AMGetReadStatus() { return gAmSize > AM_ZERO_BUFFER_BYTES ? gAmSize - AM_ZERO_BUFFER_BYTES : 0; }
