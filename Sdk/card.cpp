// Memory cards over a host folder (see card.h). Every operation finishes before
// it returns; the Async calls only differ in calling back and in leaving their
// result for CARDGetResultCode.
#include "Sdk/card.h"
#include "Sdk/os.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/restart.h"

namespace {

constexpr const char* kDataSuffix = ".dat";
constexpr const char* kStatSuffix = ".stat";
// Temporary files of unfinished writes; no valid card name starts with a dot,
// so they never collide with a card file.
constexpr const char* kTempPrefix = ".tmp-";
constexpr u32 kStatMagic = 0x5A435354;  // "ZCST"

struct Slot {
  bool mounted = false;
  // Directory entries of the mounted card: the entry number is the index, an
  // empty name a free entry.
  std::vector<std::string> entries;
  // Files made by CARDCreate and not yet written, with their sizes. They have
  // no host file until their first write puts the whole of it in place, so
  // that a stop at any moment leaves either no file or a whole one.
  std::map<std::string, long long> unwritten;
  s32 result = CARD_RESULT_READY;
};

// Made on first use: the command line names the folder before the static
// constructors run.
Slot* Slots() {
  static Slot slots[CARD_NUM_CHANS];
  return slots;
}
std::string& FolderName() {
  static std::string folder;
  return folder;
}
bool gFolderIsTemporary = false;
s32 gBlocks = 59;
s32 gEntries = CARD_MAX_FILE;
s32 gSectorSize = 8192;
SdkCardFault gFault = SDK_CARD_OK;
s32 gFaultBytes = 0;
s32 gWriteMicroseconds = 0;

// ---- What the host said ----

// A card the host cannot use is never silent: the folder (or file) and the
// system's error go to stderr, once for each new problem, however often the
// game asks the card again; a card that mounts again starts afresh.
// Made on first use, like the folder's name: the command line sets the card
// before the static constructors run.
std::string& LastReport() {
  static std::string last;
  return last;
}
void ReportHostProblem(const char* what, const std::string& path, const char* problem) {
  std::string& last = LastReport();
  std::string line = std::string("zorvel: memory card: cannot ") + what + " " + path + ": " + problem;
  if (line == last) return;
  last = line;
  std::fprintf(stderr, "%s\n", line.c_str());
}
void ReportHostError(const char* what, const std::string& path, int error) {
  ReportHostProblem(what, path, std::strerror(error));
}

// ---- Names and paths ----

// A card file name as the game gives it: 1 to 32 printable characters, none of
// which may lead outside the card's folder.
s32 CheckName(const char* name) {
  if (!name) return CARD_RESULT_NOPERM;
  size_t n = strnlen(name, CARD_FILENAME_MAX + 1);
  if (n == 0) return CARD_RESULT_NOPERM;
  if (n > CARD_FILENAME_MAX) return CARD_RESULT_NAMETOOLONG;
  if (name[0] == '.') return CARD_RESULT_NOPERM;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return CARD_RESULT_NOPERM;
  }
  if (std::strstr(name, "..")) return CARD_RESULT_NOPERM;
  return CARD_RESULT_READY;
}

void RemoveTemporaryFolder() {
  if (!gFolderIsTemporary || FolderName().empty()) return;
  if (DIR* d = opendir(FolderName().c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      unlink((FolderName() + "/" + n).c_str());
    }
    closedir(d);
  }
  rmdir(FolderName().c_str());
}

void UseTemporaryFolder(const std::string& path) {
  FolderName() = path;
  gFolderIsTemporary = true;
  std::atexit(RemoveTemporaryFolder);
}

const std::string& Folder() {
  if (!FolderName().empty()) return FolderName();
  // After a console reset the card is still the one in the slot.
  if (!SdkCarried().cardFolder.empty()) {
    UseTemporaryFolder(SdkCarried().cardFolder);
  } else if (SdkIsHeadless()) {
    std::string pattern = SdkTemporaryDirectory() + "/zorvel-card-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) UseTemporaryFolder(buf.data());
  } else {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg == '/') {
      FolderName() = std::string(xdg) + "/zorvel/card";
    } else if (home && *home) {
      FolderName() = std::string(home) + "/.local/share/zorvel/card";
    } else {
      FolderName() = "zorvel-card";
    }
  }
  return FolderName();
}

// Makes the card's folder where it is missing; false (reported) when it cannot
// be made or is not a folder the program may write in.
bool MakeFolders(const std::string& path) {
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      ReportHostError("make the folder", path, errno);
      return false;
    }
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    ReportHostError("use the folder", path, errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    ReportHostError("use the folder", path, ENOTDIR);
    return false;
  }
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    ReportHostError("write in the folder", path, errno);
    return false;
  }
  return true;
}

