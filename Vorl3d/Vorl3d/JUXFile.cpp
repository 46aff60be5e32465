/*
 * Delivers bytes from a disc file or an archive member through one buffer and one read path. Open
 * picks the source, Read drains BufferPtr and BytesInBuffer, and Refill loads more once they run
 * out. A disc file uses the buffer as two halves, one being read while the other takes a
 * read-ahead; a member is decoded forward into the whole buffer. FilePos is the place of the next
 * byte to deliver, not how far the source has been read. Archive reads share one input, so a
 * member compares serials before decoding on.
 */
#include "Vorl3d/Vorl3d/JUXFile.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {

namespace {
constexpr int kReadTries = 3;
// Raises the size to the minimum, then to a multiple of 64, so that both halves are whole 32-byte
// units: 5000 becomes 5056.
int RoundBufferSize(int size) {
  if (size < BUFFER_MINSIZE) size = BUFFER_MINSIZE;
  return (size + 63) & ~63;
}
}  // namespace

JUXFILE::JUXFILE(int bufferSize) {
  Buffer = nullptr;
  Flags = 0;
  FileStream = nullptr;
  BufferSize = RoundBufferSize(bufferSize);
  // Close reads Flags and FileStream, so both must be set before this call.
  Close();
}

JUXFILE::~JUXFILE() {
  Close();
  // Close keeps BufferAllocatedFlag, so ownership can still be tested here; a caller's buffer is
  // not freed.
  if (Flags & BufferAllocatedFlag) VORLFree(Buffer);
  Buffer = nullptr;
}

JUXFILE::IOHook JUXFILE::SetFileIOCallback(IOHook hook) {
  IOHook old = FileIOCallback;
  FileIOCallback = hook;
  return old;
}

JUXFILE::OpenHook JUXFILE::SetFileOpenCallback(OpenHook hook) {
  OpenHook old = FileOpenCallback;
  FileOpenCallback = hook;
  return old;
}

void JUXFILE::EmptyBuffer() {
  BufferPtr = Buffer;
  BytesInBuffer = 0;
  CurBufferHalf = 0;
  for (int i = 0; i < 2; ++i) {
    BufferStatus[i] = BUFFER_INVALID;
    BufferPos[i] = 0;
    BufferLen[i] = 0;
  }
}

int JUXFILE::Open(char* path, char* mode) {
  Close();
  if (!path || !mode) return 0;
  MakePlatformFilePath(path, FileName, sizeof FileName);
  Flags &= ~(BufferEOFFlag | EOFFlag);
  if (mode[0] == 'r') {
    FileStream = IOPCreateFile(FileName);
    if (!FileStream) {
      Close();
      return 0;
    }
    File = FILESTREAM_HANDLE;
    FileSize = static_cast<s32>(FileStream->FileSize);
  } else {
    // No host file server to write to.
    Close();
    return 0;
  }
  if (!Buffer) {
    if (!SetBuffer(nullptr, BufferSize)) {
      Close();
      return 0;
    }
    // SetBuffer clears this flag and leaves setting it to its caller; without it the allocation
    // would never be freed.
    Flags |= BufferAllocatedFlag;
  }
  EmptyBuffer();
  if (FileOpenCallback) FileOpenCallback(FileName);
  Flags |= FileOpenFlag;
  return 1;
}

int JUXFILE::Open(VORLLib* lib, int id, unsigned char* buffer, int size) {
  Close();
  if (!lib || id < 0 || id > 0xFFFF) return 0;
  u16 gm = static_cast<u16>(id);
  FreeVORLMember(lib, gm);
  if (GetVORLMember(lib, gm) != VORL_STREAM_ADDRESS) {
    FreeVORLMember(lib, gm);
    return 0;
  }
  // Remembers the archive input as this member left it; RefillMember takes a different serial to
  // mean that another read has moved it.
  InputSerial = gVORLInputSerial;
  s32 memberSize = MemberSize(lib, gm);
  const VORLMemberEntry& entry = GroupAddr(lib, gm)->MemberNdx[gm & 255];
  if (size == 0) size = StreamBlockSize < memberSize ? StreamBlockSize : memberSize;
  bool ok;
  // A caller's buffer must have an even address and keeps its exact size, while an allocated one
  // is rounded up by SetBuffer.
  if (buffer) {
    ok = size > 0 && (reinterpret_cast<uintptr_t>(buffer) & 1) == 0;
    if (ok) {
      if (Flags & BufferAllocatedFlag) VORLFree(Buffer);
      Flags &= ~BufferAllocatedFlag;
      Buffer = buffer;
      BufferSize = size;
    }
  } else {
    ok = SetBuffer(nullptr, size) != 0;
    if (ok) Flags |= BufferAllocatedFlag;
  }
  if (!ok) {
    // FileOpenFlag is not set yet, so Close would not release the member; it has to be done here.
    FreeVORLMember(lib, gm);
    Close();
    return 0;
  }
  EmptyBuffer();
  File = FROMVORL_HANDLE;
  BPtr = lib;
  GMNum = id;
  MemberFlags = entry.Flags;
  FileSize = memberSize;
  // The name is cut at 127 characters like every path of the file layer.
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "0x%04x:", id);
  std::memset(FileName, 0, sizeof FileName);
  // Copies the seven prefix characters without their terminator, such as "0x0012:" for id 18. At
  // most 120 characters of the archive name follow, so the cleared last byte ends the string.
  std::memcpy(FileName, prefix, 7);
  size_t len = strnlen(lib->FileName, sizeof FileName - 8);
  std::memcpy(FileName + 7, lib->FileName, len);
  Flags |= FromVORLFlag | FileOpenFlag;
  return 1;
}

