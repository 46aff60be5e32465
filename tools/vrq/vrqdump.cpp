// vrqdump: looks into ".vrq" archives through the engine's own reader, and packs
// folders into archives.
//
//   vrqdump FILE               lists the groups and members, and checks that every
//                              member unpacks
//   vrqdump FILE ID OUT        writes member ID (hexadecimal group << 8 | member)
//                              unpacked to OUT
//   vrqdump --unpack FILE DIR  writes every member into DIR in the folder layout
//   vrqdump --pack DIR OUT     packs a folder in the folder layout into OUT
//
// Folder layout: DIR/GG/MM_TYPE_PACKING.bin, one file per member, where GG is the
// group and MM the member number in two hexadecimal digits, TYPE the resource type
// in decimal (0 to 26) and PACKING one of "stored", "packed" (one compressed
// stream) or "chunked" (compressed in 32 KB chunks, readable as a stream). Groups
// and members are numbered from 00 without gaps; nothing else may be in DIR.
//
// Exit status: 0 done, 1 a bad archive or folder (one line on stderr), 2 usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Sdk/dvd.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "tools/vrq/VrqWriter.h"

namespace fs = std::filesystem;

namespace {

// Indexed by a member's Type, which has to be checked against 27 first.
const char* const kTypeNames[27] = {"SpaceB",     "SpaceUB",      "SpaceW",     "SpaceUW",     "SpaceL",
                                    "SpaceUL",    "SpaceFL",      "SpaceHuge",  "MemPtr",      "VarStrings",
                                    "LoadFile",   "StreamFile",   "RectInfo",   "ViewPort",    "ViewPortList",
                                    "ColorMap",   "CycleInfo",    "CycleRot",   "CycleRep",    "Picture",
                                    "CatPic",     "VORLFont",     "FontInfo",   "Sample",      "AudioSample",
                                    "HWAudioStream", "AudioStream"};

// Every type is unpacked into memory, whatever the game does with it.
JUX::VORLProc gInit[27];
JUX::VORLProc gTerm[27];
JUX::VORLProc gNone[1] = {nullptr};
// The tables handed to OpenVORLLib. gInit and gTerm are filled in by OpenArchive before the call;
// the gNone slots hold a single null.
JUX::VORLProc* gProcs[7] = {gInit, gTerm, gNone, gNone, gNone, gNone, nullptr};

const char* kDiscPath = "vrqdump/archive.vrq";

int Bad(const char* file, const std::string& why) {
  std::fprintf(stderr, "vrqdump: %s: %s\n", file, why.c_str());
  return 1;
}

bool ReadHostFile(const char* path, std::vector<uint8_t>* out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  out->clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  // fread gives 0 both at the end and on an error; ferror tells them apart. An empty file reads as
  // success with no bytes.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteHostFile(const fs::path& path, const void* data, size_t n) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty member may have a null data pointer, so fwrite is skipped; the file is still created.
  bool ok = n == 0 || std::fwrite(data, 1, n, f) == n;
  return std::fclose(f) == 0 && ok;
}

const char* PackingName(uint8_t flags) {
  if (flags & JUX::VORL_MEMBER_STORED) return "stored";
  if (flags & JUX::VORL_MEMBER_STREAM) return "chunked";
  return "packed";
}

// Opens FILE on a disc of its own; null when it is not an archive.
JUX::VORLLib* OpenArchive(const char* file, std::string* why) {
  std::vector<uint8_t> bytes;
  if (!ReadHostFile(file, &bytes)) {
    *why = "cannot read the file";
    return nullptr;
  }
  // The procedure tables have to be filled, and the file put on the disc, before OpenVORLLib opens
  // the archive.
  for (int t = 0; t < 27; ++t) {
    gInit[t] = JUX::InitDefault;
    gTerm[t] = JUX::TermDefault;
  }
  JUX::gVORLStopOnBadData = 0;
  DVDInit();
  SdkDvdAddMemoryFile(kDiscPath, bytes.data(), static_cast<u32>(bytes.size()));
  JUX::VORLLib* lib = nullptr;
  if (!JUX::OpenVORLLib(&lib, gProcs, const_cast<char*>(kDiscPath))) {
    *why = "not an archive, or its header or group index lies outside the file";
    return nullptr;
  }
  return lib;
}

// A count of 256 is stored as 0, as WriteArchive does.
int GroupCount(JUX::VORLLib* lib) { return lib->NGroups ? lib->NGroups : 256; }

struct Unpacked {
  std::vector<uint8_t> data;
  std::string why;
};

// Unpacks one member through the reader.
bool Unpack(JUX::VORLLib* lib, u16 id, Unpacked* out) {
  if (!JUX::GetGroupIndex(lib, id)) {
    out->why = "no such member, or its group's index lies outside the file";
    return false;
  }
  s32 size = JUX::MemberSize(lib, id);
  const JUX::VORLMemberEntry& m = JUX::GroupAddr(lib, id)->MemberNdx[id & 255];
  // The procedure tables stop at type 26, so a higher type is refused before the member is
  // fetched.
  if (m.Type > 26) {
    out->why = "member type past 26";
    return false;
  }
  // An empty member succeeds without a fetch, so that a null from GetVORLMember below can be taken
  // as a failure.
  if (size == 0) {
    out->data.clear();
    return true;
  }
  void* p = JUX::GetVORLMember(lib, id);
  if (!p) {
    out->why = "the member does not unpack to its size";
    return false;
  }
  out->data.assign(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + size);
  JUX::FreeVORLMember(lib, id);
  return true;
}

// Lists and tests in one pass: a member's line is printed before it is unpacked, so when one
// fails, the listing ends with that member, and later ones are not looked at.
int List(const char* file) {
  std::string why;
  JUX::VORLLib* lib = OpenArchive(file, &why);
  if (!lib) return Bad(file, why);
  int groups = GroupCount(lib);
  std::printf("%s: %d groups\n", file, groups);
  std::string out;
  for (int g = 0; g < groups; ++g) {
    // An id is group << 8 | member: member 2 of group 1 is 0x0102. The group's own id is that of
    // its member 0.
    u16 gid = static_cast<u16>(g << 8);
    int n = JUX::GetGroupIndex(lib, gid);
    if (!n) return Bad(file, "the index of group " + std::to_string(g) + " lies outside the file");
    const JUX::VORLGroupEntry& ge = lib->GroupNdx[g];
    std::printf("group 0x%02x: %d members, %d bytes at 0x%08x\n", g, n, ge.Size, static_cast<unsigned>(ge.Offset));
    for (int mi = 0; mi < n; ++mi) {
      u16 id = static_cast<u16>(gid | mi);
      const JUX::VORLMemberEntry& m = JUX::GroupAddr(lib, id)->MemberNdx[mi];
      std::printf("  0x%04x  type %2d %-13s flags 0x%02x %-7s size %d\n", id, m.Type,
                  m.Type < 27 ? kTypeNames[m.Type] : "?", m.Flags, PackingName(m.Flags), m.Size);
      Unpacked u;
      char idText[8];
      std::snprintf(idText, sizeof idText, "%04x", id);
      if (!Unpack(lib, id, &u)) return Bad(file, std::string("member 0x") + idText + ": " + u.why);
    }
  }
  JUX::AlwaysCloseVORLLib(&lib);
  return 0;
}

bool ParseId(const char* text, u16* id) {
  const char* p = text;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  // Four digits at most, so the value fits u16. 0x102, 102 and 0102 all give 0x0102.
  if (!*p || std::strlen(p) > 4) return false;
  char* end = nullptr;
  unsigned long v = std::strtoul(p, &end, 16);
  if (*end) return false;
  *id = static_cast<u16>(v);
  return true;
}

int Extract(const char* file, const char* idText, const char* outPath) {
  u16 id;
  if (!ParseId(idText, &id)) {
    std::fprintf(stderr, "vrqdump: member ids are hexadecimal, group << 8 | member (e.g. 0102)\n");
    return 2;
  }
  std::string why;
  JUX::VORLLib* lib = OpenArchive(file, &why);
  if (!lib) return Bad(file, why);
  Unpacked u;
  if (!Unpack(lib, id, &u)) return Bad(file, std::string("member 0x") + idText + ": " + u.why);
  JUX::AlwaysCloseVORLLib(&lib);
  // Written only after the member has unpacked, so a failure to unpack leaves an existing output
  // file as it was.
  if (!WriteHostFile(outPath, u.data.data(), u.data.size())) return Bad(outPath, "cannot write");
  return 0;
}

std::string Hex2(int v) {
  char t[4];
  // Lowercase digits, two of them for 0 to 255. Pack compares names with this form, so a change
  // here changes which file names it accepts.
  std::snprintf(t, sizeof t, "%02x", v);
  return t;
}

int UnpackAll(const char* file, const char* dir) {
  std::string why;
  JUX::VORLLib* lib = OpenArchive(file, &why);
  if (!lib) return Bad(file, why);
  std::error_code ec;
  for (int g = 0; g < GroupCount(lib); ++g) {
    u16 gid = static_cast<u16>(g << 8);
    int n = JUX::GetGroupIndex(lib, gid);
    if (!n) return Bad(file, "the index of group " + std::to_string(g) + " lies outside the file");
    fs::path gdir = fs::path(dir) / Hex2(g);
    fs::create_directories(gdir, ec);
    if (ec) return Bad(dir, "cannot make " + gdir.string());
    for (int mi = 0; mi < n; ++mi) {
      u16 id = static_cast<u16>(gid | mi);
      // Copied before Unpack, since Type and Flags are needed afterwards for the file name.
      const JUX::VORLMemberEntry m = JUX::GroupAddr(lib, id)->MemberNdx[mi];
      Unpacked u;
      if (!Unpack(lib, id, &u)) return Bad(file, "member 0x" + Hex2(g) + Hex2(mi) + ": " + u.why);
      // Member 2 of type 19, compressed, becomes 02_19_packed.bin, the form Pack reads back.
      fs::path p = gdir / (Hex2(mi) + "_" + std::to_string(m.Type) + "_" + PackingName(m.Flags) + ".bin");
      if (!WriteHostFile(p, u.data.data(), u.data.size())) return Bad(p.c_str(), "cannot write");
    }
  }
  JUX::AlwaysCloseVORLLib(&lib);
  return 0;
}

bool ParseHex2(const std::string& s, int* v) {
  if (s.size() != 2 || !std::isxdigit(static_cast<unsigned char>(s[0])) ||
      !std::isxdigit(static_cast<unsigned char>(s[1]))) {
    return false;
  }
  *v = static_cast<int>(std::strtol(s.c_str(), nullptr, 16));
  return true;
}

// Works in two steps: the folder is read into sorted maps, as directory entries come in no fixed
// order, then the maps are checked for gaps and moved into groups for the writer.
int Pack(const char* dir, const char* outPath) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Bad(dir, "not a folder");
  std::map<int, std::map<int, vrq::Member>> layout;
  std::map<int, fs::path> seen;
  for (const fs::directory_entry& ge : fs::directory_iterator(dir, ec)) {
    int g;
    std::string gname = ge.path().filename().string();
    if (!ge.is_directory() || !ParseHex2(gname, &g)) return Bad(dir, "unexpected entry " + gname);
    // Makes an entry even for an empty folder, so that it is reported as empty below and not as
    // missing.
    layout[g];
    for (const fs::directory_entry& me : fs::directory_iterator(ge.path(), ec)) {
      std::string name = me.path().filename().string();
      int m = 0;
      int type = -1;
      char packing[16] = {0};
      char tail[4] = {0};
      // The size test comes before the reads at offset 2. The scan widths of 15 and 3 leave room
      // for the terminators in packing and tail.
      bool ok = me.is_regular_file() && name.size() > 3 && ParseHex2(name.substr(0, 2), &m) &&
                std::sscanf(name.c_str() + 2, "_%d_%15[a-z].%3s", &type, packing, tail) == 3 &&
                !std::strcmp(tail, "bin") && type >= 0 && type <= 26;
      vrq::Member member;
      if (ok && !std::strcmp(packing, "stored")) member.packing = vrq::Packing::Stored;
      else if (ok && !std::strcmp(packing, "packed")) member.packing = vrq::Packing::Compressed;
      else if (ok && !std::strcmp(packing, "chunked")) member.packing = vrq::Packing::Chunked;
      else ok = false;
      // sscanf is lenient, so the name is rebuilt from the parsed values and must match exactly.
      // 00_05_packed.bin gives 00_5_packed.bin and is refused, as are capital digits and text
      // after bin.
      std::string canonical = Hex2(m) + "_" + std::to_string(type) + "_" + packing + ".bin";
      if (!ok || name != canonical) return Bad(dir, "unexpected file " + gname + "/" + name);
      // Happens when two files share a number but differ in type or packing, such as
      // 00_1_stored.bin and 00_2_packed.bin.
      if (layout[g].count(m)) return Bad(dir, "member " + gname + "/" + Hex2(m) + " given twice");
      member.type = static_cast<uint8_t>(type);
      if (!ReadHostFile(me.path().c_str(), &member.data)) return Bad(dir, "cannot read " + name);
      layout[g][m] = std::move(member);
    }
  }
  if (ec) return Bad(dir, "cannot read the folder");
  std::vector<vrq::Group> groups;
  for (auto& [g, members] : layout) {
    // The map runs in ascending order, so the first number that differs from the count so far
    // shows a gap: after 00, finding 02 while one group is held reports 01.
    if (g != static_cast<int>(groups.size())) return Bad(dir, "group " + Hex2(static_cast<int>(groups.size())) + " is missing");
    vrq::Group group;
    for (auto& [m, member] : members) {
      if (m != static_cast<int>(group.members.size())) {
        return Bad(dir, "member " + Hex2(g) + "/" + Hex2(static_cast<int>(group.members.size())) + " is missing");
      }
      group.members.push_back(std::move(member));
    }
    if (group.members.empty()) return Bad(dir, "group " + Hex2(g) + " is empty");
    groups.push_back(std::move(group));
  }
  std::string why;
  // Chunked members keep the default chunk size of 32768. A folder without groups gets this far
  // and is refused by WriteArchive, which wants at least one.
  if (!vrq::WriteArchiveFile(outPath, groups, vrq::Layout{}, &why)) return Bad(outPath, why);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: vrqdump FILE | vrqdump FILE ID OUT | vrqdump --unpack FILE DIR | vrqdump --pack DIR OUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && argv[1][0] != '-') return List(argv[1]);
  if (argc == 4 && !std::strcmp(argv[1], "--pack")) return Pack(argv[2], argv[3]);
  if (argc == 4 && !std::strcmp(argv[1], "--unpack")) return UnpackAll(argv[2], argv[3]);
  // In the forms without an option, FILE may not begin with a dash, which sends an unknown option
  // to Usage instead of taking it for an archive name.
  if (argc == 4 && argv[1][0] != '-') return Extract(argv[1], argv[2], argv[3]);
  return Usage();
}