std::string DataPath(const std::string& name) { return Folder() + "/" + name + kDataSuffix; }
std::string StatPath(const std::string& name) { return Folder() + "/" + name + kStatSuffix; }

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// ---- Host files ----

// Size of a regular card file (reached through symbolic links: people link
// their saves into other folders), or -1 when there is none.
long long FileSize(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

u32 Blocks(long long bytes) { return static_cast<u32>((bytes + gSectorSize - 1) / gSectorSize); }

// No file on a card holds more than the card: a bigger host file is read, and
// counted, only as far as the card's size.
long long CardBytes() { return static_cast<long long>(gBlocks) * gSectorSize; }
long long OnCard(long long bytes) { return std::min(bytes, CardBytes()); }

// Reads up to max bytes of a card file from offset; the bytes read (fewer at
// the file's end), or -1 when it cannot be read.
long long ReadPart(const std::string& path, long long offset, u8* out, long long max) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A file that is not there is no fault (a status not yet written).
    if (errno != ENOENT) ReportHostError("read", path, errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  long long done = 0;
  while (done < max) {
    ssize_t n = pread(fd, out + done, static_cast<size_t>(std::min<long long>(max - done, 1 << 20)),
                      static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ReportHostError("read", path, errno);
      close(fd);
      return -1;
    }
    if (n == 0) break;
    done += n;
  }
  close(fd);
  return done;
}

// A small file (a status record) read whole, at most max bytes; false when it
// is missing, unreadable or longer.
bool ReadSmall(const std::string& path, std::vector<u8>* out, size_t max) {
  out->assign(max + 1, 0);
  long long n = ReadPart(path, 0, out->data(), static_cast<long long>(max) + 1);
  if (n < 0 || n > static_cast<long long>(max)) return false;
  out->resize(static_cast<size_t>(n));
  return true;
}

// A card in a temporary folder goes with the program (a restart keeps it,
// and sees every write without a flush): its writes need not reach the disk
// before they count, which costs tens of milliseconds a save.
bool FlushesToDisk() { return !gFolderIsTemporary; }

void SyncFolder(const std::string& folder) {
  if (!FlushesToDisk()) return;
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

enum class WriteOutcome { kDone, kFailed, kPulledOut };

// Replaces path with data as a whole: a temporary file in the same folder is
// written, flushed to the disk and renamed over the old one. limitBytes >= 0
// cuts the write short there (a scripted fault); the old file stays as it was.
// The file a card path stands for: a symbolic link is followed to its target
// (which need not exist yet), so that a write replaces the target and keeps
// the link.
std::string LinkTarget(const std::string& path) {
  std::string at = path;
  for (int depth = 0; depth < 16; ++depth) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = readlink(at.c_str(), buf.data(), PATH_MAX);
    if (n <= 0) return at;
    std::string to(buf.data(), static_cast<size_t>(n));
    if (to[0] != '/') to = at.substr(0, at.rfind('/') + 1) + to;
    at = to;
  }
  return at;
}

// A card file that is a symbolic link is used only when the link ends at a
// regular file: a write renames a new file over the link's target, which would
// turn a device, a pipe or a folder at its end into a card file. The target is
// checked once opened, not by its name. True, saying nothing, when path is no
// link; otherwise the link and what is wrong are reported.
bool LinkEndsAtRegularFile(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
  const std::string target = LinkTarget(path);
  // Non-blocking, so that a pipe at the end of the link does not hang the open.
  int fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    ReportHostError("use the file behind the link", path, errno);
    return false;
  }
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  if (!regular) ReportHostProblem("use the file behind the link", path, "it is not a regular file");
  return regular;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

WriteOutcome ReplaceFile(const std::string& cardPath, const std::vector<u8>& data, long long limitBytes,
                         bool pulledOut) {
  if (!LinkEndsAtRegularFile(cardPath)) return WriteOutcome::kFailed;
  // The temporary copy lies beside the file it replaces, so that the rename
  // stays within one file system.
  const std::string path = LinkTarget(cardPath);
  const std::string folder = FolderOf(path);
  std::string temp = folder + "/" + kTempPrefix + "XXXXXX";
  std::vector<char> tbuf(temp.begin(), temp.end());
  tbuf.push_back('\0');
  int fd = mkstemp(tbuf.data());
  if (fd < 0) {
    ReportHostError("write in the folder", folder, errno);
    return WriteOutcome::kFailed;
  }
  temp = tbuf.data();
  size_t total = data.size();
  size_t done = 0;
  bool failed = false;
  while (done < total) {
    size_t chunk = std::min<size_t>(total - done, 4096);
    if (limitBytes >= 0 && static_cast<long long>(done + chunk) > limitBytes) {
      chunk = static_cast<size_t>(std::max<long long>(0, limitBytes - static_cast<long long>(done)));
      if (chunk > 0 && write(fd, data.data() + done, chunk) > 0) done += chunk;
      failed = true;
      break;
    }
    ssize_t n = write(fd, data.data() + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ReportHostError("write", path, n < 0 ? errno : ENOSPC);
      failed = true;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (failed) {
    close(fd);
    // A card pulled out leaves its half-written copy behind, as a crash would;
    // the next mount clears it away.
    if (!pulledOut) unlink(temp.c_str());
    return pulledOut ? WriteOutcome::kPulledOut : WriteOutcome::kFailed;
  }
  if (FlushesToDisk() && fsync(fd) != 0) {
    ReportHostError("write", path, errno);
    close(fd);
    unlink(temp.c_str());
    return WriteOutcome::kFailed;
  }
  close(fd);
  if (rename(temp.c_str(), path.c_str()) != 0) {
    ReportHostError("replace", path, errno);
    unlink(temp.c_str());
    return WriteOutcome::kFailed;
  }
  SyncFolder(folder);
  return WriteOutcome::kDone;
}

void PutBE32(std::vector<u8>& v, u32 x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<u8>(x >> s));
}
u32 GetBE32(const u8* p) {
  return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]);
}

