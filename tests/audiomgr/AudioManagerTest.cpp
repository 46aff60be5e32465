// The audio manager on the headless capture, over the test disc's own sound
// archives (built in memory here): effects by identifier at the saved volumes,
// music, voices by computed member numbers, reactions, pause, the switches, and
// missing members and unknown identifiers.
#include <set>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_NumberWheels.h"
#include "Sdk/dvd.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/audio/AudioFixture.h"
#include "tools/discgen/AudioDisc.h"
#include "tests/support/AudioCapture.h"

namespace {

using audiotest::Advance;
using audiotest::Channel;
using audiotest::Frequency;
using audiotest::Rms;

struct Archives {
  std::vector<uint8_t> common, music, voice, vocreac, bingo;
};

audiodisc::Options TestOptions() {
  audiodisc::Options o;
  o.sampleSeconds = 0.5;
  o.musicSeconds = 1.0;
  o.voiceSeconds = 0.3;
  return o;
}

const Archives& Built() {
  static Archives a = [] {
    Archives b;
    audiodisc::Options o = TestOptions();
    EXPECT_TRUE(audiodisc::SoundArchive("BCommonA", &b.common, o));
    EXPECT_TRUE(audiodisc::MusicArchive(&b.music, o));
    EXPECT_TRUE(audiodisc::VoiceArchive(&b.voice, o));
    EXPECT_TRUE(audiodisc::VocReacArchive(&b.vocreac, o));
    EXPECT_TRUE(audiodisc::SoundArchive("BMG22A", &b.bingo, o));
    return b;
  }();
  return a;
}

void AddFile(const char* name, const std::vector<uint8_t>& bytes) {
  SdkDvdAddMemoryFile(name, bytes.data(), static_cast<u32>(bytes.size()));
}

JUX::VORLLib** const kSlots[] = {&BCommonA_Ptr, &BMusic_Ptr, &BVoice_Ptr, &BVocReac_Ptr, &BMG22A_Ptr};

class AudioManagerTest : public ::testing::Test {
 protected:
  testsupport::AudioCapture capture_;
  void SetUp() override {
    audiotest::StartAudioOnce();
    JUX::KillAllAudio();
    JUX::SetMasterVolume(1.0f);
    DVDInit();
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 0;
    const Archives& a = Built();
    AddFile("BCommonA.vrq", a.common);
    AddFile("BMusic.vrq", a.music);
    AddFile("BVoice.vrq", a.voice);
    AddFile("BVocReac.vrq", a.vocreac);
    AddFile("BMG22A.vrq", a.bingo);
    CL_GameInfo = &gi_;
    Advance(0.02);
    SdkAudioCaptureClear();
  }
  void TearDown() override {
    JUX::KillAllAudio();
    delete mgr_;
    CL_AudioManager = nullptr;
    CL_GameInfo = nullptr;
    for (JUX::VORLLib** s : kSlots) JUX::AlwaysCloseVORLLib(s);
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 1;
  }
  CL_AUDIOMANAGER* Start() {
    mgr_ = CL_AudioManager = new CL_AUDIOMANAGER;
    mgr_->InitMinimumAssets();
    mgr_->InitAssets();
    return mgr_;
  }
  // Left-channel level of the next `seconds` (the first 20 ms skipped, while a
  // stream may still be waiting for its first read).
  double Level(double seconds) {
    u64 from = SdkAudioCaptureFrames();
    Advance(seconds);
    std::vector<int> v = Channel(from, 0);
    return Rms(v, std::min<size_t>(640, v.size()), v.size());
  }
  double Pitch(double seconds) {
    u64 from = SdkAudioCaptureFrames();
    Advance(seconds);
    std::vector<int> v = Channel(from, 0);
    return Frequency(v, std::min<size_t>(640, v.size()), v.size());
  }
  void Silence() {
    JUX::StopAllSamples();
    Advance(0.05);
  }
  CL_GAMEINFO gi_{kGameInfoDefaultsOnly};
  CL_AUDIOMANAGER* mgr_ = nullptr;
};

TEST_F(AudioManagerTest, StartsAtFullVolumeAndInstallsTheWheelSounds) {
  CL_AUDIOMANAGER* m = Start();
  EXPECT_EQ(m->GetGlobalMusicVolume(), 1.0f);
  EXPECT_EQ(m->GetGlobalResidentVolume(), 1.0f);
  EXPECT_EQ(m->GetGlobalVoiceVolume(), 1.0f);
  EXPECT_EQ(m->GetStereoMode(), OSGetSoundMode() == OS_SOUND_MODE_STEREO ? 1 : 0);
  // A wheel crossing a digit ticks through the manager (the common tick sound).
  NUMBER wheel(nullptr);
  wheel.SetTarget(0.35f, 0);
  u64 from = SdkAudioCaptureFrames();
  for (int i = 0; i < 30; ++i) wheel.Move(1.0f / 60);
  Advance(0.1);
  std::vector<int> v = Channel(from, 0);
  EXPECT_GT(Rms(v, 0, v.size()), 100.0);
}

// Each identifier plays its own member (its pitch) from the archive the table names.
TEST_F(AudioManagerTest, SoundsPlayByIdentifierFromTheirArchive) {
  CL_AUDIOMANAGER* m = Start();
  ASSERT_TRUE(JUX::OpenVORLLib(&BMG22A_Ptr, BMG22A_Procs, const_cast<char*>("BMG22A.vrq")));
  ASSERT_TRUE(JUX::GetVORLGroup(BMG22A_Ptr, 0x000, 2));
  const AUDIOENUM cases[] = {AUDIOENUM_BCOMMONA_COMMON_SELECT, AUDIOENUM_BCOMMONA_COMMON_NUMBERTICK,
                             AUDIOENUM_BCOMMONA_COMMON_DOOROPEN, AUDIOENUM_BMG22A_AUDIO_WRONG};
  for (AUDIOENUM e : cases) {
    SCOPED_TRACE(e);
    ASSERT_GT(m->PlaySoundByEnum(e, 0, 1.0f, 1.0f), 0);
    EXPECT_NEAR(Pitch(0.3), audiodisc::ToneHz(m->GetAssetPointer(e)->GroupMemberNum), 8.0);
    Silence();
  }
  // The common archive's own enum names the same members.
  ASSERT_GT(m->PlayCommonResidentSound(BCOMMONA_COMMON_SPARK, 0, 1.0f, 1.0f), 0);
  EXPECT_NEAR(Pitch(0.3), audiodisc::ToneHz(BCOMMONA_COMMON_SPARK), 8.0);
}

// Half the given gains times the effects volume: the same level as the engine
// playing the member at that gain itself.
TEST_F(AudioManagerTest, ResidentSoundsFollowTheSavedVolume) {
  CL_AUDIOMANAGER* m = Start();
  auto* sample = static_cast<JUX::AUDIOSAMPLE*>(JUX::GetVORLMember(BCommonA_Ptr, BCOMMONA_COMMON_HIGHLIGHT));
  ASSERT_NE(sample, nullptr);
  struct Case {
    float volume, gain;
  } cases[] = {{1.0f, 1.0f}, {0.5f, 1.0f}, {0.25f, 1.0f}, {1.0f, 0.5f}};
  double last = 1e9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    m->SetGlobalResidentVolume(c.volume);
    ASSERT_GT(m->PlayCommonResidentSound(BCOMMONA_COMMON_HIGHLIGHT, 0, c.gain, c.gain), 0);
    double viaManager = Level(0.3);
    Silence();
    float g = c.volume * c.gain * 0.5f;
    ASSERT_GE(JUX::PlaySampleWithFlagsVolume(sample, 0, g, g), 0);
    double direct = Level(0.3);
    Silence();
    EXPECT_GT(viaManager, 50.0);
    EXPECT_NEAR(viaManager, direct, direct * 0.01);
    if (c.gain == 1.0f) {
      EXPECT_LT(viaManager, last);  // quieter setting, quieter sound
      last = viaManager;
    }
  }
  // Changing a playing sound's volume scales by the effects volume too.
  m->SetGlobalResidentVolume(0.5f);
  int key = m->PlayCommonResidentSound(BCOMMONA_COMMON_HIGHLIGHT, 1, 1.0f, 1.0f);
  EXPECT_EQ(m->SetSampleVolume(key, 0.5f), 1);
  double set = Level(0.2);
  Silence();
  ASSERT_GE(JUX::PlaySampleWithFlagsVolume(sample, 0, 0.25f, 0.25f), 0);
  EXPECT_NEAR(set, Level(0.2), set * 0.01);
}

