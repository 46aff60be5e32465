// The disc drive over a host folder or a disc image file, and memory files (see
// Sdk/dvd.h). All drive state is guarded by the interrupt lock: completions run
// at interrupt level (timed events, the desktop's interrupt thread) and the
// program's calls take the same lock, so the two never overlap.
#include "Sdk/dvd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sdk/backend.h"
#include "Sdk/dvd_image.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"

namespace {

// A disc image file, open for as long as the drive or an entry found in it
// holds it: a file opened before the image was changed reads on from the old one.
struct HostImage {
  // Closed by the destructor, once the drive and the entries found in this image have let go of
  // their shared pointers.
  int fd = -1;
  SdkDiscImage image;
  ~HostImage() {
    SdkHostScope host;
    if (fd >= 0) close(fd);
  }
  // The image code's read callback. pread may return fewer bytes than asked, so it loops until all
  // n have come; an error or the end of the file before that fails the whole read. It keeps no
  // file position, so readers cannot disturb one another.
  static bool Read(void* ctx, u64 at, void* dest, u32 n) {
    int fd = static_cast<HostImage*>(ctx)->fd;
    u32 have = 0;
    while (have < n) {
      ssize_t r = pread(fd, static_cast<u8*>(dest) + have, n - have, static_cast<off_t>(at + have));
      if (r <= 0) return false;
      have += static_cast<u32>(r);
    }
    return true;
  }
};

// The image file's identity: the drive reads the table again once it changes.
struct FileIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  // No file has size -1, so a default identity matches no real file and the first comparison leads
  // to a load.
  off_t size = -1;
  timespec mtime{};
  bool operator==(const FileIdentity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// An entry number is an index into Drive::entries and is stored in open DVDFileInfos, so entries
// are appended or retired in place, and the vector is emptied only by ResetEntries.
struct Entry {
  std::string key;       // lower-case disc path without leading '/'
  std::string hostPath;  // folder file; empty for a memory file or an image's
  bool dir = false;
  bool memory = false;
  bool retired = false;  // found on a disc that is no longer in
  std::vector<u8> data;  // memory file contents
  std::shared_ptr<const HostImage> image;  // the image the entry lies in; null for a folder or memory file
  s32 imageEntry = -1;                     // its entry in the image's table
};

// polls means two things: for a drive fault, how many status polls report it; for
// SDK_DVD_FAULT_REFUSE, how many read calls are turned away.
struct Fault {
  int readIndex;
  SdkDvdFault kind;
  int polls;
};

// active is the command being carried out and is not in the queue; queueHead starts a doubly
// linked list threaded through the callers' own command blocks, which must therefore stay alive
// until their command finishes.
struct Drive {
  bool init = false;
  std::string root = "disc";
  std::vector<Entry> entries;
  // Holds successful lookups only, so a path that was not found is looked for again the next time.
  std::map<std::string, int> byKey;
  DVDCommandBlock* active = nullptr;
  DVDCommandBlock* queueHead = nullptr;  // waiting commands, in priority order
  std::vector<Fault> faults;
  s32 faultState = DVD_STATE_END;
  int faultPolls = 0;
  bool noDisc = false;
  bool fatal = false;
  bool hold = false;
  int eventHandle = 0;  // the one timed completion pending, 0 none
  // Also the readIndex the next accepted read will get, which is what scripted faults are matched
  // against.
  int readCount = 0;
  std::vector<SdkDvdReadInfo> log;
  // The disc's expected files, and the folder's state against them.
  std::vector<std::string> expected;
  s32 rootState = DVD_STATE_END;
  std::string rootProblem;
  // The root is a file: a disc image. image is null while it cannot be used
  // (imageState and imageProblem say why).
  bool rootIsImage = false;
  std::shared_ptr<const HostImage> image;
  FileIdentity imageIdentity;
  s32 imageState = DVD_STATE_END;
  std::string imageProblem;
};

// Made on first use and never deleted, so that it outlives static destructors that might still
// reach the drive.
Drive& D() {
  static Drive* d = [] {
    SdkHostScope host;
    return new Drive;
  }();
  return *d;
}

constexpr int kLogSize = 4096;

// Restores the level it found instead of simply enabling interrupts, so locks nest: DVDClose holds
// one while DVDCancel takes another.
struct Lock {
  BOOL level;
  Lock() : level(OSDisableInterrupts()) {}
  ~Lock() { OSRestoreInterrupts(level); }
};

// Turns a path into a byKey key. "/Data/../Audio//Song.ADP" gives "audio/song.adp": empty parts
// and "." drop out, ".." removes the part before it and at the root does nothing. The root itself
// becomes the empty string. path must not be null.
std::string Normalise(const char* path) {
  std::string out;
  std::string part;
  auto flush = [&] {
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      size_t cut = out.rfind('/');
      out.erase(cut == std::string::npos ? 0 : cut);
    } else {
      if (!out.empty()) out += '/';
      out += part;
    }
    part.clear();
  };
  for (const char* p = path; *p; ++p) {
    if (*p == '/' || *p == '\\') {
      flush();
    } else {
      part += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
  }
  flush();
  return out;
}

// Entry 0 is the root directory under the empty key, which is how RetireDiscEntries recognises and
// spares it. Entry numbers handed out before this call lose their meaning.
void ResetEntries(Drive& d) {
  d.entries.clear();
  d.byKey.clear();
  Entry root;
  root.dir = true;
  d.entries.push_back(root);
  d.byKey[""] = 0;
}

// Finds one path component in a host directory, exact name first, else the first
// case-insensitive match in name order.
// Empty when there is none.
std::string FindComponent(const std::string& dir, const std::string& lowerName) {
  std::string best;
  DIR* dh = opendir(dir.c_str());
  if (!dh) return best;
  while (dirent* e = readdir(dh)) {
    const char* name = e->d_name;
    if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
    if (std::strlen(name) != lowerName.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < lowerName.size(); ++i) {
      same = std::tolower(static_cast<unsigned char>(name[i])) == static_cast<unsigned char>(lowerName[i]);
    }
    // readdir promises no order, so the choice must not depend on it. An exact match replaces
    // anything and is then never replaced; otherwise the smallest name wins: for "readme",
    // "README" beats "Readme" whichever is listed first.
    if (same && (best.empty() || lowerName == name || (best != lowerName && std::strcmp(name, best.c_str()) < 0))) {
      best = name;
    }
  }
  closedir(dh);
  return best;
}

int LookUpInImage(Drive& d, const std::string& key) {
  if (!d.image) return -1;
  s32 found = d.image->image.Find(key);
  if (found < 0) return -1;
  Entry e;
  e.key = key;
  e.dir = d.image->image.IsDirectory(found);
  // The entry shares ownership of the image, so a file opened through it reads on after the drive
  // has dropped or replaced its own pointer.
  e.image = d.image;
  e.imageEntry = found;
  d.entries.push_back(std::move(e));
  int n = static_cast<int>(d.entries.size()) - 1;
  d.byKey[key] = n;
  return n;
}

// Returns an entry number, or -1. The cache is asked first, which is how memory files and the root
// are found without touching the host. Appending an entry may move the vector's storage, so no
// reference to an Entry may be kept across this call.
int LookUp(Drive& d, const std::string& key) {
  auto it = d.byKey.find(key);
  if (it != d.byKey.end()) return it->second;
  if (d.rootIsImage) return LookUpInImage(d, key);
  // Walk the folder one component at a time.
  std::string host = d.root;
  size_t start = 0;
  while (start < key.size()) {
    size_t slash = key.find('/', start);
    // For "audio/song.adp" the first pass takes "audio" and moves start to 6; the second finds no
    // slash, takes the rest and ends the loop. host collects the names as the folder spells them,
    // since the host may tell upper from lower case.
    std::string comp = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string name = FindComponent(host, comp);
    if (name.empty()) return -1;
    host += "/" + name;
    start = slash == std::string::npos ? key.size() : slash + 1;
  }
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return -1;
  // Pipes, sockets and devices are treated as not there: opening or reading one could block the
  // drive.
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return -1;
  Entry e;
  e.key = key;
  e.hostPath = host;
  e.dir = S_ISDIR(st.st_mode);
  d.entries.push_back(std::move(e));
  int n = static_cast<int>(d.entries.size()) - 1;
  d.byKey[key] = n;
  return n;
}

// A read of 65536 bytes takes 500 + 16384 = 16884 microseconds; an empty one still takes the 500.
OSTime TransferTicks(u32 length) {
  // About 4 MB/s after half a millisecond of seeking.
  return OSMicrosecondsToTicks(500 + length / 4);
}

void DueEvent(void*);

// Starts the first waiting command if the drive is idle, and does nothing otherwise, so it can be
// called after any change to the queue.
void Activate(Drive& d) {
  if (d.active || !d.queueHead) return;
  DVDCommandBlock* c = d.queueHead;
  d.queueHead = c->next;
  if (d.queueHead) d.queueHead->prev = nullptr;
  c->next = c->prev = nullptr;
  c->state = DVD_STATE_BUSY;
  // Counted from the start of the transfer, not from the request, so time spent waiting in the
  // queue does not shorten it.
  c->dueTime = OSGetTime() + TransferTicks(c->length);
  d.active = c;
  // One timed event at a time: for the active command.
  if (d.eventHandle) SdkCancelEvent(d.eventHandle);
  d.eventHandle = SdkScheduleEvent(c->dueTime, DueEvent, nullptr);
}

// Keeps the queue sorted, lowest priority number first and equal numbers in order of arrival: a
// new 2 put into 1, 2, 3 goes between the old 2 and the 3. The active command is never displaced,
// whatever the newcomer's priority.
void Enqueue(Drive& d, DVDCommandBlock* c) {
  c->state = DVD_STATE_WAITING;
  DVDCommandBlock* prev = nullptr;
  DVDCommandBlock* cur = d.queueHead;
  while (cur && cur->priority <= c->priority) {
    prev = cur;
    cur = cur->next;
  }
  c->prev = prev;
  c->next = cur;
  if (cur) cur->prev = c;
  if (prev) prev->next = c;
  else d.queueHead = c;
  Activate(d);
}

// c must be in the queue: a block with no prev is taken to be the head, so an unlinked one would
// overwrite queueHead.
void Unqueue(Drive& d, DVDCommandBlock* c) {
  if (c->prev) c->prev->next = c->next;
  else d.queueHead = c->next;
  if (c->next) c->next->prev = c->prev;
  c->next = c->prev = nullptr;
}

// Relies on the command block being the first member of DVDFileInfo, and on each block given to
// the drive being part of one.
DVDFileInfo* FileOf(DVDCommandBlock* c) { return reinterpret_cast<DVDFileInfo*>(c); }

// Fills the whole of the caller's buffer, with zeros where the file has no data. In a file of 100
// bytes, a read of 32 at offset 96 copies 4 bytes and clears 28. A host read that stops short is
// padded the same way.
void Transfer(Drive& d, DVDCommandBlock* c) {
  DVDFileInfo* fi = FileOf(c);
  u8* dest = static_cast<u8*>(c->addr);
  u32 want = c->length;
  u32 have = 0;
  if (fi->entry >= 0 && fi->entry < static_cast<int>(d.entries.size())) {
    const Entry& e = d.entries[fi->entry];
    u32 fileLen = fi->length;
    u32 avail = c->offset < fileLen ? fileLen - c->offset : 0;
    u32 n = std::min(want, avail);
    if (e.memory) {
      // The contents may have been replaced by shorter ones since the file was opened, so the
      // length noted at opening is not enough to bound the copy.
      u32 stored = static_cast<u32>(e.data.size());
      u32 m = c->offset < stored ? std::min(n, stored - c->offset) : 0;
      if (m) std::memcpy(dest, e.data.data() + c->offset, m);
      have = m;
    } else if (e.image) {
      SdkHostScope host;
      const SdkDiscImage& image = e.image->image;
      // Added in 64 bits, so that the file's place in the image plus the offset cannot wrap.
      have = image.ReadDisc(u64(image.FileOffset(e.imageEntry)) + c->offset, dest, n);
    } else if (fi->hostFd >= 0) {
      SdkHostScope host;
      while (have < n) {
        // Reads from the descriptor opened by DVDFastOpen, not from the entry's path, so a file
        // stays readable after its entry is retired.
        ssize_t r = pread(fi->hostFd, dest + have, n - have, static_cast<off_t>(c->offset) + have);
        if (r <= 0) break;
        have += static_cast<u32>(r);
      }
    }
  }
  if (have < want) std::memset(dest + have, 0, want - have);
}

// Ends a command for good, whether active or already taken out of the queue. A failed read also
// leaves the state at DVD_STATE_END; the failure is told through the callback's result.
void Finish(Drive& d, DVDCommandBlock* c, s32 result) {
  if (d.active == c) d.active = nullptr;
  c->transferredSize = result > 0 ? static_cast<u32>(result) : 0;
  // The state must be final before the callback runs: DVDReadAsyncPrio refuses a busy or waiting
  // file, and a callback may want to start the next read on the same one.
  c->state = result == DVD_RESULT_CANCELED ? DVD_STATE_CANCELED : DVD_STATE_END;
  DVDFileInfo* fi = FileOf(c);
  // Runs with the interrupt lock held. The callback may reuse the file info, so c and fi are not
  // touched after it.
  if (fi->callback) fi->callback(result, fi);
  // If the callback has queued a read, Enqueue has already started the best waiting command and
  // this does nothing.
  Activate(d);
}

s32 StateOf(SdkDvdFault f) {
  switch (f) {
    case SDK_DVD_FAULT_COVER_OPEN: return DVD_STATE_COVER_OPEN;
    case SDK_DVD_FAULT_NO_DISC: return DVD_STATE_NO_DISK;
    case SDK_DVD_FAULT_WRONG_DISC: return DVD_STATE_WRONG_DISK;
    case SDK_DVD_FAULT_RETRY: return DVD_STATE_RETRY;
    // Faults that are not a lasting condition of the drive come out as DVD_STATE_END, which
    // StartDriveFault takes as nothing to start.
    default: return DVD_STATE_END;
  }
}

// A fatal fault has no poll count and lasts until SdkDvdReset. The others last at least one poll,
// so that the program gets to see them.
void StartDriveFault(Drive& d, SdkDvdFault f, int polls) {
  if (f == SDK_DVD_FAULT_FATAL) {
    d.fatal = true;
    return;
  }
  s32 s = StateOf(f);
  if (s == DVD_STATE_END) return;
  d.faultState = s;
  d.faultPolls = polls > 0 ? polls : 1;
  d.noDisc = f == SDK_DVD_FAULT_COVER_OPEN || f == SDK_DVD_FAULT_NO_DISC;
}

bool Faulted(const Drive& d) { return d.fatal || d.faultPolls > 0; }

// Moves the active command on: it meets its scripted fault or completes.
void TryComplete(Drive& d) {
  DVDCommandBlock* c = d.active;
  // A held or faulted drive keeps its command active and untouched; a later status poll, or the
  // end of the hold, tries again.
  if (!c || d.hold || Faulted(d)) return;
  for (size_t i = 0; i < d.faults.size(); ++i) {
    Fault f = d.faults[i];
    // Refusals are used up in DVDReadAsyncPrio, before a command exists.
    if (f.readIndex != c->readIndex || f.kind == SDK_DVD_FAULT_REFUSE) continue;
    // Removed before it takes effect, so that the next try gets past it. Several faults scripted
    // for one read are met one after another.
    d.faults.erase(d.faults.begin() + static_cast<long>(i));
    if (f.kind == SDK_DVD_FAULT_READ_ERROR) {
      Finish(d, c, DVD_RESULT_FATAL_ERROR);
      return;
    }
    StartDriveFault(d, f.kind, f.polls);
    return;
  }
  Transfer(d, c);
  // Reports the length asked for, even where Transfer had to pad with zeros.
  Finish(d, c, static_cast<s32>(c->length));
}

void DueEvent(void*) {
  Drive& d = D();
  // Cleared first, because TryComplete may start the next command and store a new handle here;
  // clearing afterwards would lose it.
  d.eventHandle = 0;
  if (d.active && OSGetTime() >= d.active->dueTime) TryComplete(d);
}

// Called only while Faulted. Each call uses up one poll: with faultPolls at 2, two calls return
// the fault and the second also clears it, so the poll after that can move the command on.
s32 ReportFault(Drive& d) {
  if (d.fatal) return DVD_STATE_FATAL_ERROR;
  s32 s = d.faultState;
  if (--d.faultPolls <= 0) {
    d.faultPolls = 0;
    d.faultState = DVD_STATE_END;
    d.noDisc = false;
  }
  return s;
}

// Entries found on the disc so far belong to a disc no longer in; memory files
// stay. Entry numbers of open files must stay valid, so old entries are retired,
// never reused.
void RetireDiscEntries(Drive& d) {
  for (auto& e : d.entries) {
    // An empty key marks the root or an entry already retired; neither has anything to give up.
    if (!e.memory && !e.key.empty()) {
      d.byKey.erase(e.key);
      e.hostPath.clear();
      e.key.clear();
      e.retired = true;
    }
  }
}

// "a and b are missing"
std::string Missing(const std::vector<std::string>& missing) {
  std::string list;
  for (size_t i = 0; i < missing.size(); ++i) {
    if (i) list += i + 1 == missing.size() ? " and " : ", ";
    list += missing[i];
  }
  return list + (missing.size() == 1 ? " is missing" : " are missing");
}

// The expected files the disc lacks.
std::vector<std::string> MissingFiles(Drive& d) {
  std::vector<std::string> missing;
  for (const std::string& f : d.expected) {
    int n = LookUp(d, Normalise(f.c_str()));
    // A directory under an expected name does not count as the file. The name is reported as it
    // was given, not in its normalised form.
    if (n < 0 || d.entries[n].dir) missing.push_back(f);
  }
  return missing;
}

// Opens the root as a disc image and checks its table.
void LoadImage(Drive& d, const FileIdentity& identity) {
  RetireDiscEntries(d);
  d.image.reset();
  // Recorded before the file is opened, so an image that fails is not read again at each poll;
  // JudgeImage reuses the failure until the file's identity changes.
  d.imageIdentity = identity;
  d.imageState = DVD_STATE_END;
  d.imageProblem.clear();
  const std::string name = "the disc image " + d.root;
  auto loaded = std::make_shared<HostImage>();
  loaded->fd = open(d.root.c_str(), O_RDONLY | O_CLOEXEC);
  if (loaded->fd < 0) {
    d.imageState = DVD_STATE_NO_DISK;
    d.imageProblem = name + " cannot be used: " + std::strerror(errno);
    return;
  }
  SdkDiscImageSource source;
  source.read = HostImage::Read;
  // A plain pointer is enough: the SdkDiscImage that uses it is a member of the same HostImage,
  // which stays at one address behind the shared pointer.
  source.ctx = loaded.get();
  source.size = static_cast<u64>(identity.size);
  std::string why;
  switch (loaded->image.Open(source, &why)) {
    case SDK_DISC_IMAGE_OK:
      // On the other paths the local pointer is the last owner, so returning closes the file.
      d.image = loaded;
      return;
    case SDK_DISC_IMAGE_EMPTY:
      d.imageState = DVD_STATE_NO_DISK;
      d.imageProblem = name + " is empty: no game disc is in";
      return;
    case SDK_DISC_IMAGE_FOREIGN:
      d.imageState = DVD_STATE_WRONG_DISK;
      d.imageProblem = name + " is not a disc image of the console: " + why;
      return;
    case SDK_DISC_IMAGE_DAMAGED:
      // The console's drive cannot read such a disc: its read-error screen.
      d.imageState = DVD_STATE_RETRY;
      d.imageProblem = name + " cannot be read: " + why;
      return;
  }
}

// The root is a disc image: its table is read when the file is new or has
// changed, then the image is judged as a folder is.
void JudgeImage(Drive& d, const struct stat& st) {
  FileIdentity identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  if (!d.rootIsImage || !(identity == d.imageIdentity)) {
    if (!d.rootIsImage) RetireDiscEntries(d);
    d.rootIsImage = true;
    LoadImage(d, identity);
  }
  if (!d.image) {
    d.rootState = d.imageState;
    d.rootProblem = d.imageProblem;
    return;
  }
  if (d.expected.empty()) return;
  // Lookups go to the image now, as rootIsImage is set and d.image is not null.
  std::vector<std::string> missing = MissingFiles(d);
  if (missing.empty()) return;
  d.rootState = DVD_STATE_WRONG_DISK;
  d.rootProblem = "the disc image " + d.root + " is not this game's disc: " + Missing(missing);
}

// Judges the disc: a folder against the expected files (see SdkDvdExpectDisc),
// an image file also on its own.
void JudgeRoot(Drive& d) {
  d.rootState = DVD_STATE_END;
  d.rootProblem.clear();
  const std::string& root = d.root;
  struct stat st;
  bool found = stat(root.c_str(), &st) == 0;
  // Kept at once, since later calls may change errno before the message is made.
  int statError = errno;
  if (found && S_ISREG(st.st_mode)) {
    JudgeImage(d, st);
    return;
  }
  if (d.rootIsImage) {
    // The image is gone, or a folder took its place.
    RetireDiscEntries(d);
    d.rootIsImage = false;
    d.image.reset();
  }
  // With nothing expected, a folder is not judged, not even for being there; lookups in it simply
  // fail.
  if (d.expected.empty()) return;
  if (!found) {
    d.rootState = DVD_STATE_NO_DISK;
    d.rootProblem = "the disc " + root +
                    (statError == ENOENT ? std::string(" does not exist") : " cannot be used: " + std::string(std::strerror(statError)));
    return;
  }
  if (!S_ISDIR(st.st_mode)) {
    d.rootState = DVD_STATE_NO_DISK;
    d.rootProblem = "the disc " + root + " is neither a folder nor a disc image file";
    return;
  }
  DIR* dh = opendir(root.c_str());
  if (!dh) {
    d.rootState = DVD_STATE_NO_DISK;
    d.rootProblem = "the disc folder " + root + " cannot be read: " + std::strerror(errno);
    return;
  }
  bool empty = true;
  while (dirent* e = readdir(dh)) {
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) {
      empty = false;
      break;
    }
  }
  closedir(dh);
  if (empty) {
    d.rootState = DVD_STATE_NO_DISK;
    d.rootProblem = "the disc folder " + root + " is empty: no game disc is in";
    return;
  }
  std::vector<std::string> missing = MissingFiles(d);
  if (missing.empty()) return;
  d.rootState = DVD_STATE_WRONG_DISK;
  d.rootProblem = "the disc folder " + root + " is not this game's disc: " + Missing(missing);
}

// Where SyncDone leaves the result for DVDReadPrio.
s32 gSyncResult = 0;
void SyncDone(s32 result, DVDFileInfo*) { gSyncResult = result; }

}  // namespace

