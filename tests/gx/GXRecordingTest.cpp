// The recording renderer: programs are cached by the state that shapes them,
// and registered display lists are translated once per vertex set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GXTestUtil.h"
#include "Sdk/gx_internal.h"

using namespace gxtest;

namespace {

class GXRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    StartRenderer(GX_DEBUG_RECORDING);
    ASSERT_STREQ(GXDebugRendererName(), "recording");
    FlatSetup();
  }
  static void TearDownTestSuite() {
    // Later suites get the automatic choice again.
    GXDebugShutdown();
    GXDebugSetBackend(GX_DEBUG_AUTO);
  }
  static void Tri() { Rect(0, 0, 10, 10, 0, GXColor{1, 2, 3, 4}); }
};

TEST_F(GXRecording, ProgramsAreMadeOncePerShapeOfTheState) {
  Tri();
  Tri();
  EXPECT_EQ(GXDebugGetStats().programsMade, 1u);
  // Values that are uniforms do not make new programs.
  GXSetTevKColor(GX_KCOLOR0, GXColor{9, 9, 9, 9});
  GXSetChanMatColor(GX_COLOR0A0, GXColor{1, 1, 1, 1});
  Mtx m;
  PSMTXTrans(m, 5, 5, 0);
  GXLoadPosMtxImm(m, GX_PNMTX0);
  GXSetAlphaCompare(GX_ALWAYS, 77, GX_AOP_AND, GX_ALWAYS, 0);
  Tri();
  EXPECT_EQ(GXDebugGetStats().programsMade, 1u);
  // The shape of the pipeline does.
  struct Change {
    const char* what;
    void (*apply)();
  } changes[] = {
      {"tev op", [] { GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE); }},
      {"stages", [] { GXSetNumTevStages(2); }},
      {"alpha test", [] { GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0); }},
      {"fog", [] { GXSetFog(GX_FOG_PERSP_LIN, 0, 1, 0.1f, 100, GXColor{0, 0, 0, 0}); }},
      {"lighting", [] { GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0, GX_DF_CLAMP, GX_AF_NONE); }},
      {"swap table", [] { GXSetTevSwapModeTable(GX_TEV_SWAP0, GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA); }},
  };
  u32 expected = 1;
  std::vector<u64> hashes = {GXDebugDraws().back().programHash};
  for (const Change& c : changes) {
    c.apply();
    Tri();
    ++expected;
    EXPECT_EQ(GXDebugGetStats().programsMade, expected) << c.what;
    hashes.push_back(GXDebugDraws().back().programHash);
  }
  // Going back to an earlier state finds its program again.
  StartRenderer(GX_DEBUG_RECORDING);
  FlatSetup();
  Tri();
  EXPECT_EQ(GXDebugGetStats().programsMade, 0u);
  EXPECT_EQ(GXDebugDraws().back().programHash, hashes.front());
}

TEST_F(GXRecording, RegisteredListTranslatedOncePerVertexSetUp) {
  static const float pos[] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};
  std::vector<u8> posBE;
  for (float f : pos) {
    u32 b;
    std::memcpy(&b, &f, 4);
    for (int s = 24; s >= 0; s -= 8) posBE.push_back(static_cast<u8>(b >> s));
  }
  auto setup = [&](const void* array) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, array, 12);
  };
  // A strip of four vertices: two triangles.
  const u8 dl[32] = {GX_TRIANGLESTRIP | static_cast<int>(GX_VTXFMT2), 0, 4, 0, 1, 2, 3};
  ASSERT_TRUE(GXRegisterDisplayList(dl, sizeof dl));
  setup(posBE.data());
  for (int i = 0; i < 3; ++i) GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 1u);
  ASSERT_EQ(GXDebugDraws().size(), 3u);
  EXPECT_EQ(GXDebugDraws()[0].triangles, 2u);
  EXPECT_TRUE(GXDebugDraws()[2].cached);
  // Another array (a skinned mesh's other buffer) is another translation.
  std::vector<u8> other = posBE;
  setup(other.data());
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 2u);
  setup(posBE.data());
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 2u);
  GXUnregisterDisplayList(dl);
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_FALSE(GXDebugDraws().back().cached);
  EXPECT_FALSE(GXRegisterDisplayList(nullptr, 32));
  EXPECT_FALSE(GXRegisterDisplayList(dl, 0));
}

