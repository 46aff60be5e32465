// The restart: the program's image started again with the machine's state
// handed over through the environment (see restart.h).
#include "Sdk/restart.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Sdk/ai.h"
#include "Sdk/backend.h"
#include "Sdk/card.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"

namespace {

SdkRestartHandler gHandler = nullptr;

constexpr const char* kRestarts = "ZORVEL_RESTARTS";
constexpr const char* kPadFrame = "ZORVEL_RESTART_PADFRAME";
constexpr const char* kCardEvents = "ZORVEL_RESTART_CARDEVENTS";
constexpr const char* kCardFault = "ZORVEL_RESTART_CARDFAULT";
constexpr const char* kCardFaultBytes = "ZORVEL_RESTART_CARDFAULTBYTES";
constexpr const char* kCardFolder = "ZORVEL_RESTART_CARDFOLDER";
constexpr const char* kAudio = "ZORVEL_RESTART_AUDIO";
constexpr const char* kFullscreen = "ZORVEL_RESTART_FULLSCREEN";
// Parse reads these names, and both SdkCarried and a failed restart clear them by walking this
// list, so a name left out of it would stay visible to child processes.
constexpr const char* kAll[] = {kRestarts, kPadFrame, kCardEvents, kCardFault, kCardFaultBytes,
                                kCardFolder, kAudio, kFullscreen};

// A whole decimal number in [lo, hi]; anything else leaves *out alone.
template <typename T>
void TakeNumber(const char* name, long long lo, long long hi, T* out) {
  const char* text = std::getenv(name);
  if (!text || !*text) return;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  // A non-zero *end rejects trailing characters, as in "12x", and errno rejects a value too large
  // for long long. The empty string is refused earlier because strtoll would turn it into a plain
  // 0.
  if (*end || errno || v < lo || v > hi) return;
  *out = static_cast<T>(v);
}

SdkCarriedState Parse() {
  SdkCarriedState s;
  TakeNumber(kRestarts, 1, 1000000, &s.restarts);
  // Without a valid count of at least 1 this is a power-on, and the other variables are ignored
  // even if they are set.
  if (s.restarts == 0) return s;
  TakeNumber(kPadFrame, 0, 0xFFFFFFFFll, &s.padFrame);
  TakeNumber(kCardEvents, 0, 0xFFFFFFFFll, &s.cardEventsTaken);
  TakeNumber(kCardFault, SDK_CARD_OK, SDK_CARD_BUSY, &s.cardFault);
  TakeNumber(kCardFaultBytes, 0, 0x7FFFFFFFll, &s.cardFaultBytes);
  int audio = 0, fullscreen = 0;
  TakeNumber(kAudio, 0, 1, &audio);
  TakeNumber(kFullscreen, 0, 1, &fullscreen);
  s.audioContinues = audio != 0;
  s.fullscreen = fullscreen != 0;
  // The folder is removed at exit, so only a temporary card folder of ours is taken over.
  const char* folder = std::getenv(kCardFolder);
  if (folder && SdkIsTemporaryCardFolder(folder)) s.cardFolder = folder;
  return s;
}

void SetNumber(const char* name, long long v) { setenv(name, std::to_string(v).c_str(), 1); }

// Everything the old image opened goes with it, whatever flags it was opened with.
void CloseOnExec() {
  DIR* d = opendir("/proc/self/fd");
  if (!d) return;
  int self = dirfd(d);
  while (dirent* e = readdir(d)) {
    int fd = std::atoi(e->d_name);
    // "." and ".." become 0 through atoi and are skipped along with the standard streams. The
    // directory's own descriptor is left to closedir.
    if (fd <= 2 || fd == self) continue;
    int flags = fcntl(fd, F_GETFD);
    // Marking instead of closing keeps the descriptors usable if the exec fails.
    if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
  closedir(d);
}

}  // namespace

const SdkCarriedState& SdkCarried() {
  // The variables are parsed once and then removed, so later calls can only get this stored copy.
  static const SdkCarriedState state = [] {
    SdkHostScope host;
    SdkCarriedState s = Parse();
    for (const char* name : kAll) unsetenv(name);
    return s;
  }();
  return state;
}

int SdkRestartCount() { return SdkCarried().restarts; }

std::string SdkTemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp && *tmp ? tmp : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool SdkIsTemporaryCardFolder(const std::string& path) {
  const std::string prefix = SdkTemporaryDirectory() + "/zorvel-card-";
  // With TMPDIR "/tmp/" the prefix is "/tmp/zorvel-card-", 17 characters, so only a path of 23 can
  // pass. The last six must be letters or digits, which keeps out '/' and '.' and so any step into
  // another folder.
  if (path.size() != prefix.size() + 6 || path.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  struct stat st;
  // lstat does not follow a link, so a link to a folder fails S_ISDIR.
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

void SdkSetRestartHandler(SdkRestartHandler handler) { gHandler = handler; }

void SdkCallRestartHandler(const SdkResetRequest& request) {
  if (gHandler) gHandler(request);
}

bool SdkRestartProgram(const char* const* argv) {
  SdkHostScope host;
  // The argument is evaluated first, so a first call of SdkCarried clears the old variables before
  // any new one is set. Called later, it would wipe the values written here.
  SetNumber(kRestarts, SdkCarried().restarts + 1);
  SetNumber(kPadFrame, SdkPadScriptFrame());
  SetNumber(kCardEvents, SdkPadScriptCardEventsTaken());
  SetNumber(kCardFault, SdkCardGetFault());
  SetNumber(kCardFaultBytes, SdkCardGetFaultBytes());
  if (SdkCardFolderIsTemporary()) {
    setenv(kCardFolder, SdkCardFolder(), 1);
  } else {
    unsetenv(kCardFolder);
  }
  // The capture file is written now and read back by the next image.
  SetNumber(kAudio, SdkAudioHasCaptureFile() && SdkAudioFinish() ? 1 : 0);
  SdkBackend* backend = SdkGetBackend();
  SetNumber(kFullscreen, backend && backend->Fullscreen() ? 1 : 0);
  if (backend) backend->PrepareForRestart();
  // exec discards unwritten stdio buffers, so they are flushed first.
  std::fflush(nullptr);
  CloseOnExec();
  // This path names the running executable whatever argv[0] says, and execv passes on the
  // environment just filled in. It returns only on failure.
  execv("/proc/self/exe", const_cast<char* const*>(argv));
  std::fprintf(stderr, "zorvel: the program cannot be started again (%s)\n", std::strerror(errno));
  for (const char* name : kAll) unsetenv(name);
  return false;
}
