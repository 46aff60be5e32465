// Pixels drawn through the OpenGL renderer on an offscreen (EGL) context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "GXTestUtil.h"
#include "Sdk/os.h"

using namespace gxtest;

namespace {

// Prepares the OpenGL renderer, a flat-coloured pipeline and a black frame before each test. Tests
// then change the GX state they care about, draw in pixel coordinates and compare pixels with
// Read. GX state is global, and FlatSetup is the known starting point that tests build on.
class GXPixel : public ::testing::Test {
 protected:
  void SetUp() override {
    StartRenderer(GX_DEBUG_GL);
    REQUIRE_GL();
    FlatSetup();
    Clear(GXColor{0, 0, 0, 255});
  }
};

// GX data is big-endian whatever the host, so the high byte goes first: 300 * 4 = 1200 becomes
// 0x04, 0xB0.
void Be16(std::vector<u8>& v, u16 x) {
  v.push_back(static_cast<u8>(x >> 8));
  v.push_back(static_cast<u8>(x));
}

TEST_F(GXPixel, DisplayListWithIndexedAndDirectAttributesAndFractions) {
  // Positions: s16 with 2 fraction bits (pixels x 4), indexed by 8 or 16 bits;
  // colour direct RGBA8.
  struct Case {
    GXAttrType index;
  } cases[] = {{GX_INDEX8}, {GX_INDEX16}};
  for (const Case& c : cases) {
    FlatSetup();
    Clear(GXColor{0, 0, 0, 255});
    // With 2 fraction bits the stored 400 is read back as 400 / 4 = 100 pixels.
    static const s16 pos[] = {100 * 4, 100 * 4, 0, 300 * 4, 100 * 4, 0, 100 * 4, 300 * 4, 0};
    std::vector<u8> posBE;
    for (s16 p : pos) Be16(posBE, static_cast<u16>(p));
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, c.index);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_S16, 2);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    // The stride is 6 bytes, three s16 to a position. The array is only referenced, so posBE must
    // outlive the calls that draw from it.
    GXSetArray(GX_VA_POS, posBE.data(), 6);
    // The command byte carries the primitive in its high bits and the vertex format in its low
    // three, and a 16-bit vertex count follows.
    std::vector<u8> dl = {static_cast<u8>(GX_TRIANGLES | static_cast<int>(GX_VTXFMT1))};
    Be16(dl, 3);
    for (u8 i = 0; i < 3; ++i) {
      // The descriptor set above decides how wide an index is in the list. A mismatch would shift
      // the bytes of the colour and of the vertices after it.
      if (c.index == GX_INDEX8) dl.push_back(i);
      else Be16(dl, i);
      dl.insert(dl.end(), {0, 200, 50, 255});
    }
    while (dl.size() % 32) dl.push_back(0);
    // Zero bytes are no-op commands, so the padding draws nothing: 18 bytes with 8-bit indices or
    // 21 with 16-bit ones both grow to 32.
    ASSERT_TRUE(GXRegisterDisplayList(dl.data(), static_cast<u32>(dl.size())));
    // The counter is taken after registering, so the one translation expected below happens in the
    // first call and the second call reuses it.
    u32 before = GXDebugGetStats().listTranslations;
    GXCallDisplayList(dl.data(), static_cast<u32>(dl.size()));
    GXCallDisplayList(dl.data(), static_cast<u32>(dl.size()));
    EXPECT_EQ(GXDebugGetStats().listTranslations, before + 1);
    // The hypotenuse runs where x + y = 400: (150, 150) sums to 300 and is inside, (250, 250) sums
    // to 500 and is outside.
    EXPECT_RGB_NEAR(Read(150, 150), 0, 200, 50, 1);
    EXPECT_RGB_NEAR(Read(250, 250), 0, 0, 0, 0);  // beyond the hypotenuse
    // The list must be dropped before dl is destroyed, because the next round may build different
    // bytes at the same address.
    GXUnregisterDisplayList(dl.data());
  }
}

TEST_F(GXPixel, MalformedDisplayListDrawsOnlyWhatPrecedesTheFault) {
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  // The list holds positions only, so the colour has to come from the material register, with
  // lighting off.
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 0, 0, 255});
  // Triangles in vertex format 0, then a count of 3 in two bytes; nine big-endian floats complete
  // this valid draw.
  std::vector<u8> dl = {GX_TRIANGLES, 0, 3};
  for (float v : {10.f, 10.f, 0.f, 60.f, 10.f, 0.f, 10.f, 60.f, 0.f}) {
    u32 b;
    std::memcpy(&b, &v, 4);
    for (int s = 24; s >= 0; s -= 8) dl.push_back(static_cast<u8>(b >> s));
  }
  // The count promises 32767 * 12 bytes but two remain, so this draw must be dropped without
  // reading on and without losing the triangle before it.
  dl.insert(dl.end(), {GX_TRIANGLES, 0x7F, 0xFF, 1, 2});  // 32767 vertices that are not there
  GXCallDisplayList(dl.data(), static_cast<u32>(dl.size()));
  EXPECT_RGB_NEAR(Read(20, 20), 255, 0, 0, 0);
}

