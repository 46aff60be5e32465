// Sound members of archives on the disc: resident samples, streams read through
// the archive's stream file, and the sound held while the drive has a problem.
#include <memory>

#include "Sdk/dvd.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/audio/AudioFixture.h"
#include "tools/vrq/VrqWriter.h"

namespace audiotest {
namespace {

using JUX::AUDIOSAMPLE;

// Builds a small archive in memory, registers it as a disc file and plays its members through the
// sound layer, comparing the captured output with a reference decode. The fixture's SetUp writes
// the members and opens the library; its TearDown kills all audio before closing the library
// again. The tests step the virtual clock by hand and script drive faults against the count of
// disc reads, to see sound held, resumed or ended.
const double kCentre = std::cos(M_PI / 4);

vrq::Member Member(uint8_t type, vrq::Packing p, std::vector<uint8_t> data) {
  vrq::Member m;
  m.type = type;
  m.packing = p;
  m.data = std::move(data);
  return m;
}

class ArchiveSoundTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    DVDInit();
    JUX::ForgetReadAhead();
    SdkDvdReset();
    // Cleared because these tests ask for members that cannot load and expect null back; TearDown
    // sets it to 1.
    JUX::gVORLStopOnBadData = 0;
    tone_ = soundtool::Tone(1000, 2.0, 32000, 16000);
    soundtool::StreamOptions loop;
    loop.loop = true;
    // The chord repeats every 320 samples and 5 seconds hold 500 such periods, so the loop has no
    // seam.
    mono_ = soundtool::WriteStream({soundtool::Chord(400, 500, 5.0, 32000, 20000)}, loop);
    stereo_ = soundtool::WriteStream(
        {soundtool::Chord(400, 500, 2.0, 32000, 16000), soundtool::Chord(320, 800, 2.0, 32000, 16000)}, loop);
    vrq::Group g;
    // The order gives the ids used below: 0 the resident tone, 1 the mono stream, 2 the stereo
    // stream, 3 a compressed stream that must be refused.
    g.members = {Member(24, vrq::Packing::Compressed, soundtool::WriteSoundSample({tone_}, {})),
                 Member(26, vrq::Packing::Stored, mono_.bytes), Member(26, vrq::Packing::Stored, stereo_.bytes),
                 Member(26, vrq::Packing::Compressed, mono_.bytes)};
    std::vector<uint8_t> bytes;
    vrq::Layout layout;
    layout.memberAlign = 32;
    ASSERT_TRUE(vrq::WriteArchive({g}, layout, &bytes));
    SdkDvdAddMemoryFile("Sounds.vrq", bytes.data(), static_cast<u32>(bytes.size()));
    // The game keeps samples and streams in separate archives; this one holds both.
    static JUX::VORLProc init[27], term[27];
    for (int t = 0; t < 27; ++t) {
      init[t] = BMusic_InitType[t];
      term[t] = BMusic_TermType[t];
    }
    // Type 24, the resident sample, takes its procs from the BCommonA tables while type 26 keeps
    // those of BMusic, so one library loads both kinds.
    init[24] = BCommonA_InitType[24];
    term[24] = BCommonA_TermType[24];
    static JUX::VORLProc* procs[7] = {init, term, BMusic_InitMem, BMusic_TermMem, BMusic_InitGro, BMusic_TermGro,
                                      nullptr};
    ASSERT_TRUE(JUX::OpenVORLLib(&lib_, procs, const_cast<char*>("Sounds.vrq")));
  }
  void TearDown() override {
    JUX::KillAllAudio();
    JUX::AlwaysCloseVORLLib(&lib_);
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 1;
    AudioTest::TearDown();
  }
  std::vector<int16_t> Decoded(const soundtool::StreamMember& m, int ch) {
    const auto& e = m.channels[size_t(ch)];
    // Starts from the channel's stored history, so that one decoded pass stands for each turn of
    // the loop.
    return soundtool::DecodeAdpcm(e.bytes.data(), e.bytes.size(), e.samples, e.coefs, e.yn1, e.yn2);
  }
  // Worst difference of the capture from the looped stream, aligned on its start.
  int Worst(const std::vector<int>& v, const std::vector<int16_t>& d, double gain) {
    size_t start = 0;
    while (start < v.size() && v[start] == 0) ++start;
    int best = 1 << 30;
    // Quiet first samples may round to zero, so the true start can lie before the first nonzero
    // one: each base up to 20 samples back is tried and the best fit kept.
    for (size_t b = start >= 20 ? start - 20 : 0; b <= start; ++b) {
      int worst = 0;
      for (size_t k = 0; b + 1 + k < v.size(); ++k) {
        worst = std::max(worst, std::abs(v[b + 1 + k] - static_cast<int>(std::lround(d[k % d.size()] * gain))));
        // The error can only grow, so this base can no longer beat the best.
        if (worst >= best) break;
      }
      best = std::min(best, worst);
    }
    return best;
  }
  JUX::VORLLib* lib_ = nullptr;
  std::vector<int16_t> tone_;
  soundtool::StreamMember mono_, stereo_;
};

