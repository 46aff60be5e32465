// Memory cards. Slot A (channel 0) is a folder on the host: every card file NAME
// is the file NAME.dat there, its status (banner, icon and comment layout) is
// NAME.stat. A write replaces the file whole (a temporary copy, flushed to disk,
// then renamed over it), so a write that fails or is cut short leaves the
// previous contents intact. A file that is a symbolic link is read through it
// and replaced in its target's folder: the link stays. A host file is read no
// further than the card's size. A folder that cannot be made or written, and
// every failed host read or write, is named on stderr with the system's error,
// and the card answers as a card with an input/output error. Slot B (channel 1) is always empty. Headless tests
// can script the card's faults (no card, wrong device, broken, full, pulled out
// in the middle of a write, ...).
#pragma once
#include "Sdk/types.h"

#define CARD_SLOT_A 0
#define CARD_SLOT_B 1
#define CARD_NUM_CHANS 2

#define CARD_RESULT_UNLOCKED 1
#define CARD_RESULT_READY 0
#define CARD_RESULT_BUSY -1
#define CARD_RESULT_WRONGDEVICE -2
#define CARD_RESULT_NOCARD -3
#define CARD_RESULT_NOFILE -4
#define CARD_RESULT_IOERROR -5
#define CARD_RESULT_BROKEN -6
#define CARD_RESULT_EXIST -7
#define CARD_RESULT_NOENT -8
#define CARD_RESULT_INSSPACE -9
#define CARD_RESULT_NOPERM -10
#define CARD_RESULT_LIMIT -11
#define CARD_RESULT_NAMETOOLONG -12
#define CARD_RESULT_ENCODING -13
#define CARD_RESULT_CANCELED -14
#define CARD_RESULT_FATAL_ERROR -128

#define CARD_WORKAREA_SIZE (5 * 8 * 1024)
#define CARD_FILENAME_MAX 32
#define CARD_MAX_FILE 127
#define CARD_ICON_MAX 8
#define CARD_READ_SIZE 512
#define CARD_COMMENT_SIZE 64

#define CARD_STAT_ICON_NONE 0
#define CARD_STAT_ICON_C8 1
#define CARD_STAT_ICON_RGB5A3 2
#define CARD_STAT_ICON_MASK 3
#define CARD_STAT_BANNER_NONE 0
#define CARD_STAT_BANNER_C8 1
#define CARD_STAT_BANNER_RGB5A3 2
#define CARD_STAT_BANNER_MASK 3
#define CARD_STAT_ANIM_LOOP 0x00
#define CARD_STAT_ANIM_BOUNCE 0x04
#define CARD_STAT_ANIM_MASK 0x04
#define CARD_STAT_SPEED_END 0
#define CARD_STAT_SPEED_FAST 1
#define CARD_STAT_SPEED_MIDDLE 2
#define CARD_STAT_SPEED_SLOW 3
#define CARD_STAT_SPEED_MASK 3

#define CARDGetBannerFormat(stat) (((stat)->bannerFormat) & CARD_STAT_BANNER_MASK)
#define CARDGetIconFormat(stat, n) ((((stat)->iconFormat) >> (2 * (n))) & CARD_STAT_ICON_MASK)
#define CARDGetIconSpeed(stat, n) ((((stat)->iconSpeed) >> (2 * (n))) & CARD_STAT_SPEED_MASK)
#define CARDSetBannerFormat(stat, f) \
  ((stat)->bannerFormat = (u8)(((stat)->bannerFormat & ~CARD_STAT_BANNER_MASK) | (f)))
#define CARDSetIconAnim(stat, f) ((stat)->bannerFormat = (u8)(((stat)->bannerFormat & ~CARD_STAT_ANIM_MASK) | (f)))
#define CARDSetIconFormat(stat, n, f) \
  ((stat)->iconFormat = (u16)(((stat)->iconFormat & ~(CARD_STAT_ICON_MASK << (2 * (n)))) | ((f) << (2 * (n)))))
#define CARDSetIconSpeed(stat, n, f) \
  ((stat)->iconSpeed = (u16)(((stat)->iconSpeed & ~(CARD_STAT_SPEED_MASK << (2 * (n)))) | ((f) << (2 * (n)))))
#define CARDSetIconAddress(stat, addr) ((stat)->iconAddr = (u32)(addr))
#define CARDSetCommentAddress(stat, addr) ((stat)->commentAddr = (u32)(addr))

struct CARDFileInfo {
  s32 chan;
  s32 fileNo;  // directory entry
  s32 offset;
  s32 length;
  u16 iBlock;
};

