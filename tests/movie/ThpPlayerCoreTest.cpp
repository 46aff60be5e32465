// The player core on its own: preloading, the volume table and its ramp, and
// the audio block decoder.
#include <gtest/gtest.h>

#include <vector>

#include "MovieFixture.h"
#include "Sdk/thp.h"
#include "Vorl3d/GCNVorl3D/THPSimple.h"
#include "tests/support/AudioCapture.h"

using namespace movietest;

namespace {

// Drives the movie player and its audio block decoder against small movies written to the test
// disc, checking results through the public calls and the fields of the shared SimpleControl. A
// movie goes through a fixed order: init, open, ask for the memory needed, hand over a buffer,
// preload, decode, play. Teardown runs backwards: stop loading, close, free the buffer, quit.
// Because SimpleControl is one global state, each player test must finish that teardown before the
// next one can open a movie. The decoder tests need no player and work on encoded blocks in
// memory.
TEST(ThpPlayerCore, OneShotPreloadsTheShortMovieWholeAndTenOfALongOne) {
  StartEngineOnce();
  // Lengths below, at and above the limit of ten: 9 frames preload 9, while 12 preload only 10.
  struct Case {
    int frames;
    s32 preloaded;
  } cases[] = {{1, 1}, {9, 9}, {10, 10}, {12, 10}};
  for (const Case& c : cases) {
    auto path = PutOnDisc("preload" + std::to_string(c.frames) + ".thp", thptool::WriteThp(MakeMovie(c.frames)));
    // Taken after the movie is written, so the comparison at the end covers just what the player
    // and this test allocate.
    int heap = JUX::GetMemUsed();
    ASSERT_TRUE(THPSimpleInit(THP_MODE_ALONE));
    ASSERT_TRUE(THPSimpleOpen(path.c_str()));
    EXPECT_FALSE(THPSimpleOpen(path.c_str()));  // one at a time
    EXPECT_EQ(THPSimpleGetTotalFrame(), static_cast<u32>(c.frames));
    u8* buffer = static_cast<u8*>(VORLMalloc(THPSimpleCalcNeedMemory()));
    ASSERT_NE(buffer, nullptr);
    THPSimpleSetBuffer(buffer);
    // Counted from here so that reads made while opening stay out; preloading then costs one disc
    // read per frame.
    int readsBefore = SdkDvdReadCount();
    ASSERT_TRUE(THPSimplePreLoad(THP_PLAY_ONESHOT));
    EXPECT_FALSE(THPSimplePreLoad(THP_PLAY_ONESHOT));  // reading has started
    EXPECT_EQ(SimpleControl.totalReadFrame, c.preloaded) << c.frames;
    EXPECT_EQ(SdkDvdReadCount() - readsBefore, c.preloaded) << c.frames;
    int valid = 0;
    for (const THPReadBuffer& b : SimpleControl.readBuffer) valid += b.isValid;
    EXPECT_EQ(valid, c.preloaded);
    EXPECT_FALSE(THPSimpleClose());  // refused while frames are preloaded
    EXPECT_TRUE(THPSimpleLoadStop());
    EXPECT_TRUE(THPSimpleClose());
    VORLFree(buffer);
    THPSimpleQuit();
    EXPECT_EQ(JUX::GetMemUsed(), heap);
  }
}

// Init alone is not enough: until a movie is open, queries give neutral values (0 or -1) and
// actions are refused.
TEST(ThpPlayerCore, GuardsOutsideAnOpenMovie) {
  StartEngineOnce();
  EXPECT_FALSE(THPSimpleOpen("movies/none.thp"));  // not initialised
  ASSERT_TRUE(THPSimpleInit(THP_MODE_ALONE));
  EXPECT_EQ(THPSimpleCalcNeedMemory(), 0u);
  EXPECT_EQ(THPSimpleGetVolume(), -1);
  EXPECT_EQ(THPSimpleGetFrameRate(), 0.0f);
  EXPECT_FALSE(THPSimpleSetVolume(64, 0));
  EXPECT_FALSE(THPSimplePreLoad(THP_PLAY_ONESHOT));
  EXPECT_EQ(THPSimpleDrawCurrentFrame(rmode, 0, 0, 64, 32), -1);
  THPVideoInfo v;
  EXPECT_FALSE(THPSimpleGetVideoInfo(&v));
  THPSimpleQuit();
}

// Entry i is 32768 * (i / 127)^2 with the fraction dropped: for 64 that is 8321.5, stored as 8321.
TEST(ThpPlayerCore, VolumeTableIsSquareLaw) {
  EXPECT_EQ(VolumeTable[0], 0);
  EXPECT_EQ(VolumeTable[1], 2);
  EXPECT_EQ(VolumeTable[64], 8321);
  EXPECT_EQ(VolumeTable[127], 32768);
  for (int i = 1; i < 128; ++i) EXPECT_GT(VolumeTable[i], VolumeTable[i - 1]) << i;
}

TEST(ThpPlayerCore, VolumeRampsOverTheTimeGiven) {
  StartEngineOnce();
  thptool::Movie m = MakeMovie(2);
  thptool::AddAudio(m, soundtool::Tone(440, 0.05, 32000, 8000), {}, 534);
  auto path = PutOnDisc("volume.thp", thptool::WriteThp(m));
  ASSERT_TRUE(THPSimpleInit(THP_MODE_ALONE));
  ASSERT_TRUE(THPSimpleOpen(path.c_str()));
  EXPECT_EQ(THPSimpleGetVolume(), 127);
  EXPECT_TRUE(THPSimpleSetVolume(300, 0));  // clamped
  EXPECT_EQ(THPSimpleGetVolume(), 127);
  EXPECT_TRUE(THPSimpleSetVolume(27, 1000));  // one second at 32 kHz
  // The ramp is counted in samples: 1000 ms at 32 per ms gives 32000 steps of (27 - 127) / 32000.
  EXPECT_EQ(SimpleControl.rampCount, 32000);
  EXPECT_FLOAT_EQ(SimpleControl.deltaVolume, -100.0f / 32000.0f);
  EXPECT_EQ(THPSimpleGetVolume(), 127);  // nothing played yet
  // A time of zero takes effect at once, even with the ramp above still pending, and negative
  // volumes clamp to 0.
  EXPECT_TRUE(THPSimpleSetVolume(-5, 0));
  EXPECT_EQ(THPSimpleGetVolume(), 0);
  EXPECT_TRUE(THPSimpleClose());
  THPSimpleQuit();
}

TEST(ThpPlayerCore, MixerPlaysFullVolumeUnchangedAndZeroAsSilence) {
  StartEngineOnce();
  constexpr u32 kPerFrame = 480;  // three audio-interface blocks
  thptool::Movie m = MakeMovie(3);
  std::vector<int16_t> tone = soundtool::Tone(1000, 0.1, 32000, 10000);
  for (auto& v : tone) v = static_cast<int16_t>(v / 2 + 4000);  // never zero
  thptool::AddAudio(m, tone, {}, kPerFrame);
  auto path = PutOnDisc("mix.thp", thptool::WriteThp(m));
  ASSERT_TRUE(THPSimpleInit(THP_MODE_ALONE));
  ASSERT_TRUE(THPSimpleOpen(path.c_str()));
  u8* buffer = static_cast<u8*>(VORLMalloc(THPSimpleCalcNeedMemory()));
  THPSimpleSetBuffer(buffer);
  ASSERT_TRUE(THPSimplePreLoad(THP_PLAY_ONESHOT));
  struct Case {
    int volume;
    bool silent;
  } cases[] = {{127, false}, {0, true}};
  testsupport::AudioCapture capture;
  for (const Case& c : cases) {
    // Each pass decodes a further frame, so the movie needs at least as many frames as there are
    // cases.
    ASSERT_EQ(THPSimpleDecode(0), THP_DECODE_OK);
    // Decoding has already moved the index on, so the buffer just filled is one back in the ring
    // of three; adding 2 avoids a negative remainder, as index 0 gives 2.
    const THPAudioBuffer& a = SimpleControl.audioBuffer[(SimpleControl.audioDecodeIndex + 2) % 3];
    // Left and right samples alternate, hence two values per sample time: 960 for a frame.
    std::vector<s16> decoded(a.buffer, a.buffer + 2 * kPerFrame);
    THPSimpleSetVolume(c.volume, 0);
    // Cleared before the start so that the capture's first sample lines up with decoded[0].
    SdkAudioCaptureClear();
    THPSimpleAudioStart();
    OSSleepTicks(OSMillisecondsToTicks(20));  // four blocks: the frame's three, then silence
    THPSimpleAudioStop();
    const s16* cap = SdkAudioCaptureData();
    // Guards the loop below, which reads 480 captured pairs.
    ASSERT_GE(SdkAudioCaptureFrames(), 3u * 160u);
    for (u32 i = 0; i < 2 * kPerFrame; ++i) {
      ASSERT_EQ(cap[i], c.silent ? 0 : decoded[i]) << c.volume << " at " << i;
    }
  }
  // Loading has to stop before the close, which is refused while preloaded frames remain; the
  // buffer is freed only after that.
  THPSimpleLoadStop();
  THPSimpleClose();
  VORLFree(buffer);
  THPSimpleQuit();
}

TEST(ThpAudioDecode, BlocksDecodeAsTheEncoderMeantAndBadOnesAreRefused) {
  constexpr size_t n = 534;
  auto left = soundtool::Tone(700, 0.1, 32000, 15000);
  auto right = soundtool::Tone(1900, 0.1, 32000, 9000);
  // The encoder updates this as it goes, so the same array must be passed on to the following
  // block.
  s16 history[4] = {0, 0, 0, 0};
  auto block = thptool::EncodeAudioBlock(left.data(), right.data(), n, history);
  std::vector<s16> pairs(n * 2);
  // Success returns the samples decoded per channel; a refused block returns 0.
  ASSERT_EQ(THPAudioDecode(pairs.data(), block.data(), static_cast<u32>(block.size()), n, 0), n);
  double err = 0;
  for (size_t i = 0; i < n; ++i) {
    err += std::abs(pairs[2 * i] - left[i]) + std::abs(pairs[2 * i + 1] - right[i]);
  }
  EXPECT_LT(err / (2 * n), 300.0);  // 4-bit ADPCM tracks the tones closely
  // The second block continues from the history the first one left.
  auto block2 = thptool::EncodeAudioBlock(left.data() + n, right.data() + n, n, history);
  ASSERT_EQ(THPAudioDecode(pairs.data(), block2.data(), static_cast<u32>(block2.size()), n, 0), n);
  // The first sample after the join leans most on the carried history, so a break there would show
  // here.
  EXPECT_NEAR(pairs[0], left[n], 400);

  // Mono: the one channel on both sides.
  s16 monoHistory[4] = {0, 0, 0, 0};
  // A null right channel makes the encoder write a mono block.
  auto mono = thptool::EncodeAudioBlock(left.data(), nullptr, n, monoHistory);
  ASSERT_EQ(THPAudioDecode(pairs.data(), mono.data(), static_cast<u32>(mono.size()), n, THP_AUDIO_MONO), n);
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(pairs[2 * i], pairs[2 * i + 1]);
  // A stereo read of a mono block would run past it.
  EXPECT_EQ(THPAudioDecode(pairs.data(), mono.data(), static_cast<u32>(mono.size()), n, 0), 0u);

  EXPECT_EQ(THPAudioDecode(pairs.data(), block.data(), static_cast<u32>(block.size()) - 1, n, 0), 0u);  // truncated
  // The fourth argument is the room in samples per channel: 534 do not fit in 533.
  EXPECT_EQ(THPAudioDecode(pairs.data(), block.data(), static_cast<u32>(block.size()), n - 1, 0), 0u);  // too long
  EXPECT_EQ(THPAudioDecode(pairs.data(), block.data(), 40, n, 0), 0u);                                // no header
  // A copy with only its first header word changed; the size passed is still the true one, so the
  // refusal comes from the header check.
  auto lying = block;
  Put32(lying, 0, 16);  // channel size too small for its samples
  EXPECT_EQ(THPAudioDecode(pairs.data(), lying.data(), static_cast<u32>(lying.size()), n, 0), 0u);
}

}  // namespace
