// Shared set-up of the movie tests: the whole engine started headless once,
// movies generated in memory and put on the disc.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Sdk/ai.h"
#include "Sdk/dvd.h"
#include "Sdk/gx_debug.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLVideo.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tools/sound/SoundTool.h"
#include "tools/thp/ThpWriter.h"

namespace movietest {

void WarmUp();
inline void StartEngineOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  SdkOptions o;
  o.headless = true;
  o.arenaBytes = 48u << 20;
  SdkConfigure(o);
  __main();
  VORLMaxStreams = 8;
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  WarmUp();
}

// Frame f: a solid colour that tells the frames apart (red counts the frames).
inline std::vector<std::uint8_t> SolidRgb(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  return rgb;
}

inline thptool::Movie MakeMovie(int frames, int w = 64, int h = 32, std::uint8_t g = 100, std::uint8_t b = 50) {
  thptool::Movie m;
  m.width = static_cast<std::uint32_t>(w);
  m.height = static_cast<std::uint32_t>(h);
  for (int f = 0; f < frames; ++f) {
    auto rgb = SolidRgb(w, h, static_cast<std::uint8_t>(20 * f), g, b);
    m.videoFrames.push_back(thptool::EncodeJpeg420(rgb.data(), w, h, 95));
  }
  return m;
}

inline std::string PutOnDisc(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::string path = "movies/" + name;
  SdkDvdAddMemoryFile(path.c_str(), bytes.data(), static_cast<u32>(bytes.size()));
  return path;
}

// The audio interface's callback now (left in place).
inline AIDCallback CurrentDmaCallback() {
  AIDCallback cb = AIRegisterDMACallback(nullptr);
  AIRegisterDMACallback(cb);
  return cb;
}

inline u32 Be32(const std::vector<std::uint8_t>& b, size_t at) {
  return (u32(b[at]) << 24) | (u32(b[at + 1]) << 16) | (u32(b[at + 2]) << 8) | b[at + 3];
}
inline void Put32(std::vector<std::uint8_t>& b, size_t at, u32 v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}
// File offset of frame k of a written movie (walking the next-size words).
inline size_t FrameOffset(const std::vector<std::uint8_t>& file, int k) {
  size_t at = Be32(file, 0x28);
  u32 size = Be32(file, 0x18);
  for (int i = 0; i < k; ++i) {
    u32 next = Be32(file, at);
    at += size;
    size = next;
  }
  return at;
}

// One short movie, so that what the libraries set up once for good (the first
// texture maps, the first disc file) is not counted against a later movie.
inline void WarmUp() {
  thptool::Movie m = MakeMovie(1);
  auto path = PutOnDisc("warmup.thp", thptool::WriteThp(m));
  std::vector<char> name(path.begin(), path.end());
  name.push_back(0);
  JUX::PlayVideo(name.data(), nullptr);
}

}  // namespace movietest