struct CARDStat {
  // Read-only.
  char fileName[CARD_FILENAME_MAX];
  u32 length;
  u32 time;  // seconds since 2000-01-01
  u8 gameName[4];
  u8 company[2];
  // Read and written.
  u8 bannerFormat;
  u32 iconAddr;
  u16 iconFormat;
  u16 iconSpeed;
  u32 commentAddr;
  // Worked out from the above by CARDGetStatus / CARDSetStatus.
  u32 offsetBanner;
  u32 offsetBannerTlut;
  u32 offsetIcon[CARD_ICON_MAX];
  u32 offsetIconTlut;
  u32 offsetData;
};

using CARDCallback = void (*)(s32 chan, s32 result);

void CARDInit();
// Card size in megabits and sector size in bytes of the card in the slot.
s32 CARDProbeEx(s32 chan, s32* memSize, s32* sectorSize);
s32 CARDMount(s32 chan, void* workArea, CARDCallback detachCallback);
s32 CARDUnmount(s32 chan);
s32 CARDCheck(s32 chan);
s32 CARDCheckAsync(s32 chan, CARDCallback callback);
s32 CARDFreeBlocks(s32 chan, s32* byteNotUsed, s32* filesNotUsed);
s32 CARDFormat(s32 chan);
s32 CARDFormatAsync(s32 chan, CARDCallback callback);
s32 CARDGetSerialNo(s32 chan, u64* serialNo);
s32 CARDGetSectorSize(s32 chan, u32* size);
s32 CARDOpen(s32 chan, const char* fileName, CARDFileInfo* fileInfo);
s32 CARDClose(CARDFileInfo* fileInfo);
s32 CARDCreate(s32 chan, const char* fileName, u32 size, CARDFileInfo* fileInfo);
s32 CARDCreateAsync(s32 chan, const char* fileName, u32 size, CARDFileInfo* fileInfo, CARDCallback callback);
s32 CARDDelete(s32 chan, const char* fileName);
s32 CARDDeleteAsync(s32 chan, const char* fileName, CARDCallback callback);
s32 CARDGetStatus(s32 chan, s32 fileNo, CARDStat* stat);
s32 CARDSetStatus(s32 chan, s32 fileNo, CARDStat* stat);
s32 CARDSetStatusAsync(s32 chan, s32 fileNo, CARDStat* stat, CARDCallback callback);
// Offsets and lengths of reads are multiples of CARD_READ_SIZE; of writes,
// multiples of the sector size.
s32 CARDRead(CARDFileInfo* fileInfo, void* buf, s32 length, s32 offset);
s32 CARDReadAsync(CARDFileInfo* fileInfo, void* buf, s32 length, s32 offset, CARDCallback callback);
s32 CARDWrite(CARDFileInfo* fileInfo, const void* buf, s32 length, s32 offset);
s32 CARDWriteAsync(CARDFileInfo* fileInfo, const void* buf, s32 length, s32 offset, CARDCallback callback);
// The result of the slot's last asynchronous operation, or CARD_RESULT_BUSY
// while it runs. Host operations finish before their Async call returns.
s32 CARDGetResultCode(s32 chan);

// ---- Host side (not console calls) ----

// The folder that is slot A. Without a call: headless, an empty card in a
// temporary folder removed at exit (every run starts the same, and a console
// reset keeps it for the restarted program); on the desktop,
// $XDG_DATA_HOME/zorvel/card (or ~/.local/share/zorvel/card). The folder is made
// when the card is first mounted.
void SdkCardSetFolder(const char* path);
const char* SdkCardFolder();

// The card's geometry: blocks of 8 KB for files (59 on a standard card) and
// directory entries (127). Sector size 8192 unless a test asks otherwise.
void SdkCardSetGeometry(s32 blocks, s32 entries, s32 sectorSize);

// Scripted faults of slot A (headless tests; the desktop never sets them).
enum SdkCardFault {
  SDK_CARD_OK = 0,
  SDK_CARD_NO_CARD,       // the slot is empty
  SDK_CARD_WRONG_DEVICE,  // something that is not a memory card
  SDK_CARD_BROKEN,        // the file system is damaged; formatting mends it
  SDK_CARD_ENCODING,      // formatted for another market; formatting mends it
  SDK_CARD_FULL,          // no free block
  SDK_CARD_NO_ENTRY,      // no free directory entry
  SDK_CARD_IO_ERROR,      // every read and write fails
  SDK_CARD_PULLED_OUT,    // the next write stops after faultBytes bytes and the slot is empty from then on
  SDK_CARD_WRITE_FAILS,   // the next write fails after faultBytes bytes (input/output error); the card stays
  SDK_CARD_BUSY,          // the card answers busy to everything
};
// How long a whole-file write takes (0, the default: no time). The time base
// moves on meanwhile, so alarms fire during the write.
void SdkCardSetWriteTime(s32 microseconds);
void SdkCardSetFault(SdkCardFault fault, s32 faultBytes = 0);
SdkCardFault SdkCardGetFault();
s32 SdkCardGetFaultBytes();
// Whether the folder is the headless run's temporary card, removed at exit.
bool SdkCardFolderIsTemporary();
