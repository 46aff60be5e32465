// The console's disc image, checked whole when it is opened (see dvd_image.h).
#include "Sdk/dvd_image.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The disc header.
constexpr u32 kHeaderBytes = 0x440;
constexpr u32 kMagicAt = 0x1C;
constexpr u32 kMagic = 0xC2339F3D;
// Both fields are big-endian and lie within the first kHeaderBytes, so ReadTable must have the
// whole header before it can take them.
constexpr u32 kTableOffsetAt = 0x424;
constexpr u32 kTableBytesAt = 0x428;
// The file system table: 12-byte entries, then the names.
constexpr u32 kEntryBytes = 12;
// The compressed-block form: "CISO", the block size (little-endian), then one
// byte per disc block; the stored blocks follow the header in disc order.
constexpr u32 kBlockHeaderBytes = 0x8000;
constexpr u32 kBlockSizeAt = 4;
constexpr u32 kBlockMapAt = 8;
// The map fills the rest of the block header exactly: 8 + 0x7FF8 = 0x8000, where the first stored
// block begins.
constexpr u32 kBlockMapBytes = 0x7FF8;

// Each byte is widened to u32 before its shift: a u8 promotes to int, and 0x80 or more shifted by
// 24 would not fit a signed int.
u32 Big32(const u8* p) { return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]; }
u32 Little32(const u8* p) { return u32(p[3]) << 24 | u32(p[2]) << 16 | u32(p[1]) << 8 | p[0]; }

std::string Num(u64 v) { return std::to_string(v); }