TEST_F(AudioManagerTest, LoopingMusicKeepsPlayingAndOtherMusicReplacesIt) {
  CL_AUDIOMANAGER* m = Start();
  int key = m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1);
  ASSERT_GE(key, 0);
  EXPECT_GT(Level(2.5), 300.0);  // longer than the tune: it loops
  EXPECT_EQ(m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1), key);
  EXPECT_EQ(JUX::CheckSample(key), 1);
  // Another mode, or another music, stops the first.
  int once = m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, 0);
  ASSERT_GE(once, 0);
  EXPECT_NE(once, key);
  EXPECT_EQ(JUX::CheckSample(key), 0);
  // A one-shot music is never "the same": asking again restarts it.
  int again = m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, 0);
  EXPECT_NE(again, once);
  EXPECT_GT(Level(0.5), 300.0);
  int other = m->PlayMinigameMusic(MINIGAME07);
  ASSERT_GE(other, 0);
  EXPECT_EQ(JUX::CheckSample(again), 0);
  EXPECT_GT(Level(0.5), 300.0);
  m->StopMusicStream();
  Advance(0.05);
  EXPECT_EQ(Level(0.3), 0.0);
  // Music stopped behind the manager's back (a minigame's unloading) starts again.
  int first = m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_CREDITS, -1);
  ASSERT_GE(first, 0);
  Advance(0.3);
  m->KillAllAudio();
  int restarted = m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_CREDITS, -1);
  ASSERT_GE(restarted, 0);
  EXPECT_NE(restarted, first);
  EXPECT_GT(Level(0.5), 300.0);
}