TEST_F(ArchiveSoundTest, MembersLoadIntoAramAndStreamFromTheDisc) {
  u32 top = JUX::aramCurOffset;
  auto* tone = static_cast<AUDIOSAMPLE*>(JUX::GetVORLMember(lib_, 0x0000));
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->GMNum, 0x0000u);
  EXPECT_GT(JUX::aramCurOffset, top);
  auto* music = static_cast<AUDIOSAMPLE*>(JUX::GetVORLMember(lib_, 0x0001));
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Flags & JUX::AUDIOSAMPLE_STREAM);
  // A compressed stream member cannot be read in place: it does not load.
  EXPECT_EQ(JUX::GetVORLMember(lib_, 0x0003), nullptr);

  u64 from = SdkAudioCaptureFrames();
  int hm = JUX::PlaySampleWithFlagsVolume(music, 0x04, 1.0f, 1.0f);
  ASSERT_GE(hm, 0);
  // Past two full turns of the 5 second stream, so the loop point is crossed twice.
  Advance(11.0);
  // A mono stream is split evenly over both sides, hence the centre gain; a difference of 1 allows
  // for rounding.
  EXPECT_LE(Worst(Channel(from, 0), Decoded(mono_, 0), kCentre), 1);
  JUX::StopSample(hm);

  int ht = JUX::PlaySample(tone);
  ASSERT_GE(ht, 0);
  from = SdkAudioCaptureFrames();
  Advance(0.5);
  std::vector<int> v = Channel(from, 0);
  EXPECT_NEAR(Frequency(v, 0, v.size()), 1000, 10);
  JUX::KillAllAudio();
  JUX::FreeVORLMember(lib_, 0x0000);
  JUX::FreeVORLMember(lib_, 0x0001);
  // Freeing the members must give back the ARAM the tone took.
  EXPECT_EQ(JUX::aramCurOffset, top);
}