TEST_F(GXRecording, AVertexSetUpSetAgainAsItWasKeepsItsTranslation) {
  std::vector<u8> pos(4 * 12, 0);
  std::vector<u8> clr(4 * 4, 0x80);
  auto setup = [&](bool colours, bool counts) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, pos.data(), 12);
    if (counts) GXSetArrayCount(GX_VA_POS, 4);
    if (colours) {
      GXSetVtxDesc(GX_VA_CLR0, GX_INDEX8);
      GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
      GXSetArray(GX_VA_CLR0, clr.data(), 4);
    }
  };
  // Two triangles of one byte a vertex: its colours, when set, read the
  // next byte as the colour's index.
  const u8 dl[32] = {GX_TRIANGLESTRIP | static_cast<int>(GX_VTXFMT2), 0, 4, 0, 1, 2, 3};
  ASSERT_TRUE(GXRegisterDisplayList(dl, sizeof dl));
  setup(false, true);
  GXCallDisplayList(dl, sizeof dl);
  const u64 plain = GXDebugDraws().back().programHash;
  setup(false, true);
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 1u);
  // The array set again without its count: the count is forgotten, which
  // is another set-up; with the count it is the first one again.
  setup(false, false);
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 2u);
  setup(false, true);
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 2u);
  // Colours, then a set-up without them: the clear takes them away.
  setup(true, true);
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXGetVtxDesc(GX_VA_CLR0), GX_INDEX8);
  EXPECT_NE(GXDebugDraws().back().programHash, plain);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 3u);
  setup(false, true);
  EXPECT_EQ(GXGetVtxDesc(GX_VA_CLR0), GX_NONE);
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugDraws().back().programHash, plain);
  EXPECT_EQ(GXDebugDraws().back().triangles, 2u);
  EXPECT_EQ(GXDebugGetStats().listTranslations, 3u);
  GXUnregisterDisplayList(dl);
}

TEST_F(GXRecording, TheVertexSetUpSerialMovesOnlyWithTheSetUp) {
  std::vector<u8> a(12), b(12);
  auto setup = [](const void* array, GXAttrType type) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, type);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, array, 12);
    GXSetArrayCount(GX_VA_POS, 1);
  };
  setup(a.data(), GX_INDEX8);
  const u32 first = GXGetVtxSetupSerial();
  setup(a.data(), GX_INDEX8);
  EXPECT_EQ(GXGetVtxSetupSerial(), first);
  struct Change {
    const char* what;
    bool sameArray;  // the change is given the array already set, else another
    void (*apply)(const void* array);
  } changes[] = {
      {"another array", false, [](const void* array) { GXSetArray(GX_VA_POS, array, 12); }},
      {"the array again, its count forgotten", true, [](const void* array) { GXSetArray(GX_VA_POS, array, 12); }},
      {"another count", true, [](const void*) { GXSetArrayCount(GX_VA_POS, 2); }},
      {"another format", true, [](const void*) { GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_S16, 0); }},
      {"the descriptor cleared", true, [](const void*) { GXClearVtxDesc(); }},
  };
  for (const Change& c : changes) {
    setup(a.data(), GX_INDEX8);
    const u32 before = GXGetVtxSetupSerial();
    c.apply(c.sameArray ? a.data() : b.data());
    EXPECT_NE(GXGetVtxSetupSerial(), before) << c.what;
  }
  setup(a.data(), GX_INDEX16);
  EXPECT_NE(GXGetVtxSetupSerial(), first);
}