// A textured 64 x 64 square at (0, 0) sampling texture map 0 with the
// texture's own coordinates 0..1.
void TexturedQuad() {
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
  // With no colour channel and GX_REPLACE the stage puts out the texel unchanged, so tests can
  // compare pixels directly with the texture's own colours.
  GXSetNumChans(0);
  GXSetNumTexGens(1);
  GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
  GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
  GXBegin(GX_QUADS, GX_VTXFMT3, 4);
  GXPosition3f32(0, 0, 0);
  GXTexCoord2f32(0, 0);
  GXPosition3f32(64, 0, 0);
  GXTexCoord2f32(1, 0);
  GXPosition3f32(64, 64, 0);
  GXTexCoord2f32(1, 1);
  GXPosition3f32(0, 64, 0);
  GXTexCoord2f32(0, 1);
  GXEnd();
}

// Picks the nearest texel and level 0 only, so a reading never mixes neighbouring texels. Call it
// after GXInitTexObj, which sets a filter of its own, and before GXLoadTexObj, which passes the
// object's settings on.
void NearestTex(GXTexObj* t) { GXInitTexObjLOD(t, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1); }

TEST_F(GXPixel, Rgba8TextureSampled) {
  // 4 x 4: left half red, right half blue (texel x >= 2), alpha 255.
  alignas(32) u8 tile[64];
  for (int i = 0; i < 16; ++i) {
    // An RGBA8 tile stores 16 alpha-red pairs in its first 32 bytes and 16 green-blue pairs in the
    // next 32. Texel i therefore has alpha at 2i, red at 2i + 1, green at 32 + 2i and blue right
    // after; i & 3 is its column.
    bool right = (i & 3) >= 2;
    tile[2 * i] = 255;
    tile[2 * i + 1] = right ? 0 : 255;
    tile[32 + 2 * i] = 0;
    tile[32 + 2 * i + 1] = right ? 255 : 0;
  }
  GXTexObj t;
  GXInitTexObj(&t, tile, 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  NearestTex(&t);
  GXLoadTexObj(&t, GX_TEXMAP0);
  TexturedQuad();
  // Four texels over 64 pixels make each 16 wide: x = 8 falls in column 0 and x = 56 in column 3.
  EXPECT_RGB_NEAR(Read(8, 30), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(56, 30), 0, 0, 255, 0);
}

TEST_F(GXPixel, C8TextureWithRgb5a3Palette) {
  alignas(32) u8 tex[32];
  // One C8 tile is 8 x 4 texels of a byte each, so i % 8 is the column: index 1 on the left half,
  // 2 on the right.
  for (int i = 0; i < 32; ++i) tex[i] = (i % 8) < 4 ? 1 : 2;
  alignas(32) u8 lut[512] = {};
  // A set top bit in RGB5A3 means opaque with 5 bits a channel: 0xFC00 has red 31 and the rest 0,
  // 0x83FF has red 0 with green and blue 31.
  lut[2] = 0xFC, lut[3] = 0x00;  // 1: red
  lut[4] = 0x83, lut[5] = 0xFF;  // 2: cyan
  GXTlutObj tl;
  GXInitTlutObj(&tl, lut, GX_TL_RGB5A3, 256);
  // The texture object names only the slot GX_TLUT0, so the palette has to be in that slot before
  // the texture is drawn.
  GXLoadTlut(&tl, GX_TLUT0);
  GXTexObj t;
  GXInitTexObjCI(&t, tex, 8, 4, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, GX_TLUT0);
  NearestTex(&t);
  GXLoadTexObj(&t, GX_TEXMAP0);
  TexturedQuad();
  EXPECT_RGB_NEAR(Read(10, 30), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(50, 30), 0, 255, 255, 0);
}

TEST_F(GXPixel, CmprTextureSampled) {
  alignas(32) u8 t8[32] = {};
  const u16 colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};  // one per block
  // A CMPR tile holds four 4 x 4 blocks in the order top left, top right, bottom left, bottom
  // right. Each takes 8 bytes: two RGB565 colours, then 2-bit indices.
  for (int b = 0; b < 4; ++b) {
    t8[8 * b] = static_cast<u8>(colours[b] >> 8);
    t8[8 * b + 1] = static_cast<u8>(colours[b]);
    // colour 1 = 0 (so colour 0 > colour 1) and all indices 0.
  }
  GXTexObj t;
  GXInitTexObj(&t, t8, 8, 8, GX_TF_CMPR, GX_CLAMP, GX_CLAMP, GX_FALSE);
  NearestTex(&t);
  GXLoadTexObj(&t, GX_TEXMAP0);
  TexturedQuad();
  // Each block covers 32 x 32 pixels of the square, so the four readings take one block each.
  EXPECT_RGB_NEAR(Read(10, 10), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(50, 10), 0, 255, 0, 0);
  EXPECT_RGB_NEAR(Read(10, 50), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(Read(50, 50), 255, 255, 255, 0);
}

TEST_F(GXPixel, MipmapLevelChosenBySize) {
  // 8 x 8 red base, 4 x 4 green level 1: drawn 4 pixels wide, level 1 shows.
  alignas(32) u8 img[4 * 64 + 64] = {};
  auto fill = [](u8* tile, u8 r, u8 g) {
    for (int i = 0; i < 16; ++i) {
      tile[2 * i] = 255;
      tile[2 * i + 1] = r;
      tile[32 + 2 * i] = g;
      tile[32 + 2 * i + 1] = 0;
    }
  };
  // The 8 x 8 base needs four 4 x 4 tiles of 64 bytes, so level 1 begins at byte 256 and fills a
  // single tile.
  for (int t = 0; t < 4; ++t) fill(img + 64 * t, 255, 0);
  fill(img + 256, 0, 255);
  GXTexObj t;
  GXInitTexObj(&t, img, 8, 8, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_TRUE);
  // Unlike NearestTex, this filter chooses between levels, and the largest level is 1 because the
  // image holds no smaller one.
  GXInitTexObjLOD(&t, GX_NEAR_MIP_NEAR, GX_NEAR, 0, 1, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
  // The size covers both levels, 320 bytes; the base alone would be 256.
  GXInitTexObjDataSize(&t, sizeof img);
  GXLoadTexObj(&t, GX_TEXMAP0);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
  GXSetNumChans(0);
  GXSetNumTexGens(1);
  GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
  GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
  auto quad = [](float x, float size) {
    GXBegin(GX_QUADS, GX_VTXFMT3, 4);
    const float xs[4] = {x, x + size, x + size, x}, ys[4] = {0, 0, size, size}, u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      GXPosition3f32(xs[i], ys[i], 0);
      GXTexCoord2f32(u[i], v[i]);
    }
    GXEnd();
  };
  // Eight texels over 8 pixels is one texel a pixel, level 0. Over 4 pixels it is two texels a
  // pixel, and log2(2) = 1 selects the green level.
  quad(0, 8);
  quad(100, 4);
  EXPECT_RGB_NEAR(Read(4, 4), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(102, 2), 0, 255, 0, 0);
}

TEST_F(GXPixel, SwapTableSpreadsOneChannel) {
  GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA);
  // The first table argument applies to the rasterised colour, the second to the texture. Rect
  // colours its vertices, so the first one matters here: green 120 fills red, green and blue.
  GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP1, GX_TEV_SWAP0);
  Rect(0, 0, 50, 50, 0, GXColor{10, 120, 200, 255});
  EXPECT_RGB_NEAR(Read(25, 25), 120, 120, 120, 0);
  // The swap setting is global state, so stage 0 goes back to table 0.
  GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
}

