// The memory-card port: one save file in a card slot, kept as a single buffer
// whose last four bytes hold a 32-bit word sum of the rest. Every operation
// mounts the card, does its work synchronously (polling, with the controllers
// read at every poll so that the reset button stays alive), unmounts and
// answers with one of the engine's card result codes below.
#pragma once
#include "Sdk/card.h"
#include "Sdk/types.h"

enum {
  MEMCARD_RESULT_OK = 0,
  MEMCARD_RESULT_NOCARD = -1,
  MEMCARD_RESULT_SECTORSIZE = -2,  // the card's sectors are not 8192 bytes
  MEMCARD_RESULT_IOERROR = -3,
  MEMCARD_RESULT_ENCODING = -4,    // formatted for another market
  MEMCARD_RESULT_BROKEN = -5,
  MEMCARD_RESULT_NOROOM = -6,      // not enough free blocks or no free file entry
  MEMCARD_RESULT_NOFILE = -7,      // (for MEMCARD_Check: and there is room to make it)
  MEMCARD_RESULT_CHECKSUM = -8,    // the stored word sum does not match
  MEMCARD_RESULT_WRONGDEVICE = -9,
  MEMCARD_RESULT_FAILED = -128,    // any other failure
};

extern char MEMCARD_fileName[32];
extern int MEMCARD_fileSize;
extern u8* MEMCARD_buffer;
extern u8 MEMCARD_workArea[CARD_WORKAREA_SIZE];
extern CARDFileInfo MEMCARD_fileInfo;
extern CARDStat MEMCARD_stat;
extern long MEMCARD_memSize;
extern long MEMCARD_sectorSize;
extern long MEMCARD_byteNotUsed;
extern long MEMCARD_filesNotUsed;
extern int systemInited;
extern CARDCallback gMEMCARD_detachCallback;

namespace JUX {
using ::MEMCARD_buffer;
using ::MEMCARD_fileSize;
using ::MEMCARD_stat;

// Once only: the file's name and size (blocks of 8192 bytes) and its buffer.
void MEMCARD_Init(unsigned char* fileName, int blocks);
void MEMCARD_Init(const char* fileName, int blocks);
void MEMCARD_Free();
// The wrapping sum of byteCount / 4 big-endian words at data; 0 below 4 bytes.
long MEMCARD_CheckSum(long* data, int byteCount);
long MEMCARD_CheckSum(const void* data, int byteCount);
int MEMCARD_Mount(int slot);
int MEMCARD_Check(int slot, long* freeBlocks, long* freeFiles);
int MEMCARD_Format(int slot);
// Writes the whole buffer; fillStatus fills MEMCARD_stat (banner, icons, comment).
int MEMCARD_Save(int slot, void (*fillStatus)());
int MEMCARD_Load(int slot, unsigned long long* serial);
int MEMCARD_Delete(int slot);
}  // namespace JUX