// The status kept beside a file: a small fixed record; a missing or damaged one
// reads as "no banner, no icons".
struct StoredStatus {
  u8 bannerFormat = 0;
  u32 iconAddr = 0xFFFFFFFF;
  u16 iconFormat = 0;
  u16 iconSpeed = 0;
  u32 commentAddr = 0xFFFFFFFF;
};

StoredStatus ReadStatus(const std::string& name) {
  StoredStatus s;
  std::vector<u8> v;
  if (!ReadSmall(StatPath(name), &v, 20) || v.size() != 20 || GetBE32(v.data()) != kStatMagic) return s;
  s.bannerFormat = v[4];
  s.iconAddr = GetBE32(&v[8]);
  s.iconFormat = static_cast<u16>((v[12] << 8) | v[13]);
  s.iconSpeed = static_cast<u16>((v[14] << 8) | v[15]);
  s.commentAddr = GetBE32(&v[16]);
  return s;
}

bool WriteStatus(const std::string& name, const StoredStatus& s) {
  std::vector<u8> v;
  PutBE32(v, kStatMagic);
  v.push_back(s.bannerFormat);
  v.push_back(0);
  v.push_back(0);
  v.push_back(0);
  PutBE32(v, s.iconAddr);
  v.push_back(static_cast<u8>(s.iconFormat >> 8));
  v.push_back(static_cast<u8>(s.iconFormat));
  v.push_back(static_cast<u8>(s.iconSpeed >> 8));
  v.push_back(static_cast<u8>(s.iconSpeed));
  PutBE32(v, s.commentAddr);
  return ReplaceFile(StatPath(name), v, -1, false) == WriteOutcome::kDone;
}

// Where the banner, icons and data lie in the file, from the layout fields.
void WorkOutOffsets(CARDStat* st) {
  const u32 none = 0xFFFFFFFF;
  st->offsetBanner = st->offsetBannerTlut = st->offsetIconTlut = none;
  for (u32& o : st->offsetIcon) o = none;
  if (st->iconAddr == none) {
    st->offsetData = st->commentAddr == none ? 0 : st->commentAddr + CARD_COMMENT_SIZE;
    return;
  }
  u32 off = st->iconAddr;
  switch (CARDGetBannerFormat(st)) {
    case CARD_STAT_BANNER_C8:
      st->offsetBanner = off;
      off += 96 * 32;
      st->offsetBannerTlut = off;
      off += 512;
      break;
    case CARD_STAT_BANNER_RGB5A3:
      st->offsetBanner = off;
      off += 96 * 32 * 2;
      break;
    default:
      break;
  }
  bool paletted = false;
  for (int i = 0; i < CARD_ICON_MAX; ++i) {
    if (CARDGetIconSpeed(st, i) == CARD_STAT_SPEED_END) break;
    switch (CARDGetIconFormat(st, i)) {
      case CARD_STAT_ICON_C8:
        st->offsetIcon[i] = off;
        off += 32 * 32;
        paletted = true;
        break;
      case CARD_STAT_ICON_RGB5A3:
        st->offsetIcon[i] = off;
        off += 32 * 32 * 2;
        break;
      default:
        break;
    }
  }
  if (paletted) {
    st->offsetIconTlut = off;
    off += 512;
  }
  st->offsetData = off;
}

// ---- Card state ----

