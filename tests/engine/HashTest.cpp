/*
 * Checks the two hash functions, the checksum and the word fill against fixed results and against
 * the same sums worked out step by step in the test body. The tests share no state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Vorl3d/Vorl3d/Hash.h"

TEST(Hash, OneAtATimeKnownValues) {
  EXPECT_EQ(one_at_a_time("abc", 3), 0xED131F5Bu);
  EXPECT_EQ(one_at_a_time("", 0), 0u);
}

TEST(Hash, NameHashCutsAtFifteenCharacters) {
  const char* longName = "ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(JUX::MakeNameHash(longName), one_at_a_time(longName, 15));
  EXPECT_EQ(JUX::MakeNameHash(longName), JUX::MakeNameHash("ABCDEFGHIJKLMNO"));
  // Fourteen and fifteen characters give different hashes, so the fifteenth still counts and the
  // sixteenth is the first one ignored.
  EXPECT_NE(JUX::MakeNameHash("ABCDEFGHIJKLMN"), JUX::MakeNameHash("ABCDEFGHIJKLMNO"));
  EXPECT_EQ(JUX::MakeNameHash("abc"), 0xED131F5Bu);
}

TEST(Hash, NameHashTakesHighBytesAsNegative) {
  // One byte 0xE9: the hash must add -23, not 233.
  unsigned int h = static_cast<unsigned int>(-23);
  h += h << 10;
  h ^= h >> 6;
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  EXPECT_EQ(JUX::MakeNameHash("\xE9"), h);
}

TEST(Hash, Adler32) {
  const unsigned char abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(JUX::Adler32(1, abc, 3), 0x024D0127u);
  // A null buffer yields 1 whatever the running sum and length, while a zero length hands the
  // running sum back unchanged.
  EXPECT_EQ(JUX::Adler32(0x12345678, nullptr, 10), 1u);
  EXPECT_EQ(JUX::Adler32(0x12345678, abc, 0), 0x12345678u);
  // Continuing a sum equals summing the whole buffer at once, across the
  // reduction boundary too.
  static unsigned char big[20000];
  // The bytes run from 0xFF down to 0xF9, which keeps the sums large enough to need reducing.
  for (size_t i = 0; i < sizeof big; ++i) big[i] = static_cast<unsigned char>(0xFF - i % 7);
  unsigned int whole = JUX::Adler32(1, big, sizeof big);
  unsigned int split = JUX::Adler32(JUX::Adler32(1, big, 7777), big + 7777, sizeof big - 7777);
  EXPECT_EQ(whole, split);
  unsigned int s1 = 1, s2 = 0;
  for (unsigned char c : big) {
    s1 = (s1 + c) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  EXPECT_EQ(whole, (s2 << 16) | s1);
}

TEST(Hash, FillLongWritesWholeWordsOnly) {
  // Sizes are in bytes and round down: 37 fills 9 words and 3 fills none.
  for (int size : {0, 3, 4, 31, 32, 36, 37, 100}) {
    int words[32];
    std::memset(words, 0, sizeof words);
    JUX::FillLong(0x10801080, words, size);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(words[i], i < size / 4 ? 0x10801080 : 0) << "size " << size << " word " << i;
  }
}