TEST_F(GXPixel, ImageRewrittenAtTheSameAddressIsLoadedAfresh) {
  // A texture freed and another made in its memory must not draw the old image.
  alignas(32) u8 img[32];
  // An I8 texel is a single intensity byte, so 0x20 reads back as the grey 0x20, 0x20, 0x20.
  std::memset(img, 0x20, sizeof img);
  GXTexObj t;
  GXInitTexObj(&t, img, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  NearestTex(&t);
  GXLoadTexObj(&t, GX_TEXMAP0);
  TexturedQuad();
  EXPECT_RGB_NEAR(Read(30, 30), 0x20, 0x20, 0x20, 0);
  std::memset(img, 0xC0, sizeof img);
  GXTexObj t2;
  // Address, size, format and wrap modes match the first texture; only the bytes differ. A
  // renderer that recognised images by those properties alone would draw the old 0x20.
  GXInitTexObj(&t2, img, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  NearestTex(&t2);
  GXLoadTexObj(&t2, GX_TEXMAP0);
  TexturedQuad();
  EXPECT_RGB_NEAR(Read(30, 30), 0xC0, 0xC0, 0xC0, 0);
}

TEST_F(GXPixel, AlphaCompareCutsOut) {
  Clear(GXColor{0, 0, 255, 255});
  // Both halves ask for alpha above 0, so a single step of alpha is enough to keep a pixel.
  GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_OR, GX_GREATER, 0);
  Rect(0, 0, 100, 100, 0, GXColor{255, 0, 0, 0});    // alpha 0: cut
  Rect(100, 0, 200, 100, 0, GXColor{0, 255, 0, 1});  // alpha 1: kept
  EXPECT_RGB_NEAR(Read(50, 50), 0, 0, 255, 0);
  EXPECT_RGB_NEAR(Read(150, 50), 0, 255, 0, 0);
}

TEST_F(GXPixel, BlendModes) {
  struct Case {
    GXBlendMode mode;
    GXBlendFactor src, dst;
    int r, g, b;
  } cases[] = {
      {GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, 100, 100, 0},
      {GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, 200, 100, 0},
      {GX_BM_NONE, GX_BL_SRCALPHA, GX_BL_ONE, 0, 200, 0},
      {GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, 200, 0, 0},  // destination - source
  };
  for (const Case& c : cases) {
    // Red is laid down again with blending off, since the previous case changed both the pixel and
    // the blend mode.
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    Rect(0, 0, 100, 100, 0, GXColor{200, 0, 0, 255});
    GXSetBlendMode(c.mode, c.src, c.dst, GX_LO_CLEAR);
    // Source alpha is 128 / 255, about 0.5. Normal blending gives 200 * 0.5 = 100 in red and
    // green; adding keeps the full 200 red. Without blending the factors are ignored and green
    // replaces red. Subtraction ignores them too: red 200 - 0 stays, green 0 - 200 clamps to 0.
    Rect(0, 0, 100, 100, 0, GXColor{0, 200, 0, 128});
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " src " << c.src << " dst " << c.dst);
    EXPECT_RGB_NEAR(Read(50, 50), c.r, c.g, c.b, 2);
  }
}

