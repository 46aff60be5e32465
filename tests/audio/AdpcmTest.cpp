// The DSP ADPCM encoder against its decoder: the round trip stays close to the
// input for the kinds of sound the game plays.
#include <gtest/gtest.h>

#include <cmath>

#include "Sdk/dsp_adpcm.h"
#include "tools/sound/SoundTool.h"

namespace {

// Encodes generated signals to DSP ADPCM, decodes them again and judges the result by
// signal-to-noise ratio, stored loop history and address arithmetic; one hand-made frame checks
// the decoder's clamping. SnrDb divides the energy of its first argument by that of the
// difference, so the second must be at least as long; an exact match returns 200 instead of
// dividing by zero.
double SnrDb(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double sig = 0, err = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sig += double(a[i]) * a[i];
    err += double(a[i] - b[i]) * (a[i] - b[i]);
  }
  return err == 0 ? 200.0 : 10 * std::log10(sig / err);
}

struct Signal {
  const char* name;
  std::vector<int16_t> pcm;
  double minSnr;
};

TEST(Adpcm, RoundTripStaysWithinTolerance) {
  std::vector<Signal> cases = {
      {"quiet tone", soundtool::Tone(440, 0.5, 32000, 1000), 30},
      {"loud tone", soundtool::Tone(440, 0.5, 32000, 30000), 30},
      {"high tone", soundtool::Tone(7000, 0.5, 32000, 12000), 20},
      {"chord", soundtool::Chord(400, 500, 0.5, 32000, 20000), 30},
      {"music", soundtool::Music(1.0, 32000, 20000, 3), 25},
      {"clicks", soundtool::Clicks(0.1, 0.5, 32000, 30000), 12},
  };
  for (const Signal& c : cases) {
    soundtool::AdpcmData d = soundtool::EncodeAdpcm(c.pcm.data(), c.pcm.size());
    EXPECT_EQ(d.bytes.size(), soundtool::AdpcmBytes(c.pcm.size()));
    auto back = soundtool::DecodeAdpcm(d.bytes.data(), d.bytes.size(), c.pcm.size(), d.coefs);
    // Fatal, because SnrDb indexes the decoded samples by the input's length.
    ASSERT_EQ(back.size(), c.pcm.size());
    EXPECT_GT(SnrDb(c.pcm, back), c.minSnr) << c.name;
  }
  std::vector<int16_t> silence(1000, 0);
  soundtool::AdpcmData d = soundtool::EncodeAdpcm(silence.data(), silence.size());
  // Silence has no signal energy, so a ratio says nothing; it must come back exactly.
  EXPECT_EQ(soundtool::DecodeAdpcm(d.bytes.data(), d.bytes.size(), silence.size(), d.coefs), silence);
}

TEST(Adpcm, LoopContextIsTheHistoryAtTheLoopStart) {
  auto pcm = soundtool::Music(0.3, 32000, 20000, 5);
  const size_t loop = 1000;
  soundtool::AdpcmData d = soundtool::EncodeAdpcm(pcm.data(), pcm.size(), loop);
  auto back = soundtool::DecodeAdpcm(d.bytes.data(), d.bytes.size(), pcm.size(), d.coefs);
  EXPECT_EQ(d.loopYn1, back[loop - 1]);
  EXPECT_EQ(d.loopYn2, back[loop - 2]);
  // Sample 1000 lies in frame 71 (1000 / 14), whose header is byte 568.
  EXPECT_EQ(d.loopPredScale, d.bytes[(loop / 14) * 8]);
  // Addresses count nibbles, two header nibbles before each 14 samples: sample 13 is nibble 15,
  // and sample 14 skips the next header (16, 17) to 18.
  EXPECT_EQ(soundtool::AdpcmSampleAddr(0), 2u);
  EXPECT_EQ(soundtool::AdpcmSampleAddr(13), 15u);
  EXPECT_EQ(soundtool::AdpcmSampleAddr(14), 18u);
}

TEST(Adpcm, ALoopingSoundStartsFromTheHistoryItsEndLeaves) {
  for (double seconds : {0.5, 1.0, 2.0}) {
    auto pcm = soundtool::Chord(400, 500, seconds, 32000, 20000);
    soundtool::AdpcmData d = soundtool::EncodeLoopingAdpcm(pcm.data(), pcm.size());
    // Decoding starts from the encoder's history instead of zeros; ending on the same pair lets
    // the loop repeat without a step.
    auto back = soundtool::DecodeAdpcm(d.bytes.data(), d.bytes.size(), pcm.size(), d.coefs, d.yn1, d.yn2);
    EXPECT_EQ(back[pcm.size() - 1], d.yn1) << seconds;
    EXPECT_EQ(back[pcm.size() - 2], d.yn2) << seconds;
    EXPECT_GT(SnrDb(pcm, back), 30) << seconds;
  }
}

// A damaged frame (the largest scale, coefficients and history) takes the
// decoder's sum past 32 bits: the samples are clamped, not overflowed.
TEST(Adpcm, ADamagedFrameClampsItsSamples) {
  // The two products of 32767 by 32767 alone reach 2,147,352,578, just under the 32-bit limit; the
  // nibble's share passes it.
  const u8 frame[8] = {0x0F, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77};
  s16 coefs[16];
  for (s16& c : coefs) c = 32767;
  s16 h1 = 32767, h2 = 32767, out[14];
  DSPDecodeAdpcm(frame, 14, coefs, &h1, &h2, out, 1);
  for (s16 v : out) EXPECT_EQ(v, 32767);
  EXPECT_EQ(h1, 32767);
}

}  // namespace
