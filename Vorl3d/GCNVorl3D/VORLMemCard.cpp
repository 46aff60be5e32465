/*
 * Moves one save file between MEMCARD_buffer and a memory card. Each operation that needs the card
 * goes through MEMCARD_Mount first and carries on only if the answer suits it. Retry hides the
 * busy answers of the card library and Poll waits for its asynchronous calls, so the operations
 * see a final result, which they turn into an engine code. MEMCARD_Init has to run before the
 * others, since it sets the file's name, size and buffer. The work area, file info and status are
 * single globals, so two operations must not overlap, not even on different slots.
 */
#include "Vorl3d/GCNVorl3D/VORLMemCard.h"

#include <cstdio>
#include <cstring>

#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"

char MEMCARD_fileName[32] = {};
int MEMCARD_fileSize = 0;
u8* MEMCARD_buffer = nullptr;
// Belongs to the card library from CARDMount until the unmount, so it must not be touched or
// shared with a second slot meanwhile.
u8 MEMCARD_workArea[CARD_WORKAREA_SIZE];
CARDFileInfo MEMCARD_fileInfo;
// MEMCARD_Save reads it from the card, lets fillStatus change it and writes it back.
CARDStat MEMCARD_stat;
long MEMCARD_memSize = 0;
long MEMCARD_sectorSize = 0;
// This and MEMCARD_filesNotUsed come from the last MEMCARD_Check that got as far as asking for the
// free space; both are 0 if the card would not tell.
long MEMCARD_byteNotUsed = 0;
long MEMCARD_filesNotUsed = 0;
int systemInited = 0;
// Handed over at each CARDMount, so a new value counts from the next mount on.
CARDCallback gMEMCARD_detachCallback = nullptr;

namespace JUX {

namespace {

constexpr long kSectorSize = 8192;

// Each card call is repeated while the card answers busy, but not for ever: a
// card still busy after kBusyLimitMs counts as failed, so that a card that
// never answers cannot hang the game.
constexpr long kBusyLimitMs = 3000;
constexpr long kBusyPollMs = 1;

// The whole call is made again after each busy answer, so it must do no harm when repeated. The
// time limit adds up the sleeps asked for, not the clock: a card that stays busy is asked 3001
// times, with 3000 sleeps of 1 ms in between.
template <typename F>
s32 Retry(F call) {
  s32 r;
  long waited = 0;
  while ((r = call()) == CARD_RESULT_BUSY) {
    if (waited >= kBusyLimitMs) return CARD_RESULT_FATAL_ERROR;
    OSSleepTicks(OSMillisecondsToTicks(kBusyPollMs));
    waited += kBusyPollMs;
  }
  return r;
}

// Waits for the slot's asynchronous operation, reading the controllers at every
// poll so that a press of the reset button is seen; as bounded as Retry.
s32 Poll(int slot, s32 started) {
  // An operation that did not start has nothing to wait for: its error is the final answer.
  if (started != CARD_RESULT_READY && started != CARD_RESULT_BUSY) return started;
  s32 r;
  long waited = 0;
  while ((r = CARDGetResultCode(slot)) == CARD_RESULT_BUSY) {
    _ReadControllers();
    if (waited >= kBusyLimitMs) return CARD_RESULT_FATAL_ERROR;
    OSSleepTicks(OSMillisecondsToTicks(kBusyPollMs));
    waited += kBusyPollMs;
  }
  return r;
}

// The result is dropped: the callers already have the answer they will give.
void Unmount(int slot) { Retry([&] { return CARDUnmount(slot); }); }

// A mount failure leaves the card mounted only when it was a damaged card.
int MountFailed(int slot, int code) {
  if (code == MEMCARD_RESULT_ENCODING || code == MEMCARD_RESULT_BROKEN) Unmount(slot);
  return code;
}

// Built by shifts, so the value is the same on a host of either byte order: the bytes 0, 0, 1, 2
// give 258.
u32 BigEndianWord(const u8* p) {
  return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]);
}

