// The ARAM DMA queue: requests to copy between main memory and ARAM, completed
// in order with a callback at interrupt level.
#pragma once
#include <cstdint>

#include "Sdk/types.h"

#define ARQ_TYPE_MRAM_TO_ARAM 0
#define ARQ_TYPE_ARAM_TO_MRAM 1
#define ARQ_PRIORITY_LOW 0
#define ARQ_PRIORITY_HIGH 1

// Called with the address of the completed request.
using ARQCallback = void (*)(unsigned long request);

struct ARQRequest {
  ARQRequest* next;
  u32 owner;
  u32 type;
  u32 priority;
  uintptr_t source;
  uintptr_t dest;
  u32 length;
  ARQCallback callback;
};

void ARQInit();
void ARQReset();
BOOL ARQCheckInit();
// Queues a copy (main-memory addresses are host pointers). On this platform the
// transfer is done before the call returns; the callback runs at interrupt level
// inside it. A range outside ARAM copies nothing (reported) but still completes.
void ARQPostRequest(ARQRequest* request, u32 owner, u32 type, u32 priority, uintptr_t source, uintptr_t dest,
                    u32 length, ARQCallback callback);
void ARQRemoveRequest(ARQRequest* request);
void ARQRemoveOwnerRequest(u32 owner);
void ARQFlushQueue();
