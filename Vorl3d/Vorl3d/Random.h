// The program's one pseudo-random generator: a lagged rotate-and-add generator
// over 17 words, seeded once at start-up so that every run replays the same
// sequence.
#pragma once

namespace JUX {
void RandomInit(unsigned int seed);
int Random();                // 0 to 0x7FFFFFFF
float RandomF();             // 0 up to and including 1
float RandomF(float x);      // 0 to x
float RandomFS(float x);     // -x to x
int Random(int n);           // 0 to n - 1; 0 without drawing when n < 1
unsigned int RandomGetSeed();
}  // namespace JUX