// A name from the table as a message may show it: the table is outside input.
std::string Shown(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return out + "\"";
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// The key is the parent's entry number as raw bytes, then the name. The number has a fixed width,
// so no separator is needed, and equal names in two directories get different keys.
std::string SdkDiscImage::ChildKey(s32 parent, const std::string& lowerName) {
  std::string key(reinterpret_cast<const char*>(&parent), sizeof parent);
  return key + lowerName;
}

// Settles the form first (which sets discBytes_), then the header, then the table, since each step
// reads through what the one before set up. The source is kept for later ReadDisc calls, so
// whatever its ctx refers to must last as long as the image is read.
SdkDiscImageFault SdkDiscImage::Open(const SdkDiscImageSource& source, std::string* why) {
  *this = SdkDiscImage();
  source_ = source;
  if (!source_.read || source_.size == 0) {
    *why = "the file is empty";
    return SDK_DISC_IMAGE_EMPTY;
  }
  u8 start[4] = {};
  if (source_.size >= 4 && source_.read(source_.ctx, 0, start, 4) && !std::memcmp(start, "CISO", 4)) {
    SdkDiscImageFault f = OpenBlockMap(why);
    if (f != SDK_DISC_IMAGE_OK) return f;
  } else {
    discBytes_ = source_.size;
  }
  u8 header[kHeaderBytes] = {};
  // The least that holds the magic word is 0x1C + 4 = 32 bytes. Sizes from there up to a full
  // header go on, so that a foreign file can be told from a disc image cut short.
  if (discBytes_ < kMagicAt + 4) {
    *why = "its " + Num(discBytes_) + " bytes are too few for a disc header";
    return SDK_DISC_IMAGE_FOREIGN;
  }
  // Asks only for bytes that exist, because ReadDisc would fill the rest with zeros and report
  // success.
  u32 headerBytes = static_cast<u32>(std::min<u64>(discBytes_, kHeaderBytes));
  if (ReadDisc(0, header, headerBytes) != headerBytes) {
    *why = "its disc header could not be read";
    return SDK_DISC_IMAGE_DAMAGED;
  }
  if (Big32(header + kMagicAt) != kMagic) {
    // A file with a valid block map is already known as an image, so a missing magic word means
    // damage here, not a foreign file.
    if (Compressed()) {
      *why = "its disc header lacks the console's magic word";
      return SDK_DISC_IMAGE_DAMAGED;
    }
    *why = "it does not start with a disc header";
    return SDK_DISC_IMAGE_FOREIGN;
  }
  if (discBytes_ < kHeaderBytes) {
    *why = "it is cut short: " + Num(discBytes_) + " bytes, less than the disc header's " + Num(kHeaderBytes);
    return SDK_DISC_IMAGE_DAMAGED;
  }
  return ReadTable(why);
}

SdkDiscImageFault SdkDiscImage::OpenBlockMap(std::string* why) {
  if (source_.size < kBlockHeaderBytes) {
    *why = "its CISO header is cut short: " + Num(source_.size) + " bytes of " + Num(kBlockHeaderBytes);
    return SDK_DISC_IMAGE_DAMAGED;
  }
  std::vector<u8> header(kBlockHeaderBytes);
  if (!source_.read(source_.ctx, 0, header.data(), kBlockHeaderBytes)) {
    *why = "its CISO header could not be read";
    return SDK_DISC_IMAGE_DAMAGED;
  }
  u32 blockSize = Little32(header.data() + kBlockSizeAt);
  if (blockSize == 0) {
    *why = "its CISO header gives a block size of 0";
    return SDK_DISC_IMAGE_DAMAGED;
  }
  // A slot is a block's rank among the stored ones, or -1 when absent. A map of 1, 0, 1 gives
  // slots 0, -1, 1, so block 2 lies one block size after the block header.
  blockSlot_.assign(kBlockMapBytes, -1);
  s32 stored = 0;
  for (u32 b = 0; b < kBlockMapBytes; ++b) {
    u8 v = header[kBlockMapAt + b];
    if (v > 1) {
      *why = "its CISO block map says " + Num(v) + " for block " + Num(b) + ", where only 0 (absent) and 1 (stored) mean anything";
      return SDK_DISC_IMAGE_DAMAGED;
    }
    if (v) blockSlot_[b] = stored++;
  }
  u64 needed = kBlockHeaderBytes + u64(stored) * blockSize;
  if (needed > source_.size) {
    *why = "its CISO block map stores " + Num(stored) + " blocks of " + Num(blockSize) +
           " bytes, which run past the end of the file (" + Num(source_.size) + " bytes, " + Num(needed) + " needed)";
    return SDK_DISC_IMAGE_DAMAGED;
  }
  blockSize_ = blockSize;
  // The size comes from the map's full length, not from the last stored block: absent blocks at
  // the end still belong to the disc and read as zeros.
  discBytes_ = std::min<u64>(u64(kBlockMapBytes) * blockSize, kFullDiscBytes);
  return SDK_DISC_IMAGE_OK;
}

SdkDiscImageFault SdkDiscImage::ReadTable(std::string* why) {
  auto damaged = [why](const std::string& what) {
    *why = what;
    return SDK_DISC_IMAGE_DAMAGED;
  };
  u8 header[kHeaderBytes];
  if (ReadDisc(0, header, kHeaderBytes) != kHeaderBytes) return damaged("its disc header could not be read");
  const u32 tableAt = Big32(header + kTableOffsetAt);
  const u32 tableBytes = Big32(header + kTableBytesAt);
  if (tableBytes < kEntryBytes) {
    return damaged("its file system table is " + Num(tableBytes) + " bytes, too few for even the root's entry");
  }
  // Checked before the table is allocated, so a corrupt size field cannot ask for gigabytes.
  if (tableBytes > kMaxTableBytes) {
    return damaged("its file system table is " + Num(tableBytes) + " bytes, more than a disc's table can be (" +
                   Num(kMaxTableBytes) + ")");
  }
  // The sum is taken in 64 bits so that it cannot wrap. ReadDisc would not catch a table past the
  // end, as it returns zeros there and counts them as read.
  if (u64(tableAt) + tableBytes > discBytes_) {
    return damaged("its file system table (" + Num(tableBytes) + " bytes at " + Num(tableAt) +
                   ") lies past the end of the disc (" + Num(discBytes_) + " bytes): the image is cut short");
  }
  std::vector<u8> table(tableBytes);
  if (ReadDisc(tableAt, table.data(), tableBytes) != tableBytes) return damaged("its file system table could not be read");
  if (table[0] != 1) return damaged("its file system table's first entry, the root, is not a directory");
  const u32 count = Big32(table.data() + 8);
  // The count includes the root. Dividing avoids overflow in count * 12, and the bound keeps
  // namesBytes below from wrapping. A table of 40 bytes has room for 3 entries.
  if (count == 0 || count > tableBytes / kEntryBytes) {
    return damaged("its file system table says it holds " + Num(count) + " entries, but it has room for " +
                   Num(tableBytes / kEntryBytes));
  }
  const char* names = reinterpret_cast<const char*>(table.data()) + u64(count) * kEntryBytes;
  const u32 namesBytes = tableBytes - count * kEntryBytes;

  entries_.assign(count, Entry());
  entries_[0].dir = true;
  // The directories the walk is inside, innermost last, with the entry each ends at.
  struct Inside {
    u32 dir;
    u32 end;
  };
  std::vector<Inside> inside = {{0, count}};
  // Entries lie in depth-first order, a directory's contents right after it. Several directories
  // may end at one entry: if 1 and 2 both end at 4, both are left before entry 4 is read.
  for (u32 i = 1; i < count; ++i) {
    while (inside.back().end <= i) inside.pop_back();  // the root's end (count) is never reached
    // A copy, not a reference: the push_back below may move the vector's storage, and in.dir is
    // still needed after it.
    const Inside in = inside.back();
    const u8* e = table.data() + u64(i) * kEntryBytes;
    const u8 kind = e[0];
    const u32 nameAt = u32(e[1]) << 16 | u32(e[2]) << 8 | e[3];
    // For a file these are its disc offset and length; for a directory, its parent's entry and the
    // entry just after its contents.
    const u32 a = Big32(e + 4);
    const u32 b = Big32(e + 8);
    const std::string entry = "entry " + Num(i);
    if (kind > 1) return damaged(entry + " is of kind " + Num(kind) + ", neither a file (0) nor a directory (1)");
    if (nameAt >= namesBytes) {
      return damaged(entry + "'s name starts at " + Num(nameAt) + ", past the end of the string table (" +
                     Num(namesBytes) + " bytes)");
    }
    // The search is bounded by the string table, so a name without a terminator is found out
    // rather than read past the buffer.
    const char* nameEnd = static_cast<const char*>(std::memchr(names + nameAt, 0, namesBytes - nameAt));
    if (!nameEnd) return damaged(entry + "'s name runs past the end of the string table");
    std::string name(names + nameAt, nameEnd);
    if (name.empty()) return damaged(entry + " has no name");
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
      return damaged(entry + "'s name " + Shown(name) + " cannot be part of a path");
    }
    const std::string named = entry + " (" + Shown(name) + ")";
    if (kind == 1) {
      if (a != in.dir) {
        return damaged("directory " + named + " names entry " + Num(a) + " as its parent, but lies in entry " + Num(in.dir));
      }
      // An empty directory ends at i + 1 and is left on the next step. With the check against the
      // parent's end, this keeps the ranges nested, which the walk relies on.
      if (b <= i) return damaged("directory " + named + " says its contents end at entry " + Num(b) + ", not after itself");
      if (b > in.end) {
        return damaged("directory " + named + " says its contents end at entry " + Num(b) + ", past its parent's end (" +
                       Num(in.end) + ")");
      }
      entries_[i].dir = true;
      inside.push_back({i, b});
    } else {
      if (u64(a) + b > discBytes_) {
        return damaged("file " + named + " lies past the end of the disc: " + Num(b) + " bytes at " + Num(a) +
                       ", and the disc holds " + Num(discBytes_) + ": the image is cut short");
      }
      entries_[i].offset = a;
      entries_[i].length = b;
    }
    // The first of two names that differ only in case is the one found.
    children_.emplace(ChildKey(static_cast<s32>(in.dir), Lower(name)), static_cast<s32>(i));
  }
  return SDK_DISC_IMAGE_OK;
}