// Changing the music volume while it plays gives the level it would have started
// at, whatever the effects volume.
TEST_F(AudioManagerTest, MusicVolumeFadesThePlayingMusic) {
  CL_AUDIOMANAGER* m = Start();
  m->SetGlobalResidentVolume(0.5f);
  ASSERT_GE(m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_LEVEL1MUSIC, -1), 0);
  double loud = Level(0.9);
  m->SetGlobalMusicVolume(0.25f);
  Advance(0.02);
  double faded = Level(0.9);
  EXPECT_LT(faded, loud * 0.5);
  EXPECT_GT(faded, 50.0);
  m->StopMusicStream();
  Advance(0.05);
  ASSERT_GE(m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_LEVEL1MUSIC, -1), 0);
  double fresh = Level(0.9);
  EXPECT_NEAR(faded, fresh, fresh * 0.1);
}

// Voices are addressed by the member numbers their callers compute.
TEST_F(AudioManagerTest, VoicesPlayTheComputedMember) {
  CL_AUDIOMANAGER* m = Start();
  const unsigned short cases[] = {0x0000, 0x1800 + 29, 0x2000 + 5 * 29 + 4, 0x28FF + 3 * 5 + 3};
  for (unsigned short id : cases) {
    SCOPED_TRACE(id);
    int key = m->PlayVoice(BVoice_Ptr, id);
    ASSERT_GT(key, 0);
    EXPECT_NEAR(Pitch(0.25), audiodisc::ToneHz(id), 8.0);
    m->StopVoice(key);
    Advance(0.05);
  }
  // A minigame's streamed group (the bingo caller's numbers and shouts) too.
  ASSERT_TRUE(JUX::OpenVORLLib(&BMG22A_Ptr, BMG22A_Procs, const_cast<char*>("BMG22A.vrq")));
  for (AUDIOENUM e : {AUDIOENUM_BMG22A_STREAM_B01, AUDIOENUM_BMG22A_STREAM_C5_BINGO5}) {
    SCOPED_TRACE(e);
    const unsigned short id = m->GetAssetPointer(e)->GroupMemberNum;
    int key = m->PlayVoice(BMG22A_Ptr, id);
    ASSERT_GT(key, 0);
    EXPECT_NEAR(Pitch(0.25), audiodisc::ToneHz(id), 8.0);
    m->StopVoice(key);
    Advance(0.05);
  }
  // The voice volume and the gains scale it.
  int key = m->PlayVoice(BVoice_Ptr, 0x0001);
  double full = Level(0.2);
  m->StopVoice(key);
  Advance(0.05);
  m->SetGlobalVoiceVolume(0.5f);
  key = m->PlayVoice(BVoice_Ptr, 0x0001, 0.5f, 0.5f);
  EXPECT_LT(Level(0.2), full * 0.4);
}

