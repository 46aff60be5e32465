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

// Starts decoding a frame ahead, on a thread of its own (it works on a copy of
// the size bytes, which the caller may reuse at once): the next
// THPVideoDecode of the same bytes and picture size only collects its planes.
// A frame that cannot be decoded ahead is decoded by that call as ever.
void THPVideoDecodeAhead(const void* data, u32 size, u32 width, u32 height);
// Forgets a frame decoded ahead (a movie stopped or closed).
void THPVideoDecodeAheadDrop();

// Audio blocks: channel size (u32), sample count (u32), 16 coefficients per
// channel (left, then right), the history pairs (left 1, left 2, right 1,
// right 2), the left channel's ADPCM frames, then the right's (channel size bytes
// each). A block of a mono movie holds the left channel only (flag
// THP_AUDIO_MONO); its samples are played on both sides.
#define THP_AUDIO_BLOCK_HEADER 80
#define THP_AUDIO_MONO 1
// Decodes the block of size bytes into interleaved 16-bit stereo pairs and
// returns how many; 0 for a block that is damaged, lies about its sizes or holds
// more than maxSamples pairs (nothing is then read past size bytes nor written
// past maxSamples pairs).
u32 THPAudioDecode(s16* buffer, const void* audioFrame, u32 size, u32 maxSamples, s32 flag);

// The locked cache the console's decoder works in; nothing to do on this host.
void LCEnable();
void LCDisable();
