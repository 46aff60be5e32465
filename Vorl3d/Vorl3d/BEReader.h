// Field-by-field reading of big-endian file data into host values. Files come
// from outside the program: a short read sets Failed and yields zeros, so a
// loader checks Ok() once after a run of fields instead of after every one.
#pragma once
#include <cstring>

#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/JUXFile.h"

namespace JUX {

class BEREADER {
 public:
  explicit BEREADER(JUXFILE* f) : File(f) {}

  bool Bytes(void* dest, u32 n) {
    if (Failed) {
      if (dest) std::memset(dest, 0, n);
      return false;
    }
    if (n == 0) return true;
    if (n > Remaining()) {
      Failed = true;
      if (dest) std::memset(dest, 0, n);
      return false;
    }
    int got = File->Read(dest, static_cast<int>(n));
    if (got != static_cast<int>(n)) {
      Failed = true;
      if (dest && got >= 0 && static_cast<u32>(got) < n) std::memset(static_cast<u8*>(dest) + got, 0, n - got);
      return false;
    }
    return true;
  }
  u8 U8() {
    u8 b = 0;
    Bytes(&b, 1);
    return b;
  }
  u16 U16() {
    u8 b[2];
    Bytes(b, 2);
    return static_cast<u16>(b[0] << 8 | b[1]);
  }
  u32 U32() {
    u8 b[4];
    Bytes(b, 4);
    return static_cast<u32>(b[0]) << 24 | static_cast<u32>(b[1]) << 16 | static_cast<u32>(b[2]) << 8 | b[3];
  }
  s16 S16() { return static_cast<s16>(U16()); }
  float F32() {
    u32 u = U32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  void F32s(float* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = F32();
  }
  // Bytes left in the file: what a count read from it may at most claim.
  u32 Remaining() const {
    s32 left = File->GetFileSize() - File->FilePos;
    return left > 0 ? static_cast<u32>(left) : 0u;
  }
  bool Ok() const { return !Failed; }
  void Fail() { Failed = true; }

  JUXFILE* File;
  bool Failed = false;
};

}  // namespace JUX