TEST_F(AudioManagerTest, FastForwardLetsTheLastVoiceFinish) {
  CL_AUDIOMANAGER* m = Start();
  int first = m->PlayVoice(BVoice_Ptr, 0x0002);
  ASSERT_GT(first, 0);
  int second = m->PlayVoice(BVoice_Ptr, 0x0003);  // normal speed: a new voice starts
  EXPECT_NE(second, first);
  gi_.CurAISpeed = 2.0f;
  EXPECT_EQ(m->PlayVoice(BVoice_Ptr, 0x0004), second);
  Advance(0.5);  // the voice has ended
  int third = m->PlayVoice(BVoice_Ptr, 0x0004);
  EXPECT_NE(third, second);
  EXPECT_GT(third, 0);
}

// A stream description stays with its voice while it plays, even once its
// header is in (and the engine no longer marks it pending).
TEST_F(AudioManagerTest, StreamBuffersAreNotReusedWhilePlaying) {
  CL_AUDIOMANAGER* m = Start();
  int key = m->PlayVoice(BVoice_Ptr, 0x0005);
  ASSERT_GT(key, 0);
  Advance(0.05);
  JUX::AUDIOSAMPLE* playing = JUX::SndMixVoiceOfHandle(key)->Sample;
  std::set<JUX::AUDIOSAMPLE*> handed;
  for (int i = 0; i < AUDIO_NUMSTREAMBUFS; ++i) handed.insert(GetFreeStreamBuf());
  EXPECT_EQ(handed.count(playing), 0u);
  EXPECT_EQ(handed.size(), size_t(AUDIO_NUMSTREAMBUFS - 1));
  EXPECT_NEAR(Pitch(0.15), audiodisc::ToneHz(0x0005), 8.0);
}

TEST_F(AudioManagerTest, ReactionsPickFromTheCharactersRange) {
  CL_AUDIOMANAGER* m = Start();
  struct Case {
    CHARIX c;
    int kind;
    int lo, hi;
  } cases[] = {{CHARIX_GRUNDA, 1, 256 + 118, 256 + 157},  // after 32 + 29 + 28 + 29 leading ones
               {CHARIX_GRUNDA, -1, 119, 168},
               {CHARIX_TOBRIK, 1, 256, 256 + 31},
               {CHARIX_ZIKO, -1, 169, 198}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c * 10 + c.kind);
    gi_.CharIx[2] = c.c;
    for (int i = 0; i < 12; ++i) {
      int key = m->PlayRandomMGVoiceReaction(2, c.kind);
      ASSERT_GT(key, 0);
      int id = static_cast<int>(JUX::SndMixVoiceOfHandle(key)->Sample->GMNum);
      EXPECT_GE(id, c.lo);
      EXPECT_LE(id, c.hi);
      // While it plays, asking again gives the same one.
      EXPECT_EQ(m->PlayRandomMGVoiceReaction(2, c.kind), key);
      m->StopVoice(key);
      Advance(0.02);
    }
  }
  EXPECT_EQ(m->PlayRandomMGVoiceReaction(2, 0), 0);
  EXPECT_EQ(m->PlayRandomMGVoiceReaction(16, 1), 0);
}