TEST_F(GXPixel, DepthTestKeepsTheNearerSurface) {
  GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
  // Depth here is the negated z, so -0.2 is stored as 0.2 and a smaller value is nearer.
  Rect(0, 0, 100, 100, -0.2f, GXColor{255, 0, 0, 255});  // near
  Rect(0, 0, 100, 100, -0.8f, GXColor{0, 255, 0, 255});  // far: hidden
  Rect(50, 0, 100, 100, -0.1f, GXColor{0, 0, 255, 255});  // nearer still
  EXPECT_RGB_NEAR(Read(25, 50), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(75, 50), 0, 0, 255, 0);
  float d = 0;
  // The blue rectangle starts at x = 50, so the depth at x = 25 is still the red one's.
  ASSERT_TRUE(GXDebugReadDepth(25, 50, &d));
  EXPECT_NEAR(d, 0.2f, 1e-3f);
  // Update off: the test still applies but nothing is written.
  GXSetZMode(GX_TRUE, GX_LEQUAL, GX_FALSE);
  // At 0.15 it passes against the stored 0.2 and its colour is written; the depth read next must
  // still be 0.2.
  Rect(0, 0, 50, 100, -0.15f, GXColor{255, 255, 255, 255});
  ASSERT_TRUE(GXDebugReadDepth(25, 50, &d));
  EXPECT_NEAR(d, 0.2f, 1e-3f);
  EXPECT_RGB_NEAR(Read(25, 50), 255, 255, 255, 0);
}

TEST_F(GXPixel, LinearFogByDepth) {
  // Orthographic fog over depth 0..1: a surface at depth 0.25 takes a quarter of the fog colour.
  GXSetFog(GX_FOG_ORTHO_LIN, 0.0f, 1.0f, 0.0f, 1.0f, GXColor{0, 0, 255, 255});
  // Depth always passes, so the second rectangle at the same depth can cover the first once fog is
  // off.
  GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
  Rect(0, 0, 100, 100, -0.25f, GXColor{200, 0, 0, 255});
  // Red keeps three quarters, 200 * 0.75 = 150, and blue gains 255 * 0.25, about 64.
  EXPECT_RGB_NEAR(Read(50, 50), 150, 0, 64, 2);
  GXSetFog(GX_FOG_NONE, 0, 1, 0, 1, GXColor{0, 0, 0, 0});
  Rect(0, 0, 100, 100, -0.25f, GXColor{200, 0, 0, 255});
  EXPECT_RGB_NEAR(Read(50, 50), 200, 0, 0, 0);
}

