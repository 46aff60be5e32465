// Resident sounds on the mixer voices, judged on the captured output.
#include "tests/audio/AudioFixture.h"

#include <cctype>
#include <random>
#include <string>

namespace audiotest {
namespace {

using JUX::AUDIOSAMPLE;
using soundtool::Format;

// Plays resident samples on the mixer voices and judges them by the captured output, the voice
// table and the auxiliary memory offset. The usual course is to load a generated member through
// the fixture, start it, note the capture position, step the virtual clock and measure frequency,
// level or exact samples from there. Handles carry the voice index in their low byte, which lets
// tests look into SndMixVoice. Later suites compare voices that are captured with ones that are
// not, feed damaged headers to the loader and fill the sample memory.
const double kCentre = std::cos(M_PI / 4);  // a mono sound plays at the centre pan

struct ToneCase {
  const char* name;
  Format format;
  int sampleRate;
  double toneHz;  // in the sample's own time
  float volume;
  int setRate;    // SetSampleRate after the start, 0 = none
  // Follows from the rate set: a 1000 Hz tone stored at 32000 and played at 24000 comes out at
  // 1000 * 24000 / 32000 = 750.
  double expectHz;
  // Factor on the amplitude of 16000 that LoadTone uses, before the centre pan is applied.
  double expectGain;
};

class ToneTest : public AudioTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(ToneTest, PlaysAtItsPitchAndVolume) {
  const ToneCase& c = GetParam();
  // One second of sound outlasts the half second measured even when played 1.5 times as fast,
  // where it lasts 0.67 s.
  AUDIOSAMPLE* s = LoadTone(c.toneHz, 1.0, c.format, c.sampleRate);
  ASSERT_NE(s, nullptr);
  u64 from = SdkAudioCaptureFrames();
  int h = JUX::PlaySampleWithFlagsVolume(s, 0, c.volume, c.volume);
  ASSERT_GE(h, 0);
  if (c.setRate) {
    ASSERT_EQ(JUX::SetSampleRate(h, c.setRate), 1);
  }
  Advance(0.5);
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<int> v = Channel(from, ch);
    // Half a second is about 16,000 frames; the window from 1000 to 12000 stays clear of the start
    // and must be there in full.
    ASSERT_GT(v.size(), 12000u);
    EXPECT_NEAR(Frequency(v, 1000, 12000), c.expectHz, c.expectHz * 0.01) << c.name;
    // The peak of a sine is its RMS times the root of 2. At full volume about 11,314 is expected
    // on each side, at half volume about 5,870.
    double amp = Rms(v, 1000, 12000) * std::sqrt(2.0);
    // PCM8 keeps only the top byte: allow for its coarser steps.
    EXPECT_NEAR(amp, 16000 * c.expectGain * kCentre, 16000 * 0.02) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ToneTest,
    ::testing::Values(ToneCase{"adpcm", Format::Adpcm, 32000, 1000, 1.0f, 0, 1000, 1.0},
                      ToneCase{"pcm16", Format::Pcm16, 32000, 1000, 1.0f, 0, 1000, 1.0},
                      ToneCase{"pcm8", Format::Pcm8, 32000, 1000, 1.0f, 0, 1000, 1.0},
                      // Half volume is table index 16: -5.7 dB.
                      ToneCase{"half volume", Format::Adpcm, 32000, 1000, 0.5f, 0, 1000, std::pow(10.0, -57 / 200.0)},
                      // A 16 kHz sample plays at half the output rate.
                      ToneCase{"16 kHz sample", Format::Adpcm, 16000, 1000, 1.0f, 0, 1000, 1.0},
                      ToneCase{"pitched down", Format::Pcm16, 32000, 1000, 1.0f, 24000, 750, 1.0},
                      ToneCase{"pitched up", Format::Adpcm, 32000, 500, 1.0f, 48000, 750, 1.0}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the spaces are replaced.
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(AudioTest, VolumeToDecibelsFollowsTheTableAndMasterVolume) {
  // The result is in tenths of a decibel: -57 is -5.7 dB, and -960 is the floor that zero and
  // negative volumes share.
  EXPECT_EQ(JUX::VORLVolumeToDb(1.0f), 0);
  EXPECT_EQ(JUX::VORLVolumeToDb(0.5f), -57);
  EXPECT_EQ(JUX::VORLVolumeToDb(0.0f), -960);
  EXPECT_EQ(JUX::VORLVolumeToDb(-3.0f), -960);
  JUX::SetMasterVolume(1.5f);  // out of range: ignored
  EXPECT_EQ(JUX::SndMixCtrl->MasterVolume, 1.0f);
  JUX::SetMasterVolume(0.5f);
  // Master and sound volume combine before the table: full volume under a master of 0.5 reads the
  // same as 0.5 under a full master.
  EXPECT_EQ(JUX::VORLVolumeToDb(1.0f), -57);
  JUX::SetMasterVolume(1.0f);
}

TEST_F(AudioTest, APlayRecordsItsHardwarePriorityAndOneShotPlayTime) {
  // 28,000 samples are 16,000 bytes of ADPCM: one second at 32 kHz.
  AUDIOSAMPLE* s = Load(soundtool::WriteSoundSample({soundtool::Tone(500, 28000 / 32000.0, 32000, 8000)}, {}));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Size, 16000u);
  // The hardware priority is the requested one plus 15, held between 1 and 31: 3 gives 18, 20
  // would give 35 and stops at 31, and -20 would give -5 and rises to 1.
  for (auto [pri, hw] : {std::pair{0, 15u}, {20, 31u}, {-20, 1u}, {3, 18u}}) {
    int h = JUX::PlaySampleWithFlagsVolumeRatePriChain(s, 0, 1, 1, 0, pri, nullptr);
    ASSERT_GE(h, 0);
    const JUX::SNDMIXVOICE& v = JUX::SndMixVoice[h & 0xFF];
    EXPECT_EQ(v.ax_voice->priority, hw) << pri;
    // The 16,000 bytes are 32,000 nibbles, frame headers included; at 32,000 a second that makes
    // 60 jiffies.
    EXPECT_EQ(v.Jiffies, 60u);
  }
  int looped = JUX::PlaySampleWithFlagsVolume(s, 0x04, 1, 1);
  // A looped sound has no end to count towards, so its play time is recorded as 0.
  EXPECT_EQ(JUX::SndMixVoice[looped & 0xFF].Jiffies, 0u);
}

TEST_F(AudioTest, MasterVolumeReachesPlayingVoicesAndStereoPansApart) {
  soundtool::SampleOptions o;
  // The quarter second must loop to last through all the measurements; both tones fit it in whole
  // periods (250 and 500), so the loop adds no click.
  o.loop = true;
  AUDIOSAMPLE* s = Load(soundtool::WriteSoundSample(
      {soundtool::Tone(1000, 0.25, 32000, 16000), soundtool::Tone(2000, 0.25, 32000, 8000)}, o));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Flags & JUX::AUDIOSAMPLE_STEREO);
  int h = JUX::PlaySample(s);
  ASSERT_GE(h, 0);
  Advance(0.2);
  u64 from = SdkAudioCaptureFrames();
  Advance(0.2);
  std::vector<int> l = Channel(from, 0), r = Channel(from, 1);
  EXPECT_NEAR(Frequency(l, 0, l.size()), 1000, 10);
  EXPECT_NEAR(Frequency(r, 0, r.size()), 2000, 20);
  // No centre factor here: each channel of a stereo sound reaches its own side at full level.
  EXPECT_NEAR(Rms(l, 0, l.size()) * std::sqrt(2.0), 16000, 400);
  EXPECT_NEAR(Rms(r, 0, r.size()) * std::sqrt(2.0), 8000, 300);
  JUX::SetMasterVolume(0.5f);
  // Lets the new master volume reach the playing voice before the measurement begins.
  Advance(0.02);
  from = SdkAudioCaptureFrames();
  Advance(0.2);
  l = Channel(from, 0);
  EXPECT_NEAR(Rms(l, 0, l.size()) * std::sqrt(2.0), 16000 * std::pow(10.0, -57 / 200.0), 400);
}

TEST_F(AudioTest, OnAMonoConsoleStereoSoundsPlayAtTheCentreOrAsTheirLeftChannel) {
  soundtool::SampleOptions o;
  o.loop = true;
  AUDIOSAMPLE* s = Load(soundtool::WriteSoundSample(
      {soundtool::Tone(1000, 0.25, 32000, 16000), soundtool::Tone(2000, 0.25, 32000, 16000)}, o));
  ASSERT_NE(s, nullptr);
  // Makes the sound layer take the console for a mono one. The control block is shared by the
  // whole test program, so both flags are put back at the end.
  JUX::SndMixCtrl->OSStereoFlag = 0;
  for (int leftOnly : {0, 1}) {
    JUX::SndMixCtrl->LeftChannelMono = leftOnly;
    int h = JUX::PlaySample(s);
    ASSERT_GE(h, 0);
    Advance(0.05);
    u64 from = SdkAudioCaptureFrames();
    Advance(0.2);
    std::vector<int> l = Channel(from, 0), r = Channel(from, 1);
    EXPECT_EQ(l, r) << leftOnly;
    // Both voices at the centre (-3 dB a side): two tones, or the left tone twice.
    double amp = Rms(l, 0, l.size()) * std::sqrt(2.0);
    if (leftOnly) {
      EXPECT_NEAR(Frequency(l, 0, l.size()), 1000, 10);
      // Two copies of the same tone are in phase and their amplitudes add: 2 * 16000 * 0.707 is
      // about 22,627.
      EXPECT_NEAR(amp, 2 * 16000 * kCentre, 600);
    } else {
      // Tones of different pitch add in power, not amplitude: the level grows by the root of 2 and
      // comes to about 16,000.
      EXPECT_NEAR(amp, 16000 * kCentre * std::sqrt(2.0), 600);
    }
    JUX::KillAllAudio();
  }
  JUX::SndMixCtrl->LeftChannelMono = 0;
  JUX::SndMixCtrl->OSStereoFlag = 1;
}

TEST_F(AudioTest, AttenuatingAMonoSoundPansItAtTheMeanLevel) {
  AUDIOSAMPLE* s = LoadTone(1000, 1.0);
  ASSERT_NE(s, nullptr);
  int h = JUX::PlaySample(s);
  ASSERT_GE(h, 0);
  const double mean = std::pow(10.0, -57 / 200.0);  // the level of volume 0.5
  struct {
    float l, r;
    // The two volumes average 0.5 in each case, so the total level stays at -5.7 dB and only the
    // pan changes: {1, 0} puts about 8,301 on the left, {0.5, 0.5} about 5,870 on each side.
    double wantL, wantR;
  } cases[] = {{1, 0, mean, 0}, {0, 1, 0, mean}, {0.5f, 0.5f, mean * kCentre, mean * kCentre}};
  for (const auto& c : cases) {
    ASSERT_EQ(JUX::SetSampleAtten(h, c.l, c.r), 1);
    Advance(0.02);
    u64 from = SdkAudioCaptureFrames();
    Advance(0.1);
    EXPECT_NEAR(Rms(Channel(from, 0), 0, 3200) * std::sqrt(2.0), 16000 * c.wantL, 250) << c.l << " " << c.r;
    EXPECT_NEAR(Rms(Channel(from, 1), 0, 3200) * std::sqrt(2.0), 16000 * c.wantR, 250) << c.l << " " << c.r;
  }
}

TEST_F(AudioTest, SixtySixVoicesThenNoneUntilAStoppedOneIsReleased) {
  AUDIOSAMPLE* s = LoadTone(500, 0.1);
  ASSERT_NE(s, nullptr);
  std::vector<int> handles;
  for (int i = 0; i < JUX::kSndMixVoices; ++i) {
    // Looped, because the tenth of a second tone must not end and free its voice while the table
    // is being filled.
    int h = JUX::PlaySampleWithFlagsVolume(s, 0x04, 0.1f, 0.1f);
    ASSERT_GE(h, 0) << i;
    // Voices are handed out from the lowest free index, so a fresh table fills in order.
    EXPECT_EQ(h & 0xFF, i);
    handles.push_back(h);
  }
  EXPECT_EQ(JUX::PlaySample(s), -1);
  EXPECT_EQ(JUX::StopSample(handles[10]), 1);
  // Freed by the next audio frame, not before.
  EXPECT_EQ(JUX::PlaySample(s), -1);
  // An audio frame is 160 samples, 5 ms at 32 kHz, so 6 ms is sure to include one.
  Advance(0.006);
  int again = JUX::PlaySampleWithFlagsVolume(s, 0x04, 0.1f, 0.1f);
  ASSERT_GE(again, 0);
  EXPECT_EQ(again & 0xFF, 10);
  // The voice is the same but the handle differs, so the stopped sound's handle cannot reach the
  // new sound.
  EXPECT_NE(again, handles[10]);
  EXPECT_EQ(JUX::PlaySample(s), -1);
}

TEST_F(AudioTest, HardwareVoicesAreTakenByPriorityFromTheOldestLowest) {
  soundtool::SampleOptions o;
  o.loop = true;
  auto tone = soundtool::Tone(300, 0.1, 32000, 4000);
  AUDIOSAMPLE* stereo = Load(soundtool::WriteSoundSample({tone, tone}, o));
  AUDIOSAMPLE* mono = LoadTone(700, 0.1);
  ASSERT_NE(stereo, nullptr);
  ASSERT_NE(mono, nullptr);
  // Every hardware voice busy: two per stereo sound at priority 0 (hardware 15).
  std::vector<int> low;
  for (u32 i = 0; i < AX_MAX_VOICES / 2; ++i) {
    int h = JUX::PlaySampleWithFlagsVolumeRatePriChain(stereo, 0x04, 0.2f, 0.2f, 0, 0, nullptr);
    ASSERT_GE(h, 0);
    low.push_back(h);
  }
  // Equal priority takes nothing, and the failed play keeps no voice.
  EXPECT_EQ(JUX::PlaySampleWithFlagsVolumeRatePriChain(mono, 0x04, 1, 1, 0, 0, nullptr), -1);
  // A lower priority gets nothing either. This play would need two hardware voices, so a partial
  // claim would show in the count below.
  EXPECT_EQ(JUX::PlaySampleWithFlagsVolumeRatePriChain(stereo, 0x04, 1, 1, 0, -3, nullptr), -1);
  int used = 0;
  // Counts mixer voices still held: just the stereo sounds may remain, so both refused plays gave
  // theirs back.
  for (const auto& v : JUX::SndMixVoice) used += v.State != JUX::SNDVOICE_FREE;
  EXPECT_EQ(used, AX_MAX_VOICES / 2);
  // A higher priority takes the oldest lowest sound, both of its channels.
  int a = JUX::PlaySampleWithFlagsVolumeRatePriChain(mono, 0x04, 1, 1, 0, 5, nullptr);
  ASSERT_GE(a, 0);
  EXPECT_EQ(JUX::CheckSample(low[0]), 0);
  EXPECT_EQ(JUX::CheckSample(low[1]), 1);
  int b = JUX::PlaySampleWithFlagsVolumeRatePriChain(mono, 0x04, 1, 1, 0, 5, nullptr);
  ASSERT_GE(b, 0);
  EXPECT_EQ(JUX::CheckSample(low[1]), 1);  // the dropped stereo sound freed two
  // No hardware voice is free now, so another sound must go: the oldest at priority 0, not the
  // newer one at priority 5.
  int c = JUX::PlaySampleWithFlagsVolumeRatePriChain(mono, 0x04, 1, 1, 0, 20, nullptr);
  ASSERT_GE(c, 0);
  EXPECT_EQ(JUX::CheckSample(low[1]), 0);
  EXPECT_EQ(JUX::CheckSample(a), 1);
  // The dropped sound's handle stays dead and touches nothing.
  EXPECT_EQ(JUX::SetSampleVolume(low[0], 0.0f), 0);
  // Some audio frames pass, so that late handling of the dropped sounds would show if it reached
  // the voices now reused.
  Advance(0.02);
  EXPECT_EQ(JUX::CheckSample(a), 1);
  EXPECT_EQ(JUX::CheckSample(b), 1);
}

TEST_F(AudioTest, AKeptHandleOfAnEndedSoundNeverTouchesALaterOne) {
  AUDIOSAMPLE* shortTone = LoadTone(1000, 0.05);
  AUDIOSAMPLE* longTone = LoadTone(440, 1.0);
  ASSERT_NE(shortTone, nullptr);
  ASSERT_NE(longTone, nullptr);
  int old = JUX::PlaySample(shortTone);
  ASSERT_GE(old, 0);
  EXPECT_EQ(JUX::CheckSample(old), 1);
  // Twice the length of the short tone, so it has ended and its voice is free again.
  Advance(0.1);
  EXPECT_EQ(JUX::CheckSample(old), 0);
  int now = JUX::PlaySample(longTone);
  ASSERT_GE(now, 0);
  EXPECT_EQ(now & 0xFF, old & 0xFF);  // the same voice, a new serial
  EXPECT_NE(now, old);
  // StopSample answers 1 even for an ended sound, while the calls below answer 0. What counts is
  // that the new sound on the same voice goes on, as checked further down.
  EXPECT_EQ(JUX::StopSample(old), 1);
  EXPECT_EQ(JUX::PauseSample(old), 0);
  EXPECT_EQ(JUX::SetSampleVolume(old, 0.0f), 0);
  EXPECT_EQ(JUX::SetSampleRate(old, 8000), 0);
  EXPECT_EQ(JUX::ChainSample(old, shortTone), 0);
  u64 from = SdkAudioCaptureFrames();
  Advance(0.2);
  EXPECT_EQ(JUX::CheckSample(now), 1);
  std::vector<int> v = Channel(from, 0);
  // The refused calls asked for another rate and zero volume; pitch and level at their original
  // values show that neither got through.
  EXPECT_NEAR(Frequency(v, 0, v.size()), 440, 5);
  EXPECT_NEAR(Rms(v, 0, v.size()) * std::sqrt(2.0), 16000 * kCentre, 400);
  EXPECT_EQ(JUX::PlaySample(nullptr), -1);
  EXPECT_EQ(JUX::CheckSample(-1), 0);
}

TEST_F(AudioTest, PauseSilencesAndResumeGoesOnButTheLastEighthSecondStops) {
  for (Format f : {Format::Adpcm, Format::Pcm16}) {
    AUDIOSAMPLE* s = LoadTone(1000, 1.0, f);
    ASSERT_NE(s, nullptr);
    int h = JUX::PlaySample(s);
    ASSERT_GE(h, 0);
    Advance(0.4);
    ASSERT_EQ(JUX::PauseSample(h), 1);
    // The pause takes hold at an audio frame, so the capture position is taken a little later.
    Advance(0.02);
    u64 from = SdkAudioCaptureFrames();
    Advance(0.3);  // paused time does not count
    EXPECT_EQ(Rms(Channel(from, 0), 0, 9600), 0.0);
    // A paused sound still counts as live and keeps its handle.
    EXPECT_EQ(JUX::CheckSample(h), 1);
    ASSERT_EQ(JUX::ResumeSample(h), 1);
    EXPECT_EQ(JUX::ResumeSample(h), 0);  // already playing
    from = SdkAudioCaptureFrames();
    Advance(0.2);
    // The tone's RMS on one side is about 8,000; the limit of about 7,071 leaves room for the
    // frames before the sound is back.
    EXPECT_GT(Rms(Channel(from, 0), 0, 6400), 10000 * kCentre);
    // 0.6 s played; at 0.9 s a tenth of a second is left: pausing stops it.
    Advance(0.3);
    EXPECT_EQ(JUX::CheckSample(h), 1);
    // The call still reports success, but with less than an eighth of a second left the sound ends
    // instead of waiting, so the later resume fails.
    ASSERT_EQ(JUX::PauseSample(h), 1);
    Advance(0.01);
    EXPECT_EQ(JUX::CheckSample(h), 0);
    EXPECT_EQ(JUX::ResumeSample(h), 0);
    JUX::KillAllAudio();
    JUX::UnloadAudioSample(s);
    // The sample was unloaded by hand; left in the list, it would be unloaded a second time by
    // TearDown.
    loaded_.pop_back();
  }
}

TEST_F(AudioTest, SystemPauseResumesOnlyWhatItPaused) {
  AUDIOSAMPLE* s = LoadTone(600, 2.0);
  ASSERT_NE(s, nullptr);
  int a = JUX::PlaySample(s);
  int b = JUX::PlaySample(s);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // Paused by its own handle before the system pause, so the system resume must leave it paused.
  JUX::PauseSample(b);
  JUX::_SystemPauseAllSfx();
  Advance(0.05);
  JUX::_SystemResumeAllSfx();
  Advance(0.05);
  EXPECT_EQ(JUX::SndMixVoice[a & 0xFF].State, JUX::SNDVOICE_PLAYING);
  EXPECT_EQ(JUX::SndMixVoice[b & 0xFF].State, JUX::SNDVOICE_PAUSED);
}

TEST_F(AudioTest, AChainPlaysOnceThenLoopsTheChainedSoundUnlessStopped) {
  AUDIOSAMPLE* first = LoadTone(1000, 0.2);
  AUDIOSAMPLE* second = LoadTone(2000, 0.1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // With a chained sound the loop flag applies to that one: the first plays once and the second
  // repeats.
  int h = JUX::PlaySampleWithFlagsVolumeRatePriChain(first, 0x04, 1, 1, 0, 0, second);
  ASSERT_GE(h, 0);
  u64 from = SdkAudioCaptureFrames();
  Advance(0.15);
  std::vector<int> v = Channel(from, 0);
  EXPECT_NEAR(Frequency(v, 0, v.size()), 1000, 10);
  // Moves from 0.15 s to 0.25 s, past the switch at 0.2 s, so the next window holds only the
  // chained tone.
  Advance(0.1);
  from = SdkAudioCaptureFrames();
  Advance(0.5);  // well past the chained sound's own length: it loops
  v = Channel(from, 0);
  EXPECT_NEAR(Frequency(v, 0, v.size()), 2000, 20);
  EXPECT_GT(Rms(v, 0, v.size()), 10000 * kCentre);
  EXPECT_EQ(JUX::CheckSample(h), 1);
  // Stopped before its chain starts, nothing more plays.
  int g = JUX::PlaySampleWithFlagsVolumeRatePriChain(first, 0, 1, 1, 0, 0, second);
  // The looping sound from the first half goes too, or it would cover the silence checked below.
  JUX::StopSample(h);
  JUX::StopSample(g);
  Advance(0.02);
  from = SdkAudioCaptureFrames();
  // Twice the first sound's length, so a chain that had survived the stop would be heard in this
  // window.
  Advance(0.4);
  EXPECT_EQ(Rms(Channel(from, 0), 0, 12800), 0.0);
}

TEST_F(AudioTest, TheMixerVoiceDecodesAdpcmExactlyAsTheFormatSays) {
  auto pcm = soundtool::Music(0.5, 32000, 20000, 7);
  // The same samples are encoded and decoded apart from the mixer; that decode is the reference
  // for the capture.
  soundtool::AdpcmData ref = soundtool::EncodeAdpcm(pcm.data(), pcm.size());
  auto decoded = soundtool::DecodeAdpcm(ref.bytes.data(), ref.bytes.size(), pcm.size(), ref.coefs);
  soundtool::SampleOptions o;
  AUDIOSAMPLE* s = Load(soundtool::WriteSoundSample({pcm}, o));
  ASSERT_NE(s, nullptr);
  u64 from = SdkAudioCaptureFrames();
  ASSERT_GE(JUX::PlaySample(s), 0);
  // Longer than the half second of music, so the capture also holds what follows the end.
  Advance(0.6);
  std::vector<int> v = Channel(from, 0);
  size_t start = 0;
  while (start < v.size() && v[start] == 0) ++start;
  // The sound starts at a frame boundary; its first output sample is the silence
  // before it.
  ASSERT_LT(start, v.size());
  // Tiny first values may round to silence: align on the best fit near there.
  auto error = [&](size_t base) {
    int worst = 0;
    // The base is the silent sample before the sound, so decoded sample k is compared with the
    // capture at base + 1 + k, after the centre gain and rounding.
    for (size_t k = 0; k < decoded.size(); ++k) {
      int want = static_cast<int>(std::lround(decoded[k] * kCentre));
      worst = std::max(worst, std::abs(v[base + 1 + k] - want));
    }
    return worst;
  };
  size_t base = start >= 20 ? start - 20 : 0;
  int worst = error(base);
  for (size_t b = base; b <= start; ++b) {
    if (error(b) < worst) {
      worst = error(b);
      base = b;
    }
  }
  // One step of difference is allowed for rounding the gain; a wrong predictor or history would
  // soon drift further.
  EXPECT_LE(worst, 1);
  for (size_t k = base + 1 + decoded.size(); k < v.size(); ++k) ASSERT_EQ(v[k], 0) << "after the end";
}

TEST_F(AudioTest, ALoopedAdpcmSampleReloadsItsLoopContextAndRepeatsExactly) {
  // A quarter second of a chord that repeats every 320 samples: seamless when looped.
  auto pcm = soundtool::Chord(400, 500, 0.25, 32000, 20000);
  soundtool::SampleOptions o;
  o.loop = true;
  AUDIOSAMPLE* s = Load(soundtool::WriteSoundSample({pcm}, o));
  ASSERT_NE(s, nullptr);
  // The looping encoder stores a start history equal to the one its end leaves, so a single
  // decoded pass serves for each repeat.
  soundtool::AdpcmData ref = soundtool::EncodeLoopingAdpcm(pcm.data(), pcm.size());
  auto d = soundtool::DecodeAdpcm(ref.bytes.data(), ref.bytes.size(), pcm.size(), ref.coefs, ref.yn1, ref.yn2);
  u64 from = SdkAudioCaptureFrames();
  int h = JUX::PlaySample(s);  // looped: the sample is stored as looped
  ASSERT_GE(h, 0);
  // Holds four passes of a quarter second with some to spare, so the loop point is crossed at
  // least three times in the comparison.
  Advance(1.2);
  std::vector<int> v = Channel(from, 0);
  size_t start = 0;
  while (start < v.size() && v[start] == 0) ++start;
  int best = 1 << 30;
  for (size_t b = start >= 20 ? start - 20 : 0; b <= start; ++b) {
    int worst = 0;
    // Wraps the index over one decoded pass. Stopping once the error reaches the best so far is
    // harmless, since it never falls again.
    for (size_t k = 0; k < 4 * d.size() && b + 1 + k < v.size() && worst < best; ++k) {
      worst = std::max(worst, std::abs(v[b + 1 + k] - static_cast<int>(std::lround(d[k % d.size()] * kCentre))));
    }
    best = std::min(best, worst);
  }
  EXPECT_LE(best, 1);
}

TEST_F(AudioTest, AVoiceNobodyHearsMovesOnExactlyAsAHeardOne) {
  // ADPCM at an uneven pitch: the decoder's history and the resampler's
  // phase both carry from frame to frame.
  AUDIOSAMPLE* s = Load(soundtool::WriteSoundSample({soundtool::Music(2.0, 32000, 12000, 4)}, {}));
  ASSERT_NE(s, nullptr);
  struct Run {
    AXVPB voice;
    std::vector<int> after;  // what it plays from there on, heard
  };
  // Plays the sample once from a fixed start, with the first half second captured or not, then
  // returns the voice's state and what is heard after it. Both runs must take identical steps, or
  // the comparison below means nothing.
  auto play = [&](bool heardFirst) {
    Run r{};
    SdkAudioSetCaptureEnabled(heardFirst);
    int h = JUX::PlaySampleWithFlagsVolume(s, 0, 0.8f, 0.3f);
    EXPECT_GE(h, 0);
    JUX::SetSampleRate(h, 22147);
    Advance(0.5);
    for (const JUX::SNDMIXVOICE& v : JUX::SndMixVoice) {
      // The state is copied by value here, since the voice is released before the two runs are
      // compared.
      if (v.State == JUX::SNDVOICE_PLAYING && v.ax_voice) r.voice = SdkAXVoiceState(v.ax_voice);
    }
    // Capture is on from here in both runs: a state left slightly wrong by the uncaptured part
    // would show in this output.
    SdkAudioSetCaptureEnabled(true);
    u64 from = SdkAudioCaptureFrames();
    Advance(0.25);
    r.after = Channel(from, 0);
    std::vector<int> right = Channel(from, 1);
    r.after.insert(r.after.end(), right.begin(), right.end());
    JUX::KillAllAudio();
    // Gives the killed voice time to be released, so that the second run starts like the first.
    Advance(0.25);
    return r;
  };
  const Run heard = play(true);
  const Run unheard = play(false);
  const AXVPB& a = heard.voice;
  const AXVPB& b = unheard.voice;
  EXPECT_EQ(a.pb.state, AX_PB_STATE_RUN);
  EXPECT_EQ(a.pb.addr.currentAddress, b.pb.addr.currentAddress);
  EXPECT_EQ(a.pb.adpcm.pred_scale, b.pb.adpcm.pred_scale);
  EXPECT_EQ(a.pb.adpcm.yn1, b.pb.adpcm.yn1);
  EXPECT_EQ(a.pb.adpcm.yn2, b.pb.adpcm.yn2);
  EXPECT_EQ(a.frac, b.frac);
  EXPECT_EQ(a.s0, b.s0);
  EXPECT_EQ(a.s1, b.s1);
  EXPECT_EQ(a.curL, b.curL);
  EXPECT_EQ(a.curR, b.curR);
  ASSERT_GT(heard.after.size(), 7000u);
  // Equal results would prove little if both runs were silent, so the sound must be there.
  EXPECT_GT(Rms(heard.after, 0, heard.after.size()), 100.0);
  EXPECT_EQ(heard.after, unheard.after);
}

// A voice set up on the mixer directly, its input made of bytes of our own
// in ARAM: the frames that nobody hears must move it on exactly as the mixed
// ones do, at any pitch, through its loops, its end and a read past ARAM.
struct SkipCase {
  const char* name;
  u16 format;
  // Input samples taken per output sample: 1 keeps the pitch, 2 reads twice as fast.
  float ratio;
  u32 start, end;  // in samples (ADPCM: nibbles) from the data's start
  int loop;        // loop back to loopAt at the end
  u32 loopAt;
  u16 type;
  bool atAramEnd;  // the data placed so that the voice reads past ARAM's end
  bool stops;      // whether the voice has stopped after the frames
  size_t rewriteAt = 0;  // after this many frames, ARAM under the voice is written again
};

class UnheardVoiceTest : public AudioTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  struct State {
    u32 current;
    u16 predScale, state;
    s16 yn1, yn2, s0, s1;
    u32 frac;
    u8 ended;
    // Compares each field, so a new one joins the check by itself.
    bool operator==(const State&) const = default;
  };
  static int frames_;
  // The callback registered before the test's own. Count passes each frame on to it, so the sound
  // layer keeps running during the test.
  static AXUserCallback chained_;
  static void Count() {
    ++frames_;
    if (chained_) chained_();
  }

  // The voice's state after each of 60 frames, heard (mixed at a gain) or not.
  std::vector<State> Run(const SkipCase& c, bool heard) {
    // Above what the sound layer has placed, or ARAM's last 2 KiB; put back afterwards.
    const u32 bytes = c.atAramEnd ? 2048 : 8192;
    // Rounds to a 32 byte boundary between 32 and 63 bytes above the sound layer's offset: 100
    // becomes 160. The alignment keeps ADPCM frames whole and lets the base be halved for PCM16.
    const u32 base = c.atAramEnd ? AR_TOTAL_SIZE - bytes : (JUX::aramCurOffset + 63) & ~31u;
    u8* aram = SdkARAMBytes(base, bytes);
    EXPECT_NE(aram, nullptr);
    if (!aram) return {};
    // The region is put back from this copy at the end, because the test writes random bytes over
    // it.
    const std::vector<u8> kept(aram, aram + bytes);
    // A fixed seed gives the captured and the uncaptured run the same data, coefficients and
    // rewritten bytes, provided the numbers are drawn in the same order.
    std::mt19937 rng(7);
    for (u32 i = 0; i < bytes; ++i) aram[i] = static_cast<u8>(rng());
    AXPBADPCM adpcm{};
    for (auto& k : adpcm.a) {
      k[0] = static_cast<s16>(rng() % 4096);
      k[1] = static_cast<s16>(-static_cast<int>(rng() % 2048));
    }
    adpcm.yn1 = 100;
    adpcm.yn2 = -50;
    // The mixer addresses ARAM in units of the format: nibbles for ADPCM, 16-bit words for PCM16,
    // bytes for PCM8. A base of 256 becomes 512, 128 or 256.
    const u32 unit = c.format == AX_PB_FORMAT_ADPCM ? base * 2 : c.format == AX_PB_FORMAT_PCM16 ? base / 2 : base;
    AXPBADDR addr{};
    addr.format = c.format;
    addr.loopFlag = static_cast<u16>(c.loop);
    addr.currentAddress = unit + c.start;
    addr.endAddress = unit + c.end;
    addr.loopAddress = unit + c.loopAt;
    // Unlike the starting history of 100 and -50, so that loading this context at the loop point
    // leaves a visible mark in the state.
    const AXPBADPCMLOOP loopContext{0x23, 321, -123};
    const AXPBMIX gain{0.6f, 0.3f};
    const AXPBVE ve{1.0f};

    SdkAudioSetCaptureEnabled(heard);
    // No audio frame may run between acquiring the voice and counting its frames: it would see a
    // half-set voice or shift the recorded states by one.
    BOOL level = OSDisableInterrupts();
    // Taken at the no-drop priority, so that no other sound can claim the voice during the test.
    AXVPB* v = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
    EXPECT_NE(v, nullptr);
    if (!v) {
      OSRestoreInterrupts(level);
      return {};
    }
    AXSetVoiceType(v, c.type);
    AXSetVoiceAddr(v, &addr);
    AXSetVoiceAdpcm(v, &adpcm);
    AXSetVoiceAdpcmLoop(v, &loopContext);
    AXSetVoiceSrcRatio(v, c.ratio);
    AXSetVoiceMix(v, &gain);
    AXSetVoiceVe(v, &ve);
    AXSetVoiceState(v, AX_PB_STATE_RUN);
    frames_ = 0;
    chained_ = AXRegisterCallback(&Count);
    OSRestoreInterrupts(level);
    std::vector<State> out;
    while (out.size() < 60) {
      const int seen = frames_;
      while (frames_ == seen) Advance(0.001);
      if (c.rewriteAt && out.size() == c.rewriteAt) {
        // New bytes over the voice's data, copied in as the sound layer
        // copies them: what it reads from there on is the new data.
        std::vector<u8> fresh(bytes / 2);
        for (u8& b : fresh) b = static_cast<u8>(rng());
        // Covers the middle half of the region: with 8192 bytes, 2048 up to 6144, which is nibbles
        // 4096 up to 12288. A loop ending at nibble 5000 therefore meets both old and new bytes.
        ARStartDMA(ARAM_DIR_MRAM_TO_ARAM, reinterpret_cast<uintptr_t>(fresh.data()), base + bytes / 4,
                   static_cast<u32>(fresh.size()));
      }
      // What a decode frame by frame leaves, however the voice moved on.
      const AXVPB p = SdkAXVoiceState(v);
      out.push_back(State{p.pb.addr.currentAddress, p.pb.adpcm.pred_scale, p.pb.state, p.pb.adpcm.yn1, p.pb.adpcm.yn2,
                          p.s0, p.s1, p.frac, p.ended});
    }
    // The earlier callback returns and the voice is freed in one step, before another frame can
    // run.
    level = OSDisableInterrupts();
    AXRegisterCallback(chained_);
    AXFreeVoice(v);
    OSRestoreInterrupts(level);
    std::memcpy(aram, kept.data(), bytes);
    // Later tests depend on the capture, so it is switched on whichever way this run had it.
    SdkAudioSetCaptureEnabled(true);
    return out;
  }
};
int UnheardVoiceTest::frames_ = 0;
AXUserCallback UnheardVoiceTest::chained_ = nullptr;

TEST_P(UnheardVoiceTest, MovesOnFrameByFrameAsAMixedOne) {
  const SkipCase& c = GetParam();
  const std::vector<State> heard = Run(c, true);
  const std::vector<State> unheard = Run(c, false);
  ASSERT_EQ(heard.size(), 60u);
  ASSERT_EQ(unheard.size(), 60u);
  // Checked in order and fatally, so the message names the first frame where the two runs part.
  for (size_t f = 0; f < heard.size(); ++f) {
    const State& a = heard[f];
    const State& b = unheard[f];
    ASSERT_TRUE(a == b) << c.name << ", frame " << f << ": address " << a.current << " / " << b.current << ", frac "
                        << a.frac << " / " << b.frac << ", yn1 " << a.yn1 << " / " << b.yn1 << ", s0 " << a.s0
                        << " / " << b.s0 << ", s1 " << a.s1 << " / " << b.s1 << ", state " << a.state << " / "
                        << b.state << ", ended " << int(a.ended) << " / " << int(b.ended);
  }
  // Looking at one run is enough, since the loop above has shown both to be equal.
  EXPECT_EQ(heard.back().state == AX_PB_STATE_STOP, c.stops) << c.name;
  // A voice that never moved would also match itself; the address must have changed.
  EXPECT_NE(heard.front().current, heard.back().current) << c.name;
}

// ADPCM positions are nibbles in frames of 16, the first two being the header: 2 is the first
// sample, 64 and 2000 fall on a header, 1201 on a header's second nibble and 50 just after one. In
// the first row 9,600 samples span about 10,971 nibbles, short of the end at 16000, so that voice
// is still running.
INSTANTIATE_TEST_SUITE_P(
    Voices, UnheardVoiceTest,
    ::testing::Values(
        // 60 frames of 160 output samples are 9,600 at the pitch of 1.
        SkipCase{"adpcm at its own rate", AX_PB_FORMAT_ADPCM, 1.0f, 2, 16000, 0, 0, AX_PB_TYPE_NORMAL, false, false},
        SkipCase{"adpcm at an uneven pitch, looped mid-frame", AX_PB_FORMAT_ADPCM, 22147 / 32000.0f, 5, 1001, 1, 37,
                 AX_PB_TYPE_NORMAL, false, false},
        SkipCase{"adpcm looped, its bytes written again while it plays", AX_PB_FORMAT_ADPCM, 1.1f, 2, 5000, 1, 20,
                 AX_PB_TYPE_NORMAL, false, false, 20},
        SkipCase{"adpcm with a long loop, written again", AX_PB_FORMAT_ADPCM, 1.9f, 2, 9000, 1, 3000,
                 AX_PB_TYPE_NORMAL, false, false, 40},
        SkipCase{"adpcm looped onto a frame header", AX_PB_FORMAT_ADPCM, 2.37f, 2, 3000, 1, 64, AX_PB_TYPE_NORMAL,
                 false, false},
        SkipCase{"adpcm stream looped, no loop context", AX_PB_FORMAT_ADPCM, 1.3f, 2, 5000, 1, 18, AX_PB_TYPE_STREAM,
                 false, false},
        SkipCase{"adpcm at the highest pitch, a short loop", AX_PB_FORMAT_ADPCM, 8.0f, 2, 140, 1, 50,
                 AX_PB_TYPE_NORMAL, false, false},
        SkipCase{"adpcm ending mid-frame", AX_PB_FORMAT_ADPCM, 0.37f, 2, 1500, 0, 0, AX_PB_TYPE_NORMAL, false, true},
        // An end address on a frame's header (nibbles 0 and 1 of it) is
        // stepped over with the header: such a voice plays on past it.
        SkipCase{"adpcm whose end is a frame header", AX_PB_FORMAT_ADPCM, 1.7f, 2, 2000, 1, 37, AX_PB_TYPE_NORMAL, false,
                 false},
        SkipCase{"adpcm whose end is a header's second nibble", AX_PB_FORMAT_ADPCM, 2.9f, 3, 1201, 1, 5,
                 AX_PB_TYPE_NORMAL, false, false},
        SkipCase{"adpcm looped onto the nibble after a header", AX_PB_FORMAT_ADPCM, 4.1f, 2, 1500, 1, 50,
                 AX_PB_TYPE_NORMAL, false, false},
        SkipCase{"adpcm ending at a high pitch", AX_PB_FORMAT_ADPCM, 3.71f, 2, 6003, 0, 0, AX_PB_TYPE_NORMAL, false,
                 true},
        SkipCase{"adpcm reading past ARAM", AX_PB_FORMAT_ADPCM, 2.5f, 2, 9000, 0, 0, AX_PB_TYPE_NORMAL, true, true},
        SkipCase{"pcm16 looped", AX_PB_FORMAT_PCM16, 1.5f, 0, 1800, 1, 333, AX_PB_TYPE_NORMAL, false, false},
        SkipCase{"pcm16 reading past ARAM", AX_PB_FORMAT_PCM16, 1.9f, 0, 4000, 0, 0, AX_PB_TYPE_NORMAL, true, true},
        SkipCase{"pcm8 ending", AX_PB_FORMAT_PCM8, 3.3f, 0, 3500, 0, 0, AX_PB_TYPE_NORMAL, false, true}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Commas and apostrophes must go as well as spaces. The cast matters because isalnum is
      // undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

struct BadHeader {
  const char* name;
  // SIZE_MAX stands for no change of bytes: the member is cut short instead.
  size_t at;       // byte of the member to change
  uint32_t value;  // big-endian u32 written there
};

class BadSampleTest : public AudioTest, public ::testing::WithParamInterface<BadHeader> {};

TEST_P(BadSampleTest, IsRefusedWithoutTouchingAram) {
  soundtool::SampleOptions o;
  // Stored as looped, so that the row with a bad loop address has a loop to break.
  o.loop = true;
  std::vector<u8> m = soundtool::WriteSoundSample({soundtool::Tone(500, 0.1, 32000, 8000)}, o);
  const BadHeader& c = GetParam();
  if (c.at == SIZE_MAX) {
    m.resize(40);  // cut inside the header
  } else {
    // Writes the highest byte first: 0x80000003 becomes 80 00 00 03.
    for (int i = 0; i < 4; ++i) m[c.at + size_t(i)] = static_cast<u8>(c.value >> (24 - 8 * i));
  }
  u32 top = JUX::aramCurOffset;
  EXPECT_EQ(Load(m), nullptr) << c.name;
  // A refused member must not keep any space, so the offset has to be where it was before the
  // load.
  EXPECT_EQ(JUX::aramCurOffset, top);
}

// Entry 0 of the table: type at 4, rate 8, loop 12, loop end 16, end 20, current 24.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadSampleTest,
    ::testing::Values(BadHeader{"three entries", 0, 0x80000003u}, BadHeader{"no entries", 0, 0x80000000u},
                      BadHeader{"unknown type", 4, 9}, BadHeader{"zero rate", 8, 0},
                      BadHeader{"end past the data", 20, 0x00100000u}, BadHeader{"end on a frame header", 20, 16},
                      BadHeader{"start after the end", 24, 0x0FF2}, BadHeader{"loop after the end", 12, 0x7FFFFF},
                      BadHeader{"cut short", SIZE_MAX, 0}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(AudioTest, FullAuxiliaryMemoryRefusesTheSampleInsteadOfOverflowing) {
  // 1 MB of PCM8 each: the sound region (8 MB less the stream rings) holds seven.
  soundtool::SampleOptions o;
  // PCM8 takes a byte a sample, so the 2^20 samples below fill 1 MB.
  o.format = Format::Pcm8;
  std::vector<int16_t> pcm(1u << 20, 0x1000);
  std::vector<u8> m = soundtool::WriteSoundSample({pcm}, o);
  u32 top = JUX::aramCurOffset;
  int loadedCount = 0;
  while (Load(m)) ++loadedCount;
  EXPECT_EQ(loadedCount, 7);
  EXPECT_LE(JUX::aramCurOffset, JUX::aramEndOffset);
  AUDIOSAMPLE* last = loaded_.back();
  // The refused load must leave the samples before it playable.
  EXPECT_GE(JUX::PlaySample(last), 0);
  JUX::KillAllAudio();
  // Unloaded from the last to the first, as TearDown does, and removed from the list so that
  // TearDown does not unload them again.
  while (!loaded_.empty()) {
    JUX::UnloadAudioSample(loaded_.back());
    loaded_.pop_back();
  }
  EXPECT_EQ(JUX::aramCurOffset, top);
  EXPECT_EQ(ARAlloc(AR_TOTAL_SIZE), 0u);
}

TEST_F(AudioTest, CaptureWritesAWaveFile) {
  AUDIOSAMPLE* s = LoadTone(1000, 0.1);
  ASSERT_NE(s, nullptr);
  JUX::PlaySample(s);
  Advance(0.1);
  // The clock moves only when the test advances it, so this count still holds when the file is
  // written.
  u64 frames = SdkAudioCaptureFrames();
  std::string path = std::string(ZORVEL_BINARY_DIR) + "/audio_capture_test.wav";
  ASSERT_TRUE(SdkAudioWriteWav(path.c_str()));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  u8 head[44];
  ASSERT_EQ(std::fread(head, 1, 44, f), 44u);
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  EXPECT_EQ(std::memcmp(head, "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(head + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(head[22], 2);                                    // stereo
  EXPECT_EQ(head[24] | (head[25] << 8), 32000 & 0xFFFF);     // rate
  // A 44 byte header, then 4 bytes a frame: two channels of 16 bits.
  EXPECT_EQ(size, 44 + static_cast<long>(frames) * 4);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace audiotest
