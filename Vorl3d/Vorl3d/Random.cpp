#include "Vorl3d/Vorl3d/Random.h"

#include <cstdint>

namespace {
constexpr int kWords = 17;
constexpr int kLag = 10;
uint32_t randbuffer[kWords];
int r_p1 = 0;
unsigned int Seed = 0;
float scale = 0.0f;

inline uint32_t Rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

uint32_t Step() {
  int i = r_p1;
  uint32_t x = Rotl(randbuffer[(i + kLag) % kWords], 5) + Rotl(randbuffer[i], 3);
  randbuffer[i] = x;
  r_p1 = i - 1 < 0 ? kWords - 1 : i - 1;
  return x;
}
}  // namespace

namespace JUX {

void RandomInit(unsigned int seed) {
  Seed = seed;
  uint32_t s = seed;
  for (int k = 0; k < kWords; ++k) {
    randbuffer[k] = s;
    s = Rotl(s, 5) + 0x61u;
  }
  r_p1 = 0;
  // Warm up past the regular start pattern of the seed words.
  for (int k = 0; k < 300; ++k) RandomF();
  scale = 1.0f / 4294967296.0f;
}

int Random() { return static_cast<int>(Step() & 0x7FFFFFFFu); }

float RandomF() { return static_cast<float>(Step()) * scale; }

float RandomF(float x) { return x * RandomF(); }

float RandomFS(float x) { return x * (2.0f * RandomF() - 1.0f); }

int Random(int n) {
  if (n < 1) return 0;
  int r = static_cast<int>(static_cast<float>(n) * RandomF());
  // RandomF can give exactly 1.0; the result must stay below n.
  return r >= n ? n - 1 : r;
}

unsigned int RandomGetSeed() { return Seed; }

}  // namespace JUX
