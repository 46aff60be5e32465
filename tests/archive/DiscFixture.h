// A headless disc for the archive tests: memory files written with the archive
// writer, the drive reset between tests, and the reader's shared state dropped.
// DiscFormTest puts the files on a disc of each form in place of memory.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "tests/support/DiscForms.h"
#include "tests/support/TempFolders.h"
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
  virtual void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    SdkDvdAddMemoryFile(path.c_str(), bytes.data(), static_cast<u32>(bytes.size()));
  }
};

// The disc-reading tests, run on a folder, a plain image and a compressed
// image: the files a test puts are written to the disc in the test's form
// (an image is written again whole, with every file put so far, and put in
// the drive again).
class DiscFormTest : public DiscTest, public ::testing::WithParamInterface<testsupport::DiscForm> {
 protected:
  void SetUp() override {
    DiscTest::SetUp();
    previous_ = SdkDvdGetRoot();
    where_ = testsupport::MakeTempFolder("discform");
    root_ = where_ + (Form() == testsupport::DiscForm::kFolder ? "/disc" : "/disc.img");
    ASSERT_TRUE(testsupport::WriteDisc(Form(), root_, files_));
    SdkDvdSetRoot(root_.c_str());
  }
  void TearDown() override {
    SdkDvdSetRoot(previous_.c_str());
    DiscTest::TearDown();
    testsupport::RemoveTree(where_);
  }
  testsupport::DiscForm Form() const { return GetParam(); }
  void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) override {
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    auto same = [&](const auto& f) { return f.first == name; };
    files_.erase(std::remove_if(files_.begin(), files_.end(), same), files_.end());
    files_.emplace_back(name, bytes);
    if (Form() == testsupport::DiscForm::kFolder) {
      // A folder takes the one file; the drive finds it when it is looked up.
      for (size_t at = name.find('/'); at != std::string::npos; at = name.find('/', at + 1)) {
        mkdir((root_ + "/" + name.substr(0, at)).c_str(), 0700);
      }
      ASSERT_TRUE(testsupport::WriteWholeFile(root_ + "/" + name, bytes));
      return;
    }
    ASSERT_TRUE(testsupport::WriteDisc(Form(), root_, files_));
    SdkDvdSetRoot(root_.c_str());
  }
  std::string previous_, where_, root_;
  testsupport::DiscFiles files_;
};