// Faults the pad script has scheduled for the card by now. After a console
// reset the card first has the fault the last image left it with.
bool gCarriedFaultTaken = false;
void TakeScriptedFaults() {
  if (!gCarriedFaultTaken) {
    gCarriedFaultTaken = true;
    const SdkCarriedState& carried = SdkCarried();
    if (carried.restarts) {
      gFault = static_cast<SdkCardFault>(carried.cardFault);
      gFaultBytes = carried.cardFaultBytes;
    }
  }
  SdkCardFault fault;
  s32 bytes = 0;
  while (SdkPadScriptTakeCardEvent(&fault, &bytes)) {
    gFault = fault;
    gFaultBytes = bytes;
  }
}

// What the slot holds right now, before any file is looked at.
s32 Presence(s32 chan) {
  TakeScriptedFaults();
  if (chan != CARD_SLOT_A) return CARD_RESULT_NOCARD;
  if (gFault == SDK_CARD_NO_CARD) return CARD_RESULT_NOCARD;
  if (gFault == SDK_CARD_WRONG_DEVICE) return CARD_RESULT_WRONGDEVICE;
  if (gFault == SDK_CARD_BUSY) return CARD_RESULT_BUSY;
  return CARD_RESULT_READY;
}

s32 Finish(s32 chan, s32 result, CARDCallback callback) {
  if (chan >= 0 && chan < CARD_NUM_CHANS) Slots()[chan].result = result;
  if (callback) callback(chan, result);
  return result;
}

// The state an operation on a mounted card needs; a card that went away is
// unmounted.
s32 Mounted(s32 chan) {
  if (chan < 0 || chan >= CARD_NUM_CHANS) return CARD_RESULT_FATAL_ERROR;
  s32 present = Presence(chan);
  if (present != CARD_RESULT_READY) {
    Slots()[chan].mounted = false;
    return present;
  }
  if (!Slots()[chan].mounted) return CARD_RESULT_NOCARD;
  return CARD_RESULT_READY;
}

s32 Damage() {
  if (gFault == SDK_CARD_BROKEN) return CARD_RESULT_BROKEN;
  if (gFault == SDK_CARD_ENCODING) return CARD_RESULT_ENCODING;
  return CARD_RESULT_READY;
}

