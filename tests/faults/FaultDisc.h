// Disc folders for fault tests: links to the test disc's files, one of which
// is swapped for a damaged copy.
#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempFolders.h"

namespace faultdisc {

inline const std::string kTestDisc = ZORVEL_BINARY_DIR "/disc";

// A disc folder whose files are links to the test disc's, so that one of them
// can be swapped for a damaged copy without copying the rest.
inline std::string LinkedDisc(const std::string& root) {
  std::string disc = root + "/disc";
  mkdir(root.c_str(), 0700);
  mkdir(disc.c_str(), 0700);
  for (const std::string& name : testsupport::ListFolder(kTestDisc)) {
    EXPECT_EQ(symlink((kTestDisc + "/" + name).c_str(), (disc + "/" + name).c_str()), 0) << name;
  }
  return disc;
}

// The file's first bytes only, in place of the link.
inline void Truncate(const std::string& disc, const std::string& name, long bytes) {
  std::ifstream in(kTestDisc + "/" + name, std::ios::binary);
  std::vector<char> data(static_cast<size_t>(bytes));
  in.read(data.data(), bytes);
  unlink((disc + "/" + name).c_str());
  std::ofstream(disc + "/" + name, std::ios::binary).write(data.data(), in.gcount());
}

// The test disc's file as bytes.
inline std::vector<unsigned char> ReadTestDiscFile(const std::string& name) {
  std::ifstream in(kTestDisc + "/" + name, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// bytes in place of the link to the file.
inline void PutFile(const std::string& disc, const std::string& name, const std::vector<unsigned char>& bytes) {
  unlink((disc + "/" + name).c_str());
  std::ofstream(disc + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace faultdisc