TEST_F(GXPixel, OneDirectionalLightOnAVertex) {
  // Material red from the register, ambient 0.25 grey; a light far along +z
  // (towards the viewer) with colour (255, 128, 0).
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  // S8 normals have 6 fraction bits, so the 64 and -64 given below mean 1.0 and -1.0.
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S8, 6);
  GXLightObj lo;
  // At a distance of 2^20 the direction to the light is practically the same from both quads,
  // which makes it act as a directional light.
  GXInitLightPos(&lo, 0, 0, 1048576.0f);
  GXInitLightDir(&lo, 0, 0, -1);
  GXInitLightColor(&lo, GXColor{255, 128, 0, 255});
  GXInitLightAttn(&lo, 1, 0, 0, 1, 0, 0);
  GXLoadLightObjImm(&lo, GX_LIGHT0);
  // GX_DF_CLAMP turns a negative product of normal and light direction into 0; without it the quad
  // facing away would fall below the ambient level.
  GXSetChanCtrl(GX_COLOR0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0, GX_DF_CLAMP, GX_AF_NONE);
  GXSetChanCtrl(GX_ALPHA0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
  GXSetChanAmbColor(GX_COLOR0A0, GXColor{64, 64, 64, 255});
  auto quad = [](float x, s8 nz) {
    GXBegin(GX_QUADS, GX_VTXFMT2, 4);
    const float xs[4] = {x, x + 50, x + 50, x}, ys[4] = {0, 0, 50, 50};
    for (int i = 0; i < 4; ++i) {
      GXPosition3f32(xs[i], ys[i], 0);
      GXNormal3s8(0, 0, nz);
    }
    GXEnd();
  };
  quad(0, 64);     // facing the light: ambient + light, clamped
  quad(100, -64);  // facing away: ambient only
  // Ambient plus light is 64 + 255 clamped to 255, 64 + 128 = 192 and 64 + 0 = 64. The white
  // material leaves the sum unchanged.
  EXPECT_RGB_NEAR(Read(25, 25), 255, 192, 64, 2);
  EXPECT_RGB_NEAR(Read(125, 25), 64, 64, 64, 2);
}

TEST_F(GXPixel, SphereMapFromNormals) {
  // The sphere map of view-space normals: s = 0.5 nx + 0.5, t = 0.5 - 0.5 ny.
  alignas(32) u8 tile[64];
  const u8 cols[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};  // TL, TR, BL, BR quadrants of 4x4
  for (int i = 0; i < 16; ++i) {
    // The row, i >> 2, adds 2 for the lower half and the column adds 1 for the right half: texel
    // 6, in row 1 and column 2, takes colour 1.
    int q = ((i >> 2) >= 2) * 2 + ((i & 3) >= 2);
    tile[2 * i] = 255;
    tile[2 * i + 1] = cols[q][0];
    tile[32 + 2 * i] = cols[q][1];
    tile[32 + 2 * i + 1] = cols[q][2];
  }
  GXTexObj t;
  GXInitTexObj(&t, tile, 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
  NearestTex(&t);
  GXLoadTexObj(&t, GX_TEXMAP1);
  Mtx sphere, scale, ident;
  // The zero scale and the translation of 1 in the third row make the divisor q equal 1 whatever
  // nz is, so s and t pass through the division unchanged.
  PSMTXScale(scale, 0.5f, -0.5f, 0.0f);
  PSMTXTrans(sphere, 0.5f, 0.5f, 1.0f);
  // The product applies the scale first and the translation second. The other order would scale
  // the 0.5 offsets too.
  PSMTXConcat(sphere, scale, sphere);
  PSMTXIdentity(ident);
  GXLoadTexMtxImm(ident, GX_TEXMTX1, GX_MTX3x4);
  GXLoadTexMtxImm(sphere, GX_PTTEXMTX1, GX_MTX3x4);
  GXSetNumTexGens(1);
  // The normal goes through the identity in GX_TEXMTX1, is normalised because of GX_TRUE, and only
  // then meets the sphere matrix in the post-transform slot.
  GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX1, GX_TRUE, GX_PTTEXMTX1);
  GXSetNumChans(0);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP1, GX_COLOR_NULL);
  GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
  auto quad = [](float x, float nx, float ny) {
    GXBegin(GX_QUADS, GX_VTXFMT2, 4);
    const float xs[4] = {x, x + 40, x + 40, x}, ys[4] = {0, 0, 40, 40};
    for (int i = 0; i < 4; ++i) {
      GXPosition3f32(xs[i], ys[i], 0);
      GXNormal3f32(nx, ny, 0.7f);
    }
    GXEnd();
  };
  // The four corners share one normal, so the whole quad samples one point. Normalising barely
  // changes it, giving s and t of about 0.25, inside the top-left quadrant; the opposite signs
  // give about 0.75.
  quad(0, -0.5f, 0.5f);    // up and left: top-left texel
  quad(100, 0.5f, -0.5f);  // down and right: bottom-right
  EXPECT_RGB_NEAR(Read(20, 20), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(120, 20), 255, 255, 255, 0);
}

TEST_F(GXPixel, TwoStagesWithKonstAndRegister) {
  // Stage 0: konst colour K1; stage 1: prev + register 0, clamped.
  GXSetNumTevStages(2);
  GXSetTevKColor(GX_KCOLOR1, GXColor{100, 0, 40, 255});
  GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K1);
  // A stage computes d + (1 - c) * a + c * b; with a, b and c at zero it passes d through, here
  // the konst colour.
  GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST);
  GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevColor(GX_TEVREG0, GXColor{200, 30, 0, 255});
  GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
  GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
  GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_C0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
  // (d + a (1 - c)) with c = 0: prev + reg0.
  GXSetTevAlphaIn(GX_TEVSTAGE1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
  GXSetTevAlphaOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
  Rect(0, 0, 50, 50, 0, GXColor{0, 0, 0, 255});
  // Red is 100 + 200 = 300 clamped to 255, green 0 + 30 and blue 40 + 0.
  EXPECT_RGB_NEAR(Read(25, 25), 255, 30, 40, 1);
}