// False when a card file cannot be used (a link that ends at no regular file).
bool LoadDirectory(Slot& slot) {
  slot.entries.clear();
  slot.unwritten.clear();
  bool usable = true;
  std::vector<std::string> names;
  if (DIR* d = opendir(Folder().c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.compare(0, std::strlen(kTempPrefix), kTempPrefix) == 0) {
        // An unfinished write from before: the file it was replacing is whole.
        unlink((Folder() + "/" + n).c_str());
        continue;
      }
      if (!EndsWith(n, kDataSuffix)) continue;
      std::string name = n.substr(0, n.size() - std::strlen(kDataSuffix));
      if (CheckName(name.c_str()) != CARD_RESULT_READY) continue;
      if (!LinkEndsAtRegularFile(Folder() + "/" + n)) usable = false;
      if (FileSize(Folder() + "/" + n) < 0) continue;
      names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  if (static_cast<s32>(names.size()) > gEntries) names.resize(static_cast<size_t>(gEntries));
  slot.entries = names;
  return usable;
}

// The size of a card file: its host file's, or the size it was made with
// while it is not yet written; -1 when there is no such file.
long long EntryBytes(const Slot& slot, const std::string& name) {
  long long size = FileSize(DataPath(name));
  if (size >= 0) return size;
  auto it = slot.unwritten.find(name);
  return it == slot.unwritten.end() ? -1 : it->second;
}
bool IsUnwritten(const Slot& slot, const std::string& name) { return slot.unwritten.count(name) != 0; }

s32 FindEntry(const Slot& slot, const std::string& name) {
  for (size_t i = 0; i < slot.entries.size(); ++i) {
    if (slot.entries[i] == name) return static_cast<s32>(i);
  }
  return -1;
}

s32 UsedEntries(const Slot& slot) {
  s32 n = 0;
  for (const auto& e : slot.entries) n += e.empty() ? 0 : 1;
  return n;
}

s32 UsedBlocks(const Slot& slot) {
  s32 used = 0;
  for (const auto& e : slot.entries) {
    if (e.empty()) continue;
    long long size = EntryBytes(slot, e);
    if (size > 0) used += static_cast<s32>(Blocks(OnCard(size)));
  }
  return used;
}

s32 FreeBlocksNow(const Slot& slot) {
  if (gFault == SDK_CARD_FULL) return 0;
  return std::max<s32>(0, gBlocks - UsedBlocks(slot));
}

s32 FreeEntriesNow(const Slot& slot) {
  if (gFault == SDK_CARD_NO_ENTRY) return 0;
  return std::max<s32>(0, gEntries - UsedEntries(slot));
}

// The entry of an open file, checked against the card as it is now.
s32 EntryOf(const CARDFileInfo* info, std::string* name) {
  if (!info) return CARD_RESULT_FATAL_ERROR;
  s32 r = Mounted(info->chan);
  if (r != CARD_RESULT_READY) return r;
  const Slot& slot = Slots()[info->chan];
  if (info->fileNo < 0 || info->fileNo >= static_cast<s32>(slot.entries.size()) || slot.entries[info->fileNo].empty())
    return CARD_RESULT_NOFILE;
  *name = slot.entries[info->fileNo];
  if (EntryBytes(slot, *name) < 0) return CARD_RESULT_NOFILE;
  return CARD_RESULT_READY;
}

u64 SerialOf(const std::string& folder) {
  // The card's identity is its folder: another folder is another card. The
  // headless card's folder has a random name; its serial must not.
  if (gFolderIsTemporary) return 0x5A4F5256454C4844ull;
  char resolved[PATH_MAX];
  const char* p = realpath(folder.c_str(), resolved) ? resolved : folder.c_str();
  u64 h = 1469598103934665603ull;
  for (; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
  return h;
}

}  // namespace

void CARDInit() {}

s32 CARDProbeEx(s32 chan, s32* memSize, s32* sectorSize) {
  s32 r = Presence(chan);
  if (r != CARD_RESULT_READY) return r;
  // Five blocks of every card hold its own bookkeeping.
  s64 bits = static_cast<s64>(gBlocks + 5) * gSectorSize * 8;
  if (memSize) *memSize = static_cast<s32>(bits / (1024 * 1024));
  if (sectorSize) *sectorSize = gSectorSize;
  return CARD_RESULT_READY;
}

s32 CARDGetSectorSize(s32 chan, u32* size) {
  s32 r = Mounted(chan);
  if (r == CARD_RESULT_READY && size) *size = static_cast<u32>(gSectorSize);
  return r;
}

s32 CARDMount(s32 chan, void*, CARDCallback) {
  SdkHostScope host;
  if (chan < 0 || chan >= CARD_NUM_CHANS) return CARD_RESULT_FATAL_ERROR;
  Slot& slot = Slots()[chan];
  slot.mounted = false;
  s32 r = Presence(chan);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  if (!MakeFolders(Folder())) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  if (!LoadDirectory(slot)) {
    // The card's own "cannot be used" path: nothing on it is read or written.
    slot.entries.clear();
    slot.unwritten.clear();
    return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  }
  slot.mounted = true;
  LastReport().clear();
  // A damaged card is mounted all the same, so that it can be formatted.
  return Finish(chan, Damage(), nullptr);
}

s32 CARDUnmount(s32 chan) {
  if (chan < 0 || chan >= CARD_NUM_CHANS) return CARD_RESULT_FATAL_ERROR;
  Slots()[chan].mounted = false;
  SdkHostScope host;
  Slots()[chan].entries.clear();
  Slots()[chan].unwritten.clear();
  return Presence(chan);
}

s32 CARDCheck(s32 chan) {
  s32 r = Mounted(chan);
  if (r == CARD_RESULT_READY) r = Damage();
  if (r == CARD_RESULT_READY && gFault == SDK_CARD_IO_ERROR) r = CARD_RESULT_IOERROR;
  return Finish(chan, r, nullptr);
}

s32 CARDCheckAsync(s32 chan, CARDCallback callback) { return Finish(chan, CARDCheck(chan), callback); }

s32 CARDFreeBlocks(s32 chan, s32* byteNotUsed, s32* filesNotUsed) {
  SdkHostScope host;
  s32 r = Mounted(chan);
  if (r == CARD_RESULT_READY) r = Damage() == CARD_RESULT_READY ? r : CARD_RESULT_BROKEN;
  if (r != CARD_RESULT_READY) return r;
  const Slot& slot = Slots()[chan];
  if (byteNotUsed) *byteNotUsed = FreeBlocksNow(slot) * gSectorSize;
  if (filesNotUsed) *filesNotUsed = FreeEntriesNow(slot);
  return CARD_RESULT_READY;
}

s32 CARDFormat(s32 chan) {
  SdkHostScope host;
  s32 r = Mounted(chan);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  // Only the card's own files go; anything else in the folder is left alone.
  if (DIR* d = opendir(Folder().c_str())) {
    std::vector<std::string> doomed;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.compare(0, std::strlen(kTempPrefix), kTempPrefix) == 0 || EndsWith(n, kDataSuffix) ||
          EndsWith(n, kStatSuffix))
        doomed.push_back(n);
    }
    closedir(d);
    for (const auto& n : doomed) {
      if (unlink((Folder() + "/" + n).c_str()) != 0 && errno != ENOENT) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
    }
  }
  SyncFolder(Folder());
  if (gFault == SDK_CARD_BROKEN || gFault == SDK_CARD_ENCODING) gFault = SDK_CARD_OK;
  Slots()[chan].entries.clear();
  Slots()[chan].unwritten.clear();
  return Finish(chan, CARD_RESULT_READY, nullptr);
}

