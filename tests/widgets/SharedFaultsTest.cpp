// Faults of the shared services that the widgets lean on: the search for a
// free stream description when every one is in use must end and say so.
#include <gtest/gtest.h>

#include <set>

#include "CommonLib/CL_AudioManager.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "tests/widgets/WidgetWorld.h"

namespace {

TEST(SharedFaults, StreamBufferSearchWithEveryBufferBusyEnds) {
  widgettest::Boot();
  static_assert(JUX::kSndMixVoices >= AUDIO_NUMSTREAMBUFS, "one voice per buffer");
  JUX::SNDMIXVOICE saved[AUDIO_NUMSTREAMBUFS];
  std::set<JUX::AUDIOSAMPLE*> handed;
  for (int i = 0; i < AUDIO_NUMSTREAMBUFS; ++i) {
    saved[i] = JUX::SndMixVoice[i];
    JUX::AUDIOSAMPLE* buf = GetFreeStreamBuf();
    ASSERT_NE(buf, nullptr) << i;
    handed.insert(buf);
    // A voice plays from it: it stays taken.
    JUX::SndMixVoice[i].State = JUX::SNDVOICE_PLAYING;
    JUX::SndMixVoice[i].Sample = buf;
  }
  EXPECT_EQ(handed.size(), size_t(AUDIO_NUMSTREAMBUFS));
  EXPECT_EQ(GetFreeStreamBuf(), nullptr) << "all busy: none handed out, and the search returned";
  // One voice ends: its buffer is the one handed out next.
  JUX::AUDIOSAMPLE* freed = JUX::SndMixVoice[17].Sample;
  JUX::SndMixVoice[17].State = JUX::SNDVOICE_FREE;
  EXPECT_EQ(GetFreeStreamBuf(), freed);
  for (int i = 0; i < AUDIO_NUMSTREAMBUFS; ++i) JUX::SndMixVoice[i] = saved[i];
}

}  // namespace
