#include <gtest/gtest.h>

#include "Vorl3d/Vorl3d/Random.h"

TEST(Random, SequenceFromTheStartUpSeed) {
  JUX::RandomInit(0xDEADBEEF);
  const float expected[] = {0.043461919f, 0.69350314f, 0.45305800f, 0.75516135f, 0.89860213f};
  for (float e : expected) EXPECT_NEAR(JUX::RandomF(), e, 1e-7f);
  EXPECT_EQ(JUX::RandomGetSeed(), 0xDEADBEEFu);
}

TEST(Random, IntegersBelowAHundredFromAFreshSeed) {
  JUX::RandomInit(0xDEADBEEF);
  const int expected[] = {4, 69, 45, 75, 89, 37, 28, 47};
  for (int e : expected) EXPECT_EQ(JUX::Random(100), e);
}

TEST(Random, NonPositiveRangeGivesZeroAndDrawsNothing) {
  JUX::RandomInit(0xDEADBEEF);
  EXPECT_EQ(JUX::Random(0), 0);
  EXPECT_EQ(JUX::Random(-5), 0);
  // The generator has not moved: the first value is still the first of the sequence.
  EXPECT_EQ(JUX::Random(100), 4);
}

TEST(Random, ReseedingReplaysAndRangesHold) {
  JUX::RandomInit(12345);
  float a[50];
  for (float& v : a) v = JUX::RandomF();
  JUX::RandomInit(12345);
  for (float v : a) EXPECT_EQ(JUX::RandomF(), v);

  JUX::RandomInit(0xDEADBEEF);
  for (int i = 0; i < 20000; ++i) {
    float f = JUX::RandomF(3.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 3.0f);
    float s = JUX::RandomFS(2.0f);
    EXPECT_GE(s, -2.0f);
    EXPECT_LE(s, 2.0f);
    int n = JUX::Random(7);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 7);
    EXPECT_GE(JUX::Random(), 0);
  }
}

// Draws for looks come from their own stream: however many are taken, the
// game's sequence goes on where it was, and the looks stream replays too.
TEST(Random, TheLooksStreamNeverMovesTheGamesSequence) {
  JUX::RandomInit(0xDEADBEEF);
  EXPECT_EQ(JUX::Random(100), 4);
  for (int i = 0; i < 1000; ++i) JUX::LooksRandomF();
  EXPECT_EQ(JUX::Random(100), 69);
  JUX::RandomInit(0xDEADBEEF);
  EXPECT_NEAR(JUX::LooksRandomF(), 0.043461919f, 1e-7f) << "seeded with the game's stream";
  EXPECT_EQ(JUX::LooksRandom(100), 69);
  EXPECT_EQ(JUX::Random(100), 4);
}
