// The file layer on the disc: one FILESTREAM per open disc file with
// asynchronous reads, the blocking read of the movie player, and the drive watch
// that holds the program while the disc cannot be read.
#pragma once
#include "Sdk/dvd.h"
#include "Sdk/types.h"

namespace JUX {

struct FILESTREAM {
  DVDFileInfo VORLDVDFile;  // its command block's userData points back here
  volatile u32 Status;      // 0 idle or last read failed, 1 read in flight, 2 last read done
  volatile u32 CurPos;      // file position of the next read
  u32 FileSize;
  u32 GetFileSize() const { return FileSize; }
};

enum { FILESTREAM_IDLE = 0, FILESTREAM_READING = 1, FILESTREAM_DONE = 2 };

// Copies name into out (size bytes, cleared first), back slashes turned into
// forward slashes; at most size - 1 characters.
char* MakePlatformFilePath(const char* name, char* out, int size);

// Opens a disc file; null when the disc holds no such file.
FILESTREAM* IOPCreateFile(char* path);
// Cancels a read still in flight, closes and frees the stream. Returns 0.
int IOPCloseFile(FILESTREAM* f);
void IOPFilePos(FILESTREAM* f, unsigned int pos);
// Starts an asynchronous read of len bytes at CurPos (clipped at the end of the
// file, rounded up to 32 bytes); returns the length asked of the drive. Status is
// 1 while the read is in flight, 2 once done, 0 when it failed or nothing could
// be read.
int IOPReadFile(FILESTREAM* f, unsigned char* dest, int len);
void async_read_callback(s32 result, DVDFileInfo* fi);
// Waits (watching the drive) while the stream's read is in flight.
void IOPWaitForRead(FILESTREAM* f);
u32 GCN_GetFileSize(FILESTREAM* f);
u32 GCN_GetFileSizeRoundUp(FILESTREAM* f);

// Blocking read that repeats until it succeeds; returns len.
int NGCDiscRead(DVDFileInfo* fi, void* dest, int len, int offset);
void sync_read_callback(s32 result, DVDFileInfo* fi);

// Returns the drive state once the drive can read; while it cannot, shows the
// drive's problem through DiscErrorCallback (once per state), keeps the reset
// button working, pauses the sound and the retrace chain, and waits.
int NGCCheckDiscStatus();

// The start-up look at the disc: 1 when the drive has this game's disc in.
// Otherwise one line naming the folder or image and what is wrong goes to
// stderr; headless the answer is 0 at once (the program exits
// VORL_EXIT_NO_DISC), on the desktop the drive's "no disc", "wrong disc" or,
// for an image that cannot be read, "could not be read" screen shows until the
// disc becomes right (1) or the window is closed (0).
int NGCCheckDiscAtStart();

extern int NGCLastDiscError;
extern volatile int sync_read_flag;

}  // namespace JUX

// Reset switches set by the drive watch for the reset handling.
extern int gSpinup;
extern int DisallowSoftReset;
extern int DisallowConsoleReset;