void DVDInit() {
  Lock lock;
  Drive& d = D();
  if (d.init) return;
  d.init = true;
  SdkHostScope host;
  // Files put on the disc before the drive started stay.
  if (d.entries.empty()) ResetEntries(d);
}

// A null or empty dir selects "disc". Files already open stay readable, through their own
// descriptor or their entry's share of the image.
void SdkDvdSetRoot(const char* dir) {
  Lock lock;
  SdkHostScope host;
  Drive& d = D();
  d.root = dir && *dir ? dir : "disc";
  if (d.entries.empty()) ResetEntries(d);
  d.rootState = DVD_STATE_END;
  RetireDiscEntries(d);
  // Another root is another disc, even at the same path.
  d.rootIsImage = false;
  d.image.reset();
  JudgeRoot(d);
}

// Points into the drive's own string, so it holds until the next SdkDvdSetRoot.
const char* SdkDvdGetRoot() { return D().root.c_str(); }

// The new list replaces the old one, and a null list clears it. The first 32 slots are looked at;
// null or empty names among them are skipped but still take up a slot.
void SdkDvdExpectDisc(const char* const* files, int count) {
  Lock lock;
  SdkHostScope host;
  Drive& d = D();
  if (d.entries.empty()) ResetEntries(d);
  d.expected.clear();
  for (int i = 0; files && i < count && i < 32; ++i) {
    if (files[i] && *files[i]) d.expected.emplace_back(files[i]);
  }
  JudgeRoot(d);
}

