// The auxiliary audio memory (ARAM): 16 MB beside main memory that only DMA can
// reach. ARInit hands out blocks from a stack; a request that does not fit is
// refused (0), never wrapped or overlapped.
#pragma once
#include <cstdint>

#include "Sdk/types.h"

#define ARAM_DIR_MRAM_TO_ARAM 0
#define ARAM_DIR_ARAM_TO_MRAM 1
// The first bytes of ARAM belong to the system (the DSP's own use).
#define AR_SYSTEM_RESERVED 0x4000u
#define AR_TOTAL_SIZE 0x1000000u

using ARCallback = void (*)();

// Sets up the allocator with room for num_entries blocks; returns the first
// address handed out.
u32 ARInit(u32* stack_index_addr, u32 num_entries);
BOOL ARCheckInit();
void ARReset();
// Address of a new block of length bytes (rounded up to 32), or 0 when ARAM or the
// block table is full.
u32 ARAlloc(u32 length);
// Frees the last block; its length goes to *length when given. Returns its address.
u32 ARFree(u32* length);
u32 ARGetBaseAddress();
u32 ARGetSize();
// A direct DMA between main memory and ARAM; completes at once here.
void ARStartDMA(u32 type, uintptr_t mainmem_addr, u32 aram_addr, u32 length);
ARCallback ARRegisterDMACallback(ARCallback callback);

// Platform-internal: the host bytes behind an ARAM range, null when the range
// leaves ARAM. Used by the audio DSP and the DMA queue, and by tests.
u8* SdkARAMBytes(u32 aram_addr, u32 length);
