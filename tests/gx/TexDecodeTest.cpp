// The tiled texture layouts, decoded from tiles made by hand.
#include <gtest/gtest.h>

#include <vector>

#include "Sdk/gx.h"
#include "Sdk/gx_texdecode.h"

namespace {

std::vector<u8> Decode(const std::vector<u8>& src, u32 w, u32 h, u32 fmt, const std::vector<u8>& lut = {}) {
  std::vector<u8> out(w * h * 4, 0xEE);
  bool ok = GXDecodeTexLevel(src.data(), src.size(), w, h, fmt, lut.empty() ? nullptr : lut.data(),
                             static_cast<u32>(lut.size() / 2), GX_TL_RGB5A3, out.data());
  EXPECT_TRUE(ok);
  return out;
}
const u8* At(const std::vector<u8>& img, u32 w, u32 x, u32 y) { return &img[(y * w + x) * 4]; }

TEST(TexDecode, Rgba8TileHoldsArPairsThenGbPairs) {
  std::vector<u8> tile(64);
  for (int i = 0; i < 16; ++i) {
    tile[2 * i] = static_cast<u8>(200 + i);  // A
    tile[2 * i + 1] = static_cast<u8>(i);     // R
    tile[32 + 2 * i] = static_cast<u8>(100 + i);
    tile[32 + 2 * i + 1] = static_cast<u8>(50 + i);
  }
  auto img = Decode(tile, 4, 4, GX_TF_RGBA8);
  const u8* p = At(img, 4, 1, 2);  // texel 9
  EXPECT_EQ(p[0], 9);
  EXPECT_EQ(p[1], 109);
  EXPECT_EQ(p[2], 59);
  EXPECT_EQ(p[3], 209);
}

TEST(TexDecode, TilesRunLeftToRightThenDownAndPadding) {
  // I8, 12 x 5: tiles of 8 x 4, so 2 x 2 tiles; the texel at (9, 4) is in the
  // fourth tile, row 0, column 1.
  std::vector<u8> src(4 * 32, 0);
  src[3 * 32 + 1] = 77;
  src[1 * 32 + 3 * 8 + 2] = 33;  // tile 1 (x 8..15, y 0..3): (10, 3)
  auto img = Decode(src, 12, 5, GX_TF_I8);
  EXPECT_EQ(At(img, 12, 9, 4)[0], 77);
  EXPECT_EQ(At(img, 12, 9, 4)[3], 77);  // intensity fills all four
  EXPECT_EQ(At(img, 12, 10, 3)[1], 33);
  EXPECT_EQ(GXTexLevelBytes(12, 5, GX_TF_I8), 128u);
}

TEST(TexDecode, Rgb5a3BothForms) {
  u8 o[4];
  GXDecodeRGB5A3(0x8000 | (31 << 10) | (16 << 5) | 1, o);
  EXPECT_EQ(o[0], 255);
  EXPECT_EQ(o[1], (16 << 3) | (16 >> 2));
  EXPECT_EQ(o[2], 8);
  EXPECT_EQ(o[3], 255);
  GXDecodeRGB5A3((3 << 12) | (15 << 8) | (1 << 4) | 0, o);
  EXPECT_EQ(o[0], 255);
  EXPECT_EQ(o[1], 17);
  EXPECT_EQ(o[2], 0);
  EXPECT_EQ(o[3], (3 << 5) | (3 << 2) | (3 >> 1));
}

TEST(TexDecode, C4HighNibbleIsLeftAndC8UsesPalette) {
  std::vector<u8> lut(16 * 2, 0);
  auto put = [&](int i, u16 v) {
    lut[2 * i] = static_cast<u8>(v >> 8);
    lut[2 * i + 1] = static_cast<u8>(v);
  };
  put(1, 0xFC00);  // red
  put(2, 0x83E0);  // green
  std::vector<u8> c4(32, 0);
  c4[0] = 0x12;
  auto img = Decode(c4, 8, 8, GX_TF_C4, lut);
  EXPECT_EQ(At(img, 8, 0, 0)[0], 255);
  EXPECT_EQ(At(img, 8, 1, 0)[1], 255);
  EXPECT_EQ(At(img, 8, 1, 0)[0], 0);

  std::vector<u8> c8(32, 0);
  c8[8 + 7] = 2;  // row 1, column 7
  c8[0] = 200;    // beyond a 16-entry palette: transparent black
  auto img8 = Decode(c8, 8, 4, GX_TF_C8, lut);
  EXPECT_EQ(At(img8, 8, 7, 1)[1], 255);
  EXPECT_EQ(At(img8, 8, 0, 0)[3], 0);
}

TEST(TexDecode, CmprBlocksAndBothPaletteModes) {
  std::vector<u8> t(32, 0);
  // Block 0 (top left): red > blue, all index 2: (2 red + blue) / 3.
  t[0] = 0xF8, t[1] = 0x00, t[2] = 0x00, t[3] = 0x1F;
  for (int r = 0; r < 4; ++r) t[4 + r] = 0xAA;
  // Block 1 (top right): black <= green, row 0 indices 0,1,2,3.
  t[8] = 0x00, t[9] = 0x00, t[10] = 0x07, t[11] = 0xE0;
  t[12] = 0x1B;  // 00 01 10 11
  // Block 3 (bottom right): white > black, index 1 everywhere: black.
  t[24] = 0xFF, t[25] = 0xFF, t[26] = 0, t[27] = 0;
  for (int r = 0; r < 4; ++r) t[28 + r] = 0x55;
  auto img = Decode(t, 8, 8, GX_TF_CMPR);
  EXPECT_EQ(At(img, 8, 1, 1)[0], 2 * 255 / 3);
  EXPECT_EQ(At(img, 8, 1, 1)[2], 255 / 3);
  EXPECT_EQ(At(img, 8, 4, 0)[1], 0);
  EXPECT_EQ(At(img, 8, 5, 0)[1], 255);
  EXPECT_EQ(At(img, 8, 6, 0)[1], 127);
  EXPECT_EQ(At(img, 8, 6, 0)[3], 255);
  EXPECT_EQ(At(img, 8, 7, 0)[3], 0);  // transparent black
  EXPECT_EQ(At(img, 8, 6, 6)[0], 0);
  EXPECT_EQ(At(img, 8, 6, 6)[3], 255);
}

TEST(TexDecode, ShortSourceAndUnknownFormatAreRefused) {
  std::vector<u8> src(31), out(64);
  EXPECT_FALSE(GXDecodeTexLevel(src.data(), src.size(), 4, 4, GX_TF_RGB565, nullptr, 0, 0, out.data()));
  EXPECT_FALSE(GXDecodeTexLevel(src.data(), src.size(), 1, 1, 0x7, nullptr, 0, 0, out.data()));
  EXPECT_FALSE(GXDecodeTexLevel(src.data(), src.size(), 8, 4, GX_TF_C8, nullptr, 0, 0, out.data()));
}

TEST(TexDecode, BufferSizeCountsMipLevels) {
  // 16 x 16 RGBA8: 1024 + 256 + 64 (4 x 4) + one tile each for 2 x 2 and 1 x 1.
  EXPECT_EQ(GXGetTexBufferSize(16, 16, GX_TF_RGBA8, GX_TRUE, 5), 1024u + 256u + 64u + 64u + 64u);
  EXPECT_EQ(GXGetTexBufferSize(16, 16, GX_TF_CMPR, GX_FALSE, 0), 128u);
}

}  // namespace