s32 CARDFormatAsync(s32 chan, CARDCallback callback) { return Finish(chan, CARDFormat(chan), callback); }

s32 CARDGetSerialNo(s32 chan, u64* serialNo) {
  SdkHostScope host;
  s32 r = Mounted(chan);
  if (r == CARD_RESULT_READY && serialNo) *serialNo = SerialOf(Folder());
  return r;
}

s32 CARDOpen(s32 chan, const char* fileName, CARDFileInfo* fileInfo) {
  SdkHostScope host;
  s32 r = Mounted(chan);
  if (r != CARD_RESULT_READY) return r;
  if (Damage() != CARD_RESULT_READY) return CARD_RESULT_BROKEN;
  r = CheckName(fileName);
  if (r != CARD_RESULT_READY) return r;
  Slot& slot = Slots()[chan];
  s32 entry = FindEntry(slot, fileName);
  long long size = entry < 0 ? -1 : EntryBytes(slot, fileName);
  if (size < 0) return CARD_RESULT_NOFILE;
  if (fileInfo) {
    fileInfo->chan = chan;
    fileInfo->fileNo = entry;
    fileInfo->offset = 0;
    fileInfo->length = static_cast<s32>(Blocks(OnCard(size)) * static_cast<u32>(gSectorSize));
    fileInfo->iBlock = 0;
  }
  return CARD_RESULT_READY;
}

s32 CARDClose(CARDFileInfo* fileInfo) {
  if (fileInfo) fileInfo->chan = -1;
  return CARD_RESULT_READY;
}

