// CPU time to mix one 5 ms audio frame (160 stereo samples) with all 66 mixer
// voices playing ADPCM, at a pitch that makes the resampler work.
#include <benchmark/benchmark.h>

#include "Sdk/ai.h"
#include "Sdk/ax.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tools/sound/SoundTool.h"

namespace {

// Plays one looping sample on all the mixer's voices and times the mixing call alone. Setup
// configures the SDK as headless before the OS and video start, sets the stream limit before the
// sound mixer starts, and does so only once per process. The benchmark then loads a sample built
// in memory, starts the voices, mixes into one buffer again and again, and silences the voices
// before it unloads the sample they read.
void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  SdkOptions o = SdkGetOptions();
  o.headless = true;
  SdkConfigure(o);
  OSInit();
  VIInit();
  VORLMaxStreams = 8;
  JUX::InitSndMix();
}

void BM_MixFrame66AdpcmVoices(benchmark::State& state) {
  Setup();
  soundtool::SampleOptions o;
  o.loop = true;
  std::vector<u8> member = soundtool::WriteSoundSample({soundtool::Music(2.0, 32000, 12000, 4)}, o);
  JUX::AUDIOSAMPLE* s = JUX::LoadAudioSampleBytes(member.data(), static_cast<u32>(member.size()), 0x100, nullptr);
  std::vector<int> handles;
  for (int i = 0; i < JUX::kSndMixVoices; ++i) {
    int h = JUX::PlaySampleWithFlagsVolume(s, 0x04, 0.2f, 0.2f);
    // Gives each voice a rate of its own, from 22050 for the first up by 97 a voice: i = 10 gives
    // 23020.
    JUX::SetSampleRate(h, 22050 + 97 * i);
    handles.push_back(h);
  }
  int running = 0;
  // Counts the voices really running, so that the counter and the item rate don't assume every
  // start succeeded.
  for (const auto& v : JUX::SndMixVoice) running += v.ax_voice && v.ax_voice->pb.state == AX_PB_STATE_RUN;
  s16 out[AI_FRAME_SAMPLES * 2];
  for (auto _ : state) {
    SdkAXMixFrame(out);
    benchmark::DoNotOptimize(out);
  }
  state.counters["voices"] = running;
  state.SetItemsProcessed(state.iterations() * running * AI_FRAME_SAMPLES);
  JUX::KillAllAudio();
  JUX::UnloadAudioSample(s);
}
BENCHMARK(BM_MixFrame66AdpcmVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
