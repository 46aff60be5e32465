#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "tests/archive/DiscFixture.h"

namespace {

// Decodes from memory input, as a resident group does.
std::vector<uint8_t> Decode(std::vector<uint8_t> in, int size, s16 flags, bool* ok) {
  JUX::ForgetReadAhead();
  JUX::BufPos = in.data();
  JUX::BytesLeft = static_cast<s32>(in.size());
  void* p = JUX::Decompress(nullptr, size, flags);
  *ok = p != nullptr;
  std::vector<uint8_t> out;
  if (p) {
    out.assign(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + size);
    VORLFree(p);
  }
  return out;
}

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class DecompressTest : public DiscTest {};

TEST_F(DecompressTest, CodeExamplesDecodeAsGiven) {
  bool ok;
  // A literal run of three, then six bytes from three back.
  EXPECT_EQ(Str(Decode({0x82, 'a', 'b', 'c', 0x42}, 9, 0, &ok)), "abcabcabc");
  EXPECT_TRUE(ok);

  // Two prefixes widen a copy to 20 bytes from 100 back.
  std::vector<uint8_t> in = {0xA6, 0x83};  // literal run of 6 x 16 + 3 + 1 = 100 bytes
  std::vector<uint8_t> lead = Pattern(100, 7);
  in.insert(in.end(), lead.begin(), lead.end());
  in.insert(in.end(), {0xA2, 0xC6, 0x03});
  std::vector<uint8_t> out = Decode(in, 120, 0, &ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(std::equal(lead.begin(), lead.end(), out.begin()));
  EXPECT_TRUE(std::equal(out.begin() + 100, out.end(), lead.begin()));

  // A copy from one back repeats the previous byte.
  EXPECT_EQ(Str(Decode({0x80, 'x', 0x70}, 10, 0, &ok)), "xxxxxxxxxx");
  // 0x9X sets both fields and counts as a prefix: 11 bytes from 2 back.
  EXPECT_EQ(Str(Decode({0x81, 'a', 'b', 0x91, 0x01}, 13, 0, &ok)), "ababababababa");
  // Stored data is copied as it stands.
  EXPECT_EQ(Str(Decode({'s', 't', 'o', 'r', 'e'}, 5, JUX::VORL_MEMBER_STORED, &ok)), "store");
}

TEST_F(DecompressTest, WriterOutputDecodesByteForByte) {
  for (size_t n : {1u, 2u, 17u, 5000u, 70000u}) {
    for (uint32_t seed : {1u, 2u}) {
      std::vector<uint8_t> data = Pattern(n, seed);
      if (seed == 2) std::fill(data.begin() + static_cast<long>(n / 2), data.end(), 0x55);  // long runs
      bool ok;
      EXPECT_EQ(Decode(vrq::Compress(data.data(), n), static_cast<int>(n), 0, &ok), data) << n;
      EXPECT_EQ(Decode(vrq::CompressChunked(data.data(), n, 4096), static_cast<int>(n), 0x40, &ok), data) << n;
    }
  }
}

// Copies that overlap their source by every amount the decoder copies in
// pieces (under 8, under 16, more), with runs long and short, up to the very
// end of the output and after literals of every length.
TEST_F(DecompressTest, RepeatsOfEveryPeriodDecodeByteForByte) {
  for (size_t period : {2, 3, 7, 8, 9, 15, 16, 17, 31, 40, 300}) {
    for (size_t n : {period + 1, period * 2 + 5, size_t{1000}, size_t{9000}}) {
      std::vector<uint8_t> data(n);
      const std::vector<uint8_t> unit = Pattern(period, static_cast<uint32_t>(period));
      for (size_t i = 0; i < n; ++i) data[i] = unit[i % period];
      // A break in the pattern now and then: literals between the copies.
      for (size_t i = 37; i < n; i += 97 + i % 13) data[i] ^= 0x5A;
      bool ok;
      EXPECT_EQ(Decode(vrq::Compress(data.data(), n), static_cast<int>(n), 0, &ok), data) << period << " " << n;
      EXPECT_TRUE(ok);
    }
  }
}

struct BadStream {
  const char* name;
  std::vector<uint8_t> in;
  int size;
};

TEST_F(DecompressTest, BadStreamsFailWithoutTouchingOutsideTheOutput) {
  const BadStream cases[] = {
      {"copy before the start", {0x00}, 4},
      {"copy reaching before the start", {0x81, 'a', 'b', 0x02}, 6},
      {"copy past the size", {0x80, 'a', 0x70}, 5},
      {"literal past the size", {0x85, 'a', 'b', 'c', 'd', 'e', 'f'}, 3},
      {"input ends in a literal", {0x85, 'a', 'b'}, 6},
      {"input ends before the size", {0x80, 'a'}, 2},
      {"prefixes only", {0xC1, 0xA1, 0x91}, 2},
      {"offset prefixes that wrap", {0x80, 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, 8},
      {"stored data shorter than its size", {'a', 'b'}, 3},
  };
  JUX::gVORLStopOnBadData = 0;
  for (const BadStream& c : cases) {
    bool ok = true;
    s16 flags = std::string(c.name).rfind("stored", 0) == 0 ? JUX::VORL_MEMBER_STORED : 0;
    Decode(c.in, c.size, flags, &ok);
    EXPECT_FALSE(ok) << c.name;
  }
}

TEST_F(DecompressTest, BadDataStopsTheProgramWithAMessage) {
  EXPECT_DEATH(
      {
        bool ok;
        Decode({0x00}, 4, 0, &ok);
      },
      "refers back before its start");
  EXPECT_DEATH(
      {
        bool ok;
        Decode({0x80, 'a', 0x70}, 5, 0, &ok);
      },
      "runs past its declared size");
}

}  // namespace
