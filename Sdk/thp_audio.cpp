// THP audio blocks: DSP ADPCM per channel, decoded into stereo pairs.
#include "Sdk/dsp_adpcm.h"
#include "Sdk/thp.h"

namespace {
u32 Be32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]; }
s16 Be16(const u8* p) { return static_cast<s16>((p[0] << 8) | p[1]); }
}  // namespace

u32 THPAudioDecode(s16* buffer, const void* audioFrame, u32 size, u32 maxSamples, s32 flag) {
  if (!buffer || !audioFrame || size < THP_AUDIO_BLOCK_HEADER) return 0;
  const u8* b = static_cast<const u8*>(audioFrame);
  u32 channelSize = Be32(b);
  u32 samples = Be32(b + 4);
  bool mono = flag & THP_AUDIO_MONO;
  if (samples == 0 || samples > maxSamples) return 0;
  u64 need = DSPAdpcmBytes(samples);
  if (need > channelSize) return 0;
  // The sum is done in 64 bits: a channelSize of 0x80000000 doubled would wrap to 0 in 32 bits and
  // pass the check.
  if (THP_AUDIO_BLOCK_HEADER + u64(channelSize) * (mono ? 1 : 2) > size) return 0;
  s16 coefs[2][16];
  for (int c = 0; c < 2; ++c) {
    // Each channel has 16 two-byte coefficients, so the right channel's start at byte 40 and end
    // just before the histories at 72.
    for (int i = 0; i < 16; ++i) coefs[c][i] = Be16(b + 8 + c * 32 + i * 2);
  }
  s16 l1 = Be16(b + 72), l2 = Be16(b + 74), r1 = Be16(b + 76), r2 = Be16(b + 78);
  const u8* left = b + THP_AUDIO_BLOCK_HEADER;
  DSPDecodeAdpcm(left, samples, coefs[0], &l1, &l2, buffer, 2);
  if (mono) {
    for (u32 i = 0; i < samples; ++i) buffer[2 * i + 1] = buffer[2 * i];
  } else {
    // The right channel starts a full channelSize after the left, even when the samples need fewer
    // bytes. Starting at buffer + 1 with step 2 fills the odd slots.
    DSPDecodeAdpcm(left + channelSize, samples, coefs[1], &r1, &r2, buffer + 1, 2);
  }
  return samples;
}