TEST_F(ArchiveSoundTest, AMemberOpenedByIdPlaysAtOnceInStereo) {
  AUDIOSAMPLE* s = JUX::CreateAudioStreamInfoForVORLMember(lib_, 0x0002, nullptr, 32000, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(JUX::CreateAudioStreamInfoForVORLMember(lib_, 0x0009, nullptr, 32000, 1), nullptr);
  u64 from = SdkAudioCaptureFrames();
  int h = JUX::PlaySampleWithFlagsVolume(s, 0x04, 1.0f, 1.0f);
  ASSERT_GE(h, 0);
  Advance(5.0);
  // The channels of a stereo stream go fully to their own sides, so the gain is 1 and not the
  // centre's.
  EXPECT_LE(Worst(Channel(from, 0), Decoded(stereo_, 0), 1.0), 1);
  EXPECT_LE(Worst(Channel(from, 1), Decoded(stereo_, 1), 1.0), 1);
  JUX::KillAllAudio();
  JUX::FreeAudioSample(s);
}

TEST_F(ArchiveSoundTest, ADiscErrorPausesAllSoundAndItResumesWhereItWas) {
  auto* tone = static_cast<AUDIOSAMPLE*>(JUX::GetVORLMember(lib_, 0x0000));
  auto* music = static_cast<AUDIOSAMPLE*>(JUX::GetVORLMember(lib_, 0x0001));
  ASSERT_TRUE(tone && music);
  int hm = JUX::PlaySampleWithFlagsVolume(music, 0x04, 0.5f, 0.5f);
  // Flag 0x04 loops the 2 second tone, which would otherwise end before the last check.
  int ht = JUX::PlaySampleWithFlagsVolume(tone, 0x04, 1.0f, 1.0f);
  ASSERT_GE(hm, 0);
  ASSERT_GE(ht, 0);
  Advance(0.5);
  // The stream's next read meets an open cover for a second of polls.
  SdkDvdScriptFault(SdkDvdReadCount(), SDK_DVD_FAULT_COVER_OPEN, 60);
  // The fault is tied to the next read's index, so the clock moves until the stream has issued
  // that read.
  int reads = SdkDvdReadCount();
  while (SdkDvdReadCount() == reads) Advance(0.05);
  Advance(0.1);
  // The frame loop's disc check holds the program while the cover is open.
  u64 before = SdkAudioCaptureFrames();
  JUX::NGCCheckDiscStatus();
  u64 after = SdkAudioCaptureFrames();
  // The call itself lets the clock run: 60 polls are about a second, and 24,000 frames leave room
  // for the part already waited.
  EXPECT_GT(after - before, 32000u * 3 / 4);
  // Silent from the first retrace of the wait (when the sound is paused) on.
  std::vector<int> held = Channel(before, 0);
  // A retrace is about 533 samples, so 1200 skips a little over two of them before silence is
  // demanded.
  EXPECT_EQ(Rms(held, 1200, static_cast<size_t>(after - before)), 0.0);
  // Both go on: the tone where it stopped, the stream with its data.
  EXPECT_EQ(JUX::CheckSample(ht), 1);
  EXPECT_EQ(JUX::CheckSample(hm), 1);
  u64 from = SdkAudioCaptureFrames();
  Advance(4.0);
  EXPECT_EQ(JUX::CheckSample(hm), 1);
  std::vector<int> v = Channel(from, 0);
  // A sine's RMS is 0.707 of its peak, so the tone alone gives about 8,000 against a limit near
  // 7,920; without it the stream at half volume would have to make up the level.
  EXPECT_GT(Rms(v, 0, 16000), 16000 * kCentre * 0.7);
}

TEST_F(ArchiveSoundTest, AReadErrorEndsTheStreamAndTheNextOnePlays) {
  auto* music = static_cast<AUDIOSAMPLE*>(JUX::GetVORLMember(lib_, 0x0001));
  ASSERT_NE(music, nullptr);
  int hm = JUX::PlaySampleWithFlagsVolume(music, 0x04, 0.5f, 0.5f);
  ASSERT_GE(hm, 0);
  Advance(0.5);
  SdkDvdScriptFault(SdkDvdReadCount(), SDK_DVD_FAULT_READ_ERROR, 0);
  Advance(3.0);
  EXPECT_EQ(JUX::CheckSample(hm), 0);
  // The failed stream must also give back its slot, not just fall silent.
  EXPECT_EQ(JUX::AudioStreamsInUse(), 0);
  // The same sample is played again: the error ended one play and must not spoil the sample.
  int again = JUX::PlaySampleWithFlagsVolume(music, 0x04, 0.5f, 0.5f);
  ASSERT_GE(again, 0);
  u64 from = SdkAudioCaptureFrames();
  Advance(3.0);
  EXPECT_EQ(JUX::CheckSample(again), 1);
  EXPECT_GT(Rms(Channel(from, 0), 0, 96000), 2000);
}

}  // namespace
}  // namespace audiotest
