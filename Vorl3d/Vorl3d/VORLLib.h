// The archive reader: ".vrq" archives of groups of members, the shared disc
// read-ahead that feeds the decompressor, the per-archive descriptors of type
// callbacks, and in-data pointers.
//
// Resources are addressed by a 16-bit id, group << 8 | member. All fields of the
// file are big-endian; the in-memory records below hold them decoded.
//
// Archives come from outside the program, so every index, offset and size is
// checked before it is used: a bad archive fails to open, or its group or member
// fails to load. Compressed data that does not decode to its declared size, and
// a disc read that fails three times in a row, stop the program with a message
// (see gVORLStopOnBadData).
#pragma once
#include <cstddef>
#include <cstdint>

#include "Sdk/types.h"

namespace JUX {

struct FILESTREAM;

// Callback of a descriptor table; works on the archive cursor (CurMemberPtr ...).
using VORLProc = void (*)();

// Member flags.
enum : u8 {
  VORL_MEMBER_STORED = 0x08,  // copied, not compressed
  VORL_MEMBER_STREAM = 0x40,  // compressed, yet readable as a stream in chunks
};
// Run-time group flags.
enum : u8 {
  VORL_GROUP_RESIDENT = 0x01,  // the group's packed data is in memory
  VORL_GROUP_SEQUENCE = 0x04,  // members are being loaded one after another
};

// Address of a member that is opened as a stream rather than loaded.
inline void* const VORL_STREAM_ADDRESS = reinterpret_cast<void*>(~uintptr_t(0));

// Entries of the descriptor tables: one per resource type; the member and group
// init/term tables hold only their null entry.
constexpr int kVORLTypeCount = 27;
constexpr int kVORLMemberProcCount = 1;
constexpr int kVORLGroupProcCount = 1;
constexpr int kVORLFileHeaderSize = 16;
constexpr int kVORLFileEntrySize = 16;

struct VORLHeader {
  char BName[4];
  u8 Hours, Mins, Secs, Sec100;
  u8 Month, Day, Year;
  u8 NGroups;  // 0 = 256
  s32 Size;
};

struct VORLMemberEntry {
  u8 Flags;
  u8 Init;
  u8 Term;
  u8 Type;       // resource type 0..26
  s32 Size;      // unpacked bytes
  s32 Offset;    // absolute file offset of the packed or stored data
  void* Address; // loaded data, VORL_STREAM_ADDRESS for a stream, null while not loaded
};

struct VORLMemberInfo {
  u8* PressData;  // the group's packed data while VORL_GROUP_RESIDENT is set
  u32 pad[3];
  VORLMemberEntry MemberNdx[256];  // allocated with room for the group's members only
};

struct VORLGroupEntry {
  u8 Flags;
  u8 Init;
  u8 Term;
  u8 NumberMembers;  // 0 = 256
  s32 Size;          // bytes of the group's block: member index and packed data
  s32 Offset;        // absolute file offset of the block
  VORLMemberInfo* MemberInfo;
};

struct VORLLib {
  s16 Flags;
  s16 UseCount;  // extra opens
  s16 NGroups;   // as stored: 0 = 256
  s16 pad;
  FILESTREAM* VORLFile;    // indexes and member data
  FILESTREAM* StreamFile;  // second stream on the same file, for the sound streams
  char FileName[128];
  VORLProc* InitType;
  VORLProc* TermType;
  VORLProc* InitMem;
  VORLProc* TermMem;
  VORLProc* InitGro;
  VORLProc* TermGro;
  VORLGroupEntry GroupNdx[256];  // allocated with room for the archive's groups only
};

struct VORLBufferInfo {
  volatile s32 Status;  // 0 invalid, 1 reading, 2 valid
  u32 Offset;
  u32 EndOffset;
  u8* Data;
};

// Read-ahead and decoder input, shared by all archives.
extern VORLBufferInfo VORLBuffer[2];
extern u8* DecompressBuf;
extern int DecompressSize;
extern int BufSize;
extern FILESTREAM* BufferFd;
extern u32 VORLFileSize;
extern int CurBufferIndex;
extern u8* BufPos;
extern s32 BytesLeft;
extern int VORL_RetryCount;
extern int StreamBlockSize;

// The archive cursor, set by every index look-up and read by the type callbacks.
extern VORLLib* CurLibPtr;
extern VORLGroupEntry* CurGroupPtr;
extern VORLMemberInfo* CurMemInfoPtr;
extern VORLMemberEntry* CurMemberPtr;
extern u16 CurGMNum;

// Pending in-data pointers. On this host a resolved pointer does not fit the
// file's 32-bit word, so pointer members are held as pointer-sized slots.
constexpr int MaxResolve = 1000;
extern uintptr_t** Resolves;
extern s16 ResolveNdx;
extern u16 FromGroupFlag;
extern int GroupFreeInProgress;

// 1 (the default): bad compressed data and a read failing three times stop the
// program. 0: they make the load fail instead (tools and tests).
extern int gVORLStopOnBadData;
// Changes whenever the reader's input is moved to a new place; a member file uses
// it to notice that someone else read from the archives in between.
extern u32 gVORLInputSerial;

int InitVORLRun();

int OpenVORLLib(VORLLib** slot, void (***procs)(), char* name);
int CloseVORLLib(VORLLib** slot);
int AlwaysCloseVORLLib(VORLLib** slot);
int GetVORLGroup(VORLLib* lib, u16 id, s16 how);
int FreeVORLGroup(VORLLib* lib, u16 id, s16 how);
void* GetVORLMember(VORLLib* lib, u16 id);
int FreeVORLMember(VORLLib* lib, u16 id);
int GetGroupIndex(VORLLib* lib, u16 id);
int GetAllIndexes(VORLLib* lib);
int AttemptFreeIndex(VORLLib* lib, VORLGroupEntry* group);

void* MemberAddr(VORLLib* lib, u16 id);
s32 MemberSize(VORLLib* lib, u16 id);
int NumGroupMembers(VORLLib* lib, u16 id);
VORLMemberInfo* GroupAddr(VORLLib* lib, u16 id);
void* MemberAddrOffset(VORLLib* lib, u32 ptr);
void* QMemberAddrOffset(VORLLib* lib, u32 ptr);

// Reads n bytes of f at pos through the read-ahead: 1, or 0 when the range lies
// outside the file or the read fails.
int LibRead(FILESTREAM* f, int pos, u8* dest, int n);
// Produces size bytes from the reader's input, stored or decoded by flags, into
// dest or a new allocation: the destination, or 0.
void* Decompress(void* dest, int size, s16 flags);

// Read-ahead steps (false: no data there).
bool FirstBlock(FILESTREAM* f, u32 pos);
bool NextBlock();
void QueueBufferRead(int index, u32 offset, u32 len);
int WaitBuffer(int index);
// Waits for a read-ahead in flight and forgets the buffers.
void ForgetReadAhead();

// Type callbacks.
void InitDefault();
void TermDefault();
void InitStreamFile();
void TermStreamFile();
void InitPtr();
// Pictures (type 19): loaded as InitDefault does; the header's word at byte 12
// then holds where the pixels start, counted from the member's first byte (a
// host pointer does not fit the file's 32-bit word). A member too short for its
// 16-byte header is dropped. Colour maps (type 15) load as InitDefault does.
void InitPic();
void TermPic();
void InitCMap();
void InitVarStrings();
VORLProc ResolveFunction(u32* p);
void ResolveIt(uintptr_t* p);
void ResolveAll();

}  // namespace JUX
