/*
 * Reads the disc in two ways: asynchronously through a FILESTREAM, whose callback moves CurPos and
 * sets Status, and blocking through NGCDiscRead, whose callback answers in sync_read_flag. Both
 * waits poll NGCCheckDiscStatus, which comes straight back while the drive is well and otherwise
 * holds the program until it recovers. The flag is a single global, so only one blocking read may
 * be under way at a time.
 */
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"

#include <cstdio>
#include <cstring>

#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"
#include "Vorl3d/Vorl3d/Tunables.h"

int gSpinup = 0;

namespace JUX {

int NGCLastDiscError = 0;
volatile int sync_read_flag = 0;

namespace {
constexpr u32 kRound = 32;
// Works because kRound is a power of two: 33 gives 64, and 64 stays 64.
u32 RoundUp32(u32 v) { return (v + kRound - 1) & ~(kRound - 1); }
}  // namespace

char* MakePlatformFilePath(const char* name, char* out, int size) {
  if (!out || size <= 0) return out;
  std::memset(out, 0, static_cast<size_t>(size));
  if (!name) return out;
  // The cleared buffer supplies the terminator, so the loop stops one short: with size 4, "a\bc"
  // becomes "a/b".
  for (int i = 0; i < size - 1 && name[i]; ++i) out[i] = name[i] == '\\' ? '/' : name[i];
  return out;
}

FILESTREAM* IOPCreateFile(char* path) {
  if (!path) return nullptr;
  FILESTREAM* f = static_cast<FILESTREAM*>(VORLMalloc(sizeof(FILESTREAM)));
  if (!f) return nullptr;
  std::memset(f, 0, sizeof *f);
  s32 entry = DVDConvertPathToEntrynum(path);
  if (entry < 0 || !DVDFastOpen(entry, &f->VORLDVDFile)) {
    VORLFree(f);
    return nullptr;
  }
  // async_read_callback finds its stream through this pointer, so it is set before a read can
  // start.
  f->VORLDVDFile.cb.userData = f;
  f->FileSize = f->VORLDVDFile.length;
  return f;
}

int IOPCloseFile(FILESTREAM* f) {
  if (!f) return 0;
  // A completion after the free would write into freed memory.
  DVDCancel(&f->VORLDVDFile.cb);
  DVDClose(&f->VORLDVDFile);
  VORLFree(f);
  return 0;
}

void IOPFilePos(FILESTREAM* f, unsigned int pos) { f->CurPos = pos; }

// Only a read that reaches the end of the file is rounded, and dest must have room for the result:
// in a file of 100 bytes at position 64, a len of 36 becomes 64.
int IOPReadFile(FILESTREAM* f, unsigned char* dest, int len) {
  // Set before the read is issued: set afterwards, it could overwrite the status of a read already
  // completed, and IOPWaitForRead would never end.
  f->Status = FILESTREAM_READING;
  u32 pos = f->CurPos;
  if (len < 0) len = 0;
  if (pos >= f->FileSize) {
    len = 0;
  } else if (pos + static_cast<u32>(len) >= f->FileSize) {
    len = static_cast<int>(RoundUp32(f->FileSize - pos));
  }
  // Nothing to read, or a refused read: the stream must not look busy for ever.
  if (len <= 0 || !DVDReadAsyncPrio(&f->VORLDVDFile, dest, len, static_cast<s32>(pos), async_read_callback, 2)) {
    f->Status = FILESTREAM_IDLE;
    return len > 0 ? 0 : len;
  }
  return len;
}

void async_read_callback(s32 result, DVDFileInfo* fi) {
  FILESTREAM* f = static_cast<FILESTREAM*>(fi->cb.userData);
  if (!f) return;
  if (result > 0) {
    // CurPos moves before Status changes, so whoever sees FILESTREAM_DONE finds the new position.
    // After a failure it stays put and the same read can be issued again.
    f->CurPos = f->CurPos + static_cast<u32>(DVDGetTransferredSize(fi));
    f->Status = FILESTREAM_DONE;
  } else {
    f->Status = FILESTREAM_IDLE;
  }
}

void IOPWaitForRead(FILESTREAM* f) {
  while (f->Status == FILESTREAM_READING) NGCCheckDiscStatus();
}

u32 GCN_GetFileSize(FILESTREAM* f) { return f ? f->FileSize : 0; }
u32 GCN_GetFileSizeRoundUp(FILESTREAM* f) { return f ? RoundUp32(f->FileSize) : 0; }

// 1 means in flight, 2 done and 0 failed, which makes NGCDiscRead start over.
void sync_read_callback(s32 result, DVDFileInfo*) { sync_read_flag = result > 0 ? 2 : 0; }

int NGCDiscRead(DVDFileInfo* fi, void* dest, int len, int offset) {
  for (;;) {
    sync_read_flag = 1;
    while (!DVDReadAsyncPrio(fi, dest, len, offset, sync_read_callback, 2)) NGCCheckDiscStatus();
    while (sync_read_flag == 1) NGCCheckDiscStatus();
    if (sync_read_flag == 2) return len;
  }
}

int NGCCheckDiscStatus() {
  IntNode* savedRoot = IntRoot;
  NGCLastDiscError = 0;
  // Stands for no state seen yet, so the first pass goes through the switch.
  constexpr s32 kNoState = -1000;
  s32 last = kNoState;
  bool ready = false;
  bool present = true;
  bool paused = false;
  s32 s;
  for (;;) {
    s = DVDGetDriveStatus();
    if (s != last) {
      last = s;
      switch (s) {
        case DVD_STATE_FATAL_ERROR:
          if (DiscErrorCallback) DiscErrorCallback(DVD_STATE_FATAL_ERROR);
          KillAllAudio();
          FatalErrorMsg("the disc drive reported a fatal error\n");
        case DVD_STATE_NO_DISK:
        case DVD_STATE_COVER_OPEN:
          present = false;
          NGCLastDiscError = s;
          if (DiscErrorCallback) DiscErrorCallback(s);
          break;
        case DVD_STATE_WRONG_DISK:
        case DVD_STATE_RETRY:
          NGCLastDiscError = s;
          if (DiscErrorCallback) DiscErrorCallback(s);
          break;
        default:
          ready = true;
          break;
      }
    }
    // A missing disc or open cover clears present, and a later good state sets only ready; the
    // loop then goes on until DVDCheckDisk confirms the disc.
    if (ready && present) break;

    if (ready && !present) present = DVDCheckDisk() != FALSE;
    VIWaitForRetrace();
    gSpinup = 0;
    // Overridden just for this pass's controller read and reset check, then put back; the two
    // Disallow switches keep what the last pass gave them.
    int savedHard = AnySoftResetIsHard;
    AnySoftResetIsHard = 0;
    if (s == DVD_STATE_NO_DISK || s == DVD_STATE_WRONG_DISK) {
      DisallowSoftReset = 0;
      AnySoftResetIsHard = 1;
      DisallowConsoleReset = 0;
    } else if (s == DVD_STATE_COVER_OPEN) {
      DisallowSoftReset = 1;
    } else if (!present) {
      DisallowSoftReset = 1;
      gSpinup = 1;
      DisallowConsoleReset = 0;
    } else {
      DisallowSoftReset = 0;
      DisallowConsoleReset = 0;
    }
    BOOL level = OSDisableInterrupts();
    _ReadControllers();
    OSRestoreInterrupts(level);
    if (_ResetCheckFunction) _ResetCheckFunction();
    AnySoftResetIsHard = savedHard;

    // Done once per call, on the first pass with an error; savedRoot holds the chain until the
    // loop ends.
    if (NGCLastDiscError && !paused) {
      StopAllMotors();
      IntRoot = nullptr;
      _SystemPauseAllSfx();
      paused = true;
    }
  }
  // Without this test an ordinary poll of a working drive would resume sounds that were paused
  // elsewhere.
  if (paused) {
    _SystemResumeAllSfx();
    IntRoot = savedRoot;
  }
  return s;
}

namespace {
// The drive's state says the disc in it is not this game's, or cannot be read
// at all (a read error the drive reports without a read, from the disc itself).
bool NotTheGameDisc(s32 s) {
  return s == DVD_STATE_NO_DISK || s == DVD_STATE_WRONG_DISK || (s == DVD_STATE_RETRY && *SdkDvdRootProblem());
}
}  // namespace

int NGCCheckDiscAtStart() {
  s32 s = DVDGetDriveStatus();
  if (!NotTheGameDisc(s)) return 1;
  std::fprintf(stderr, "zorvel: %s\n", SdkDvdRootProblem());
  if (SdkIsHeadless()) return 0;
  // A state NotTheGameDisc does not accept, so the first pass calls the callback; after that only
  // a change of state does.
  s32 shown = DVD_STATE_END;
  while (NotTheGameDisc(s)) {
    if (s != shown && DiscErrorCallback) DiscErrorCallback(s);
    shown = s;
    VIWaitForRetrace();
    _ReadControllers();
    if (_ResetCheckFunction) _ResetCheckFunction();
    if (!SdkPumpEvents()) return 0;
    s = DVDGetDriveStatus();
  }
  std::fprintf(stderr, "zorvel: the game disc is in: %s\n", SdkDvdGetRoot());
  return 1;
}

}  // namespace JUX
