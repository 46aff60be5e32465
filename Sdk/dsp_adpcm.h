// DSP ADPCM: the console's 4-bit sound coding (frames of 8 bytes, 14 samples:
// a predictor/scale header byte, then fourteen signed nibbles, high nibble
// first; eight coefficient pairs with 11 fraction bits). One decoder for every
// user of the format on the host side (movie audio, and whatever else decodes
// ADPCM outside the DSP's voices).
#pragma once
#include "Sdk/types.h"

// Bytes of ADPCM frames that n samples take.
inline u32 DSPAdpcmBytes(u32 n) { return (n + 13) / 14 * 8; }

// Decodes n samples from frames (at least DSPAdpcmBytes(n) bytes, starting on a
// frame), continuing the history (*hist1 the last sample, *hist2 the one before),
// which is left at the last two samples decoded. Sample i goes to out[i * stride].
void DSPDecodeAdpcm(const u8* frames, u32 n, const s16 coefs[16], s16* hist1, s16* hist2, s16* out, u32 stride);
