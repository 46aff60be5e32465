// A headless disc for the archive tests: memory files written with the archive
// writer, the drive reset between tests, and the reader's shared state dropped.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "tools/vrq/VrqWriter.h"

inline void StartHeadlessPlatform() {
  static bool started = [] {
    SdkOptions o = SdkGetOptions();
    o.headless = true;
    SdkConfigure(o);
    OSInit();
    VIInit();
    DVDInit();
    return true;
  }();
  (void)started;
}

inline std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
  // Text-like bytes with repeats (compressible) mixed with noise.
  std::vector<uint8_t> v(n);
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1664525u + 1013904223u;
    if ((x >> 28) < 10 && i >= 64) {
      v[i] = v[i - 1 - ((x >> 8) & 63)];
    } else {
      v[i] = static_cast<uint8_t>(x >> 24);
    }
  }
  return v;
}

inline vrq::Member MakeMember(uint8_t type, vrq::Packing p, std::vector<uint8_t> data) {
  vrq::Member m;
  m.type = type;
  m.packing = p;
  m.data = std::move(data);
  return m;
}

class DiscTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 1;
  }
  void TearDown() override {
    JUX::ForgetReadAhead();
    SdkDvdHold(false);
    SdkDvdReset();
    JUX::gVORLStopOnBadData = 1;
  }
  // Puts an archive on the disc; returns its path.
  std::string PutArchive(const std::string& path, const std::vector<vrq::Group>& groups,
                         const vrq::Layout& layout = {}) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_TRUE(vrq::WriteArchive(groups, layout, &bytes, &why)) << why;
    PutFile(path, bytes);
    return path;
  }
  void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    SdkDvdAddMemoryFile(path.c_str(), bytes.data(), static_cast<u32>(bytes.size()));
  }
};