int JUXFILE::Close() {
  int result = 1;
  if ((Flags & FileOpenFlag) && (Flags & FromVORLFlag)) {
    FreeVORLMember(BPtr, static_cast<u16>(GMNum));
  } else if ((Flags & FileOpenFlag) && (Flags & WriteFlag)) {
    result = Flush();
  }
  if (FileStream) IOPCloseFile(FileStream);  // also cancels a read-ahead in flight
  std::memset(FileName, 0, sizeof FileName);
  MemberFlags = 0;
  GMNum = -1;
  File = -1;
  FileStream = nullptr;
  FilePos = 0;
  FileSize = -1;
  BufferPtr = nullptr;
  BytesInBuffer = 0;
  CurBufferHalf = 0;
  for (int i = 0; i < 2; ++i) {
    BufferStatus[i] = BUFFER_INVALID;
    BufferPos[i] = 0;
    BufferLen[i] = 0;
  }
  BPtr = nullptr;
  // Ownership of the buffer outlives the file, so the object can be opened again without losing
  // track of the allocation.
  Flags &= BufferAllocatedFlag;
  return result;
}

// Replaces the buffer and forgets what was loaded. With a null buf it allocates, and the caller
// must then set BufferAllocatedFlag. An owned old buffer is already gone when this returns 0.
int JUXFILE::SetBuffer(void* buf, int size) {
  Flush();
  // A read-ahead must not land in a buffer that is about to go.
  if (FileStream) IOPWaitForRead(FileStream);
  if (Flags & BufferAllocatedFlag) {
    VORLFree(Buffer);
    Buffer = nullptr;
    Flags &= ~BufferAllocatedFlag;
  }
  size = RoundBufferSize(size);
  if (!buf) {
    buf = VORLMalloc(static_cast<size_t>(size));
    if (!buf) {
      Buffer = nullptr;
      return 0;
    }
  } else if (reinterpret_cast<uintptr_t>(buf) & 1) {
    return 0;
  }
  Buffer = static_cast<u8*>(buf);
  BufferSize = size;
  EmptyBuffer();
  return 1;
}

// Fills half h from the stream's current position and waits for it, trying up to kReadTries times.
// On failure the half stays invalid.
bool JUXFILE::ReadHalf(int h) {
  int half = BufferSize / 2;
  for (int tries = 0; tries < kReadTries; ++tries) {
    BufferStatus[h] = BUFFER_READING;
    BufferPos[h] = static_cast<s32>(FileStream->CurPos);
    BufferLen[h] = IOPReadFile(FileStream, Buffer + h * half, half);
    IOPWaitForRead(FileStream);
    if (FileStream->Status == FILESTREAM_DONE) {
      BufferStatus[h] = BUFFER_VALID;
      return true;
    }
    // A failed read is read again from the same place.
    BufferStatus[h] = BUFFER_INVALID;
    IOPFilePos(FileStream, static_cast<u32>(BufferPos[h]));
  }
  return false;
}