TEST_F(GXPixel, BackFaceCullingCullsCounterClockwise) {
  GXSetCullMode(GX_CULL_BACK);
  auto tri = [](float x, bool clockwise, GXColor c) {
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
    GXPosition3f32(x, 0, 0);
    GXColor4u8(c.r, c.g, c.b, c.a);
    // Swapping the last two corners reverses the winding while the triangle covers the same
    // pixels, so culling alone explains the difference. With y pointing down, right and then down
    // is clockwise, which is GX's front side.
    if (clockwise) {
      GXPosition3f32(x + 60, 0, 0);
      GXColor4u8(c.r, c.g, c.b, c.a);
      GXPosition3f32(x, 60, 0);
    } else {
      GXPosition3f32(x, 60, 0);
      GXColor4u8(c.r, c.g, c.b, c.a);
      GXPosition3f32(x + 60, 0, 0);
    }
    GXColor4u8(c.r, c.g, c.b, c.a);
    GXEnd();
  };
  tri(0, true, GXColor{255, 0, 0, 255});
  tri(100, false, GXColor{0, 255, 0, 255});
  EXPECT_RGB_NEAR(Read(10, 10), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(110, 10), 0, 0, 0, 0);
}

TEST_F(GXPixel, ClearQuadAtTheFarEndOfAHugeDepthRange) {
  // The viewport clear: an orthographic projection and a viewport from 1 to
  // 16777215 with a quad at the far end writes the largest depth.
  GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
  // Leaves depth 0.5 and grey everywhere, so that both the colour and the depth found later must
  // come from the clear quad.
  Rect(0, 0, 640, 480, -0.5f, GXColor{10, 10, 10, 255});
  Mtx44 p;
  // The bounds come as top, bottom, left, right and are given reversed on both axes. That turns
  // the picture half a turn, and the quad still fills the screen.
  C_MTXOrtho(p, -240, 240, 320, -320, 1.0f, 16777215.0f);
  GXSetProjection(p, GX_ORTHOGRAPHIC);
  GXSetViewport(0, 0, 640, 480, 1.0f, 16777215.0f);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetChanMatColor(GX_COLOR0A0, GXColor{0, 0, 90, 255});
  // Floats of this size are one unit apart, so the sum rounds to -16777214, one unit in front of
  // the far plane. That keeps the quad from lying exactly on the clipping limit while its depth
  // still comes out as 1.
  const float z = -16777215.0f + 0.5f;
  GXBegin(GX_QUADS, GX_VTXFMT0, 4);
  GXPosition3f32(-320, 240, z);
  GXPosition3f32(-320, -240, z);
  GXPosition3f32(320, -240, z);
  GXPosition3f32(320, 240, z);
  GXEnd();
  EXPECT_RGB_NEAR(Read(5, 5), 0, 0, 90, 0);
  EXPECT_RGB_NEAR(Read(634, 474), 0, 0, 90, 0);
  float d = 0;
  ASSERT_TRUE(GXDebugReadDepth(320, 240, &d));
  EXPECT_FLOAT_EQ(d, 1.0f);
}

TEST_F(GXPixel, ScissorLimitsDrawingEvenWhenGivenBottomUp) {
  GXSetScissor(100, 100, 50, 50);
  Rect(0, 0, 640, 480, 0, GXColor{255, 0, 0, 255});
  // The box covers columns 100 to 149, so 120 is inside while 90 and 160 miss it on either side.
  EXPECT_RGB_NEAR(Read(120, 120), 255, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(90, 120), 0, 0, 0, 0);
  EXPECT_RGB_NEAR(Read(160, 120), 0, 0, 0, 0);
  // The height wraps to a huge unsigned number and must be taken as -20: the box grows upwards
  // from row 300, so row 290 is drawn and row 305 is not.
  GXSetScissor(300, 300, 20, static_cast<u32>(-20));  // rows 280 to 299
  Rect(0, 0, 640, 480, 0, GXColor{0, 255, 0, 255});
  EXPECT_RGB_NEAR(Read(310, 290), 0, 255, 0, 0);
  EXPECT_RGB_NEAR(Read(310, 305), 0, 0, 0, 0);
}