u32 Sum(const void* data, int byteCount) {
  if (!data || byteCount < 4) return 0;
  const u8* p = static_cast<const u8*>(data);
  u32 sum = 0;
  // The bound keeps each read inside the data: of 10 bytes, the words at 0 and 4 are added and the
  // last two bytes are left out.
  for (int i = 0; i + 4 <= byteCount; i += 4) sum += BigEndianWord(p + i);
  return sum;
}

// Four bytes is the least size that has room for the stored sum.
bool Ready() { return systemInited && MEMCARD_buffer && MEMCARD_fileSize >= 4; }

}  // namespace

void MEMCARD_Init(const char* fileName, int blocks) {
  if (systemInited) return;
  CARDInit();
  // A name longer than 31 characters is cut, and the terminator is always written.
  std::snprintf(MEMCARD_fileName, sizeof MEMCARD_fileName, "%s", fileName ? fileName : "");
  // The upper limit of 2048 blocks makes 16 MiB, well within an int; 3 blocks make 24576 bytes. A
  // count outside the range gives size 0 and no buffer, and MEMCARD_Save and MEMCARD_Load then
  // answer MEMCARD_RESULT_FAILED.
  MEMCARD_fileSize = blocks > 0 && blocks <= 2048 ? blocks * static_cast<int>(kSectorSize) : 0;
  MEMCARD_buffer = MEMCARD_fileSize ? new u8[static_cast<size_t>(MEMCARD_fileSize)] : nullptr;
  if (MEMCARD_buffer) std::memset(MEMCARD_buffer, 0, static_cast<size_t>(MEMCARD_fileSize));
  systemInited = 1;
}

void MEMCARD_Init(unsigned char* fileName, int blocks) {
  MEMCARD_Init(reinterpret_cast<const char*>(fileName), blocks);
}

// systemInited stays set, so a later MEMCARD_Init returns at once and makes no new buffer. Loading
// and saving fail from here on.
void MEMCARD_Free() {
  delete[] MEMCARD_buffer;
  MEMCARD_buffer = nullptr;
}

// Where long has 32 bits, a sum of 0x80000000 or more comes out negative.
long MEMCARD_CheckSum(const void* data, int byteCount) { return static_cast<long>(Sum(data, byteCount)); }
long MEMCARD_CheckSum(long* data, int byteCount) { return MEMCARD_CheckSum(static_cast<const void*>(data), byteCount); }

// Probes, mounts, then checks the card's file system. On MEMCARD_RESULT_OK the card is left
// mounted, and the caller must unmount it.
int MEMCARD_Mount(int slot) {
  s32 memSize = 0, sectorSize = 0;
  s32 r = Retry([&] { return CARDProbeEx(slot, &memSize, &sectorSize); });
  if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
  if (r == CARD_RESULT_WRONGDEVICE) return MEMCARD_RESULT_WRONGDEVICE;
  if (r != CARD_RESULT_READY) return MEMCARD_RESULT_FAILED;
  // Stored before the sector size is judged, so they describe the last card probed even if it is
  // then refused.
  MEMCARD_memSize = memSize;
  MEMCARD_sectorSize = sectorSize;
  // File sizes here are counted in 8192-byte blocks, so a card with other sectors is turned away
  // before it is mounted.
  if (sectorSize != kSectorSize) return MEMCARD_RESULT_SECTORSIZE;

  r = Retry([&] { return CARDMount(slot, MEMCARD_workArea, gMEMCARD_detachCallback); });
  switch (r) {
    case CARD_RESULT_NOCARD: return MEMCARD_RESULT_NOCARD;
    case CARD_RESULT_WRONGDEVICE: return MEMCARD_RESULT_WRONGDEVICE;
    case CARD_RESULT_IOERROR: return MEMCARD_RESULT_IOERROR;
    case CARD_RESULT_ENCODING: return MEMCARD_RESULT_ENCODING;
    case CARD_RESULT_READY:
    case CARD_RESULT_BROKEN: break;  // mounted: the check tells more
    default: return MEMCARD_RESULT_FAILED;
  }

  r = Retry([&] { return CARDCheck(slot); });
  switch (r) {
    case CARD_RESULT_READY: return MEMCARD_RESULT_OK;
    case CARD_RESULT_NOCARD: return MEMCARD_RESULT_NOCARD;
    case CARD_RESULT_IOERROR: return MEMCARD_RESULT_IOERROR;
    case CARD_RESULT_ENCODING: return MEMCARD_RESULT_ENCODING;
    case CARD_RESULT_BROKEN: return MEMCARD_RESULT_BROKEN;
    default:
      // Mounted but not usable: unmounted as the damaged cards are.
      Unmount(slot);
      return MEMCARD_RESULT_FAILED;
  }
}