// A set-up kept and made again leaves the vertex state (descriptor, every
// format, every array and count) and its hash as the calls that made it
// would, from whatever set-up came between, and its list keeps its
// translation; a change of another vertex format undoes the keeping.
TEST_F(GXRecording, AKeptVertexSetUpMakesAgainWhatItsCallsMade) {
  std::vector<u8> pos(64 * 6), nrm(64 * 3), tex(64 * 4), pos2(8 * 12);
  auto full = [&] {  // four attributes, one of them direct
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_S16, 7);
    GXSetArray(GX_VA_POS, pos.data(), 6);
    GXSetArrayCount(GX_VA_POS, 64);
    GXSetVtxDesc(GX_VA_NRM, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S8, 6);
    GXSetArray(GX_VA_NRM, nrm.data(), 3);
    GXSetArrayCount(GX_VA_NRM, 64);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxDesc(GX_VA_TEX0, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_S16, 10);
    GXSetArray(GX_VA_TEX0, tex.data(), 4);
    GXSetArrayCount(GX_VA_TEX0, 64);
  };
  // Between: another position format and array, the texture array set
  // again without its count (which waits for the next draw to be forgotten),
  // a matrix index the kept set-up does not name.
  auto between = [&] {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_PNMTXIDX, GX_DIRECT);
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, pos2.data(), 12);
    GXSetArrayCount(GX_VA_POS, 8);
    GXSetArray(GX_VA_TEX0, tex.data(), 4);
  };
  struct Vertices {
    u8 desc[GX_VA_MAX_ATTR];
    gxi::AttrFmt fmt[GX_VA_MAX_ATTR][8];
    const u8* base[GX_VA_MAX_ATTR];
    u8 stride[GX_VA_MAX_ATTR];
    u32 count[GX_VA_MAX_ATTR];
    u64 hash;
  };
  auto now = [] {
    GXGetVtxSetupSerial();  // what waits for a draw takes effect
    const gxi::State& s = gxi::S();
    Vertices v;
    std::memcpy(v.desc, s.desc, sizeof v.desc);
    std::memcpy(v.fmt, s.fmt, sizeof v.fmt);
    std::memcpy(v.base, s.arrayBase, sizeof v.base);
    std::memcpy(v.stride, s.arrayStride, sizeof v.stride);
    std::memcpy(v.count, s.arrayCount, sizeof v.count);
    v.hash = gxi::VertexStateHash();
    return v;
  };
  auto same = [](const Vertices& a, const Vertices& b) {
    EXPECT_EQ(std::memcmp(a.desc, b.desc, sizeof a.desc), 0);
    EXPECT_EQ(std::memcmp(a.fmt, b.fmt, sizeof a.fmt), 0);
    EXPECT_EQ(std::memcmp(a.base, b.base, sizeof a.base), 0);
    EXPECT_EQ(std::memcmp(a.stride, b.stride, sizeof a.stride), 0);
    EXPECT_EQ(std::memcmp(a.count, b.count, sizeof a.count), 0);
  };
  full();
  GXVtxSetupMemo memo;
  GXSaveVtxSetup(GX_VTXFMT2, &memo);
  ASSERT_TRUE(memo.valid);
  between();
  full();
  const Vertices byCalls = now();
  between();
  const u32 serial = GXGetVtxSetupSerial();
  ASSERT_TRUE(GXRestoreVtxSetup(memo));
  EXPECT_NE(GXGetVtxSetupSerial(), serial);
  const Vertices kept = now();
  same(kept, byCalls);
  EXPECT_EQ(memo.hash, byCalls.hash);
  // Its hash is the one worked out afresh.
  GXSetArrayCount(GX_VA_POS, 63);
  GXSetArrayCount(GX_VA_POS, 64);
  EXPECT_EQ(gxi::VertexStateHash(), byCalls.hash);
  // Made again over itself it changes nothing.
  ASSERT_TRUE(GXRestoreVtxSetup(memo));
  same(now(), byCalls);

  // Its list keeps its translation.
  const u8 dl[32] = {GX_TRIANGLES | static_cast<int>(GX_VTXFMT2), 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GXRegisterDisplayList(dl, sizeof dl));
  full();
  GXCallDisplayList(dl, sizeof dl);
  const u32 translations = GXDebugGetStats().listTranslations;
  between();
  ASSERT_TRUE(GXRestoreVtxSetup(memo));
  GXCallDisplayList(dl, sizeof dl);
  EXPECT_EQ(GXDebugGetStats().listTranslations, translations);
  EXPECT_EQ(GXDebugDraws().back().triangles, 1u);
  GXUnregisterDisplayList(dl);

  // Another vertex format changed: the memo no longer stands.
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S8, 3);
  between();
  const Vertices before = now();
  EXPECT_FALSE(GXRestoreVtxSetup(memo));
  same(now(), before);
  // Nor after the library is set up afresh.
  full();
  GXSaveVtxSetup(GX_VTXFMT2, &memo);
  ASSERT_TRUE(memo.valid);
  StartRenderer(GX_DEBUG_RECORDING);
  EXPECT_FALSE(GXRestoreVtxSetup(memo));
  // More than four attributes are not kept.
  full();
  GXSetVtxDesc(GX_VA_TEX1, GX_DIRECT);
  GXSaveVtxSetup(GX_VTXFMT2, &memo);
  EXPECT_FALSE(memo.valid);
  EXPECT_FALSE(GXRestoreVtxSetup(memo));
}

