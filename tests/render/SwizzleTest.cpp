// Image tiling: linear images rearranged into the GPU's layouts read back as
// the same images through the graphics library's decoder.
#include <gtest/gtest.h>

#include <vector>

#include "Sdk/gx_enum.h"
#include "Sdk/gx_texdecode.h"
#include "Vorl3d/GCNVorl3D/Swizzle.h"

namespace {

// Each test fills a 16 by 8 image with a pattern that differs per texel, tiles it with the
// function for its texel size, decodes it to RGBA and compares by linear index, so a misplaced
// texel shows up as a wrong colour. The size spans several tiles both ways.
constexpr int kW = 16, kH = 8;

std::vector<u8> Decode(const std::vector<u8>& tiled, u32 format, const std::vector<u8>& tlut = {}) {
  std::vector<u8> rgba(kW * kH * 4);
  // Palette entries are two bytes each, hence the halved size; without a palette the decoder gets
  // null and a count of 0.
  EXPECT_TRUE(GXDecodeTexLevel(tiled.data(), tiled.size(), kW, kH, format, tlut.empty() ? nullptr : tlut.data(),
                               static_cast<u32>(tlut.size() / 2), GX_TL_RGB5A3, rgba.data()));
  return rgba;
}

TEST(Swizzle, ThirtyTwoBitTexelsReadBackInPlace) {
  std::vector<u8> argb(kW * kH * 4);
  for (int i = 0; i < kW * kH; ++i) {
    // i stays below 128, so red alone identifies the texel and alpha runs from 255 down to 128.
    argb[i * 4] = static_cast<u8>(255 - i);  // A
    argb[i * 4 + 1] = static_cast<u8>(i);    // R
    argb[i * 4 + 2] = static_cast<u8>(i * 3);
    argb[i * 4 + 3] = static_cast<u8>(i * 7);
  }
  std::vector<u8> tiled(argb.size());
  SwizzleGCN32Bit(argb.data(), tiled.data(), kW, kH);
  const std::vector<u8> rgba = Decode(tiled, GX_TF_RGBA8);
  for (int i = 0; i < kW * kH; ++i) {
    // The source is in A, R, G, B order and the decoder gives R, G, B, A, so alpha moves from byte
    // 0 to byte 3.
    ASSERT_EQ(rgba[i * 4], argb[i * 4 + 1]) << i;
    ASSERT_EQ(rgba[i * 4 + 1], argb[i * 4 + 2]) << i;
    ASSERT_EQ(rgba[i * 4 + 2], argb[i * 4 + 3]) << i;
    ASSERT_EQ(rgba[i * 4 + 3], argb[i * 4]) << i;
  }
}

TEST(Swizzle, SixteenBitTexelsReadBackInPlace) {
  // Opaque RGB5A3 values with a distinct 5-bit red per texel.
  std::vector<u8> linear(kW * kH * 2);
  for (int i = 0; i < kW * kH; ++i) {
    // Red repeats every 32 texels and green counts the repeats: texel 37 has red 5, green 1,
    // giving 0x9420.
    const u16 v = static_cast<u16>(0x8000 | (i & 31) << 10 | (i >> 5) << 5);
    linear[i * 2] = static_cast<u8>(v >> 8);
    linear[i * 2 + 1] = static_cast<u8>(v);
  }
  std::vector<u8> tiled(linear.size());
  SwizzleGCN16Bit(linear.data(), tiled.data(), kW, kH);
  const std::vector<u8> rgba = Decode(tiled, GX_TF_RGB5A3);
  for (int i = 0; i < kW * kH; ++i) {
    u8 want[4];
    // The expected colour goes through the same widening to 8 bits, so only the texel's position
    // is tested.
    GXDecodeRGB5A3(static_cast<u16>(linear[i * 2] << 8 | linear[i * 2 + 1]), want);
    ASSERT_EQ(rgba[i * 4], want[0]) << i;
    ASSERT_EQ(rgba[i * 4 + 1], want[1]) << i;
  }
}

TEST(Swizzle, EightBitTexelsReadBackInPlace) {
  std::vector<u8> idx(kW * kH);
  for (int i = 0; i < kW * kH; ++i) idx[i] = static_cast<u8>(i);
  std::vector<u8> tiled(idx.size());
  SwizzleGCN8Bit(idx.data(), tiled.data(), kW, kH);
  // A palette whose entry n has red n >> 3 (5 bits), so the index reads back.
  std::vector<u8> tlut(512);
  for (int n = 0; n < 256; ++n) {
    // Green holds the index's low three bits: entry 77 gets red 9 and green 5, giving 0xA4A0.
    const u16 v = static_cast<u16>(0x8000 | (n >> 3) << 10 | (n & 7) << 5);
    tlut[n * 2] = static_cast<u8>(v >> 8);
    tlut[n * 2 + 1] = static_cast<u8>(v);
  }
  const std::vector<u8> rgba = Decode(tiled, GX_TF_C8, tlut);
  for (int i = 0; i < kW * kH; ++i) {
    u8 want[4];
    // Texel i holds index i, so it must show palette entry i; entries from 128 up are not reached.
    GXDecodeRGB5A3(static_cast<u16>(tlut[i * 2] << 8 | tlut[i * 2 + 1]), want);
    ASSERT_EQ(rgba[i * 4], want[0]) << i;
    ASSERT_EQ(rgba[i * 4 + 1], want[1]) << i;
  }
}

}  // namespace
