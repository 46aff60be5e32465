// A disc image of the console: the disc's bytes in order (a plain image, whole
// or trimmed after its last file) or the compressed-block form (a block map,
// then only the blocks that hold data). The drive (Sdk/dvd.cpp) reads the disc
// through this when --disc names a file rather than a folder.
//
// Everything in the image is outside input: the block map, the disc header and
// the file system table are checked whole when the image is opened, so that no
// later lookup or read can leave the image or the table. A damaged image is
// refused with one sentence saying what is wrong.
//
// Internal to Sdk/ (and the tests): the game sees only the drive.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "Sdk/types.h"

// The bytes of the image file. read fills n bytes at `at` and says whether it
// could (false past the end or on a host error).
struct SdkDiscImageSource {
  bool (*read)(void* ctx, u64 at, void* dest, u32 n) = nullptr;
  void* ctx = nullptr;
  u64 size = 0;  // the file's size in bytes
};

// Why an image was refused, as the drive reports it.
enum SdkDiscImageFault {
  SDK_DISC_IMAGE_OK,
  SDK_DISC_IMAGE_EMPTY,      // nothing in the file: no disc
  SDK_DISC_IMAGE_FOREIGN,    // not a disc image of this console at all
  SDK_DISC_IMAGE_DAMAGED,    // a disc image that cannot be read as it stands
};

class SdkDiscImage {
 public:
  // The size of a whole disc, the most any image can hold.
  static constexpr u64 kFullDiscBytes = 1459978240;
  // A file system table larger than this is refused: a real disc's is far smaller.
  static constexpr u32 kMaxTableBytes = 4u << 20;

  // Opens the image and checks it; on a refusal *why says what is wrong, as a
  // clause that follows the image's name and the fault's kind ("... cannot be
  // read: its file system table lies past the end of the disc ...").
  SdkDiscImageFault Open(const SdkDiscImageSource& source, std::string* why);

  bool Compressed() const { return blockSize_ != 0; }
  // The disc's size as the image describes it.
  u64 DiscBytes() const { return discBytes_; }

  // The table entry of a path (lower case, '/' separated, no leading '/';
  // "" is the root), or -1 when the disc holds nothing there.
  s32 Find(const std::string& lowerPath) const;
  bool IsDirectory(s32 entry) const;
  // A file's place on the disc and its length (0 for a directory).
  u32 FileOffset(s32 entry) const;
  u32 FileLength(s32 entry) const;
  s32 Entries() const { return static_cast<s32>(entries_.size()); }

  // Reads n bytes of the disc at `at` into dest; blocks the image leaves out
  // read as zeros, and so does anything past the disc's end. Returns the bytes
  // that could be read before a host error (n when all went well).
  u32 ReadDisc(u64 at, void* dest, u32 n) const;

 private:
  struct Entry {
    bool dir = false;
    u32 offset = 0;  // file: its data on the disc
    u32 length = 0;  // file: its length
  };
  SdkDiscImageFault OpenBlockMap(std::string* why);
  SdkDiscImageFault ReadTable(std::string* why);
  static std::string ChildKey(s32 parent, const std::string& lowerName);

  SdkDiscImageSource source_;
  u32 blockSize_ = 0;           // compressed form only
  std::vector<s32> blockSlot_;  // compressed form: each disc block's place among the stored ones, -1 absent
  u64 discBytes_ = 0;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, s32> children_;  // (parent, lower-case name) -> entry
};
