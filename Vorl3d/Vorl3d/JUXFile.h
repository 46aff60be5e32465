// The engine's file object: reads a disc file by path, or a member of an open
// archive as a stream, through a buffer of its own. Every loader reads through it.
#pragma once
#include "Sdk/types.h"

namespace JUX {

struct FILESTREAM;
struct VORLLib;

constexpr s32 FILESTREAM_HANDLE = 1985229335;  // 0x76543217: a disc file
constexpr s32 FROMVORL_HANDLE = 1985229337;    // 0x76543219: an archive member
constexpr int SEEK_ALIGNMENT = 2048;
constexpr int BUFFER_MINSIZE = 4096;
constexpr int DEFAULT_BUFFERSIZE = 16384;

class JUXFILE {
 public:
  enum STATUS { BUFFER_INVALID = 0, BUFFER_READING = 1, BUFFER_VALID = 2 };
  // Bits of Flags, from the top bit down.
  enum : u32 {
    FileOpenFlag = 1u << 31,
    WriteFlag = 1u << 30,
    FromVORLFlag = 1u << 29,
    BufferEOFFlag = 1u << 28,  // the last data of the file is in the buffer
    EOFFlag = 1u << 27,        // a read reached the end
    BufferAllocatedFlag = 1u << 26,
  };
  using IOHook = void (*)(char* name, int filePos);
  using OpenHook = void (*)(char* name);

  explicit JUXFILE(int bufferSize = DEFAULT_BUFFERSIZE);
  ~JUXFILE();
  JUXFILE(const JUXFILE&) = delete;
  JUXFILE& operator=(const JUXFILE&) = delete;

  // Opens a disc file: mode "r". Writing needs the development station's host
  // file server, which this build does not have: mode "w" returns 0.
  int Open(char* path, char* mode);
  // Opens archive member id (a StreamFile member) as a stream; size 0 picks the
  // smaller of StreamBlockSize and the member's size. A given buffer is used as
  // it is and stays the caller's.
  int Open(VORLLib* lib, int id, unsigned char* buffer, int size);
  int Close();
  // Bytes delivered; a null dest skips.
  int Read(void* dest, int n);
  int Write(void* src, int n);
  int Printf(char* format, ...);
  int Flush();
  // whence 0 start, 1 current, 2 end; the target is clamped to the file. -1 when
  // not open for reading.
  int Seek(int offset, int whence);
  int SetBuffer(void* buf, int size);
  int IsEOF() const { return (Flags & EOFFlag) != 0; }
  int IsOpen() const { return (Flags & FileOpenFlag) != 0; }
  int GetFileSize() const { return (Flags & WriteFlag) ? FilePos : FileSize; }

  static IOHook SetFileIOCallback(IOHook hook);
  static OpenHook SetFileOpenCallback(OpenHook hook);

  char FileName[128];
  s32 File;
  FILESTREAM* FileStream;
  s32 FilePos;
  s32 FileSize;
  u8* BufferPtr;
  s32 BytesInBuffer;
  u8* Buffer;
  s32 BufferSize;
  s32 CurBufferHalf;
  STATUS BufferStatus[2];
  s32 BufferPos[2];
  s32 BufferLen[2];
  VORLLib* BPtr;
  s32 GMNum;
  u32 MemberFlags;
  u32 Flags;

 private:
  bool Refill();
  bool RefillDisc();
  bool RefillMember();
  bool RestartMember(s32 target);
  bool ReadHalf(int h);
  void EmptyBuffer();
  u32 InputSerial = 0;
};

}  // namespace JUX