TEST_F(GXPixel, CopyDispWritesYuvAndClears) {
  Rect(0, 0, 640, 480, 0, GXColor{200, 60, 30, 255});
  GXSetDispCopySrc(0, 0, 640, 480);
  GXSetDispCopyDst(640, 480);
  GXSetDispCopyYScale(1.0f);
  GXSetCopyClear(GXColor{255, 255, 0, 255}, 0xFFFFFF);
  // The copy is YUV 4:2:2, two bytes a pixel on average.
  std::vector<u8> xfb(640 * 480 * 2, 0);
  // GX_TRUE asks for the clear after the copy, so the buffer receives the old picture and the
  // frame ends up yellow.
  GXCopyDisp(xfb.data(), GX_TRUE);
  GXDrawDone();
  // The copy reaches memory when the program says it will read it.
  DCInvalidateRange(xfb.data(), static_cast<u32>(xfb.size()));
  // BT.601 studio swing.
  const double r = 200, g = 60, b = 30;
  // For this colour y is about 101, cb 94 and cr 192.
  double y = 16 + 0.257 * r + 0.504 * g + 0.098 * b;
  double cb = 128 - 0.148 * r - 0.291 * g + 0.439 * b;
  double cr = 128 + 0.439 * r - 0.368 * g - 0.071 * b;
  // Pixels come in pairs laid out as Y, Cb, Y, Cr. Column 320 is even, so this offset starts a
  // pair and the four bytes can be checked in that order.
  size_t at = (100 * 640 + 320) * 2;
  EXPECT_NEAR(xfb[at], y, 2);
  EXPECT_NEAR(xfb[at + 1], cb, 2);
  EXPECT_NEAR(xfb[at + 2], y, 2);
  EXPECT_NEAR(xfb[at + 3], cr, 2);
  // The copy cleared the frame buffer to the copy-clear colour.
  EXPECT_RGB_NEAR(Read(10, 10), 255, 255, 0, 0);
}

// A copy stays with the renderer until its destination is read; what the
// program writes there itself afterwards (an error screen) is never overwritten
// by it, and a later copy replaces it.
TEST_F(GXPixel, ACopyIsReadBackOnlyForItsReaderAndThePaintedBytesWin) {
  GXSetDispCopySrc(0, 0, 640, 480);
  GXSetDispCopyDst(640, 480);
  GXSetDispCopyYScale(1.0f);
  std::vector<u8> a(640 * 480 * 2, 0), b(640 * 480 * 2, 0);
  const u32 n = static_cast<u32>(a.size());
  Rect(0, 0, 640, 480, 0, GXColor{255, 255, 255, 255});
  GXCopyDisp(a.data(), GX_FALSE);
  GXCopyDisp(b.data(), GX_FALSE);
  // Byte 1000 is even and so a luma byte; white would give 235 there.
  EXPECT_EQ(a[1000], 0) << "read back before anything read it";
  std::memset(b.data(), 7, b.size());
  // The store announces that the program wrote these bytes itself, which cancels the pending copy;
  // the invalidate after it must then leave them alone.
  DCStoreRange(b.data(), n);
  DCInvalidateRange(b.data(), n);
  EXPECT_EQ(b[1000], 7) << "the painted bytes were overwritten by the earlier copy";
  // Reading part of a buffer brings the whole copy in.
  DCInvalidateRange(a.data() + 5000, 4);
  // Byte 1000 lies outside the four bytes asked for, so finding white's luma there shows that the
  // whole buffer was filled.
  EXPECT_EQ(a[1000], 235);
  // A newer copy into the same buffer is the one read.
  Rect(0, 0, 640, 480, 0, GXColor{0, 0, 0, 255});
  GXCopyDisp(a.data(), GX_FALSE);
  DCInvalidateRange(a.data(), n);
  // Black is luma 16 in studio swing, not 0, so this also differs from a buffer that was never
  // filled.
  EXPECT_EQ(a[1000], 16);
}