TEST_F(AudioManagerTest, PauseHoldsEverySoundAndResumeGoesOn) {
  CL_AUDIOMANAGER* m = Start();
  ASSERT_GE(m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1), 0);
  int loop = m->PlayCommonResidentSound(BCOMMONA_COMMON_CAMERA, 1, 1.0f, 1.0f);
  ASSERT_GT(loop, 0);
  EXPECT_GT(Level(0.3), 300.0);
  m->PauseAll();
  Advance(0.05);
  EXPECT_EQ(Level(0.5), 0.0);
  m->ResumeAll();
  EXPECT_GT(Level(0.3), 300.0);
  EXPECT_EQ(m->CheckResidentSound(loop), 1);
  m->StopResidentSound(loop);
  m->StopAllSounds();
  Advance(0.05);
  EXPECT_EQ(Level(0.3), 0.0);
}

TEST_F(AudioManagerTest, SwitchesSilenceStreamsOrEverything) {
  CL_AUDIOMANAGER* m = Start();
  gi_.NoStreamAudio = 1;
  EXPECT_EQ(m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1), -1);
  EXPECT_EQ(m->PlayVoice(BVoice_Ptr, 0x0000), 0);
  EXPECT_EQ(m->PlayRandomMGVoiceReaction(0, 1), 0);
  m->SetGlobalMusicVolume(0.1f);
  EXPECT_EQ(m->GetGlobalMusicVolume(), 1.0f);  // not stored either
  EXPECT_EQ(Level(0.3), 0.0);
  EXPECT_GT(m->PlayCommonResidentSound(BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f), 0);
  EXPECT_GT(Level(0.2), 100.0);
  Silence();
  gi_.NoAudio = 1;
  EXPECT_EQ(m->PlayCommonResidentSound(BCOMMONA_COMMON_SELECT, 0, 1.0f, 1.0f), 0);
  EXPECT_EQ(m->PlayVoiceResidentSample(BCommonA_Ptr, BCOMMONA_COMMON_VOICESET), 0);
  EXPECT_EQ(m->PlaySoundByEnum(AUDIOENUM_BCOMMONA_COMMON_BACK, 0, 1.0f, 1.0f), 0);
  EXPECT_EQ(Level(0.3), 0.0);
}

TEST_F(AudioManagerTest, NoAudioOpensNothing) {
  gi_.NoAudio = 1;
  Start();
  EXPECT_EQ(BCommonA_Ptr, nullptr);
  EXPECT_EQ(BMusic_Ptr, nullptr);
  EXPECT_EQ(BVoice_Ptr, nullptr);
  EXPECT_EQ(BVocReac_Ptr, nullptr);
}

