// Streams from a disc-like source through the ARAM rings, judged on the capture:
// every sample played must be the stream's own, in order, across the ring's wrap
// and the loop seam.
#include <memory>

#include "tests/audio/AudioFixture.h"

namespace audiotest {
namespace {

using JUX::AUDIOSAMPLE;

// About 0.7071, the level at which a mono sample played at 1.0 and 1.0 reaches each output
// channel. The stereo test compares at 1.0 instead, since each of its channels goes to its own
// side undivided.
const double kCentre = std::cos(M_PI / 4);

struct Played {
  // Starts huge so that a capture with no sound at all, where Compare returns early, fails the
  // worst <= 1 check instead of passing as a perfect match.
  int worst = 1 << 30;  // largest difference from the expected output
  // Capture index just before the stream's first sample: stream sample k is at base + 1 + k.
  size_t base = 0;
  int maxStep = 0;      // largest sample-to-sample jump over the compared span
  int expectedStep = 0; // the same of the stream's own samples
};

// Compares the capture with the decoded stream (repeated when it loops, then
// silence when it does not), aligned on the stream's first sound.
Played Compare(const std::vector<int>& v, const std::vector<int16_t>& d, double gain, bool loop, size_t count) {
  // Works in two passes: a search for the alignment that fits the first 2000 samples best, then
  // one measurement of error and steps over the whole span. A looped stream must have at least one
  // decoded sample, because expected takes k modulo its size.
  Played p;
  size_t start = 0;
  while (start < v.size() && v[start] == 0) ++start;
  if (start >= v.size()) return p;
  auto expected = [&](size_t k) -> int {
    int16_t s = loop ? d[k % d.size()] : (k < d.size() ? d[k] : 0);
    return static_cast<int>(std::lround(s * gain));
  };
  auto error = [&](size_t base, size_t n) {
    int worst = 0;
    for (size_t k = 0; k < n && base + 1 + k < v.size(); ++k) worst = std::max(worst, std::abs(v[base + 1 + k] - expected(k)));
    return worst;
  };
  // The first nonzero capture sample need not be stream sample 0, since a stream may open with
  // samples that are zero or round to zero. If d[0] is 0 and d[1] is first heard at v[100], the
  // right base is 98, so the 20 positions before the first sound are tried too.
  size_t lo = start >= 20 ? start - 20 : 0;
  for (size_t b = lo; b <= start; ++b) {
    int e = error(b, 2000);
    if (e < p.worst) {
      p.worst = e;
      p.base = b;
    }
  }
  // Keeps the step loop inside the capture. The base is never past the first sound, which is
  // itself inside v, so the subtraction cannot go below zero. A shorter capture is compared only
  // as far as it goes.
  if (p.base + 1 + count > v.size()) count = v.size() - p.base - 1;
  p.worst = error(p.base, count);
  // Starts at 1 so that both samples of each pair belong to the stream; the jump from lead-in
  // silence to the first sample is not counted.
  for (size_t k = 1; k < count; ++k) {
    p.maxStep = std::max(p.maxStep, std::abs(v[p.base + 1 + k] - v[p.base + k]));
    p.expectedStep = std::max(p.expectedStep, std::abs(expected(k) - expected(k - 1)));
  }
  return p;
}

// A loaded stream member: header parsed from its first 2048 bytes; its data is
// read from the source.
AUDIOSAMPLE* LoadStream(MemorySource* src, const soundtool::StreamMember& m) {
  // The bytes are stored even when the header is then refused and nullptr comes back;
  // LyingStreamTest relies on that for its second half. The sample keeps a pointer into src, so
  // src must outlive it.
  src->bytes = m.bytes;
  AUDIOSAMPLE* s = JUX::ParseAudioHeaderBytes(m.bytes.data(), static_cast<u32>(m.bytes.size()), 1, 0, 0x200, nullptr);
  if (s) s->Source = &src->src;
  return s;
}

struct MonoCase {
  const char* name;
  double seconds;
  bool loop;
  // Seconds to run. For the looped cases this covers more than two passes: 12 s of a 5 s stream
  // crosses two seams. The others run 1 s past their end, so the silence afterwards is compared as
  // well.
  double run;
};

class MonoStreamTest : public AudioTest, public ::testing::WithParamInterface<MonoCase> {};

TEST_P(MonoStreamTest, PlaysEverySampleInOrder) {
  const MonoCase& c = GetParam();
  // 400 Hz and 500 Hz repeat every 320 samples: a looped pass joins smoothly.
  auto pcm = soundtool::Chord(400, 500, c.seconds, 32000, 20000);
  soundtool::StreamOptions o;
  o.loop = c.loop;
  soundtool::StreamMember m = soundtool::WriteStream({pcm}, o);
  const auto& enc = m.channels[0];
  // The reference is the encoded data decoded again, not the original pcm. ADPCM is lossy, so only
  // this comparison allows a tolerance as small as 1.
  auto decoded = soundtool::DecodeAdpcm(enc.bytes.data(), enc.bytes.size(), pcm.size(), enc.coefs, enc.yn1, enc.yn2);
  auto src = std::make_unique<MemorySource>();
  AUDIOSAMPLE* s = LoadStream(src.get(), m);
  ASSERT_NE(s, nullptr);
  u64 from = SdkAudioCaptureFrames();
  int h = JUX::PlaySampleWithFlagsVolume(s, c.loop ? 0x04 : 0, 1.0f, 1.0f);
  ASSERT_GE(h, 0);
  Advance(c.run);
  std::vector<int> v = Channel(from, 0);
  // Leaves out 0.2 s to make room for the delay before the first sound. A 12 s run compares 11.8
  // s, about 377600 samples, against a pass of 160000.
  size_t count = static_cast<size_t>((c.run - 0.2) * 32000);
  Played p = Compare(v, decoded, kCentre, c.loop, count);
  EXPECT_LE(p.worst, 1) << c.name;
  // No click: no step steeper than the chord's own (about 1250 at this level),
  // across the ring's wrap and the loop seam.
  EXPECT_LE(p.maxStep, p.expectedStep + 1) << c.name;
  // Guards the check above: if the reference had a jump of its own, for example at its seam,
  // expectedStep would grow and a click in the output could hide beneath it.
  EXPECT_LT(p.expectedStep, 1600) << c.name;
  if (c.loop) {
    EXPECT_EQ(JUX::CheckSample(h), 1);
  } else {
    EXPECT_EQ(JUX::CheckSample(h), 0);
    EXPECT_EQ(JUX::AudioStreamsInUse(), 0);
  }
  JUX::KillAllAudio();
  EXPECT_EQ(JUX::AudioStreamsInUse(), 0);
  JUX::FreeAudioSample(s);
}

INSTANTIATE_TEST_SUITE_P(Streams, MonoStreamTest,
                         ::testing::Values(
                             // 5 s is about 91 KB: the 64 KB ring wraps and the loop seam moves.
                             MonoCase{"looped_longer_than_the_ring", 5.0, true, 12.0},
                             // 2 s is about 36 KB: it fits and plays as an ordinary looped sound.
                             MonoCase{"looped_fitting_the_ring", 2.0, true, 5.0},
                             MonoCase{"once_longer_than_the_ring", 4.5, false, 5.5},
                             MonoCase{"once_fitting_the_ring", 1.5, false, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the path where the header is not parsed beforehand: the record is created with its header
// pending, the play is accepted at once, and sound starts when the header has been read. The two
// channels carry different chords, so swapped channels would fail the comparison.
TEST_F(AudioTest, StereoStreamOpenedAndPlayedAtOnceKeepsBothChannelsInStep) {
  // Each channel's ring is 32 KB (about 1.1 s); 3 s loops twice in the run.
  auto left = soundtool::Chord(400, 500, 3.0, 32000, 20000);
  auto right = soundtool::Chord(320, 800, 3.0, 32000, 16000);
  soundtool::StreamOptions o;
  o.loop = true;
  soundtool::StreamMember m = soundtool::WriteStream({left, right}, o);
  MemorySource src;
  src.bytes.assign(4096, 0xEE);  // the member sits behind other bytes in its file
  src.bytes.insert(src.bytes.end(), m.bytes.begin(), m.bytes.end());
  AUDIOSAMPLE* s = JUX::CreateAudioStreamInfoForSource(&src.src, 4096, static_cast<int>(m.bytes.size()), nullptr,
                                                       32000, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Flags & JUX::AUDIOSAMPLE_HEADER_PENDING);
  u64 from = SdkAudioCaptureFrames();
  int h = JUX::PlaySampleWithFlagsVolume(s, 0x04, 1.0f, 1.0f);
  ASSERT_GE(h, 0);
  Advance(8.0);
  EXPECT_FALSE(s->Flags & JUX::AUDIOSAMPLE_HEADER_PENDING);
  EXPECT_EQ(s->Interleave, 4096);
  size_t count = static_cast<size_t>(7.5 * 32000);
  size_t bases[2] = {};
  for (int ch = 0; ch < 2; ++ch) {
    const auto& enc = m.channels[size_t(ch)];
    auto decoded = soundtool::DecodeAdpcm(enc.bytes.data(), enc.bytes.size(), left.size(), enc.coefs, enc.yn1,
                                          enc.yn2);
    Played p = Compare(Channel(from, ch), decoded, 1.0, true, count);
    EXPECT_LE(p.worst, 1) << "channel " << ch;
    EXPECT_LE(p.maxStep, p.expectedStep + 1) << "channel " << ch;
    EXPECT_LT(p.expectedStep, ch == 0 ? 2100 : 2900) << "channel " << ch;
    bases[ch] = p.base;
  }
  // Equal bases mean that both channels began on the same captured frame; with every sample in
  // order after that, they stay in step through the ring wraps and both seams.
  EXPECT_EQ(bases[0], bases[1]);
  EXPECT_EQ(JUX::CheckSample(h), 1);
  JUX::KillAllAudio();
  JUX::FreeAudioSample(s);
}

TEST_F(AudioTest, ANinthStreamIsRefusedWithoutDisturbingTheEight) {
  auto pcm = soundtool::Tone(300, 3.0, 32000, 2000);
  soundtool::StreamOptions o;
  o.loop = true;
  soundtool::StreamMember m = soundtool::WriteStream({pcm}, o);
  // Held by pointer because each sample points into its source; the sources must not move when the
  // vector grows.
  std::vector<std::unique_ptr<MemorySource>> sources;
  std::vector<AUDIOSAMPLE*> samples;
  std::vector<int> handles;
  for (int i = 0; i < 9; ++i) {
    sources.push_back(std::make_unique<MemorySource>());
    samples.push_back(LoadStream(sources.back().get(), m));
    ASSERT_NE(samples.back(), nullptr);
  }
  for (int i = 0; i < 8; ++i) {
    handles.push_back(JUX::PlaySampleWithFlagsVolume(samples[size_t(i)], 0x04, 0.3f, 0.3f));
    ASSERT_GE(handles.back(), 0);
  }
  Advance(0.5);
  EXPECT_EQ(JUX::PlaySampleWithFlagsVolume(samples[8], 0x04, 0.3f, 0.3f), -1);
  EXPECT_EQ(JUX::AudioStreamsInUse(), 8);
  // Longer than the 3 s stream, so all eight pass their loop seam after the refusal.
  Advance(4.0);
  for (int h : handles) EXPECT_EQ(JUX::CheckSample(h), 1);
  JUX::StopSample(handles[3]);
  // A stopped stream does not give its slot back at once, so some time must pass before the ninth
  // can take it.
  Advance(0.1);
  int ninth = JUX::PlaySampleWithFlagsVolume(samples[8], 0x04, 0.3f, 0.3f);
  EXPECT_GE(ninth, 0);
  Advance(1.0);
  EXPECT_EQ(JUX::CheckSample(ninth), 1);
  JUX::KillAllAudio();
  for (AUDIOSAMPLE* s : samples) JUX::FreeAudioSample(s);
}

TEST_F(AudioTest, StoppingAStreamWhileItsReadIsInFlightFreesTheSlotAfterTheRead) {
  auto pcm = soundtool::Tone(300, 3.0, 32000, 2000);
  soundtool::StreamMember m = soundtool::WriteStream({pcm}, {});
  MemorySource src;
  AUDIOSAMPLE* s = LoadStream(&src, m);
  ASSERT_NE(s, nullptr);
  int h = JUX::PlaySample(s);
  ASSERT_GE(h, 0);
  ASSERT_NE(JUX::CurStreamInfo, nullptr);
  // Remembered before the stop, so that the same slot can be watched after its handle is gone.
  JUX::STREAMINFO* slot = JUX::CurStreamInfo;
  JUX::StopSample(h);
  Advance(0.006);  // an audio frame, but the read is not back yet
  EXPECT_TRUE(slot->Flags & JUX::STREAM_IN_USE);
  Advance(0.05);
  EXPECT_EQ(slot->Flags, 0u);
  // Only the first read was ever issued: the stop prevents a refill from following it.
  EXPECT_EQ(src.reads, 1);
  JUX::FreeAudioSample(s);
}

TEST_F(AudioTest, AFailedReadEndsOnlyItsStreamAndLaterStreamsPlay) {
  auto pcm = soundtool::Chord(400, 500, 5.0, 32000, 8000);
  soundtool::StreamOptions o;
  o.loop = true;
  soundtool::StreamMember m = soundtool::WriteStream({pcm}, o);
  MemorySource bad, good, later;
  // The third read fails. The headers here are parsed from memory, so the reads counted are those
  // for stream data, and the failure comes after the stream has started.
  bad.failRead = 3;
  AUDIOSAMPLE* a = LoadStream(&bad, m);
  AUDIOSAMPLE* b = LoadStream(&good, m);
  AUDIOSAMPLE* c = LoadStream(&later, m);
  AUDIOSAMPLE* tone = LoadTone(1000, 1.0);
  ASSERT_TRUE(a && b && c && tone);
  int ha = JUX::PlaySampleWithFlagsVolume(a, 0x04, 0.5f, 0.5f);
  int hb = JUX::PlaySampleWithFlagsVolume(b, 0x04, 0.5f, 0.5f);
  ASSERT_GE(ha, 0);
  ASSERT_GE(hb, 0);
  Advance(1.0);
  int ht = JUX::PlaySampleWithFlagsVolumeRatePriChain(tone, 0x04, 0.5f, 0.5f, 0, 0, nullptr);
  Advance(3.0);
  EXPECT_GE(bad.reads, 3);
  EXPECT_EQ(JUX::CheckSample(ha), 0);
  EXPECT_EQ(JUX::CheckSample(hb), 1);
  EXPECT_EQ(JUX::CheckSample(ht), 1);
  // Only b still holds a slot: the failed stream has returned its own, and the tone is an ordinary
  // sound that takes none.
  EXPECT_EQ(JUX::AudioStreamsInUse(), 1);
  // Taken after the failure, so the later comparison shows that b is still being refilled and not
  // just repeating what its ring already holds.
  int good0 = good.reads;
  int hc = JUX::PlaySampleWithFlagsVolume(c, 0x04, 0.5f, 0.5f);
  ASSERT_GE(hc, 0);
  Advance(3.0);
  EXPECT_GT(good.reads, good0);
  EXPECT_GT(later.reads, 2);
  EXPECT_EQ(JUX::CheckSample(hc), 1);
  EXPECT_EQ(JUX::CheckSample(hb), 1);
  JUX::KillAllAudio();  // returns: nothing is left waiting
  EXPECT_EQ(JUX::AudioStreamsInUse(), 0);
  for (AUDIOSAMPLE* s : {a, b, c}) JUX::FreeAudioSample(s);
}

TEST_F(AudioTest, AFailedHeaderReadLeavesTheRecordUnplayableAndTheShutdownFree) {
  auto pcm = soundtool::Tone(300, 1.0, 32000, 2000);
  soundtool::StreamMember m = soundtool::WriteStream({pcm}, {});
  MemorySource bad, good;
  bad.bytes = m.bytes;
  bad.failRead = 1;
  good.bytes = m.bytes;
  int size = static_cast<int>(m.bytes.size());
  AUDIOSAMPLE* a = JUX::CreateAudioStreamInfoForSource(&bad.src, 0, size, nullptr, 32000, 0);
  ASSERT_NE(a, nullptr);
  int early = JUX::PlaySample(a);  // waits for the header that will not come
  ASSERT_GE(early, 0);
  // No time is advanced between the play and this call, so KillAllAudio itself has to see the
  // pending header read through to its failure. The record is already marked bad when it returns.
  JUX::KillAllAudio();
  EXPECT_EQ(JUX::CheckSample(early), 0);
  EXPECT_TRUE(a->Flags & JUX::AUDIOSAMPLE_BAD_HEADER);
  EXPECT_EQ(JUX::PlaySample(a), -1);
  AUDIOSAMPLE* b = JUX::CreateAudioStreamInfoForSource(&good.src, 0, size, nullptr, 32000, 0);
  ASSERT_NE(b, nullptr);
  int hb = JUX::PlaySample(b);
  ASSERT_GE(hb, 0);
  u64 from = SdkAudioCaptureFrames();
  Advance(0.5);
  // The window of 16000 samples is the whole 0.5 s, including the wait for the header; the
  // threshold is about 707.
  EXPECT_GT(Rms(Channel(from, 0), 0, 16000), 1000 * kCentre);
  JUX::KillAllAudio();
  JUX::FreeAudioSample(a);
  JUX::FreeAudioSample(b);
}

// One false header field: value replaces the four bytes at offset at in an otherwise good member,
// and stereo chooses which kind of member is damaged.
struct Lie {
  const char* name;
  size_t at;
  uint32_t value;
  bool stereo;
};

class LyingStreamTest : public AudioTest, public ::testing::WithParamInterface<Lie> {};

TEST_P(LyingStreamTest, IsNotPlayedAndReadsNothingOutsideIt) {
  const Lie& c = GetParam();
  auto pcm = soundtool::Tone(300, 1.5, 32000, 2000);
  soundtool::StreamMember m =
      c.stereo ? soundtool::WriteStream({pcm, pcm}, {}) : soundtool::WriteStream({pcm}, {});
  // Header fields are big-endian: 0x00100000 at 2044 is written as 00, 10, 00, 00 into bytes 2044
  // to 2047.
  for (int i = 0; i < 4; ++i) m.bytes[c.at + size_t(i)] = static_cast<u8>(c.value >> (24 - 8 * i));
  MemorySource src;
  EXPECT_EQ(LoadStream(&src, m), nullptr) << c.name;
  // Opened by id, the header arrives later: the play gets nothing.
  AUDIOSAMPLE* s = JUX::CreateAudioStreamInfoForSource(&src.src, 0, static_cast<int>(m.bytes.size()), nullptr, 32000,
                                                       c.stereo ? 1 : 0);
  ASSERT_NE(s, nullptr);
  int h = JUX::PlaySample(s);
  u64 from = SdkAudioCaptureFrames();
  Advance(0.5);
  EXPECT_TRUE(s->Flags & JUX::AUDIOSAMPLE_BAD_HEADER) << c.name;
  EXPECT_EQ(JUX::CheckSample(h), 0) << c.name;
  EXPECT_EQ(JUX::PlaySample(s), -1) << c.name;
  // Exactly zero, not merely quiet: not one sample of the damaged stream may reach the output.
  EXPECT_EQ(Rms(Channel(from, 0), 0, 16000), 0.0) << c.name;
  EXPECT_EQ(JUX::AudioStreamsInUse(), 0) << c.name;
  JUX::FreeAudioSample(s);
}

// Entry 0: type at 4, rate 8, end 20, current 24; 2036 interleave, 2044 bytes per channel.
INSTANTIATE_TEST_SUITE_P(Headers, LyingStreamTest,
                         ::testing::Values(Lie{"more data per channel than the member holds", 2044, 0x00100000u, false},
                                           Lie{"stereo data larger than the member", 2044, 0x0000C000u, true},
                                           Lie{"end past the data", 20, 0x00FFFFF2u, false},
                                           Lie{"end on a frame header", 20, 0x00000100u, false},
                                           Lie{"not adpcm", 4, 2, false}, Lie{"three channels", 0, 0x80000003u, false},
                                           Lie{"no rate", 8, 0, false},
                                           Lie{"interleave that splits a read", 2036, 3000, true},
                                           Lie{"more channels than opened", 0, 0x80000002u, false}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "not adpcm" becomes "not_adpcm".
                           std::string n = info.param.name;
                           for (char& ch : n) if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace audiotest