// Makes the half not in use current, taking its read-ahead if that starts at the right place, and
// then starts the next read-ahead in the half just drained.
bool JUXFILE::RefillDisc() {
  if (FilePos >= FileSize) {
    Flags |= BufferEOFFlag;
    return true;
  }
  int h = CurBufferHalf ^ 1;
  int half = BufferSize / 2;
  // Disc reads start on a 2048-byte boundary: for FilePos 5000 the read starts at 4096, and skip
  // below passes over 904 bytes.
  s32 aligned = FilePos & ~(SEEK_ALIGNMENT - 1);
  if (BufferStatus[h] == BUFFER_INVALID || BufferPos[h] != aligned) {
    if (BufferStatus[h] == BUFFER_READING) IOPWaitForRead(FileStream);
    BufferStatus[h] = BUFFER_INVALID;
    IOPFilePos(FileStream, static_cast<u32>(aligned));
  }
  if (BufferStatus[h] == BUFFER_READING) {
    IOPWaitForRead(FileStream);
    BufferStatus[h] = FileStream->Status == FILESTREAM_DONE ? BUFFER_VALID : BUFFER_INVALID;
    // A failed read-ahead is not final: the stream goes back to its start and ReadHalf below tries
    // again.
    if (BufferStatus[h] == BUFFER_INVALID) IOPFilePos(FileStream, static_cast<u32>(BufferPos[h]));
  }
  if (BufferStatus[h] == BUFFER_INVALID && !ReadHalf(h)) return false;
  // The drive reads whole 32-byte units; what lies past the end is not the file's.
  if (BufferLen[h] > FileSize - BufferPos[h]) BufferLen[h] = FileSize - BufferPos[h];
  // Once the stream has passed the end, this half holds the last data. With 8192-byte halves a
  // 10000-byte file gets there on the second refill, whose length is cut to 1808.
  if (FileStream->CurPos >= static_cast<u32>(FileSize)) {
    Flags |= BufferEOFFlag;
  } else {
    int o = h ^ 1;
    // This read is not waited for; the half must not be used until a later refill or seek has
    // settled its status.
    BufferStatus[o] = BUFFER_READING;
    BufferPos[o] = static_cast<s32>(FileStream->CurPos);
    BufferLen[o] = IOPReadFile(FileStream, Buffer + o * half, half);
  }
  CurBufferHalf = h;
  s32 skip = FilePos - BufferPos[h];
  if (skip < 0 || skip > BufferLen[h]) return false;
  BytesInBuffer = BufferLen[h] - skip;
  BufferPtr = Buffer + h * half + skip;
  return true;
}

// Reopens the member and decodes from its start up to target, overwriting Buffer. Target must lie
// on a piece boundary, or decoding runs past it: with a 4096-byte buffer, 8192 takes two pieces.
bool JUXFILE::RestartMember(s32 target) {
  u16 gm = static_cast<u16>(GMNum);
  FreeVORLMember(BPtr, gm);
  if (GetVORLMember(BPtr, gm) != VORL_STREAM_ADDRESS) return false;
  // Decode forward in the same pieces as the reads did, so that a member
  // compressed in chunks meets its chunk boundaries.
  for (s32 pos = 0; pos < target;) {
    s32 count = FileSize - pos < BufferSize ? FileSize - pos : BufferSize;
    if (count <= 0 || !Decompress(Buffer, count, static_cast<s16>(MemberFlags))) return false;
    pos += count;
  }
  InputSerial = gVORLInputSerial;
  return true;
}

bool JUXFILE::RefillMember() {
  // Another archive read moved the reader's input: find our place again.
  if (InputSerial != gVORLInputSerial && !RestartMember(FilePos)) return false;
  // A member uses the buffer undivided, so slot 0 describes all of it. An empty member gives a
  // count of 0 and still sets BufferEOFFlag, which ends the loop in Read.
  s32 count = FileSize - FilePos < BufferSize ? FileSize - FilePos : BufferSize;
  if (count > 0 && !Decompress(Buffer, count, static_cast<s16>(MemberFlags))) return false;
  if (count < 0) count = 0;
  if (FilePos + count >= FileSize) Flags |= BufferEOFFlag;
  BufferPtr = Buffer;
  BytesInBuffer = count;
  BufferStatus[0] = BUFFER_VALID;
  BufferPos[0] = FilePos;
  BufferLen[0] = count;
  return true;
}

bool JUXFILE::Refill() { return (Flags & FromVORLFlag) ? RefillMember() : RefillDisc(); }

