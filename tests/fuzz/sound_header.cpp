// Sound members from outside: any bytes as a resident sample or a stream header
// must load cleanly or be refused, and a loaded one must play without reading
// outside its data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Sdk/backend.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/GCNVorl3D/VORLStream.h"
#include "Vorl3d/Vorl3d/Tunables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = [] {
    SdkOptions o = SdkGetOptions();
    o.headless = true;
    SdkConfigure(o);
    OSInit();
    VIInit();
    VORLMaxStreams = 8;
    JUX::InitSndMix();
    return true;
  }();
  (void)started;
  if (size < 1) return 0;
  bool stream = data[0] & 1;
  ++data;
  --size;
  if (stream) {
    std::vector<uint8_t> header(2048, 0);
    std::memcpy(header.data(), data, size < 2048 ? size : 2048);
    // The member's size rides in the bytes after the header block.
    uint32_t memberSize = 2049;
    if (size >= 2052) memberSize = (uint32_t(data[2048]) << 16 | uint32_t(data[2049]) << 8 | data[2050]) + 2049;
    JUX::AUDIOSAMPLE* s = JUX::ParseAudioHeaderBytes(header.data(), memberSize, 1, 0, 0, nullptr);
    if (s) JUX::FreeAudioSample(s);
    return 0;
  }
  JUX::AUDIOSAMPLE* s = JUX::LoadAudioSampleBytes(data, static_cast<u32>(size), 0, nullptr);
  if (!s) return 0;
  int h = JUX::PlaySampleWithFlagsVolume(s, data[0] & 0x04, 1.0f, 1.0f);
  if (h >= 0) JUX::SetSampleRate(h, 8000 + (data[size - 1] << 8));
  SdkGetBackend()->WaitUntil(OSGetTime() + OSMillisecondsToTicks(30));
  JUX::KillAllAudio();
  JUX::UnloadAudioSample(s);
  return 0;
}
