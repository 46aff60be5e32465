/*
 * Builds a disc image in memory and packs such an image into blocks. PlainImage gathers the files
 * into a tree with Insert, orders it with Sort, and has Flatten turn it into numbered table
 * entries and a string of names. Data offsets are given out once the table's size is known; then
 * header, table and file data are copied into one zero-filled buffer. CompressImage takes a
 * finished plain image and leaves out the blocks that are zero throughout.
 */
#include "tools/discimage/DiscImageWriter.h"

#include <algorithm>
#include <cstring>

namespace discimage {

namespace {

// The disc header's fields this writer fills.
constexpr std::uint32_t kHeaderBytes = 0x440;
constexpr std::uint32_t kMagicAt = 0x1C;
constexpr std::uint32_t kMagic = 0xC2339F3D;
constexpr std::uint32_t kNameAt = 0x20;
constexpr std::uint32_t kTableOffsetAt = 0x424;
constexpr std::uint32_t kTableBytesAt = 0x428;
constexpr std::uint32_t kLargestTableAt = 0x42C;
// Where the table goes: after the header's second half, as on a real disc.
constexpr std::uint32_t kTableAt = 0x2440;
constexpr std::uint32_t kFileAlign = 0x8000;
// The compressed form's header: "CISO", the block size, one map byte per block.
constexpr std::uint32_t kBlockHeaderBytes = 0x8000;
constexpr std::uint32_t kBlockMapBytes = 0x7FF8;

void PutBig32(Bytes& b, size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}

struct Node {
  std::string name;
  const Bytes* data = nullptr;  // null: a directory
  std::vector<Node> children;
};

// Adds the file under root; false when its path is taken.
bool Insert(Node& root, const File& f) {
  Node* at = &root;
  size_t start = 0;
  while (true) {
    size_t slash = f.path.find('/', start);
    std::string part = f.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? f.path.size() : slash + 1;
    // Doubled or leading slashes are skipped, so a//b is the same path as a/b; a path that is
    // empty or ends in a slash names no file and is refused.
    if (part.empty()) {
      if (slash == std::string::npos) return false;
      continue;
    }
    bool last = slash == std::string::npos;
    auto it = std::find_if(at->children.begin(), at->children.end(), [&](const Node& n) { return n.name == part; });
    if (it == at->children.end()) {
      at->children.push_back(Node{part, last ? f.data : nullptr, {}});
      if (last) return true;
      at = &at->children.back();
    } else {
      if (last || it->data) return false;
      at = &*it;
    }
  }
}

void Sort(Node& n) {
  std::sort(n.children.begin(), n.children.end(), [](const Node& a, const Node& b) { return a.name < b.name; });
  for (Node& c : n.children) Sort(c);
}

struct TableEntry {
  bool dir;
  std::uint32_t nameAt;
  std::uint32_t a;  // file: data offset; directory: parent
  std::uint32_t b;  // file: length; directory: the entry after its contents
  const Bytes* data;
};

// Writes a node and then its contents, depth first, so a directory's entries form one unbroken
// run. For a root holding file a and directory d with file x, the entries are 0 root, 1 a, 2 d, 3
// x, and d gets parent 0 and end 4.
void Flatten(const Node& n, std::uint32_t parent, std::vector<TableEntry>& out, std::string& names) {
  std::uint32_t self = static_cast<std::uint32_t>(out.size());
  std::uint32_t nameAt = static_cast<std::uint32_t>(names.size());
  names += n.name;
  names += '\0';
  out.push_back({n.data == nullptr, nameAt, n.data ? 0 : parent, n.data ? static_cast<std::uint32_t>(n.data->size()) : 0,
                 n.data});
  if (n.data) return;
  for (const Node& c : n.children) Flatten(c, self, out, names);
  // Known only after the children are in; indexed afresh because push_back may have moved the
  // entries.
  out[self].b = static_cast<std::uint32_t>(out.size());
}

}  // namespace

Bytes PlainImage(const std::vector<File>& files) {
  Node root;
  for (const File& f : files) {
    if (!Insert(root, f)) return {};
  }
  Sort(root);
  std::vector<TableEntry> entries;
  std::string names;
  entries.push_back({true, 0, 0, 0, nullptr});
  for (const Node& c : root.children) Flatten(c, 0, entries, names);
  entries[0].b = static_cast<std::uint32_t>(entries.size());

  const std::uint32_t tableBytes = static_cast<std::uint32_t>(entries.size() * 12 + names.size());
  std::uint64_t at = (kTableAt + tableBytes + kFileAlign - 1) / kFileAlign * kFileAlign;
  std::uint64_t end = at;
  for (TableEntry& e : entries) {
    if (e.dir) continue;
    e.a = static_cast<std::uint32_t>(at);
    // The image ends at the last file's last byte, not at the next boundary. A 10-byte file at
    // 0x8000 gives end 0x800A and puts the next file at 0x10000; an empty file shares its offset
    // with the one after it.
    end = at + e.b;
    at = (end + kFileAlign - 1) / kFileAlign * kFileAlign;
  }

  Bytes image(std::max<std::uint64_t>(end, kTableAt + tableBytes), 0);
  std::memcpy(image.data(), "GZVE01", 6);  // game code and maker
  PutBig32(image, kMagicAt, kMagic);
  const char title[] = "Zorvanta test disc";
  std::memcpy(image.data() + kNameAt, title, sizeof title);
  PutBig32(image, kTableOffsetAt, kTableAt);
  PutBig32(image, kTableBytesAt, tableBytes);
  PutBig32(image, kLargestTableAt, tableBytes);
  for (size_t i = 0; i < entries.size(); ++i) {
    const TableEntry& e = entries[i];
    size_t p = kTableAt + i * 12;
    PutBig32(image, p, e.nameAt);
    // Overwrites the top byte of the name offset just written, so the flag must come second and
    // name offsets have 24 bits.
    image[p] = e.dir ? 1 : 0;
    PutBig32(image, p + 4, e.a);
    PutBig32(image, p + 8, e.b);
    // An empty vector's data() may be null, which memcpy must not be given.
    if (e.data && !e.data->empty()) std::memcpy(image.data() + e.a, e.data->data(), e.data->size());
  }
  std::memcpy(image.data() + kTableAt + entries.size() * 12, names.data(), names.size());
  static_assert(kTableAt >= kHeaderBytes);
  return image;
}

// out must not be the same vector as plain, since it is refilled while plain is read. On failure
// it is left as it was.
bool CompressImage(const Bytes& plain, std::uint32_t blockSize, Bytes* out, std::string* why) {
  if (blockSize == 0) {
    *why = "the block size is 0";
    return false;
  }
  // Rounds up: 5 MiB in 2 MiB blocks makes 3, the last one half full. An empty image makes 0 and
  // yields the header alone.
  const std::uint64_t blocks = (plain.size() + blockSize - 1) / blockSize;
  if (blocks > kBlockMapBytes) {
    *why = "the image needs " + std::to_string(blocks) + " blocks of " + std::to_string(blockSize) +
           " bytes; the block map holds " + std::to_string(kBlockMapBytes);
    return false;
  }
  out->assign(kBlockHeaderBytes, 0);
  std::memcpy(out->data(), "CISO", 4);
  for (int i = 0; i < 4; ++i) (*out)[4 + i] = static_cast<std::uint8_t>(blockSize >> (8 * i));
  for (std::uint64_t b = 0; b < blocks; ++b) {
    const size_t from = static_cast<size_t>(b * blockSize);
    const size_t n = std::min<size_t>(blockSize, plain.size() - from);
    const auto first = plain.begin() + static_cast<std::ptrdiff_t>(from);
    // The map byte stays 0 and nothing is stored, so a block's place follows from the map: with 1,
    // 0, 1 the third block lies at 0x8000 plus one block size.
    if (std::all_of(first, first + static_cast<std::ptrdiff_t>(n), [](std::uint8_t v) { return v == 0; })) continue;
    (*out)[8 + b] = 1;
    out->insert(out->end(), first, first + static_cast<std::ptrdiff_t>(n));
    out->resize(out->size() + (blockSize - n), 0);  // the last block is stored whole
  }
  return true;
}

}  // namespace discimage
