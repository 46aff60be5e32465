/*
 * Copies a linear image tile by tile, left to right and then down, packing each tile's texels
 * together in the output. Tiles take 32 bytes for 8- and 16-bit texels and 64 for 32-bit ones.
 * Source and destination must not overlap.
 */
#include "Vorl3d/GCNVorl3D/Swizzle.h"

#include <cstring>

void SwizzleGCN8Bit(const void* src, void* dst, int width, int height) {
  const u8* s = static_cast<const u8*>(src);
  u8* d = static_cast<u8*>(dst);
  for (int ty = 0; ty < height; ty += 4)
    for (int tx = 0; tx < width; tx += 8)
      for (int y = 0; y < 4; ++y) {
        std::memcpy(d, s + (ty + y) * width + tx, 8);
        d += 8;
      }
}

void SwizzleGCN16Bit(const void* src, void* dst, int width, int height) {
  const u8* s = static_cast<const u8*>(src);
  u8* d = static_cast<u8*>(dst);
  for (int ty = 0; ty < height; ty += 4)
    for (int tx = 0; tx < width; tx += 4)
      for (int y = 0; y < 4; ++y) {
        std::memcpy(d, s + ((ty + y) * width + tx) * 2, 8);
        d += 8;
      }
}

void SwizzleGCN32Bit(const void* src, void* dst, int width, int height) {
  const u8* s = static_cast<const u8*>(src);
  u8* d = static_cast<u8*>(dst);
  for (int ty = 0; ty < height; ty += 4)
    for (int tx = 0; tx < width; tx += 4) {
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          const u8* t = s + ((ty + y) * width + tx + x) * 4;
          // Texel x = 1, y = 2 has index 9: A and R go to bytes 18 and 19, G and B to 50 and 51.
          d[(y * 4 + x) * 2] = t[0];
          d[(y * 4 + x) * 2 + 1] = t[1];
          d[32 + (y * 4 + x) * 2] = t[2];
          d[32 + (y * 4 + x) * 2 + 1] = t[3];
        }
      d += 64;
    }
}
