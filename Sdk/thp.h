// Movie decoding: THP video frames are baseline JPEG (YCbCr 4:2:0), decoded into
// three planes laid out as I8 textures (8x4 tiles) so that the graphics
// processor can draw them directly; THP audio blocks are DSP ADPCM, decoded into
// interleaved 16-bit stereo pairs.
#pragma once
#include "Sdk/types.h"

// Starts the decoder; TRUE on success.
BOOL THPInit();

// Decodes one JPEG frame of size bytes. The picture must be exactly width x height
// (width a multiple of 16, height of 8); y gets width x height bytes, u and v a
// quarter each. Returns 0 on success, non-zero for a frame that cannot be decoded
// (it never reads past size bytes nor writes past the planes).
s32 THPVideoDecode(const void* data, u32 size, u32 width, u32 height, u8* y, u8* u, u8* v, void* work);

// The locked cache the console's decoder works in; nothing to do on this host.
void LCEnable();
void LCDisable();
