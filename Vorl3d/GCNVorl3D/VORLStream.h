// Audio streams: music and voices played from the disc. A stream slot reads its
// member in 32 KB pieces into main memory, copies each piece by DMA into a ring in
// ARAM and keeps the ring filled behind the mixer voice that plays it, placing a
// loop seam when a looping stream reaches the end of its data. It runs at
// interrupt level: from the audio frame and from the disc-read completion.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/GCNVorl3D/VORLSound.h"

namespace JUX {

// One asynchronous reader at a time: the archive's stream file on the disc, or any
// other source of bytes. ReadAsync starts a read of len bytes at offset into buf
// and returns 1, or 0 when the read cannot be started; done runs at interrupt
// level with the bytes read, or a result <= 0 for a failed read.
struct STREAMSOURCE {
  int (*ReadAsync)(STREAMSOURCE* src, void* buf, int len, int offset, void (*done)(long result, STREAMSOURCE* src));
  volatile int Busy;  // 1 while a read is in flight, 2 once it has completed
  void* User;
};

// STREAMINFO Flags.
enum : u32 {
  STREAM_IN_USE = 0x80000000u,
  STREAM_HEADER_READ = 0x40000000u,
  STREAM_ACTIVE = 0x20000000u,
  STREAM_ADDR_PENDING = 0x10000000u,
  STREAM_URGENT = 0x08000000u,
  STREAM_DMA_WAIT2 = 0x10000u,
  STREAM_DMA_WAIT1 = 0x8000u,
  STREAM_DMA_WAIT = 0x18000u,
  STREAM_SEAM_WATCH = 0x4000u,
  STREAM_VOICE_STOPPED = 0x2000u,
  STREAM_SEAM_PLACING = 0x1000u,
  STREAM_FINISHED = 0x800u,
  STREAM_END_HANDLED = 0x400u,
  STREAM_ALL_READ = 0x200u,
  STREAM_STARTED = 0x100u,
  STREAM_DATA_READY = 0x10u,
  STREAM_FITS = 0x08u,
  STREAM_LOOP = 0x04u,
  STREAM_STEREO = 0x02u,
  STREAM_PAUSED = 0x01u,
};

struct STREAMINFO {
  volatile u32 Flags;
  STREAMSOURCE* StreamFile;
  AUDIOSAMPLE* Sample;
  s8 MyNdx;
  s8 VoiceNdx;
  s8 StartBufferNdx;
  s8 CurBuffer;
  int StartOffset;
  int PlaySize;
  int CurPos;
  int BytesRead;
  u32 CurAddr;
  int Played;
  u8* DataBuffer[2];
  u32 ARAMBuffer[2];
  int BufferSize[2];
  int BufferHalfSize;
  volatile int PendingDMA;
  int ADPCMSize;
  int EndAddr;
  float LVol;
  float RVol;
  int Ldb;
  int Rdb;
  void (*Callback)(STREAMINFO*);
  int UserData;
  u32 WatchAddr;
  int NumReads;
  int NumDMAs;
  int NumStarts;
  // Bookkeeping of this platform: the per-channel bytes of a deferred copy already
  // made, the half of the ring the seam jumps from (-1 none), and a one-shot end
  // to be placed once the voice has wrapped round the ring.
  int CopiedBytes;
  s8 SeamFromHalf;
  s8 SeamSeenTail;
  s8 EndPending;
  u32 EndPos;
};

constexpr int kMaxStreamSlots = 16;
constexpr int kStreamHeaderBytes = 2048;

extern STREAMINFO StreamInfo[kMaxStreamSlots];
extern STREAMINFO* CurStreamInfo;
extern int semaphore;
extern void* StreamSystemBufferAddr;
extern u8* StreamSRAMBufferBase;
extern u32 StreamARAMBufferBase;

STREAMINFO* AllocAudioStream();
int AudioStreamsInUse();
// Opens a stream member for play: its header is read through a stream slot, and
// the record can be played at once (the voice waits for the header). memberOffset
// and memberSize place the member (2048-byte header, then data) in the source.
AUDIOSAMPLE* CreateAudioStreamInfoForSource(STREAMSOURCE* source, int memberOffset, int memberSize,
                                            AUDIOSAMPLE* sample, int rate, int flags);
void ServiceStreams();
void DMAStreamData(STREAMINFO* stream, int waitForVoice);
void StreamStreamInfoCallback(STREAMINFO* stream);

// Used by the mixer voices.
// Prepares a slot for a stream sample; null when no slot is free.
STREAMINFO* StreamPrepareForPlay(AUDIOSAMPLE* sample, int loop);
// The slot's voice set-up once a voice is taken (ring addresses, or waiting for the header).
void StreamAttachVoice(STREAMINFO* stream, int voiceNdx, float volL, float volR, int ldb, int rdb);
void StreamRelease(STREAMINFO* stream);
// Marks the slot finished and detaches it from its voice.
void StreamFinish(STREAMINFO* stream);
// The header of a stream record, from its 2048 bytes; false when it lies.
bool StreamParseHeader(AUDIOSAMPLE* sample, const u8* header, int memberSize);

}  // namespace JUX

namespace JUX {
struct VORLLib;
struct FILESTREAM;

// Archive type callbacks of sound members (they work on the archive cursor).
void InitAudioSample();
void TermAudioSample();
void InitAudioStream();
void TermAudioStream();
int ParseAudioHeader(int stream);
// Opens a stream member of an open archive for play (its header is read by a
// stream slot through the archive's stream file): the record, or null.
AUDIOSAMPLE* CreateAudioStreamInfoForVORLMember(VORLLib* lib, unsigned short gmnum, AUDIOSAMPLE* sample, int rate,
                                                int flags);
int SetUpMemberInfo(VORLLib* lib, unsigned short gmnum);
int OpenMemberAsync(VORLLib* lib, unsigned short gmnum);
void CloseMemberAsync(int handle);
int ReadMemberAsync(int handle, unsigned char* dest, int len, int offset);
int ReadMemberAsyncStatus(int handle, int* status);
void AsyncMemberReadCallback(STREAMINFO* stream);
// The stream source that reads through a disc file (one per file).
STREAMSOURCE* StreamSourceForFile(FILESTREAM* file);
}  // namespace JUX