// Draws of one list under their own matrices go to the host together; each
// lands where its matrix puts it, a colour set between two draws reaches the
// second only, and overlapping draws still blend in the order they were made.
TEST_F(GXPixel, ConsecutiveDrawsOfAListUnderTheirOwnMatrices) {
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  // The list is 3 header bytes and 4 * 12 bytes of positions, 51 in all, padded to 64 below.
  std::vector<u8> dl = {static_cast<u8>(GX_QUADS | static_cast<int>(GX_VTXFMT2))};
  Be16(dl, 4);
  const float quad[4][3] = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}};
  for (const auto& v : quad) {
    for (float f : v) {
      u32 bits;
      std::memcpy(&bits, &f, 4);
      for (int sh = 24; sh >= 0; sh -= 8) dl.push_back(static_cast<u8>(bits >> sh));
    }
  }
  while (dl.size() % 32) dl.push_back(0);
  ASSERT_TRUE(GXRegisterDisplayList(dl.data(), static_cast<u32>(dl.size())));
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
  // The list never changes: place and colour come from the matrix and the material register at the
  // time of the call. Draws gathered for later must therefore keep the matrix they were made with.
  auto drawAt = [&](float x, float y, GXColor c) {
    Mtx m;
    PSMTXTrans(m, x, y, 0);
    GXLoadPosMtxImm(m, GX_PNMTX0);
    GXSetChanMatColor(GX_COLOR0A0, c);
    GXCallDisplayList(dl.data(), static_cast<u32>(dl.size()));
  };
  const GXColor red{255, 0, 0, 128}, green{0, 255, 0, 128};
  GXDrawDone();  // the clear goes to the host first
  // Two counters are compared: draws counts what the program asked for, hostDraws what was sent on
  // to OpenGL.
  const u32 draws = GXDebugGetStats().draws, host = GXDebugGetStats().hostDraws;
  drawAt(100, 100, red);
  drawAt(200, 100, red);
  drawAt(300, 100, red);
  drawAt(400, 100, green);
  EXPECT_EQ(GXDebugGetStats().draws, draws + 4);
  EXPECT_RGB_NEAR(Read(110, 110), 255, 0, 0, 1);
  EXPECT_RGB_NEAR(Read(210, 110), 255, 0, 0, 1);
  EXPECT_RGB_NEAR(Read(310, 110), 255, 0, 0, 1);
  EXPECT_RGB_NEAR(Read(410, 110), 0, 255, 0, 1);
  EXPECT_RGB_NEAR(Read(150, 110), 0, 0, 0, 0);
  // Three red draws may share one host draw and green needs a second. The count is checked after
  // the pixel reads, which force out draws still being gathered.
  EXPECT_LE(GXDebugGetStats().hostDraws, host + 2) << "the draws under one colour went one by one";
  // Red, then green over it: green's half covers red's.
  GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
  drawAt(100, 300, red);
  drawAt(100, 300, green);
  drawAt(300, 300, green);
  drawAt(300, 300, red);
  // Over black the first colour gives about 128 and is then halved to 64 by the second, which adds
  // its own 128. The pixels mirror each other, so the weaker channels must be equal.
  const Px a = Read(110, 310), b = Read(310, 310);
  EXPECT_GT(a.g, a.r);
  EXPECT_GT(b.r, b.g);
  EXPECT_EQ(a.r, b.g);
  GXUnregisterDisplayList(dl.data());
}

// More draws of a list under their own matrices than one host draw carries
// (300 squares on a grid): each square still lands where its own matrix puts
// it, the last of one host draw and the first of the next included.
TEST_F(GXPixel, ManyDrawsOfAListEachLandWhereItsMatrixPutsIt) {
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  std::vector<u8> dl = {static_cast<u8>(GX_QUADS | static_cast<int>(GX_VTXFMT2))};
  Be16(dl, 4);
  const float quad[4][3] = {{0, 0, 0}, {12, 0, 0}, {12, 12, 0}, {0, 12, 0}};
  for (const auto& v : quad) {
    for (float f : v) {
      u32 bits;
      std::memcpy(&bits, &f, 4);
      for (int sh = 24; sh >= 0; sh -= 8) dl.push_back(static_cast<u8>(bits >> sh));
    }
  }
  while (dl.size() % 32) dl.push_back(0);
  ASSERT_TRUE(GXRegisterDisplayList(dl.data(), static_cast<u32>(dl.size())));
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 0, 0, 255});
  constexpr int kColumns = 20, kRows = 15;
  // Squares of 12 pixels sit 30 apart: square 21 starts at (40, 40) and the last, 299, at (580,
  // 430), so the grid fits in 640 x 480.
  auto cornerOf = [](int i, float* x, float* y) {
    *x = 10.0f + 30.0f * static_cast<float>(i % kColumns);
    *y = 10.0f + 30.0f * static_cast<float>(i / kColumns);
  };
  GXDrawDone();
  const u32 host = GXDebugGetStats().hostDraws;
  // The 300 calls are made before the first Read, since reading a pixel in between would break up
  // the grouping under test.
  for (int i = 0; i < kColumns * kRows; ++i) {
    float x, y;
    cornerOf(i, &x, &y);
    Mtx m;
    PSMTXTrans(m, x, y, 0);
    GXLoadPosMtxImm(m, GX_PNMTX0);
    GXCallDisplayList(dl.data(), static_cast<u32>(dl.size()));
  }
  for (int i = 0; i < kColumns * kRows; ++i) {
    float x, y;
    cornerOf(i, &x, &y);
    // The centre is 6 pixels in from the corner. Adding 15 more lands 21 from it, in the gap
    // between 12 and 30, so a square drawn with a neighbour's matrix leaves a black centre.
    const int cx = static_cast<int>(x) + 6, cy = static_cast<int>(y) + 6;
    SCOPED_TRACE("square " + std::to_string(i));
    EXPECT_RGB_NEAR(Read(cx, cy), 255, 0, 0, 1);
    EXPECT_RGB_NEAR(Read(cx + 15, cy + 15), 0, 0, 0, 0);
  }
  // Ten host draws for 300 squares is a loose limit: it allows different group sizes but not one
  // draw per square.
  EXPECT_LE(GXDebugGetStats().hostDraws, host + 10) << "the draws went one by one";
  GXUnregisterDisplayList(dl.data());
}

}  // namespace