// Empty while the disc is good. The text is rewritten whenever the disc is judged, which a status
// poll may do, so copy it to keep it.
const char* SdkDvdRootProblem() { return D().rootProblem.c_str(); }

// Copies the data, so the caller may free it. Adding to the path of an existing memory file
// replaces its contents under the same entry number; a file already open keeps the length it had
// at opening.
void SdkDvdAddMemoryFile(const char* path, const void* data, u32 size) {
  Lock lock;
  SdkHostScope host;
  Drive& d = D();
  if (d.entries.empty()) ResetEntries(d);
  std::string key = Normalise(path);
  if (key.empty()) return;
  auto it = d.byKey.find(key);
  int n;
  if (it != d.byKey.end() && d.entries[it->second].memory) {
    n = it->second;
  } else {
    Entry e;
    e.key = key;
    e.memory = true;
    d.entries.push_back(std::move(e));
    n = static_cast<int>(d.entries.size()) - 1;
    d.byKey[key] = n;
  }
  const u8* p = static_cast<const u8*>(data);
  d.entries[n].data.assign(p, p + size);
}

s32 DVDConvertPathToEntrynum(const char* path) {
  if (!path) return -1;
  Lock lock;
  SdkHostScope host;
  Drive& d = D();
  if (d.entries.empty()) ResetEntries(d);
  return LookUp(d, Normalise(path));
}

