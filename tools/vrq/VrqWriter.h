// Writes ".vrq" archives: groups of stored, compressed and chunked members, with
// the engine's compression.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vrq {

enum class Packing : uint8_t {
  Stored,      // copied (flag 0x08)
  Compressed,  // one compressed stream (no flag)
  Chunked,     // compressed in independent chunks, readable as a stream (flag 0x40)
};

struct Member {
  uint8_t type = 0;  // resource type 0..26
  Packing packing = Packing::Compressed;
  std::vector<uint8_t> data;
  uint8_t init = 0;
  uint8_t term = 0;
  // Chunked: the unpacked bytes per chunk, which must be the buffer size of the
  // file object that reads the member (32,768 for members of 32 KB or more).
  uint32_t chunkSize = 32768;
};

struct Group {
  std::vector<Member> members;  // 1 to 256
  uint8_t init = 0;
  uint8_t term = 0;
};

// Where the blocks go; every layout is one the reader accepts.
struct Layout {
  uint32_t groupAlign = 1;     // file offset of each group block
  uint32_t memberAlign = 1;    // file offset of each member's data
  bool reverseGroups = false;  // blocks in the file in reverse group order
  char name[4] = {'V', 'O', 'R', 'L'};
};

uint8_t MemberFlags(Packing p);
// One compressed stream of n bytes.
std::vector<uint8_t> Compress(const uint8_t* data, size_t n);
// Chunks of chunkSize bytes, each compressed on its own, back to back.
std::vector<uint8_t> CompressChunked(const uint8_t* data, size_t n, size_t chunkSize);

// The archive's bytes; false (and a reason) for 0 or more than 256 groups or
// members, or a type past 26.
bool WriteArchive(const std::vector<Group>& groups, const Layout& layout, std::vector<uint8_t>* out,
                  std::string* error = nullptr);
bool WriteArchiveFile(const char* path, const std::vector<Group>& groups, const Layout& layout = {},
                      std::string* error = nullptr);

}  // namespace vrq