int JUXFILE::Read(void* dest, int n) {
  if (!(Flags & FileOpenFlag) || (Flags & WriteFlag) || (Flags & EOFFlag) || n <= 0) return 0;
  u8* out = static_cast<u8*>(dest);
  // The comparison is strict because a read that takes the last buffered byte may have to set
  // EOFFlag, which the loop does.
  if (n < BytesInBuffer) {
    // Within the buffer, as the loop below would take it: the model readers
    // take a few bytes at a time.
    if (out) {
      if (n <= 8) {
        for (int i = 0; i < n; ++i) out[i] = BufferPtr[i];
      } else {
        std::memcpy(out, BufferPtr, static_cast<size_t>(n));
      }
    }
    BufferPtr += n;
    BytesInBuffer -= n;
    FilePos += n;
    Vorl3DIdle();
    return n;
  }
  int done = 0;
  while (done < n) {
    int remaining = n - done;
    // The end is flagged by the read that takes the last bytes, not by the one after: with 100
    // bytes left in the last buffer, Read of 100 delivers them all and the next read returns 0.
    if ((Flags & BufferEOFFlag) && BytesInBuffer <= remaining) Flags |= EOFFlag;
    if (BytesInBuffer <= 0) {
      if (Flags & BufferEOFFlag) break;
      if (FileIOCallback) FileIOCallback(FileName, FilePos);
      if (!Refill()) {
        // The data cannot be had: the read ends short, as at the end of the file.
        BytesInBuffer = 0;
        Flags |= EOFFlag | BufferEOFFlag;
        break;
      }
      // A refill may succeed with no bytes, so the end and the count are tested again before
      // copying.
      continue;
    }
    int k = BytesInBuffer < remaining ? BytesInBuffer : remaining;
    if (out) std::memcpy(out + done, BufferPtr, static_cast<size_t>(k));
    BufferPtr += k;
    BytesInBuffer -= k;
    FilePos += k;
    done += k;
    Vorl3DIdle();
  }
  return done;
}

int JUXFILE::Write(void*, int) {
  // Only a write file takes data, and this build opens none.
  return 0;
}

int JUXFILE::Printf(char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) return 0;
  // vsnprintf returns the full length even when it cuts the text, so the count is held to the 4095
  // characters present.
  if (n >= static_cast<int>(sizeof text)) n = sizeof text - 1;
  return Write(text, n);
}

int JUXFILE::Flush() {
  // A file open for reading gives 0 here, which is why SetBuffer ignores the result.
  if (!(Flags & WriteFlag)) return 0;
  return BytesInBuffer == 0 ? 1 : 0;
}

int JUXFILE::Seek(int offset, int whence) {
  if (!(Flags & FileOpenFlag) || (Flags & WriteFlag)) return -1;
  s64 t;
  switch (whence) {
    case 0: t = offset; break;
    case 1: t = static_cast<s64>(FilePos) + offset; break;
    case 2:
      if (FileSize == -1) return -1;
      t = static_cast<s64>(FileSize) + offset;
      break;
    default: return -1;
  }
  // The furthest target is the last byte, not the place after it: in a 100-byte file an offset of
  // 0 from the end gives 99. The 64-bit sum keeps large offsets from overflowing, and an empty
  // file ends up at 0.
  if (t > static_cast<s64>(FileSize) - 1) t = static_cast<s64>(FileSize) - 1;
  if (t < 0) t = 0;
  if (t == FilePos) return FilePos;
  Flags &= ~(BufferEOFFlag | EOFFlag);
  if (Flags & FromVORLFlag) {
    u16 gm = static_cast<u16>(GMNum);
    // Members decode only forward, so a seek in either direction starts again at 0 and skips up to
    // the target by reading into nothing. A far seek costs as much as reading that far.
    FreeVORLMember(BPtr, gm);
    FilePos = 0;
    EmptyBuffer();
    if (GetVORLMember(BPtr, gm) != VORL_STREAM_ADDRESS) {
      Flags |= EOFFlag | BufferEOFFlag;
      return FilePos;
    }
    InputSerial = gVORLInputSerial;
    Read(nullptr, static_cast<int>(t));
    return FilePos;
  }
  FilePos = static_cast<s32>(t);
  int half = BufferSize / 2;
  // The target may already be loaded or on its way in the read-ahead, which saves a new disc read.
  for (int h : {CurBufferHalf, CurBufferHalf ^ 1}) {
    if (BufferStatus[h] == BUFFER_INVALID) continue;
    if (!(BufferPos[h] <= FilePos && FilePos < BufferPos[h] + BufferLen[h])) continue;
    if (BufferStatus[h] == BUFFER_READING) {
      IOPWaitForRead(FileStream);
      BufferStatus[h] = FileStream->Status == FILESTREAM_DONE ? BUFFER_VALID : BUFFER_INVALID;
      if (BufferStatus[h] == BUFFER_INVALID) continue;
      if (BufferLen[h] > FileSize - BufferPos[h]) BufferLen[h] = FileSize - BufferPos[h];
      // Trimming at the file's end may have shortened the half, so the target is checked against
      // it again.
      if (FilePos >= BufferPos[h] + BufferLen[h]) continue;
    }
    CurBufferHalf = h;
    BufferPtr = Buffer + h * half + (FilePos - BufferPos[h]);
    BytesInBuffer = BufferPos[h] + BufferLen[h] - FilePos;
    return FilePos;
  }
  // Neither half has the target: the zero count makes the next Read refill, and the flip makes
  // that refill replace the half in use until now.
  BufferPtr = Buffer;
  BytesInBuffer = 0;
  CurBufferHalf ^= 1;
  return FilePos;
}

}  // namespace JUX