// The draw state's number moves with each change of a channel's control, a
// texture coordinate's generation, a stage or a pixel operation, the
// channels' colours' number with each change of a colour, and both stay
// while the same values are set again or only matrices, the culling or the
// vertices change: a caller that skips its set-up when it finds the numbers
// as it left them relies on both.
TEST_F(GXRecording, DrawStateSerialMovesWithEachChangeOfTheState) {
  struct Change {
    const char* what;
    void (*apply)();
    bool colour = false;  // moves the colours' number, not the draw state's
  } changes[] = {
      {"channels", [] { GXSetNumChans(2); }},
      {"channel control", [] { GXSetChanCtrl(GX_COLOR0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, 1, GX_DF_CLAMP, GX_AF_NONE); }},
      {"material colour", [] { GXSetChanMatColor(GX_COLOR0A0, GXColor{10, 20, 30, 40}); }, true},
      {"material alpha", [] { GXSetChanMatColor(GX_ALPHA0, GXColor{0, 0, 0, 41}); }, true},
      {"ambient colour", [] { GXSetChanAmbColor(GX_COLOR0A0, GXColor{50, 60, 70, 80}); }, true},
      {"texture coordinates", [] { GXSetNumTexGens(2); }},
      {"generation", [] { GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_NRM, GX_TEXMTX1, GX_TRUE, GX_PTTEXMTX1); }},
      {"stages", [] { GXSetNumTevStages(3); }},
      {"order", [] { GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR0A0); }},
      {"order of a stage not in use", [] { GXSetTevOrder(GX_TEVSTAGE7, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR0A0); }},
      {"mode", [] { GXSetTevOp(GX_TEVSTAGE0, GX_DECAL); }},
      {"colour inputs", [] { GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ONE, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO); }},
      {"tev colour", [] { GXSetTevColor(GX_TEVREG0, GXColor{1, 2, 3, 4}); }},
      {"konst colour", [] { GXSetTevKColor(GX_KCOLOR1, GXColor{1, 2, 3, 4}); }},
      {"alpha test", [] { GXSetAlphaCompare(GX_GREATER, 3, GX_AOP_OR, GX_GREATER, 0); }},
      {"alpha reference", [] { GXSetAlphaCompare(GX_ALWAYS, 9, GX_AOP_AND, GX_ALWAYS, 0); }},
      {"blending", [] { GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR); }},
      {"depth", [] { GXSetZMode(GX_TRUE, GX_ALWAYS, GX_FALSE); }},
      {"depth test place", [] { GXSetZCompLoc(GX_FALSE); }},
      {"colour writes", [] { GXSetColorUpdate(GX_FALSE); }},
      {"fog", [] { GXSetFog(GX_FOG_PERSP_LIN, 0, 1, 0.1f, 100, GXColor{0, 0, 0, 0}); }},
  };
  for (const Change& c : changes) {
    FlatSetup();
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXSetZCompLoc(GX_TRUE);
    GXSetColorUpdate(GX_TRUE);
    const u32 state = GXGetDrawStateSerial(), colours = GXGetChanColorSerial();
    c.apply();
    const u32 movedState = GXGetDrawStateSerial(), movedColours = GXGetChanColorSerial();
    EXPECT_EQ(movedState != state, !c.colour) << c.what;
    EXPECT_EQ(movedColours != colours, c.colour) << c.what;
    c.apply();
    EXPECT_EQ(GXGetDrawStateSerial(), movedState) << c.what << " set again";
    EXPECT_EQ(GXGetChanColorSerial(), movedColours) << c.what << " set again";
  }
  FlatSetup();
  const u32 before = GXGetDrawStateSerial(), coloursBefore = GXGetChanColorSerial();
  FlatSetup();
  Mtx m;
  PSMTXTrans(m, 3, 4, 0);
  GXLoadPosMtxImm(m, GX_PNMTX0);
  GXLoadNrmMtxImm(m, GX_PNMTX0);
  GXLoadTexMtxImm(m, GX_TEXMTX0, GX_MTX2x4);
  GXSetCurrentMtx(GX_PNMTX1);
  GXSetCullMode(GX_CULL_FRONT);
  GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
  EXPECT_EQ(GXGetDrawStateSerial(), before);
  EXPECT_EQ(GXGetChanColorSerial(), coloursBefore);
  const u32 tex = GXGetTexMtxSerial();
  PSMTXTrans(m, 5, 4, 0);
  GXLoadTexMtxImm(m, GX_TEXMTX0, GX_MTX2x4);
  EXPECT_NE(GXGetTexMtxSerial(), tex);
}

