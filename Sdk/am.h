// The audio memory manager: a silent buffer at the start of the region it is
// given, for voices that must keep reading after their sound has ended.
#pragma once
#include "Sdk/types.h"

#define AM_ZERO_BUFFER_BYTES 256u

void AMInit(u32 aramBase, u32 size);
// ARAM byte address of 256 zero bytes.
u32 AMGetZeroBuffer();
// Bytes of the region left after the silent buffer.
u32 AMGetReadStatus();