// Walks one name at a time from the root; the path must already be in lower case, as the keys are.
// An empty path gives the root, 0. A leading or doubled slash finds nothing, because no entry has
// an empty name.
s32 SdkDiscImage::Find(const std::string& lowerPath) const {
  if (entries_.empty()) return -1;
  s32 cur = 0;
  size_t start = 0;
  while (start < lowerPath.size()) {
    if (!entries_[cur].dir) return -1;
    size_t slash = lowerPath.find('/', start);
    size_t end = slash == std::string::npos ? lowerPath.size() : slash;
    auto it = children_.find(ChildKey(cur, lowerPath.substr(start, end - start)));
    if (it == children_.end()) return -1;
    cur = it->second;
    start = end + 1;
  }
  return cur;
}

bool SdkDiscImage::IsDirectory(s32 entry) const {
  return entry >= 0 && entry < Entries() && entries_[entry].dir;
}

u32 SdkDiscImage::FileOffset(s32 entry) const {
  return entry >= 0 && entry < Entries() ? entries_[entry].offset : 0;
}

// A bad entry number gives 0, just as an empty file does, so the length alone does not show that
// an entry exists.
u32 SdkDiscImage::FileLength(s32 entry) const {
  return entry >= 0 && entry < Entries() ? entries_[entry].length : 0;
}

// Returns n on success, or fewer when the source fails; callers compare with n. Bytes past the
// disc's end are zeros and count as read.
u32 SdkDiscImage::ReadDisc(u64 at, void* dest, u32 n) const {
  u8* out = static_cast<u8*>(dest);
  u32 done = 0;
  while (done < n) {
    const u64 pos = at + done;
    if (pos >= discBytes_) {
      std::memset(out + done, 0, n - done);
      return n;
    }
    u64 chunk = std::min<u64>(n - done, discBytes_ - pos);
    u64 from = pos;  // in the image file
    bool absent = false;
    if (Compressed()) {
      const u64 block = pos / blockSize_;
      const u64 within = pos % blockSize_;
      // A chunk stops at the block's edge, since neighbouring disc blocks need not be neighbours
      // in the file. With blocks of 0x1000, 0x20 bytes at 0xFF0 take 0x10 from each of two blocks.
      chunk = std::min<u64>(chunk, blockSize_ - within);
      const s32 slot = block < blockSlot_.size() ? blockSlot_[block] : -1;
      absent = slot < 0;
      // For an absent block this offset is meaningless, so absent must be tested before the source
      // is read.
      from = kBlockHeaderBytes + u64(slot) * blockSize_ + within;
    }
    if (absent) {
      std::memset(out + done, 0, chunk);
    } else if (!source_.read(source_.ctx, from, out + done, static_cast<u32>(chunk))) {
      return done;
    }
    done += static_cast<u32>(chunk);
  }
  return n;
}