// Tells whether the save file exists and, if not, whether it would fit. The free space is also
// reported when the file is found; after an early failure neither output is written.
int MEMCARD_Check(int slot, long* freeBlocks, long* freeFiles) {
  int m = MEMCARD_Mount(slot);
  if (m != MEMCARD_RESULT_OK) return MountFailed(slot, m);

  s32 bytes = 0, files = 0;
  s32 r = Retry([&] { return CARDFreeBlocks(slot, &bytes, &files); });
  if (r == CARD_RESULT_NOCARD || r == CARD_RESULT_WRONGDEVICE) {
    Unmount(slot);
    return r == CARD_RESULT_NOCARD ? MEMCARD_RESULT_NOCARD : MEMCARD_RESULT_WRONGDEVICE;
  }
  if (r == CARD_RESULT_BROKEN) {
    // The file system is checked once more before the free space is asked for a second time.
    s32 c = Poll(slot, Retry([&] { return CARDCheckAsync(slot, nullptr); }));
    // Stays OK for results not listed below; the second CARDFreeBlocks then settles whether the
    // space is known.
    int code = MEMCARD_RESULT_OK;
    switch (c) {
      case CARD_RESULT_NOCARD: code = MEMCARD_RESULT_NOCARD; break;
      case CARD_RESULT_WRONGDEVICE: code = MEMCARD_RESULT_WRONGDEVICE; break;
      case CARD_RESULT_ENCODING: code = MEMCARD_RESULT_ENCODING; break;
      case CARD_RESULT_BROKEN: code = MEMCARD_RESULT_BROKEN; break;
      default: break;
    }
    if (code != MEMCARD_RESULT_OK) {
      Unmount(slot);
      return code;
    }
    r = Retry([&] { return CARDFreeBlocks(slot, &bytes, &files); });
  }
  if (r != CARD_RESULT_READY) {
    // The free space is unknown: count none rather than make room up.
    bytes = 0;
    files = 0;
  }
  MEMCARD_byteNotUsed = bytes;
  MEMCARD_filesNotUsed = files;
  // 40960 free bytes in sectors of 8192 make 5 blocks.
  if (freeBlocks) *freeBlocks = MEMCARD_sectorSize > 0 ? bytes / MEMCARD_sectorSize : 0;
  if (freeFiles) *freeFiles = files;

  // Opened only to learn whether the file is there, hence closed again at once.
  r = Retry([&] { return CARDOpen(slot, MEMCARD_fileName, &MEMCARD_fileInfo); });
  if (r == CARD_RESULT_READY) CARDClose(&MEMCARD_fileInfo);
  Unmount(slot);
  switch (r) {
    case CARD_RESULT_READY: return MEMCARD_RESULT_OK;
    case CARD_RESULT_NOCARD: return MEMCARD_RESULT_NOCARD;
    case CARD_RESULT_WRONGDEVICE: return MEMCARD_RESULT_WRONGDEVICE;
    case CARD_RESULT_IOERROR: return MEMCARD_RESULT_IOERROR;
    case CARD_RESULT_NOFILE:
    case CARD_RESULT_NOPERM:
      // A new file needs a free entry as well as the bytes: a file of 3 blocks, 24576 bytes, does
      // not fit in 2 free blocks, 16384 bytes. Unknown free space was set to 0 above and so also
      // ends here.
      if (MEMCARD_filesNotUsed <= 0 || MEMCARD_byteNotUsed < MEMCARD_fileSize) return MEMCARD_RESULT_NOROOM;
      return MEMCARD_RESULT_NOFILE;
    case CARD_RESULT_BROKEN:
    default: return MEMCARD_RESULT_FAILED;
  }
}

