// The disc drive: the disc's file system, prioritised asynchronous reads with
// completion callbacks, the drive status and cancelling.
//
// The disc is a folder of the host or a disc image file of the console, plain or
// in the compressed-block form (`zorvel --disc PATH`, default "disc" in the
// current directory; Sdk/dvd_image.h reads the image), and, for tests and tools,
// files held in memory. Paths are relative to the disc's root, separated by '/',
// and matched without regard to case, as on the console's disc. Whatever the
// disc's form, reads go the same way: the same queue, the same timing, the same
// scripted faults.
//
// The drive works one command at a time; queued commands wait in priority order
// (0 first, 3 last; first come first served within a priority). A read's data is
// transferred when the command completes, and the completion callback then runs
// at interrupt level (interrupts disabled). A command completes
//   - when the program polls the drive (DVDGetDriveStatus completes the active
//     command, one per call), or
//   - when the time base passes the command's transfer time (a timed device
//     event: headless, time moves only while the program waits).
// Both are driven by the program, so headless runs replay exactly.
//
// Headless tests script drive faults at chosen reads (SdkDvdScriptFault below).
#pragma once
#include "Sdk/types.h"

// Drive and command states (DVDGetDriveStatus, DVDGetCommandBlockStatus).
enum {
  DVD_STATE_FATAL_ERROR = -1,
  DVD_STATE_END = 0,  // idle / command done
  DVD_STATE_BUSY = 1,
  DVD_STATE_WAITING = 2,
  DVD_STATE_COVER_CLOSED = 3,
  DVD_STATE_NO_DISK = 4,
  DVD_STATE_COVER_OPEN = 5,
  DVD_STATE_WRONG_DISK = 6,
  DVD_STATE_MOTOR_STOPPED = 7,
  DVD_STATE_PAUSING = 8,
  DVD_STATE_IGNORED = 9,
  DVD_STATE_CANCELED = 10,
  DVD_STATE_RETRY = 11,
};

// Results handed to completion callbacks in place of a byte count.
enum {
  DVD_RESULT_GOOD = 0,
  DVD_RESULT_FATAL_ERROR = -1,  // the read failed
  DVD_RESULT_IGNORED = -2,
  DVD_RESULT_CANCELED = -3,
};

struct DVDDiskID {
  char gameName[4];
  char company[2];
  u8 diskNumber;
  u8 gameVersion;
};

struct DVDCommandBlock;
using DVDCBCallback = void (*)(s32 result, DVDCommandBlock* block);

// One command. The drive owns the link fields while the command is queued.
struct DVDCommandBlock {
  DVDCommandBlock* next;
  DVDCommandBlock* prev;
  u32 command;
  volatile s32 state;  // DVD_STATE_END, _BUSY (active), _WAITING (queued), _CANCELED
  u32 offset;
  u32 length;
  void* addr;
  u32 currTransferSize;
  volatile u32 transferredSize;
  DVDDiskID* id;
  DVDCBCallback callback;
  void* userData;  // free for the caller
  // Drive bookkeeping.
  s32 priority;
  s64 dueTime;
  s32 readIndex;
};

struct DVDFileInfo;
using DVDCallback = void (*)(s32 result, DVDFileInfo* fileInfo);

// An open file. Its command block carries at most one read at a time.
struct DVDFileInfo {
  DVDCommandBlock cb;
  u32 startAddr;  // where the file lies on the disc
  u32 length;     // the file's length in bytes
  DVDCallback callback;
  // Drive bookkeeping.
  s32 entry;
  s32 hostFd;
};

// Starts the drive. Safe to call more than once.
void DVDInit();

// The entry number of a path (a file or a directory), or -1 when the disc holds
// no such entry. Entry numbers stay the same for the whole run.
s32 DVDConvertPathToEntrynum(const char* path);
// Opens the file with that entry number; FALSE for a directory or a bad number.
BOOL DVDFastOpen(s32 entrynum, DVDFileInfo* fileInfo);
BOOL DVDOpen(const char* path, DVDFileInfo* fileInfo);
// Closes the file; a command still pending on it is cancelled first.
BOOL DVDClose(DVDFileInfo* fileInfo);

// Queues a read of length bytes at offset into addr; callback (may be null) runs
// at interrupt level with the bytes transferred, or DVD_RESULT_FATAL_ERROR when
// the read failed, or DVD_RESULT_CANCELED. Priority 0 (first) to 3 (last).
// Returns FALSE when the read is refused: a file not open, a command already
// pending on this file, an offset past the end, a negative length. Bytes asked
// for past the end of the file (the tail of the last 32-byte unit) read as 0.
BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, DVDCallback callback,
                      s32 prio);
