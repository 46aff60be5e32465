// The sound archives of the test disc, also built by the tests: every member the
// audio table names as a short tone (its pitch tells the members apart), the
// music as a few seconds of one generated tune written into every music member,
// and the voice archives as short spoken-length tones.
//
// The archives are written with 32-byte member alignment and stored members, so
// that the streams can be read in place.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "CommonLib/CL_AudioData.h"
#include "tools/sound/SoundTool.h"
#include "tools/vrq/VrqWriter.h"

namespace audiodisc {

constexpr uint8_t kTypeAudioSample = 24;
constexpr uint8_t kTypeAudioStream = 26;

// The pitch of a member's tone: distinct for the members of one group, and
// between groups 0 and 1 of one archive.
inline double ToneHz(unsigned gmnum) { return 300.0 + 40.0 * (gmnum & 31) + ((gmnum >> 8) & 1) * 20.0; }

struct Options {
  double sampleSeconds = 0.12;  // resident sounds
  int sampleRate = 16000;
  double musicSeconds = 3.0;
  int musicRate = 32000;
  double voiceSeconds = 0.1;
  int voiceRate = 16000;
};

inline vrq::Member StoredMember(uint8_t type, std::vector<uint8_t> data) {
  vrq::Member m;
  m.type = type;
  m.packing = vrq::Packing::Stored;
  m.data = std::move(data);
  return m;
}

// Members of the same pitch share one encoding (there are only 64 pitches).
using ToneKey = std::tuple<int, double, double, int>;
inline std::map<ToneKey, std::vector<uint8_t>>& ToneCache() {
  static std::map<ToneKey, std::vector<uint8_t>> cache;
  return cache;
}

inline std::vector<uint8_t> ToneSample(unsigned gmnum, const Options& o) {
  std::vector<uint8_t>& bytes = ToneCache()[ToneKey{0, ToneHz(gmnum), o.sampleSeconds, o.sampleRate}];
  if (bytes.empty()) {
    soundtool::SampleOptions so;
    so.rate = o.sampleRate;
    bytes = soundtool::WriteSoundSample({soundtool::Tone(ToneHz(gmnum), o.sampleSeconds, o.sampleRate, 12000)}, so);
  }
  return bytes;
}

inline bool Write(const std::vector<vrq::Group>& groups, std::vector<uint8_t>* out) {
  vrq::Layout layout;
  layout.memberAlign = 32;
  return vrq::WriteArchive(groups, layout, out);
}

// Groups of `counts[g]` members, each made by make(gmnum).
template <class Make>
std::vector<vrq::Group> Groups(const std::vector<int>& counts, Make make) {
  std::vector<vrq::Group> groups(counts.size());
  for (size_t g = 0; g < counts.size(); ++g)
    for (int m = 0; m < counts[g]; ++m) groups[g].members.push_back(make(static_cast<unsigned>(g << 8 | m)));
  return groups;
}

inline std::vector<uint8_t> VoiceStream(unsigned gmnum, const Options& o);

// The groups of the sound-effect archives that the game plays as voices,
// streamed from the disc rather than held resident: the bingo caller's
// numbers and the players' shouts.
inline bool StreamedGroup(const char* archive, size_t group) { return !std::strcmp(archive, "BMG22A") && group == 1; }

// A sound-effect archive of the audio table ("BCommonA", "BBoardA", "BMG00A" ...):
// every member its rows name, each group as long as its highest member needs;
// a streamed group's members are voice streams.
inline bool SoundArchive(const char* name, std::vector<uint8_t>* out, const Options& o = {}) {
  std::vector<int> counts;
  for (const AUDIOARCHIVERANGE& r : AudioArchiveRanges) {
    if (std::strcmp(r.ArchiveName, name)) continue;
    for (int e = r.First; e <= r.Last; ++e) {
      unsigned id = AudioAssetArray[e].GroupMemberNum;
      size_t g = id >> 8;
      if (counts.size() <= g) counts.resize(g + 1, 0);
      counts[g] = std::max(counts[g], static_cast<int>(id & 255) + 1);
    }
  }
  if (counts.empty()) return false;
  for (int& c : counts) c = std::max(c, 1);
  return Write(Groups(counts,
                      [&](unsigned id) {
                        return StreamedGroup(name, id >> 8) ? StoredMember(kTypeAudioStream, VoiceStream(id, o))
                                                            : StoredMember(kTypeAudioSample, ToneSample(id, o));
                      }),
               out);
}

// "BMusic": every music member of the table holds the same tune.
inline bool MusicArchive(std::vector<uint8_t>* out, const Options& o = {}) {
  soundtool::StreamOptions so;
  so.rate = o.musicRate;
  so.loop = true;
  soundtool::StreamMember tune = soundtool::WriteStream({soundtool::Music(o.musicSeconds, o.musicRate, 14000)}, so);
  int n = 0;
  for (const AUDIOARCHIVERANGE& r : AudioArchiveRanges)
    if (!std::strcmp(r.ArchiveName, "BMusic"))
      for (int e = r.First; e <= r.Last; ++e) n = std::max(n, static_cast<int>(AudioAssetArray[e].GroupMemberNum & 255) + 1);
  return Write(Groups({n}, [&](unsigned) { return StoredMember(kTypeAudioStream, tune.bytes); }), out);
}

inline std::vector<uint8_t> VoiceStream(unsigned gmnum, const Options& o) {
  std::vector<uint8_t>& bytes = ToneCache()[ToneKey{1, ToneHz(gmnum), o.voiceSeconds, o.voiceRate}];
  if (bytes.empty()) {
    soundtool::StreamOptions so;
    so.rate = o.voiceRate;
    bytes = soundtool::WriteStream({soundtool::Tone(ToneHz(gmnum), o.voiceSeconds, o.voiceRate, 12000)}, so).bytes;
  }
  return bytes;
}

// "BVocReac": the trailing reactions of the six characters in group 0 and the
// leading ones in group 1, character after character.
inline bool VocReacArchive(std::vector<uint8_t>* out, const Options& o = {}) {
  std::vector<int> counts(2, 0);
  for (const auto& row : NumMGVoicReacs) {
    counts[0] += row[3];
    counts[1] += row[2];
  }
  return Write(Groups(counts, [&](unsigned id) { return StoredMember(kTypeAudioStream, VoiceStream(id, o)); }), out);
}

// Members per group of "BVoice" (group x 256 + member): the character lines of
// the board (groups 0 to 31), the minigame winners' lines (5 per minigame,
// groups 0x20 to 0x25), the tie lines (5 per character, 0x27), the
// instruction announcer (5 per minigame, 0x28) and the duel choices (0x29).
inline std::vector<int> VoiceGroupCounts() {
  std::vector<int> counts(0x2A, 16);
  // The board's reactions of the six characters: negative (3c), positive
  // (3c + 1) and filler lines (3c + 2), as many as each character speaks.
  const int negative[6] = {20, 15, 16, 16, 15, 15}, positive[6] = {17, 15, 15, 14, 17, 15},
            filler[6] = {12, 15, 15, 16, 14, 13};
  for (int c = 0; c < 6; ++c) {
    counts[3 * c] = std::max(counts[3 * c], negative[c]);
    counts[3 * c + 1] = std::max(counts[3 * c + 1], positive[c]);
    counts[3 * c + 2] = std::max(counts[3 * c + 2], filler[c]);
  }
  // The eight visitors' lines (groups 18 to 25; the eagle's are also his lecture).
  const int visitors[8] = {38, 30, 30, 20, 32, 30, 30, 10};
  for (int v = 0; v < 8; ++v) counts[18 + v] = std::max(counts[18 + v], visitors[v]);
  counts[24] = 30;  // the eagle's lecture
  for (int g = 26; g < 32; ++g) counts[g] = 66;
  for (int g = 0x20; g <= 0x25; ++g) counts[g] = 150;
  counts[0x26] = 30;  // the menu figures' five selection lines each
  counts[0x27] = 30;
  counts[0x28] = 150;
  counts[0x29] = 18;
  return counts;
}

inline bool VoiceArchive(std::vector<uint8_t>* out, const Options& o = {}) {
  return Write(Groups(VoiceGroupCounts(), [&](unsigned id) { return StoredMember(kTypeAudioStream, VoiceStream(id, o)); }),
               out);
}

}  // namespace audiodisc
