// Writes a set of disc files as a disc image of the console: the plain image
// (the disc's bytes in order, trimmed after the last file) and its
// compressed-block form (CISO). discgen writes the test disc this way beside its
// folder; the tests write small discs of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace discimage {

using Bytes = std::vector<std::uint8_t>;

struct File {
  std::string path;  // '/' separated, relative to the disc's root
  const Bytes* data;
};

// The block size commonly used by the compressed form.
constexpr std::uint32_t kDefaultBlockSize = 0x200000;

// The plain image: the disc header at 0, the file system table after it, then
// each file at a 32 KiB boundary (directories sorted by name). Empty when two
// files or a file and a directory share a path.
Bytes PlainImage(const std::vector<File>& files);

// The compressed-block form of a plain image: the header with its block map,
// then every block that holds a byte other than zero. False (and *why says so)
// when the image needs more blocks than the map has room for.
bool CompressImage(const Bytes& plain, std::uint32_t blockSize, Bytes* out, std::string* why);

}  // namespace discimage