TEST_F(GXRecording, PrimitivesBecomeTrianglesLinesAndPoints) {
  struct Case {
    GXPrimitive prim;
    u16 n;
    u32 tris, lines, points;
  } cases[] = {
      {GX_QUADS, 8, 4, 0, 0},       {GX_TRIANGLES, 6, 2, 0, 0}, {GX_TRIANGLESTRIP, 5, 3, 0, 0},
      {GX_TRIANGLEFAN, 5, 3, 0, 0}, {GX_LINES, 4, 0, 2, 0},     {GX_LINESTRIP, 4, 0, 3, 0},
      {GX_POINTS, 3, 0, 0, 3},
  };
  for (const Case& c : cases) {
    GXDebugClearDraws();
    GXBegin(c.prim, GX_VTXFMT0, c.n);
    for (u16 i = 0; i < c.n; ++i) {
      GXPosition3f32(i, i, 0);
      GXColor4u8(1, 2, 3, 4);
    }
    GXEnd();
    ASSERT_EQ(GXDebugDraws().size(), 1u) << c.prim;
    const GXDebugDraw& d = GXDebugDraws()[0];
    EXPECT_EQ(d.vertexCount, c.n);
    EXPECT_EQ(d.triangles, c.tris) << c.prim;
    EXPECT_EQ(d.lines, c.lines) << c.prim;
    EXPECT_EQ(d.points, c.points) << c.prim;
  }
}

TEST_F(GXRecording, IndexBeyondAKnownArrayReadsZeros) {
  // Bad model data must not read past the array; with a count the index is checked.
  std::vector<u8> arr(12, 0x40);
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
  GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetArray(GX_VA_POS, arr.data(), 12);
  GXSetArrayCount(GX_VA_POS, 1);
  const u8 dl[] = {GX_TRIANGLES | static_cast<int>(GX_VTXFMT2), 0, 3, 0, 0, 0xFF, 0xFF, 0x12, 0x34};
  GXCallDisplayList(dl, sizeof dl);
  ASSERT_EQ(GXDebugDraws().size(), 1u);
  EXPECT_EQ(GXDebugDraws()[0].triangles, 1u);
}

}  // namespace