int MEMCARD_Format(int slot) {
  int m = MEMCARD_Mount(slot);
  if (m == MEMCARD_RESULT_OK) {
    // A card that mounts cleanly is left as it is.
    Unmount(slot);
    return MEMCARD_RESULT_OK;
  }
  // Only these two results lead to formatting, which erases the whole card; any other failure is
  // returned with the card's contents untouched.
  if (m != MEMCARD_RESULT_ENCODING && m != MEMCARD_RESULT_BROKEN) return m;
  s32 r = Poll(slot, Retry([&] { return CARDFormatAsync(slot, nullptr); }));
  Unmount(slot);
  switch (r) {
    case CARD_RESULT_READY: return MEMCARD_RESULT_OK;
    case CARD_RESULT_NOCARD: return MEMCARD_RESULT_NOCARD;
    case CARD_RESULT_IOERROR: return MEMCARD_RESULT_IOERROR;
    case CARD_RESULT_WRONGDEVICE: return MEMCARD_RESULT_WRONGDEVICE;
    default: return MEMCARD_RESULT_FAILED;
  }
}

// Mounts, stores the sum, opens or creates the file, writes the data and last the status. Each
// exit after the mount unmounts, and closes the file first if it was open.
int MEMCARD_Save(int slot, void (*fillStatus)()) {
  if (!Ready()) return MEMCARD_RESULT_FAILED;
  int m = MEMCARD_Mount(slot);
  if (m != MEMCARD_RESULT_OK) return MountFailed(slot, m);

  // The sum leaves out its own four bytes and is stored high byte first, as MEMCARD_Load reads it
  // back: 0x01020304 becomes 1, 2, 3, 4.
  u32 sum = Sum(MEMCARD_buffer, MEMCARD_fileSize - 4);
  u8* tail = MEMCARD_buffer + MEMCARD_fileSize - 4;
  tail[0] = static_cast<u8>(sum >> 24);
  tail[1] = static_cast<u8>(sum >> 16);
  tail[2] = static_cast<u8>(sum >> 8);
  tail[3] = static_cast<u8>(sum);

  // Remembers whether this call made the file, which decides what a failed write may delete.
  bool created = false;
  s32 r = Retry([&] { return CARDOpen(slot, MEMCARD_fileName, &MEMCARD_fileInfo); });
  if (r == CARD_RESULT_NOFILE || r == CARD_RESULT_NOPERM) {
    // CARDCreate leaves the new file open in MEMCARD_fileInfo, so both ways go on alike from here.
    r = Retry([&] {
      return CARDCreate(slot, MEMCARD_fileName, static_cast<u32>(MEMCARD_fileSize), &MEMCARD_fileInfo);
    });
    if (r != CARD_RESULT_READY) {
      Unmount(slot);
      if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
      // Too few free blocks or no free directory entry: both mean no room to the caller.
      if (r == CARD_RESULT_INSSPACE || r == CARD_RESULT_NOENT) return MEMCARD_RESULT_NOROOM;
      return MEMCARD_RESULT_FAILED;
    }
    created = true;
  } else if (r != CARD_RESULT_READY) {
    Unmount(slot);
    if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
    if (r == CARD_RESULT_WRONGDEVICE) return MEMCARD_RESULT_WRONGDEVICE;
    if (r == CARD_RESULT_IOERROR) return MEMCARD_RESULT_IOERROR;
    return MEMCARD_RESULT_FAILED;
  }

  // Read first so that the fields fillStatus does not set keep the card's values.
  r = Retry([&] { return CARDGetStatus(slot, MEMCARD_fileInfo.fileNo, &MEMCARD_stat); });
  if (r != CARD_RESULT_READY) {
    CARDClose(&MEMCARD_fileInfo);
    Unmount(slot);
    return r == CARD_RESULT_NOCARD ? MEMCARD_RESULT_NOCARD : MEMCARD_RESULT_FAILED;
  }
  if (fillStatus) fillStatus();

  r = Poll(slot, Retry([&] { return CARDWriteAsync(&MEMCARD_fileInfo, MEMCARD_buffer, MEMCARD_fileSize, 0, nullptr); }));
  if (r != CARD_RESULT_READY) {
    if (r == CARD_RESULT_IOERROR && created) {
      // A file made for this write holds nothing worth keeping. An older save
      // is left alone: a failed write never touches what the card held.
      Retry([&] { return CARDDelete(slot, MEMCARD_fileName); });
    }
    CARDClose(&MEMCARD_fileInfo);
    Unmount(slot);
    if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
    if (r == CARD_RESULT_IOERROR) return MEMCARD_RESULT_IOERROR;
    return MEMCARD_RESULT_FAILED;
  }

  // Written after the data, so a failed write never gets the new status. If this step fails, the
  // save counts as failed although its data is on the card.
  r = Retry([&] { return CARDSetStatus(slot, MEMCARD_fileInfo.fileNo, &MEMCARD_stat); });
  CARDClose(&MEMCARD_fileInfo);
  Unmount(slot);
  if (r == CARD_RESULT_READY) return MEMCARD_RESULT_OK;
  if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
  return MEMCARD_RESULT_FAILED;
}