// A member the archive lacks is reported and nothing plays; nothing is read
// outside the archive.
TEST_F(AudioManagerTest, MissingMembersAreReportedAndSilent) {
  // Archives that stop short of what the table names.
  vrq::Group few;
  for (unsigned id = 0; id < 3; ++id)
    few.members.push_back(audiodisc::StoredMember(audiodisc::kTypeAudioSample, audiodisc::ToneSample(id, {})));
  vrq::Group oneTune;
  oneTune.members.push_back(audiodisc::StoredMember(audiodisc::kTypeAudioStream, audiodisc::VoiceStream(0, {})));
  std::vector<uint8_t> common, music;
  ASSERT_TRUE(audiodisc::Write({few}, &common));
  ASSERT_TRUE(audiodisc::Write({oneTune}, &music));
  AddFile("BCommonA.vrq", common);
  AddFile("BMusic.vrq", music);
  CL_AUDIOMANAGER* m = Start();
  ASSERT_NE(BCommonA_Ptr, nullptr);

  struct Case {
    const char* what;
    int (*play)(CL_AUDIOMANAGER*);
    int none;
  } cases[] = {
      {"common", [](CL_AUDIOMANAGER* a) { return a->PlayCommonResidentSound(BCOMMONA_COMMON_DOOROPEN, 0, 1, 1); }, 0},
      {"by enum", [](CL_AUDIOMANAGER* a) { return a->PlaySoundByEnum(AUDIOENUM_BCOMMONA_COMMON_SPARK, 0, 1, 1); }, 0},
      {"voice test", [](CL_AUDIOMANAGER* a) { return a->PlayVoiceResidentSample(BCommonA_Ptr, 0x0105); }, 0},
      {"no archive", [](CL_AUDIOMANAGER* a) { return a->PlayResidentSound(nullptr, 0, 0, 1, 1); }, 0},
      {"closed archive", [](CL_AUDIOMANAGER* a) { return a->PlaySoundByEnum(AUDIOENUM_BMG01A_AUDIO_SCORE, 0, 1, 1); }, 0},
      {"music", [](CL_AUDIOMANAGER* a) { return a->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_CREDITS, -1); }, -1},
      {"music once", [](CL_AUDIOMANAGER* a) { return a->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_CREDITS, 0); }, -1},
      {"voice", [](CL_AUDIOMANAGER* a) { return a->PlayVoice(BVoice_Ptr, 0x2A00); }, 0},
      {"voice member", [](CL_AUDIOMANAGER* a) { return a->PlayVoice(BVoice_Ptr, 0x2912); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.play(m), c.none);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("audio: "), std::string::npos) << err;
    EXPECT_EQ(Level(0.1), 0.0);
  }
  // A member of a sound archive that is not a sound is not played either.
  vrq::Group odd;
  odd.members.push_back(audiodisc::StoredMember(0, std::vector<uint8_t>(256, 0x7F)));
  std::vector<uint8_t> oddBytes;
  ASSERT_TRUE(audiodisc::Write({odd}, &oddBytes));
  AddFile("Odd.vrq", oddBytes);
  JUX::VORLLib* lib = nullptr;
  ASSERT_TRUE(JUX::OpenVORLLib(&lib, BCommonA_Procs, const_cast<char*>("Odd.vrq")));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(m->PlayResidentSound(lib, 0, 0, 1, 1), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("audio: "), std::string::npos);
  JUX::AlwaysCloseVORLLib(&lib);
}

TEST_F(AudioManagerTest, UnknownIdentifiersAreIgnored) {
  CL_AUDIOMANAGER* m = Start();
  ::testing::internal::CaptureStderr();
  const AUDIOENUM unknown[] = {AUDIOENUM_NULL, AUDIOENUM_NUMBEROF, static_cast<AUDIOENUM>(500),
                               static_cast<AUDIOENUM>(-7)};
  for (AUDIOENUM e : unknown) {
    EXPECT_EQ(m->GetAssetPointer(e), nullptr);
    EXPECT_EQ(m->PlaySoundByEnum(e, 0, 1, 1), 0);
    EXPECT_EQ(m->PlayMusicStream(e, -1), -1);
  }
  // Music identifiers are not effects, and effects are not music.
  EXPECT_EQ(m->PlaySoundByEnum(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, 0, 1, 1), 0);
  EXPECT_EQ(m->PlayMusicStream(AUDIOENUM_BCOMMONA_COMMON_SELECT, -1), -1);
  EXPECT_EQ(m->PlayCommonResidentSound(static_cast<BCOMMONA>(21), 0, 1, 1), 0);
  EXPECT_EQ(m->PlayCommonResidentSound(BCOMMONA_NULL, 0, 1, 1), 0);
  EXPECT_EQ(m->PlayMinigameMusic(MINIGAMEINDEX_NULL), -1);
  EXPECT_EQ(m->PlayMinigameMusic(MINIGAMEINDEX_NUMBEROF), -1);
  m->StopVoice(-1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Level(0.2), 0.0);
}

}  // namespace
