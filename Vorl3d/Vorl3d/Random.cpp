#include "Vorl3d/Vorl3d/Random.h"

#include <cstdint>

namespace {
constexpr int kWords = 17;
constexpr int kLag = 10;

inline uint32_t Rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

struct STREAM {
  uint32_t randbuffer[kWords] = {};
  int r_p1 = 0;
  float scale = 0.0f;

  void Init(unsigned int seed) {
    uint32_t s = seed;
    for (int k = 0; k < kWords; ++k) {
      randbuffer[k] = s;
      s = Rotl(s, 5) + 0x61u;
    }
    r_p1 = 0;
    // Warm up past the regular start pattern of the seed words (the scale is
    // still 0, so these draws only step the state).
    scale = 0.0f;
    for (int k = 0; k < 300; ++k) Step();
    scale = 1.0f / 4294967296.0f;
  }
  uint32_t Step() {
    int i = r_p1;
    uint32_t x = Rotl(randbuffer[(i + kLag) % kWords], 5) + Rotl(randbuffer[i], 3);
    randbuffer[i] = x;
    r_p1 = i - 1 < 0 ? kWords - 1 : i - 1;
    return x;
  }
  float F() { return static_cast<float>(Step()) * scale; }
  int N(int n) {
    if (n < 1) return 0;
    int r = static_cast<int>(static_cast<float>(n) * F());
    // F can give exactly 1.0; the result must stay below n.
    return r >= n ? n - 1 : r;
  }
};

STREAM Game;
STREAM Looks;
unsigned int Seed = 0;
}  // namespace

namespace JUX {

void RandomInit(unsigned int seed) {
  Seed = seed;
  Game.Init(seed);
  Looks.Init(seed);
}

int Random() { return static_cast<int>(Game.Step() & 0x7FFFFFFFu); }
float RandomF() { return Game.F(); }
float RandomF(float x) { return x * Game.F(); }
float RandomFS(float x) { return x * (2.0f * Game.F() - 1.0f); }
int Random(int n) { return Game.N(n); }
unsigned int RandomGetSeed() { return Seed; }

float LooksRandomF() { return Looks.F(); }
float LooksRandomF(float x) { return x * Looks.F(); }
float LooksRandomFS(float x) { return x * (2.0f * Looks.F() - 1.0f); }
int LooksRandom(int n) { return Looks.N(n); }

}  // namespace JUX