BOOL DVDReadAsync(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, DVDCallback callback);
// Blocking read (polls the drive until done): the bytes read, or a negative result.
s32 DVDReadPrio(DVDFileInfo* fileInfo, void* addr, s32 length, s32 offset, s32 prio);
// Bytes moved by the file's last completed read.
s32 DVDGetTransferredSize(DVDFileInfo* fileInfo);

// The drive's state (DVD_STATE_*). Polling also moves the drive on: the active
// command completes (or meets its scripted fault).
s32 DVDGetDriveStatus();
s32 DVDGetCommandBlockStatus(const DVDCommandBlock* block);
s32 DVDGetFileInfoStatus(const DVDFileInfo* fileInfo);
// Whether a disc is in the drive (FALSE while the cover is open or no disc is in).
BOOL DVDCheckDisk();

// Cancels a queued or active command and returns once it is cancelled: its
// callback runs with DVD_RESULT_CANCELED. 0 when cancelled or already done.
s32 DVDCancel(DVDCommandBlock* block);

// ---- Host and test controls (not part of the console's library) ----

// The folder or disc image file that is the disc. Takes effect for paths looked
// up after the call; the default is "disc" in the current directory. An image's
// table is read and checked now (and again when the file changes while the
// drive judges it wrong): one that cannot be read leaves the drive in state 11
// (the read-error screen), with or without a list of expected files.
void SdkDvdSetRoot(const char* dir);
const char* SdkDvdGetRoot();
// What this game's disc holds (disc paths, at most 32): a disc that lacks one
// of them is another disc. With the list given, the drive judges its disc as
// the console's drive judges the disc in it: a folder or image that is missing,
// cannot be opened or holds nothing is "no disc" (state 4, DVDCheckDisk FALSE),
// a file that is no disc image of the console, or a disc that lacks a listed
// file, is "wrong disc" (state 6). The disc is judged now, when the root
// changes, and at every status poll while it is wrong, so the drive recovers
// once the disc becomes right.
void SdkDvdExpectDisc(const char* const* files, int count);
// What is wrong with the disc, naming the folder or image and the fault or what
// is missing; empty when nothing is.
const char* SdkDvdRootProblem();
// Puts a file on the disc from memory (copied); it hides a folder file of the same
// path. Replacing a file keeps its entry number.
void SdkDvdAddMemoryFile(const char* path, const void* data, u32 size);

// Scripted drive faults. readIndex counts the reads the drive has accepted since
// the last SdkDvdReset, from 0 (SdkDvdReadCount gives the next index).
enum SdkDvdFault {
  SDK_DVD_FAULT_COVER_OPEN,  // state 5 for `polls` polls, no disc meanwhile; then the read completes
  SDK_DVD_FAULT_NO_DISC,     // state 4 for `polls` polls, no disc meanwhile; then the read completes
  SDK_DVD_FAULT_WRONG_DISC,  // state 6 for `polls` polls; then the read completes
  SDK_DVD_FAULT_RETRY,       // state 11 (read error, retrying) for `polls` polls; then the read completes
  SDK_DVD_FAULT_READ_ERROR,  // the read completes with DVD_RESULT_FATAL_ERROR; the drive stays well
  SDK_DVD_FAULT_FATAL,       // state -1 from then on; the read never completes
  SDK_DVD_FAULT_REFUSE,      // DVDReadAsyncPrio refuses `polls` attempts before accepting this read
};
// The fault strikes the read with that index when the drive would complete it
// (REFUSE: when it is issued). Several faults may be scripted for one read; they
// strike in the order given.
void SdkDvdScriptFault(int readIndex, SdkDvdFault fault, int polls);
// A drive state that starts now, without a read: state faults only.
void SdkDvdSetDriveFault(SdkDvdFault fault, int polls);
// While held, no command completes (polls and time alike); the drive reports busy.
void SdkDvdHold(bool hold);

struct SdkDvdReadInfo {
  s32 entry;
  s32 offset;
  s32 length;
  s32 priority;
};
// Reads accepted since the last reset; the log keeps the last 4096.
int SdkDvdReadCount();
bool SdkDvdGetRead(int index, SdkDvdReadInfo* out);
// Commands queued or active.
int SdkDvdPendingCommands();
// Drops every queued command (without callbacks), every scripted fault, the
// memory files and the read log; entry numbers start again. For tests.
void SdkDvdReset();
