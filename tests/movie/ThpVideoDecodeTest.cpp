#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Sdk/thp.h"
#include "tools/thp/ThpWriter.h"

namespace {

constexpr int kW = 64;
constexpr int kH = 32;

std::vector<std::uint8_t> SolidFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> rgb(kW * kH * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  return thptool::EncodeJpeg420(rgb.data(), kW, kH, 95);
}

struct Planes {
  std::vector<u8> y = std::vector<u8>(kW * kH);
  std::vector<u8> u = std::vector<u8>(kW * kH / 4);
  std::vector<u8> v = std::vector<u8>(kW * kH / 4);
  s32 Decode(const std::vector<std::uint8_t>& jpeg, u32 size, u32 w = kW, u32 h = kH) {
    return THPVideoDecode(jpeg.data(), size, w, h, y.data(), u.data(), v.data(), nullptr);
  }
};

TEST(ThpVideoDecode, SolidColourGivesFlatPlanes) {
  // JPEG's full-range YCbCr: white is (255, 128, 128), pure red about (76, 85, 255).
  struct Case {
    std::uint8_t r, g, b;
    int y, u, v;
  } cases[] = {{255, 255, 255, 255, 128, 128}, {0, 0, 0, 0, 128, 128}, {255, 0, 0, 76, 85, 255}};
  for (const Case& c : cases) {
    auto jpeg = SolidFrame(c.r, c.g, c.b);
    Planes p;
    ASSERT_EQ(p.Decode(jpeg, static_cast<u32>(jpeg.size())), 0);
    for (u8 s : p.y) EXPECT_NEAR(s, c.y, 3);
    for (u8 s : p.u) EXPECT_NEAR(s, c.u, 3);
    for (u8 s : p.v) EXPECT_NEAR(s, c.v, 3);
  }
}

TEST(ThpVideoDecode, PlanesAreTiledAsI8Textures) {
  // Left half black, right half white: in 8x4 tiles the first tile row holds
  // kW / 8 tiles, the left half of them dark.
  std::vector<std::uint8_t> rgb(kW * kH * 3, 0);
  for (int yy = 0; yy < kH; ++yy) {
    for (int xx = kW / 2; xx < kW; ++xx) {
      for (int c = 0; c < 3; ++c) rgb[(yy * kW + xx) * 3 + c] = 255;
    }
  }
  auto jpeg = thptool::EncodeJpeg420(rgb.data(), kW, kH, 95);
  Planes p;
  ASSERT_EQ(p.Decode(jpeg, static_cast<u32>(jpeg.size())), 0);
  const int tilesAcross = kW / 8;
  for (int t = 0; t < tilesAcross; ++t) {
    u8 texel = p.y[t * 32 + 1 * 8 + 3];  // row 1, column 3 of tile t
    if (t < tilesAcross / 2 - 1) {
      EXPECT_LT(texel, 20) << t;
    }
    if (t > tilesAcross / 2) {
      EXPECT_GT(texel, 235) << t;
    }
  }
}

TEST(ThpVideoDecode, BadFramesFailWithoutOverrun) {
  auto jpeg = SolidFrame(10, 200, 30);
  Planes p;
  EXPECT_NE(p.Decode(jpeg, static_cast<u32>(jpeg.size() / 2)), 0);     // truncated
  EXPECT_NE(p.Decode(jpeg, static_cast<u32>(jpeg.size()), kW * 2), 0);  // not the size the movie says
  EXPECT_NE(p.Decode(jpeg, static_cast<u32>(jpeg.size()), 60, kH), 0);  // width not a multiple of 16
  std::vector<std::uint8_t> garbage(500, 0x5A);
  EXPECT_NE(p.Decode(garbage, static_cast<u32>(garbage.size())), 0);
  EXPECT_NE(THPVideoDecode(nullptr, 100, kW, kH, p.y.data(), p.u.data(), p.v.data(), nullptr), 0);
}

// A frame decoded ahead gives the planes of its own decode; bytes rewritten in
// place after the start, another frame asked for, or a frame that fails, are
// each decoded by the call itself (a failed decode leaves what it leaves in
// the planes, as it would have without the decode ahead).
TEST(ThpVideoDecode, DecodingAheadGivesThePlanesOfTheDecodeItself) {
  const auto red = SolidFrame(255, 0, 0), blue = SolidFrame(0, 0, 255);
  Planes wantRed, wantBlue;
  ASSERT_EQ(wantRed.Decode(red, static_cast<u32>(red.size())), 0);
  ASSERT_EQ(wantBlue.Decode(blue, static_cast<u32>(blue.size())), 0);
  auto same = [](const Planes& a, const Planes& b) { return a.y == b.y && a.u == b.u && a.v == b.v; };

  // One read buffer, as a movie's: its address stays, its bytes change.
  std::vector<std::uint8_t> buffer(red.size() + blue.size());
  std::copy(red.begin(), red.end(), buffer.begin());
  Planes p;
  THPVideoDecodeAhead(buffer.data(), static_cast<u32>(red.size()), kW, kH);
  ASSERT_EQ(p.Decode(buffer, static_cast<u32>(red.size())), 0);
  EXPECT_TRUE(same(p, wantRed));

  THPVideoDecodeAhead(buffer.data(), static_cast<u32>(red.size()), kW, kH);
  std::copy(blue.begin(), blue.end(), buffer.begin());
  ASSERT_EQ(p.Decode(buffer, static_cast<u32>(red.size())), 0);
  EXPECT_TRUE(same(p, wantBlue));

  // Another frame than the one decoded ahead.
  THPVideoDecodeAhead(red.data(), static_cast<u32>(red.size()), kW, kH);
  ASSERT_EQ(p.Decode(blue, static_cast<u32>(blue.size())), 0);
  EXPECT_TRUE(same(p, wantBlue));

  // A truncated frame fails whichever way, and leaves the same planes.
  Planes direct = wantRed, ahead = wantRed;
  const u32 half = static_cast<u32>(blue.size() / 2);
  const s32 failed = direct.Decode(blue, half);
  EXPECT_NE(failed, 0);
  THPVideoDecodeAhead(blue.data(), half, kW, kH);
  EXPECT_EQ(ahead.Decode(blue, half), failed);
  EXPECT_TRUE(same(ahead, direct));

  // A decode ahead dropped is not taken, and a drop with none is harmless.
  THPVideoDecodeAhead(red.data(), static_cast<u32>(red.size()), kW, kH);
  THPVideoDecodeAheadDrop();
  THPVideoDecodeAheadDrop();
  Planes after = wantBlue;
  ASSERT_EQ(after.Decode(red, static_cast<u32>(red.size())), 0);
  EXPECT_TRUE(same(after, wantRed));
}

}  // namespace
