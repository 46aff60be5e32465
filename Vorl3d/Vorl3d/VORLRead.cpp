// The shared double-buffered read-ahead and the decompressor that consumes it.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Sdk/os.h"
#include "Vorl3d/GCNVorl3D/GCNFileIO.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/VORLLib.h"

namespace JUX {

VORLBufferInfo VORLBuffer[2];
u8* DecompressBuf = nullptr;
int DecompressSize = 65536;
int BufSize = 0;
FILESTREAM* BufferFd = nullptr;
u32 VORLFileSize = 0;
int CurBufferIndex = 0;
u8* BufPos = nullptr;
s32 BytesLeft = 0;
int VORL_RetryCount = 0;
int StreamBlockSize = 32768;
int gVORLStopOnBadData = 1;
u32 gVORLInputSerial = 0;

namespace {

constexpr u32 kSector = 2048;
constexpr int kMaxTries = 3;

// An unrecoverable archive error: the program stops with the reason, unless the
// caller asked for failures instead.
void BadData(const char* what) {
  if (!gVORLStopOnBadData) return;
  if (FatalErrorPtr) FatalErrorPtr();
  static char text[256];
  std::snprintf(text, sizeof text, "archive %s: %s\n", CurLibPtr ? CurLibPtr->FileName : "?", what);
  FatalErrorMsg(text);
}

void Consume(int index, u32 pos) {
  VORLBufferInfo& b = VORLBuffer[index];
  BytesLeft = static_cast<s32>(b.EndOffset - pos);
  BufPos = b.Data + (pos - b.Offset);
  CurBufferIndex = index;
}

bool Holds(const VORLBufferInfo& b, u32 pos) { return b.Status == 2 && b.Offset <= pos && pos < b.EndOffset; }

}  // namespace

int WaitBuffer(int index) {
  VORLBufferInfo& b = VORLBuffer[index];
  if (b.Status == 1) {
    if (BufferFd) {
      IOPWaitForRead(BufferFd);
      // A failed read is no data: the buffer must be read again.
      b.Status = BufferFd->Status == FILESTREAM_DONE ? 2 : 0;
    } else {
      b.Status = 0;
    }
  }
  return b.Status;
}

void QueueBufferRead(int index, u32 offset, u32 len) {
  // One stream, one command: a read still in flight finishes first.
  WaitBuffer(0);
  WaitBuffer(1);
  VORLBufferInfo& b = VORLBuffer[index];
  if (offset >= VORLFileSize) len = 0;
  else if (len > VORLFileSize - offset) len = VORLFileSize - offset;
  b.Status = 0;
  b.Offset = offset;
  b.EndOffset = offset + len;
  if (len >= 1 && BufferFd) {
    IOPFilePos(BufferFd, offset & ~(kSector - 1));
    b.Status = 1;
    IOPReadFile(BufferFd, b.Data, static_cast<int>(len));
  }
}

void ForgetReadAhead() {
  if (BufferFd) {
    WaitBuffer(0);
    WaitBuffer(1);
  }
  VORLBuffer[0].Status = 0;
  VORLBuffer[1].Status = 0;
  BufferFd = nullptr;
}

bool FirstBlock(FILESTREAM* f, u32 pos) {
  if (!DecompressBuf && !InitVORLRun()) return false;
  if (BufferFd && BufferFd != f) ForgetReadAhead();
  VORLFileSize = f->FileSize;
  if (BufferFd == f) {
    for (int k : {CurBufferIndex, CurBufferIndex ^ 1}) {
      WaitBuffer(k);
      if (!Holds(VORLBuffer[k], pos)) continue;
      Consume(k, pos);
      const VORLBufferInfo& o = VORLBuffer[k ^ 1];
      if (!((o.Status == 2 || o.Status == 1) && o.Offset == VORLBuffer[k].EndOffset)) {
        QueueBufferRead(k ^ 1, VORLBuffer[k].EndOffset, static_cast<u32>(BufSize));
      }
      return true;
    }
  }
  BufPos = nullptr;
  BytesLeft = 0;
  if (pos >= f->FileSize) return false;  // nothing to read there
  VORL_RetryCount = 0;
  BufferFd = f;
  CurBufferIndex = 0;
  for (;;) {
    QueueBufferRead(0, pos & ~(kSector - 1), kSector);
    if (WaitBuffer(0) == 2 && Holds(VORLBuffer[0], pos)) break;
    if (++VORL_RetryCount >= kMaxTries) {
      BadData("a disc read failed three times");
      ForgetReadAhead();
      return false;
    }
  }
  Consume(0, pos);
  QueueBufferRead(1, VORLBuffer[0].EndOffset, kSector);
  return true;
}

bool NextBlock() {
  if (!BufferFd) {  // resident data has no read-ahead behind it
    BufPos = nullptr;
    BytesLeft = 0;
    return false;
  }
  u32 end = VORLBuffer[CurBufferIndex].EndOffset;
  int o = CurBufferIndex ^ 1;
  WaitBuffer(o);
  CurBufferIndex = o;
  VORLBufferInfo& b = VORLBuffer[o];
  if (b.Status == 2 && b.Offset == end && b.EndOffset > b.Offset) {
    BufPos = b.Data;
    BytesLeft = static_cast<s32>(b.EndOffset - b.Offset);
    QueueBufferRead(o ^ 1, b.EndOffset, static_cast<u32>(BufSize));
    return true;
  }
  if (end < VORLFileSize) return FirstBlock(BufferFd, end);
  BufPos = nullptr;
  BytesLeft = 0;
  return false;
}

int LibRead(FILESTREAM* f, int pos, u8* dest, int n) {
  if (!f || pos < 0 || n < 0 || static_cast<u64>(pos) + static_cast<u64>(n) > f->FileSize) return 0;
  ++gVORLInputSerial;
  if (n == 0) return 1;
  if (!FirstBlock(f, static_cast<u32>(pos))) return 0;
  while (n > BytesLeft) {
    if (BytesLeft > 0) {
      std::memcpy(dest, BufPos, static_cast<size_t>(BytesLeft));
      dest += BytesLeft;
      n -= BytesLeft;
      BufPos += BytesLeft;
      BytesLeft = 0;
    }
    if (!NextBlock()) return 0;
  }
  std::memcpy(dest, BufPos, static_cast<size_t>(n));
  BufPos += n;
  BytesLeft -= n;
  return 1;
}

namespace {

// Input bytes for the decoder: the buffer is refilled as soon as it runs dry.
bool TakeBytes(u8* dest, u32 n) {
  while (n > 0) {
    if (BytesLeft <= 0 && !NextBlock()) return false;
    if (BytesLeft <= 0) return false;
    u32 piece = n < static_cast<u32>(BytesLeft) ? n : static_cast<u32>(BytesLeft);
    std::memcpy(dest, BufPos, piece);
    dest += piece;
    n -= piece;
    BufPos += piece;
    BytesLeft -= static_cast<s32>(piece);
    if (BytesLeft == 0) NextBlock();
  }
  return true;
}

// count bytes from offset back (1 <= offset <= written so far, count <= room
// left): an offset below the count repeats the pattern it starts.
inline void CopyBack(u8* out, u32 offset, u32 count, const u8* end) {
  const u8* src = out - offset;
  const u32 room = static_cast<u32>(end - out);
  // Pieces of 16 or 8 bytes where the offset allows: each piece reads bytes
  // already final. The last piece may write a few bytes past the copy, inside
  // the output, that later codes write over.
  if (offset >= 16 && room >= ((count + 15) & ~15u)) {
    for (u32 i = 0; i < count; i += 16) std::memcpy(out + i, src + i, 16);
  } else if (offset >= 8 && room >= ((count + 7) & ~7u)) {
    for (u32 i = 0; i < count; i += 8) std::memcpy(out + i, src + i, 8);
  } else if (offset == 1) {
    std::memset(out, *src, count);
  } else {
    for (u32 i = 0; i < count; ++i) out[i] = src[i];
  }
}

// Decodes exactly size bytes into dest; false on bad data, with the reason.
// Codes are read straight from the block in hand; the next block is asked for
// as soon as this one is used up, as a byte at a time would.
bool Decode(u8* dest, u32 size, const char** why) {
  u8* out = dest;
  u8* const end = dest + size;
  u32 count = 0, offset = 0, ext = 0;
  while (out < end) {
    if (BytesLeft <= 0 && !NextBlock()) {
      *why = "compressed data ends before its declared size";
      return false;
    }
    if (BytesLeft <= 0) {
      *why = "compressed data ends before its declared size";
      return false;
    }
    const u8* in = BufPos;
    const u8* const inEnd = BufPos + BytesLeft;
    u32 rest = 0;  // literal bytes still to come from the next block
    const char* bad = nullptr;
    while (out < end && in < inEnd) {
      const u8 c = *in++;
      if (c < 0x80) {
        count = count * 8 + ((c >> 4) & 7) + ext + 2;
        offset = offset * 16 + (c & 0x0F) + 1;
        if (offset == 0 || offset > static_cast<u32>(out - dest)) {
          bad = "compressed data refers back before its start";
          break;
        }
        if (count > static_cast<u32>(end - out)) {
          bad = "compressed data runs past its declared size";
          break;
        }
        CopyBack(out, offset, count, end);
        out += count;
        count = offset = ext = 0;
      } else if (c < 0x90) {
        count = count * 16 + (c & 0x0F) + 1;
        if (count > static_cast<u32>(end - out)) {
          bad = "compressed data runs past its declared size";
          break;
        }
        const u32 here = count < static_cast<u32>(inEnd - in) ? count : static_cast<u32>(inEnd - in);
        if (count <= 16 && inEnd - in >= 16 && end - out >= 16) {
          std::memcpy(out, in, 16);  // a short run in one piece, as above
        } else {
          std::memcpy(out, in, here);
        }
        in += here;
        out += here;
        rest = count - here;
        count = 0;
        ext = 0;
        if (rest) break;
      } else if (c < 0xA0) {
        count = c & 3;
        offset = (c >> 2) & 3;
        ++ext;
      } else if (c < 0xC0) {
        count = count * 32 + (c & 0x1F);
        ++ext;
      } else {
        offset = offset * 64 + (c & 0x3F);
        ++ext;
      }
    }
    BytesLeft = static_cast<s32>(inEnd - in);
    BufPos = const_cast<u8*>(in);
    if (BytesLeft == 0) NextBlock();
    if (bad) {
      *why = bad;
      return false;
    }
    if (rest) {
      if (!TakeBytes(out, rest)) {
        *why = "compressed data ends before its declared size";
        return false;
      }
      out += rest;
    }
  }
  return true;
}

}  // namespace

void* Decompress(void* dest, int size, s16 flags) {
  if (size < 0) {
    BadData("a member has a negative size");
    return nullptr;
  }
  bool own = false;
  if (!dest) {
    dest = VORLMalloc(static_cast<size_t>(size));
    if (!dest) return nullptr;
    own = true;
  }
  const char* why = nullptr;
  bool ok;
  if (flags & VORL_MEMBER_STORED) {
    ok = TakeBytes(static_cast<u8*>(dest), static_cast<u32>(size));
    if (!ok) why = "stored data ends before its declared size";
  } else {
    if (BytesLeft <= 0) NextBlock();
    ok = Decode(static_cast<u8*>(dest), static_cast<u32>(size), &why);
  }
  if (!ok) {
    if (own) VORLFree(dest);
    BadData(why);
    return nullptr;
  }
  return dest;
}

int InitVORLRun() {
  if (!DecompressBuf) {
    DecompressBuf = static_cast<u8*>(VORLMalloc(static_cast<size_t>(DecompressSize)));
    if (!DecompressBuf) return 0;
  }
  BufSize = (DecompressSize / 2) & ~static_cast<int>(kSector - 1);
  for (int i = 0; i < 2; ++i) {
    VORLBuffer[i].Status = 0;
    VORLBuffer[i].Offset = 0;
    VORLBuffer[i].EndOffset = 0;
    VORLBuffer[i].Data = DecompressBuf + i * BufSize;
  }
  if (!Resolves) {
    Resolves = static_cast<uintptr_t**>(VORLMalloc(MaxResolve * sizeof(uintptr_t*)));
    if (!Resolves) return 0;
  }
  return 1;
}

}  // namespace JUX
