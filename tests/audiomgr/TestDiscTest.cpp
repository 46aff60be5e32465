// The generated test disc holds a real sound for every member the audio table
// names (the groups streamed as voices as streams), music streams and the
// voice archives the manager opens: as a folder, as a plain image and as a
// compressed image.
#include <sys/stat.h>

#include <string>

#include "CommonLib/CL_AudioData.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "Sdk/dvd.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/audio/AudioFixture.h"
#include "tests/support/DiscForms.h"
#include "tools/discgen/AudioDisc.h"

namespace {

struct SoundArchiveSlot {
  const char* name;
  JUX::VORLProc** procs;
};
#define VRQ_SLOT_sound(name) {#name, name##_Procs},
#define VRQ_SLOT_stream(name) {#name, name##_Procs},
#define VRQ_SLOT_graphics(name)
#define VRQ_SLOT_memcard(name)
#define VRQ_ARCHIVE(name, family) VRQ_SLOT_##family(name)
const SoundArchiveSlot kSoundArchives[] = {
#include "Vrq/GCN/VrqArchiveList.h"
#include "tests/support/AudioCapture.h"
};
#undef VRQ_ARCHIVE

JUX::VORLProc** ProcsOf(const char* name) {
  for (const SoundArchiveSlot& s : kSoundArchives)
    if (!std::strcmp(s.name, name)) return s.procs;
  return nullptr;
}

class TestDiscTest : public ::testing::TestWithParam<testsupport::DiscForm> {
 protected:
  testsupport::AudioCapture capture_;
  void SetUp() override {
    root_ = testsupport::TestDiscIn(GetParam());
    struct stat st {};
    if (stat(root_.c_str(), &st) != 0) GTEST_SKIP() << "no test disc at " << root_;
    audiotest::StartAudioOnce();
    JUX::KillAllAudio();
    DVDInit();
    JUX::ForgetReadAhead();
    SdkDvdReset();
    previousRoot_ = SdkDvdGetRoot();
    SdkDvdSetRoot(root_.c_str());
    JUX::gVORLStopOnBadData = 0;
  }
  void TearDown() override {
    if (previousRoot_.empty()) return;
    JUX::KillAllAudio();
    JUX::ForgetReadAhead();
    SdkDvdSetRoot(previousRoot_.c_str());
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 1;
  }
  // Every member id loads as a sound record of the expected kind.
  void ExpectSounds(const char* archive, const std::vector<unsigned>& ids, bool stream) {
    SCOPED_TRACE(archive);
    JUX::VORLLib* lib = nullptr;
    std::string file = std::string(archive) + ".vrq";
    ASSERT_TRUE(JUX::OpenVORLLib(&lib, ProcsOf(archive), const_cast<char*>(file.c_str())));
    for (unsigned id : ids) {
      if (!stream && audiodisc::StreamedGroup(archive, id >> 8)) {
        // A group the game streams as voices: opened as a stream, by its id.
        JUX::AUDIOSAMPLE* v = JUX::CreateAudioStreamInfoForVORLMember(lib, static_cast<u16>(id), nullptr, 32000, 0);
        ASSERT_NE(v, nullptr) << std::hex << id;
        EXPECT_NE(v->Flags & JUX::AUDIOSAMPLE_STREAM, 0u) << std::hex << id;
        EXPECT_GT(v->Size, 0u);
        JUX::KillAllAudio();
        JUX::FreeAudioSample(v);
        continue;
      }
      auto* s = static_cast<JUX::AUDIOSAMPLE*>(JUX::GetVORLMember(lib, static_cast<u16>(id)));
      ASSERT_NE(s, nullptr) << std::hex << id;
      EXPECT_EQ((s->Flags & JUX::AUDIOSAMPLE_STREAM) != 0, stream) << std::hex << id;
      EXPECT_GT(s->Size, 0u);
      JUX::FreeVORLMember(lib, static_cast<u16>(id));
    }
    JUX::AlwaysCloseVORLLib(&lib);
  }
  std::string root_, previousRoot_;
};

TEST_P(TestDiscTest, EveryTableMemberIsASound) {
  for (const AUDIOARCHIVERANGE& r : AudioArchiveRanges) {
    std::vector<unsigned> ids;
    for (int e = r.First; e <= r.Last; ++e) ids.push_back(AudioAssetArray[e].GroupMemberNum);
    ExpectSounds(r.ArchiveName, ids, !std::strcmp(r.ArchiveName, "BMusic"));
  }
}

TEST_P(TestDiscTest, VoiceArchivesHoldEveryReactionAndVoiceGroup) {
  std::vector<unsigned> reactions;
  int trailing = 0, leading = 0;
  for (const auto& row : NumMGVoicReacs) {
    trailing += row[3];
    leading += row[2];
  }
  for (int m = 0; m < trailing; ++m) reactions.push_back(static_cast<unsigned>(m));
  for (int m = 0; m < leading; ++m) reactions.push_back(static_cast<unsigned>(0x100 + m));
  ExpectSounds("BVocReac", reactions, true);
  std::vector<unsigned> voices;
  std::vector<int> counts = audiodisc::VoiceGroupCounts();
  for (size_t g = 0; g < counts.size(); ++g) {
    voices.push_back(static_cast<unsigned>(g << 8));
    voices.push_back(static_cast<unsigned>(g << 8 | (counts[g] - 1)));
  }
  ExpectSounds("BVoice", voices, true);
}

// Every line the board can speak: the characters' reactions, the visitors'
// lines, the eagle's lecture, the board events and the duel's calls, each
// range's first and last member (the counts are the board's own).
TEST_P(TestDiscTest, EveryVoiceTheBoardSpeaksIsOnTheDisc) {
  struct Range {
    unsigned group;
    int count;
  };
  std::vector<Range> ranges;
  const int negative[6] = {20, 15, 16, 16, 15, 15}, positive[6] = {17, 15, 15, 14, 17, 15},
            filler[6] = {12, 15, 15, 16, 14, 13};
  for (unsigned c = 0; c < 6; ++c) {
    ranges.push_back({3 * c, negative[c]});
    ranges.push_back({3 * c + 1, positive[c]});
    ranges.push_back({3 * c + 2, filler[c]});
  }
  const int visitors[8] = {38, 30, 30, 20, 32, 30, 30, 10};
  for (unsigned v = 0; v < 8; ++v) ranges.push_back({18 + v, visitors[v]});
  ranges.push_back({24, 30});  // the eagle's lecture
  // The board events: the last event's lines end each character's group.
  const int eventsEnd[6] = {59 + 6, 45 + 5, 45 + 5, 44 + 5, 54 + 5, 45 + 5};
  for (unsigned c = 0; c < 6; ++c) ranges.push_back({26 + c, eventsEnd[c]});
  ranges.push_back({41, 18});  // rock, paper or scissors of each character
  std::vector<unsigned> ids;
  for (const Range& r : ranges) {
    ids.push_back(r.group << 8);
    ids.push_back(r.group << 8 | static_cast<unsigned>(r.count - 1));
  }
  ExpectSounds("BVoice", ids, true);
}

// The manager started on the disc itself plays from each of its archives.
TEST_P(TestDiscTest, TheManagerPlaysFromTheDisc) {
  CL_GAMEINFO gi{kGameInfoDefaultsOnly};
  CL_GameInfo = &gi;
  CL_AUDIOMANAGER* m = CL_AudioManager = new CL_AUDIOMANAGER;
  m->InitMinimumAssets();
  m->InitAssets();
  EXPECT_GT(m->PlayCommonResidentSound(BCOMMONA_COMMON_SELECT, 0, 1, 1), 0);
  EXPECT_GE(m->PlayMusicStream(AUDIOENUM_BMUSIC_COMMON_MENUMUSIC, -1), 0);
  EXPECT_GT(m->PlayVoice(BVoice_Ptr, 0x2000), 0);
  gi.CharIx[0] = CHARIX_ZIKO;
  EXPECT_GT(m->PlayRandomMGVoiceReaction(0, 1), 0);
  u64 from = SdkAudioCaptureFrames();
  audiotest::Advance(0.5);
  std::vector<int> v = audiotest::Channel(from, 0);
  EXPECT_GT(audiotest::Rms(v, 0, v.size()), 300.0);
  JUX::KillAllAudio();
  delete m;
  CL_AudioManager = nullptr;
  CL_GameInfo = nullptr;
  for (JUX::VORLLib** s : {&BCommonA_Ptr, &BMusic_Ptr, &BVoice_Ptr, &BVocReac_Ptr}) JUX::AlwaysCloseVORLLib(s);
}

INSTANTIATE_TEST_SUITE_P(Forms, TestDiscTest, testsupport::AllDiscForms(), testsupport::DiscFormName);

}  // namespace
