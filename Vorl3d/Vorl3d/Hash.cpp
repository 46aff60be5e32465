/*
 * Computes a byte-mixing string hash, a name hash that runs it over a bounded prefix, and a
 * running checksum, and fills memory by words. The functions share no state.
 */
#include "Vorl3d/Vorl3d/Hash.h"

#include <cstring>

unsigned int one_at_a_time(const char* key, unsigned int len) {
  unsigned int h = 0;
  for (unsigned int i = 0; i < len; ++i) {
    // Bytes are signed: 0x80 to 0xFF add c - 256, as the stored hashes expect.
    h += static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(key[i])));
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

namespace JUX {

unsigned int MakeNameHash(const char* name) {
  // A null name gives 0, the same as an empty one.
  if (!name) return 0;
  size_t len = strnlen(name, 15);
  return one_at_a_time(name, static_cast<unsigned int>(len));
}

unsigned int Adler32(unsigned int adler, const unsigned char* buf, int len) {
  constexpr unsigned int kBase = 65521;
  constexpr int kNMax = 5552;  // most bytes before the sums must be reduced
  // A null buffer drops the running value and returns 1, the starting value of Adler-32.
  if (!buf) return 1;
  if (len < 1) return adler;
  unsigned int s1 = adler & 0xFFFF;
  unsigned int s2 = (adler >> 16) & 0xFFFF;
  while (len > 0) {
    int n = len < kNMax ? len : kNMax;
    len -= n;
    while (n-- > 0) {
      s1 += *buf++;
      s2 += s1;
    }
    s1 %= kBase;
    s2 %= kBase;
  }
  return (s2 << 16) | s1;
}

void FillLong(int value, void* ptr, int size) {
  int* p = static_cast<int*>(ptr);
  int words = size / 4;
  // Exactly eight words are left to the tail loop. Trailing bytes short of a word stay untouched:
  // size 10 writes two words.
  while (words > 8) {
    p[0] = value; p[1] = value; p[2] = value; p[3] = value;
    p[4] = value; p[5] = value; p[6] = value; p[7] = value;
    p += 8;
    words -= 8;
  }
  while (words-- > 0) *p++ = value;
}

}  // namespace JUX