s32 CARDCreate(s32 chan, const char* fileName, u32 size, CARDFileInfo* fileInfo) {
  SdkHostScope host;
  s32 r = Mounted(chan);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (Damage() != CARD_RESULT_READY) return Finish(chan, CARD_RESULT_BROKEN, nullptr);
  r = CheckName(fileName);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (size == 0 || size % static_cast<u32>(gSectorSize)) return Finish(chan, CARD_RESULT_FATAL_ERROR, nullptr);
  Slot& slot = Slots()[chan];
  if (FindEntry(slot, fileName) >= 0 || FileSize(DataPath(fileName)) >= 0) return Finish(chan, CARD_RESULT_EXIST, nullptr);
  if (FreeEntriesNow(slot) <= 0) return Finish(chan, CARD_RESULT_NOENT, nullptr);
  if (static_cast<s64>(Blocks(size)) > FreeBlocksNow(slot)) return Finish(chan, CARD_RESULT_INSSPACE, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  // Something that is no card file in the file's place (a folder) is never
  // replaced.
  struct stat at;
  if (lstat(DataPath(fileName).c_str(), &at) == 0 && !S_ISLNK(at.st_mode)) {
    ReportHostError("replace", DataPath(fileName), S_ISDIR(at.st_mode) ? EISDIR : EEXIST);
    return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  }
  // Nothing goes on the host yet: the first write puts the whole file there.
  slot.unwritten[fileName] = size;
  unlink(StatPath(fileName).c_str());
  s32 entry = -1;
  for (size_t i = 0; i < slot.entries.size(); ++i) {
    if (slot.entries[i].empty()) {
      entry = static_cast<s32>(i);
      break;
    }
  }
  if (entry < 0) {
    slot.entries.push_back(fileName);
    entry = static_cast<s32>(slot.entries.size()) - 1;
  } else {
    slot.entries[entry] = fileName;
  }
  if (fileInfo) {
    fileInfo->chan = chan;
    fileInfo->fileNo = entry;
    fileInfo->offset = 0;
    fileInfo->length = static_cast<s32>(size);
    fileInfo->iBlock = 0;
  }
  return Finish(chan, CARD_RESULT_READY, nullptr);
}

s32 CARDCreateAsync(s32 chan, const char* fileName, u32 size, CARDFileInfo* fileInfo, CARDCallback callback) {
  return Finish(chan, CARDCreate(chan, fileName, size, fileInfo), callback);
}

s32 CARDDelete(s32 chan, const char* fileName) {
  SdkHostScope host;
  s32 r = Mounted(chan);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (Damage() != CARD_RESULT_READY) return Finish(chan, CARD_RESULT_BROKEN, nullptr);
  r = CheckName(fileName);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  Slot& slot = Slots()[chan];
  s32 entry = FindEntry(slot, fileName);
  if (entry < 0 || EntryBytes(slot, fileName) < 0) return Finish(chan, CARD_RESULT_NOFILE, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  if (!slot.unwritten.erase(fileName) && unlink(DataPath(fileName).c_str()) != 0)
    return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  unlink(StatPath(fileName).c_str());
  SyncFolder(Folder());
  slot.entries[entry].clear();
  return Finish(chan, CARD_RESULT_READY, nullptr);
}

s32 CARDDeleteAsync(s32 chan, const char* fileName, CARDCallback callback) {
  return Finish(chan, CARDDelete(chan, fileName), callback);
}

s32 CARDGetStatus(s32 chan, s32 fileNo, CARDStat* stat) {
  SdkHostScope host;
  CARDFileInfo info{chan, fileNo, 0, 0, 0};
  std::string name;
  s32 r = EntryOf(&info, &name);
  if (r != CARD_RESULT_READY) return r;
  if (!stat) return CARD_RESULT_FATAL_ERROR;
  *stat = CARDStat{};
  std::memcpy(stat->fileName, name.data(), std::min<size_t>(name.size(), CARD_FILENAME_MAX));
  long long size = EntryBytes(Slots()[chan], name);
  stat->length = Blocks(OnCard(size)) * static_cast<u32>(gSectorSize);
  struct stat st;
  if (::stat(DataPath(name).c_str(), &st) == 0) {
    const time_t epoch2000 = 946684800;
    stat->time = st.st_mtime > epoch2000 ? static_cast<u32>(st.st_mtime - epoch2000) : 0;
  }
  std::memcpy(stat->gameName, "ZRVL", 4);
  std::memcpy(stat->company, "ZV", 2);
  StoredStatus s = ReadStatus(name);
  stat->bannerFormat = s.bannerFormat;
  stat->iconAddr = s.iconAddr;
  stat->iconFormat = s.iconFormat;
  stat->iconSpeed = s.iconSpeed;
  stat->commentAddr = s.commentAddr;
  WorkOutOffsets(stat);
  return CARD_RESULT_READY;
}

s32 CARDSetStatus(s32 chan, s32 fileNo, CARDStat* stat) {
  SdkHostScope host;
  CARDFileInfo info{chan, fileNo, 0, 0, 0};
  std::string name;
  s32 r = EntryOf(&info, &name);
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (!stat) return Finish(chan, CARD_RESULT_FATAL_ERROR, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  StoredStatus s;
  s.bannerFormat = stat->bannerFormat;
  s.iconAddr = stat->iconAddr;
  s.iconFormat = stat->iconFormat;
  s.iconSpeed = stat->iconSpeed;
  s.commentAddr = stat->commentAddr;
  if (!WriteStatus(name, s)) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  WorkOutOffsets(stat);
  return Finish(chan, CARD_RESULT_READY, nullptr);
}

s32 CARDSetStatusAsync(s32 chan, s32 fileNo, CARDStat* stat, CARDCallback callback) {
  return Finish(chan, CARDSetStatus(chan, fileNo, stat), callback);
}

s32 CARDRead(CARDFileInfo* fileInfo, void* buf, s32 length, s32 offset) {
  SdkHostScope host;
  std::string name;
  s32 r = EntryOf(fileInfo, &name);
  s32 chan = fileInfo ? fileInfo->chan : -1;
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (!buf || length < 0 || offset < 0 || length % CARD_READ_SIZE || offset % CARD_READ_SIZE)
    return Finish(chan, CARD_RESULT_FATAL_ERROR, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  // Only the part asked for, and nothing past the card's size. A file cut
  // short on the host reads as zeros past its end: the game's own check of the
  // contents then finds it damaged.
  u8* out = static_cast<u8*>(buf);
  long long want = std::max<long long>(0, std::min<long long>(length, CardBytes() - offset));
  const bool unwritten = IsUnwritten(Slots()[chan], name);
  long long got = want > 0 && !unwritten ? ReadPart(DataPath(name), offset, out, want) : 0;
  if (got < 0) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  std::memset(out + got, 0, static_cast<size_t>(length - got));
  return Finish(chan, CARD_RESULT_READY, nullptr);
}

s32 CARDReadAsync(CARDFileInfo* fileInfo, void* buf, s32 length, s32 offset, CARDCallback callback) {
  return Finish(fileInfo ? fileInfo->chan : -1, CARDRead(fileInfo, buf, length, offset), callback);
}

s32 CARDWrite(CARDFileInfo* fileInfo, const void* buf, s32 length, s32 offset) {
  SdkHostScope host;
  std::string name;
  s32 r = EntryOf(fileInfo, &name);
  s32 chan = fileInfo ? fileInfo->chan : -1;
  if (r != CARD_RESULT_READY) return Finish(chan, r, nullptr);
  if (!buf || length < 0 || offset < 0 || length % gSectorSize || offset % gSectorSize)
    return Finish(chan, CARD_RESULT_FATAL_ERROR, nullptr);
  if (gFault == SDK_CARD_IO_ERROR) return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  // The file as the card holds it (no further than the card's size), whole
  // blocks, with the written part put in.
  Slot& slot = Slots()[chan];
  const bool unwritten = IsUnwritten(slot, name);
  long long size = OnCard(EntryBytes(slot, name));
  std::vector<u8> data(static_cast<size_t>(Blocks(size)) * static_cast<size_t>(gSectorSize), 0);
  if (!unwritten && ReadPart(DataPath(name), 0, data.data(), size) < 0)
    return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  if (static_cast<size_t>(offset) + static_cast<size_t>(length) > data.size())
    return Finish(chan, CARD_RESULT_LIMIT, nullptr);
  std::memcpy(data.data() + offset, buf, static_cast<size_t>(length));

  long long limit = -1;
  bool pulledOut = false;
  if (gFault == SDK_CARD_PULLED_OUT || gFault == SDK_CARD_WRITE_FAILS) {
    limit = gFaultBytes < 0 ? 0 : gFaultBytes;
    pulledOut = gFault == SDK_CARD_PULLED_OUT;
  }
  // The write takes the time a card would (the time base moves on, alarms fire).
  if (gWriteMicroseconds > 0) OSSleepTicks(OSMicrosecondsToTicks(gWriteMicroseconds));
  WriteOutcome outcome = ReplaceFile(DataPath(name), data, limit, pulledOut);
  if (outcome == WriteOutcome::kDone) slot.unwritten.erase(name);
  if (limit >= 0 && outcome == WriteOutcome::kDone) {
    // The fault would have struck after the last byte: the write is whole.
    gFault = pulledOut ? SDK_CARD_NO_CARD : SDK_CARD_OK;
    if (pulledOut) Slots()[chan].mounted = false;
    return Finish(chan, pulledOut ? CARD_RESULT_NOCARD : CARD_RESULT_READY, nullptr);
  }
  switch (outcome) {
    case WriteOutcome::kDone:
      return Finish(chan, CARD_RESULT_READY, nullptr);
    case WriteOutcome::kPulledOut:
      gFault = SDK_CARD_NO_CARD;
      Slots()[chan].mounted = false;
      return Finish(chan, CARD_RESULT_NOCARD, nullptr);
    case WriteOutcome::kFailed:
    default:
      if (gFault == SDK_CARD_WRITE_FAILS) gFault = SDK_CARD_OK;
      return Finish(chan, CARD_RESULT_IOERROR, nullptr);
  }
}

s32 CARDWriteAsync(CARDFileInfo* fileInfo, const void* buf, s32 length, s32 offset, CARDCallback callback) {
  return Finish(fileInfo ? fileInfo->chan : -1, CARDWrite(fileInfo, buf, length, offset), callback);
}

s32 CARDGetResultCode(s32 chan) {
  if (chan < 0 || chan >= CARD_NUM_CHANS) return CARD_RESULT_FATAL_ERROR;
  return Slots()[chan].result;
}

void SdkCardSetFolder(const char* path) {
  SdkHostScope host;
  for (int c = 0; c < CARD_NUM_CHANS; ++c) {
    Slot& s = Slots()[c];
    s.mounted = false;
    s.entries.clear();
    s.unwritten.clear();
  }
  RemoveTemporaryFolder();
  gFolderIsTemporary = false;
  LastReport().clear();  // another card, whose problems are its own
  FolderName() = path ? path : "";
  while (FolderName().size() > 1 && FolderName().back() == '/') FolderName().pop_back();
}

const char* SdkCardFolder() {
  SdkHostScope host;
  return Folder().c_str();
}

void SdkCardSetGeometry(s32 blocks, s32 entries, s32 sectorSize) {
  gBlocks = blocks < 0 ? 0 : blocks;
  gEntries = entries < 0 ? 0 : entries > CARD_MAX_FILE ? CARD_MAX_FILE : entries;
  gSectorSize = sectorSize > 0 ? sectorSize : 8192;
}

void SdkCardSetWriteTime(s32 microseconds) { gWriteMicroseconds = microseconds > 0 ? microseconds : 0; }

void SdkCardSetFault(SdkCardFault fault, s32 faultBytes) {
  gFault = fault;
  gFaultBytes = faultBytes;
}

SdkCardFault SdkCardGetFault() { return gFault; }
s32 SdkCardGetFaultBytes() { return gFaultBytes; }
bool SdkCardFolderIsTemporary() { return gFolderIsTemporary && !FolderName().empty(); }
