// The program's pseudo-random generator: a lagged rotate-and-add generator
// over 17 words, seeded once at start-up so that every run replays the same
// sequence.
//
// It runs as two streams of the same sequence. The game draws from the first
// (JUX::Random...): every roll, deal, computer choice and outcome. What is
// only seen or heard (particles, idle animations, icon spins, which voice line
// plays) draws from the second (JUX::LooksRandom...). A frame's sparkle then
// never moves what is played next: a resumed game, whose pieces and emitters
// start their idle timers afresh, plays on exactly as the uninterrupted one,
// and adding an emitter to a scene changes nothing of its rules.
#pragma once

namespace JUX {
void RandomInit(unsigned int seed);  // seeds both streams
int Random();                // 0 to 0x7FFFFFFF
float RandomF();             // 0 up to and including 1
float RandomF(float x);      // 0 to x
float RandomFS(float x);     // -x to x
int Random(int n);           // 0 to n - 1; 0 without drawing when n < 1
unsigned int RandomGetSeed();

// The same draws on the looks stream.
float LooksRandomF();
float LooksRandomF(float x);
float LooksRandomFS(float x);
int LooksRandom(int n);
}  // namespace JUX