// Reads straight into MEMCARD_buffer, replacing what it held. The contents may be used only after
// MEMCARD_RESULT_OK: a failed read or a wrong sum does not bring the old ones back.
int MEMCARD_Load(int slot, unsigned long long* serial) {
  if (!Ready()) return MEMCARD_RESULT_FAILED;
  int m = MEMCARD_Mount(slot);
  if (m != MEMCARD_RESULT_OK) return MountFailed(slot, m);

  s32 r = Retry([&] { return CARDOpen(slot, MEMCARD_fileName, &MEMCARD_fileInfo); });
  if (serial) {
    u64 s = 0;
    Retry([&] { return CARDGetSerialNo(CARD_SLOT_A, &s); });
    *serial = s;
  }
  if (r != CARD_RESULT_READY) {
    Unmount(slot);
    if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
    if (r == CARD_RESULT_NOFILE || r == CARD_RESULT_NOPERM) return MEMCARD_RESULT_NOFILE;
    return MEMCARD_RESULT_FAILED;
  }

  r = Poll(slot, Retry([&] { return CARDReadAsync(&MEMCARD_fileInfo, MEMCARD_buffer, MEMCARD_fileSize, 0, nullptr); }));
  CARDClose(&MEMCARD_fileInfo);
  Unmount(slot);
  if (r == CARD_RESULT_NOCARD) return MEMCARD_RESULT_NOCARD;
  if (r != CARD_RESULT_READY) return MEMCARD_RESULT_FAILED;
  // The sum is checked in memory alone, so the card can already be unmounted.
  u32 stored = BigEndianWord(MEMCARD_buffer + MEMCARD_fileSize - 4);
  return Sum(MEMCARD_buffer, MEMCARD_fileSize - 4) == stored ? MEMCARD_RESULT_OK : MEMCARD_RESULT_CHECKSUM;
}

// Needs only the file's name, so it does not ask for a buffer as loading and saving do;
// MEMCARD_buffer keeps its contents.
int MEMCARD_Delete(int slot) {
  int m = MEMCARD_Mount(slot);
  if (m != MEMCARD_RESULT_OK) return MountFailed(slot, m);
  s32 r = Retry([&] { return CARDDelete(slot, MEMCARD_fileName); });
  Unmount(slot);
  switch (r) {
    case CARD_RESULT_READY: return MEMCARD_RESULT_OK;
    case CARD_RESULT_NOCARD: return MEMCARD_RESULT_NOCARD;
    case CARD_RESULT_IOERROR: return MEMCARD_RESULT_IOERROR;
    case CARD_RESULT_NOFILE:
    case CARD_RESULT_NOPERM: return MEMCARD_RESULT_NOFILE;
    default: return MEMCARD_RESULT_FAILED;
  }
}

}  // namespace JUX
