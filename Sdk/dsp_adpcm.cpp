#include "Sdk/dsp_adpcm.h"

void DSPDecodeAdpcm(const u8* frames, u32 n, const s16 coefs[16], s16* hist1, s16* hist2, s16* out, u32 stride) {
  int h1 = *hist1, h2 = *hist2;
  for (u32 i = 0; i < n; ++i) {
    const u8* frame = frames + (i / 14) * 8;
    u32 k = i % 14;
    int ps = frame[0];
    int c1 = coefs[((ps >> 4) & 7) * 2];
    int c2 = coefs[((ps >> 4) & 7) * 2 + 1];
    u8 b = frame[1 + k / 2];
    int nib = (k & 1) ? (b & 15) : (b >> 4);
    if (nib >= 8) nib -= 16;
    // In 64 bits: a damaged frame's scale and coefficients can take the sum
    // past 32 bits before it is clamped to a sample.
    long long s = static_cast<long long>(nib) * (1 << (ps & 15)) * 2048 + static_cast<long long>(c1) * h1 +
                  static_cast<long long>(c2) * h2;
    s = (s + 1024) >> 11;
    if (s < -32768) s = -32768;
    if (s > 32767) s = 32767;
    h2 = h1;
    h1 = static_cast<int>(s);
    out[i * stride] = static_cast<s16>(s);
  }
  *hist1 = static_cast<s16>(h1);
  *hist2 = static_cast<s16>(h2);
}
