// Shared set-up of the audio tests: the platform headless, the sound layer
// started once, the virtual clock stepped by hand, and the capture read back.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Sdk/ai.h"
#include "Sdk/ar.h"
#include "Sdk/backend.h"
#include "Sdk/mix.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/GCNVorl3D/VORLStream.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tools/sound/SoundTool.h"
#include "tests/support/AudioCapture.h"

namespace audiotest {

inline void StartAudioOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  SdkOptions o = SdkGetOptions();
  o.headless = true;
  SdkConfigure(o);
  OSInit();
  VIInit();
  VORLMaxStreams = 8;
  JUX::InitSndMix();
}

// Moves the virtual clock on; the audio frames and retraces due fire in order.
inline void Advance(double seconds) {
  OSTime until = OSGetTime() + static_cast<OSTime>(seconds * OS_TIMER_CLOCK);
  SdkGetBackend()->WaitUntil(until);
}

// One channel of the capture from frame `from` on (0 left, 1 right).
inline std::vector<int> Channel(u64 from, int ch) {
  std::vector<int> out;
  u64 n = SdkAudioCaptureFrames();
  const s16* d = SdkAudioCaptureData();
  for (u64 i = from; i < n; ++i) out.push_back(d[2 * i + static_cast<u64>(ch)]);
  return out;
}

inline double Rms(const std::vector<int>& v, size_t a, size_t b) {
  double s = 0;
  for (size_t i = a; i < b && i < v.size(); ++i) s += double(v[i]) * v[i];
  return b > a ? std::sqrt(s / double(b - a)) : 0.0;
}

// Frequency from rising zero crossings over [a, b).
inline double Frequency(const std::vector<int>& v, size_t a, size_t b) {
  size_t first = 0, last = 0;
  int count = 0;
  for (size_t i = a + 1; i < b && i < v.size(); ++i) {
    if (v[i - 1] < 0 && v[i] >= 0) {
      if (!count) first = i;
      last = i;
      ++count;
    }
  }
  return count > 1 ? (count - 1) * 32000.0 / double(last - first) : 0.0;
}

inline std::vector<int16_t> Scale(const std::vector<int16_t>& v, double g) {
  std::vector<int16_t> o(v.size());
  for (size_t i = 0; i < v.size(); ++i) o[i] = static_cast<int16_t>(std::lround(v[i] * g));
  return o;
}

// A stream source over bytes in memory whose reads complete after a delay on
// the clock (like a disc), and can be told to fail one of its reads.
struct MemorySource {
  JUX::STREAMSOURCE src{};
  std::vector<u8> bytes;
  OSAlarm alarm{};
  void* buf = nullptr;
  int len = 0;
  int offset = 0;
  int reads = 0;
  int failRead = -1;  // this read (counting from 1) fails
  void (*done)(long, JUX::STREAMSOURCE*) = nullptr;

  MemorySource() {
    src.ReadAsync = &MemorySource::Read;
    src.User = this;
    OSCreateAlarm(&alarm);
    alarm.userData = this;
  }
  // A read still in flight fails now, so that the stream layer is never left
  // waiting for it.
  ~MemorySource() {
    if (alarm.armed) {
      OSCancelAlarm(&alarm);
      done(-1, &src);
    }
  }

  static int Read(JUX::STREAMSOURCE* s, void* buf, int len, int offset, void (*done)(long, JUX::STREAMSOURCE*)) {
    auto* m = static_cast<MemorySource*>(s->User);
    m->buf = buf;
    m->len = len;
    m->offset = offset;
    m->done = done;
    ++m->reads;
    // About 3 MB/s after a short seek.
    OSTime delay = OSMillisecondsToTicks(2) + static_cast<OSTime>(len) * (OS_TIMER_CLOCK / 3000000);
    OSSetAlarm(&m->alarm, delay, &MemorySource::Complete);
    m->alarm.userData = m;
    return 1;
  }
  static void Complete(OSAlarm* a, OSContext*) {
    auto* m = static_cast<MemorySource*>(a->userData);
    long result = m->len;
    if (m->reads == m->failRead || m->offset < 0 || size_t(m->offset) + size_t(m->len) > m->bytes.size()) {
      result = -1;
    } else {
      std::memcpy(m->buf, m->bytes.data() + m->offset, size_t(m->len));
    }
    m->done(result, &m->src);
  }
};

class AudioTest : public ::testing::Test {
 protected:
  // Every test here listens to what was played.
  testsupport::AudioCapture capture_;
  void SetUp() override {
    StartAudioOnce();
    JUX::KillAllAudio();
    JUX::SetMasterVolume(1.0f);
    Advance(0.02);
    SdkAudioCaptureClear();
  }
  void TearDown() override {
    JUX::KillAllAudio();
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) JUX::UnloadAudioSample(*it);
    loaded_.clear();
  }
  JUX::AUDIOSAMPLE* Load(const std::vector<u8>& member) {
    JUX::AUDIOSAMPLE* s = JUX::LoadAudioSampleBytes(member.data(), static_cast<u32>(member.size()), 0x100, nullptr);
    if (s) loaded_.push_back(s);
    return s;
  }
  JUX::AUDIOSAMPLE* LoadTone(double hz, double seconds, soundtool::Format f = soundtool::Format::Adpcm,
                             int rate = 32000, double amp = 16000) {
    soundtool::SampleOptions o;
    o.format = f;
    o.rate = rate;
    return Load(soundtool::WriteSoundSample({soundtool::Tone(hz, seconds, rate, amp)}, o));
  }
  std::vector<JUX::AUDIOSAMPLE*> loaded_;
};

}  // namespace audiotest