// fi must not be an open file or have a read pending, since everything in it is overwritten,
// descriptor included.
BOOL DVDFastOpen(s32 entrynum, DVDFileInfo* fi) {
  if (!fi) return FALSE;
  Lock lock;
  SdkHostScope host;
  Drive& d = D();
  std::memset(fi, 0, sizeof *fi);
  // Set before the checks, so that after a failed open reads are refused and DVDClose finds no
  // descriptor to close.
  fi->entry = -1;
  fi->hostFd = -1;
  if (entrynum < 0 || entrynum >= static_cast<s32>(d.entries.size())) return FALSE;
  const Entry& e = d.entries[entrynum];
  if (e.dir || e.retired) return FALSE;
  if (e.memory) {
    fi->length = static_cast<u32>(e.data.size());
  } else if (e.image) {
    fi->length = e.image->image.FileLength(e.imageEntry);
    fi->entry = entrynum;
    fi->startAddr = e.image->image.FileOffset(e.imageEntry);
    fi->cb.state = DVD_STATE_END;
    return TRUE;
  } else {
    if (e.hostPath.empty()) return FALSE;
    int fd = open(e.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FALSE;
    struct stat st;
    // Read lengths and offsets are signed 32-bit values, so a larger file could not be addressed
    // to its end.
    if (fstat(fd, &st) != 0 || st.st_size > 0x7FFFFFFF) {
      close(fd);
      return FALSE;
    }
    fi->hostFd = fd;
    fi->length = static_cast<u32>(st.st_size);
  }
  fi->entry = entrynum;
  // A file outside an image has no place on a disc, so it gets an address made from its entry
  // number: entry 3 starts at 0x300000.
  fi->startAddr = static_cast<u32>(entrynum) << 20;
  fi->cb.state = DVD_STATE_END;
  return TRUE;
}

BOOL DVDOpen(const char* path, DVDFileInfo* fi) {
  s32 n = DVDConvertPathToEntrynum(path);
  if (n < 0) return FALSE;
  return DVDFastOpen(n, fi);
}

BOOL DVDClose(DVDFileInfo* fi) {
  if (!fi) return FALSE;
  Lock lock;
  // No new read can start from a cancel callback once the file is closing.
  fi->entry = -1;
  // A pending read ends here, its callback called with DVD_RESULT_CANCELED, before the descriptor
  // it would use is closed.
  DVDCancel(&fi->cb);
  if (fi->hostFd >= 0) {
    SdkHostScope host;
    close(fi->hostFd);
  }
  fi->hostFd = -1;
  return TRUE;
}

// On TRUE the callback will report the outcome; on FALSE nothing was queued and no callback comes.
// addr and fi must stay valid until the command finishes.
BOOL DVDReadAsyncPrio(DVDFileInfo* fi, void* addr, s32 length, s32 offset, DVDCallback callback, s32 prio) {
  if (!fi) return FALSE;
  Lock lock;
  Drive& d = D();
  for (size_t i = 0; i < d.faults.size(); ++i) {
    Fault& f = d.faults[i];
    // A refused call does not advance readCount, so a retry meets the same fault: with polls at 2,
    // two calls fail and the third is accepted.
    if (f.kind != SDK_DVD_FAULT_REFUSE || f.readIndex != d.readCount) continue;
    if (--f.polls <= 0) d.faults.erase(d.faults.begin() + static_cast<long>(i));
    return FALSE;
  }
  // An offset equal to the file's length is accepted, and so is a length running past the end;
  // Transfer fills the excess with zeros.
  if (fi->entry < 0 || !addr || length < 0 || offset < 0 || static_cast<u32>(offset) > fi->length) return FALSE;
  // The command block lives inside the file info, so a file can have one read in progress at a
  // time.
  if (fi->cb.state == DVD_STATE_BUSY || fi->cb.state == DVD_STATE_WAITING) return FALSE;
  DVDCommandBlock* c = &fi->cb;
  c->command = 1;
  c->offset = static_cast<u32>(offset);
  c->length = static_cast<u32>(length);
  c->addr = addr;
  c->currTransferSize = static_cast<u32>(length);
  c->transferredSize = 0;
  c->priority = std::clamp(prio, 0, 3);
  c->readIndex = d.readCount++;
  fi->callback = callback;
  {
    SdkHostScope host;
    SdkDvdReadInfo info{fi->entry, offset, length, c->priority};
    if (d.log.size() < kLogSize) d.log.push_back(info);
    else d.log[c->readIndex % kLogSize] = info;
  }
  // Comes last, because an idle drive starts the command inside this call and needs its length for
  // the due time.
  Enqueue(d, c);
  return TRUE;
}

BOOL DVDReadAsync(DVDFileInfo* fi, void* addr, s32 length, s32 offset, DVDCallback callback) {
  return DVDReadAsyncPrio(fi, addr, length, offset, callback, 2);
}

// Waits by polling, and the polls themselves move the drive on, so it does not depend on the timed
// event. A fatal drive error is the one drive state that ends the wait early. While the drive is
// held it keeps polling.
s32 DVDReadPrio(DVDFileInfo* fi, void* addr, s32 length, s32 offset, s32 prio) {
  gSyncResult = DVD_RESULT_FATAL_ERROR;
  if (!DVDReadAsyncPrio(fi, addr, length, offset, SyncDone, prio)) return DVD_RESULT_FATAL_ERROR;
  while (fi->cb.state == DVD_STATE_BUSY || fi->cb.state == DVD_STATE_WAITING) {
    if (DVDGetDriveStatus() == DVD_STATE_FATAL_ERROR) return DVD_RESULT_FATAL_ERROR;
  }
  return gSyncResult;
}

s32 DVDGetTransferredSize(DVDFileInfo* fi) { return fi ? static_cast<s32>(fi->cb.transferredSize) : 0; }

// More than a query: a call may judge the disc again, use up a poll of a fault or complete the
// active command and run its callback.
s32 DVDGetDriveStatus() {
  Lock lock;
  Drive& d = D();
  if (d.fatal) return DVD_STATE_FATAL_ERROR;
  if (d.rootState != DVD_STATE_END) {
    SdkHostScope host;
    JudgeRoot(d);
    if (d.rootState != DVD_STATE_END) return d.rootState;
  }
  if (d.hold) return d.active || d.queueHead ? DVD_STATE_BUSY : DVD_STATE_END;
  if (Faulted(d)) return ReportFault(d);
  // The due time is not checked: a program that polls gets its data at once, and the timed event
  // serves those that wait for the callback.
  TryComplete(d);
  // A fault this call has just met is reported by the same call, which counts as its first poll.
  if (Faulted(d)) return ReportFault(d);
  return d.active || d.queueHead ? DVD_STATE_BUSY : DVD_STATE_END;
}

s32 DVDGetCommandBlockStatus(const DVDCommandBlock* block) { return block ? block->state : DVD_STATE_END; }
s32 DVDGetFileInfoStatus(const DVDFileInfo* fi) { return fi ? fi->cb.state : DVD_STATE_END; }

// A wrong or unreadable disc is still a disc, so it gives TRUE. Unlike a status poll, this uses up
// no fault and judges nothing again.
BOOL DVDCheckDisk() {
  Lock lock;
  const Drive& d = D();
  return d.noDisc || d.rootState == DVD_STATE_NO_DISK ? FALSE : TRUE;
}

// Works at once: the callback has run with DVD_RESULT_CANCELED by the time it returns. A block
// that is neither active nor waiting is left alone, without a callback.
s32 DVDCancel(DVDCommandBlock* block) {
  if (!block) return 0;
  Lock lock;
  Drive& d = D();
  if (d.active == block) {
    Finish(d, block, DVD_RESULT_CANCELED);
  } else if (block->state == DVD_STATE_WAITING) {
    Unqueue(d, block);
    Finish(d, block, DVD_RESULT_CANCELED);
  }
  return 0;
}

// readIndex counts accepted reads from 0 since the last SdkDvdReset. The fault waits in the list
// until that read meets it.
void SdkDvdScriptFault(int readIndex, SdkDvdFault fault, int polls) {
  Lock lock;
  SdkHostScope host;
  D().faults.push_back({readIndex, fault, polls > 0 ? polls : 1});
}

// Read errors and refusals belong to a particular read and have no effect here.
void SdkDvdSetDriveFault(SdkDvdFault fault, int polls) {
  Lock lock;
  StartDriveFault(D(), fault, polls);
}

// A command that came due during the hold has already used up its timed event, so releasing the
// drive must complete it here. One not yet due still has its event pending. Cancelling works
// during a hold.
void SdkDvdHold(bool hold) {
  Lock lock;
  Drive& d = D();
  d.hold = hold;
  if (!hold && d.active && OSGetTime() >= d.active->dueTime) TryComplete(d);
}

int SdkDvdReadCount() { return D().readCount; }

bool SdkDvdGetRead(int index, SdkDvdReadInfo* out) {
  Lock lock;
  Drive& d = D();
  // After 5000 reads, 904 to 4999 can still be asked for; older ones have been overwritten.
  if (index < 0 || index >= d.readCount || index < d.readCount - kLogSize) return false;
  *out = d.log[index % kLogSize];
  return true;
}

int SdkDvdPendingCommands() {
  Lock lock;
  Drive& d = D();
  int n = d.active ? 1 : 0;
  for (DVDCommandBlock* c = d.queueHead; c; c = c->next) ++n;
  return n;
}

// Pending commands are dropped without their callbacks. Memory files and entry numbers go too,
// while the root and its loaded image stay. Descriptors of open files belong to their file infos
// and still need DVDClose.
void SdkDvdReset() {
  Lock lock;
  SdkHostScope host;
  Drive& d = D();
  for (DVDCommandBlock* c = d.queueHead; c;) {
    // Read before the links are cleared, or the walk would end after the first block.
    DVDCommandBlock* next = c->next;
    c->next = c->prev = nullptr;
    c->state = DVD_STATE_END;
    c = next;
  }
  if (d.active) d.active->state = DVD_STATE_END;
  d.active = nullptr;
  d.queueHead = nullptr;
  d.faults.clear();
  d.faultState = DVD_STATE_END;
  d.faultPolls = 0;
  d.noDisc = false;
  d.fatal = false;
  d.hold = false;
  if (d.eventHandle) SdkCancelEvent(d.eventHandle);
  d.eventHandle = 0;
  d.readCount = 0;
  d.log.clear();
  d.expected.clear();
  ResetEntries(d);
  // The disc stays in: a damaged image is still damaged.
  JudgeRoot(d);
}
