// Shared set-up of the graphics tests: a flat 640 x 480 pixel space (y down,
// z from 0 near to -1 far) and one colour channel passed straight through.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"

namespace gxtest {

// Starts a GX renderer, puts its pipeline into a plain known state, draws flat rectangles and
// reads pixels back. StartRenderer comes first: it keeps a running renderer whose kind, recording
// or not, already fits the request, and otherwise shuts it down before choosing the backend.
// FlatSetup then loads the state that Rect and Clear lean on, above all vertex format 0 with
// direct position and colour.
inline void StartRenderer(GXDebugBackend want) {
  const char* name = GXDebugRendererName();
  bool have = name && ((want == GX_DEBUG_RECORDING) == (std::string(name) == "recording"));
  if (!have) {
    GXDebugShutdown();
    GXDebugSetBackend(want);
  }
  // Static, so that the memory handed to GXInit outlives this call; later calls pass the same
  // block again.
  static std::vector<unsigned char> fifo(0x10000);
  GXInit(fifo.data(), static_cast<u32>(fifo.size()));
  GXDebugResetStats();
  GXDebugClearDraws();
}

inline bool HaveGL() {
  const char* n = GXDebugRendererName();
  return n && std::string(n) == "gl";
}

inline void FlatSetup() {
  Mtx44 p;
  C_MTXOrtho(p, 0, 480, 0, 640, 0, 1);
  GXSetProjection(p, GX_ORTHOGRAPHIC);
  Mtx id;
  PSMTXIdentity(id);
  GXLoadPosMtxImm(id, GX_PNMTX0);
  GXLoadNrmMtxImm(id, GX_PNMTX0);
  GXSetCurrentMtx(GX_PNMTX0);
  GXSetViewport(0, 0, 640, 480, 0, 1);
  GXSetScissor(0, 0, 640, 480);
  GXSetCullMode(GX_CULL_NONE);
  GXSetNumChans(1);
  GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
  GXSetNumTexGens(0);
  GXSetNumTevStages(1);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
  GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
  GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
  GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
  GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
  GXSetColorUpdate(GX_TRUE);
  GXSetFog(GX_FOG_NONE, 0, 1, 0, 1, GXColor{0, 0, 0, 0});
  GXClearVtxDesc();
  GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
  GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
  GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
}

// A rectangle in pixels at depth z (0 near, -1 far), with the current format 0
// of position and colour.
inline void Rect(float x0, float y0, float x1, float y1, float z, GXColor c) {
  GXBegin(GX_QUADS, GX_VTXFMT0, 4);
  GXPosition3f32(x0, y0, z);
  GXColor4u8(c.r, c.g, c.b, c.a);
  GXPosition3f32(x1, y0, z);
  GXColor4u8(c.r, c.g, c.b, c.a);
  GXPosition3f32(x1, y1, z);
  GXColor4u8(c.r, c.g, c.b, c.a);
  GXPosition3f32(x0, y1, z);
  GXColor4u8(c.r, c.g, c.b, c.a);
  GXEnd();
}

inline void Clear(GXColor c) {
  // Depth is written only while the depth test is enabled, so it is switched on with GX_ALWAYS:
  // each pixel passes and takes a depth just short of the far plane. The test is off again
  // afterwards, so whoever needs it must set the mode after Clear.
  GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
  Rect(0, 0, 640, 480, -0.999999f, c);
  GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
}

struct Px {
  int r, g, b, a;
};
inline Px Read(int x, int y) {
  u8 p[4] = {};
  GXDebugReadPixel(x, y, p);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace gxtest

// px is evaluated once, so a single Read serves the three checks; alpha is not compared.
#define EXPECT_RGB_NEAR(px, R, G, B, tol)  \
  do {                                     \
    auto _p = (px);                        \
    EXPECT_NEAR(_p.r, (R), (tol));         \
    EXPECT_NEAR(_p.g, (G), (tol));         \
    EXPECT_NEAR(_p.b, (B), (tol));         \
  } while (0)

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body or
// SetUp, not in a helper.
#define REQUIRE_GL()                                                          \
  do {                                                                        \
    if (!gxtest::HaveGL()) GTEST_SKIP() << "no OpenGL context (EGL) here";    \
  } while (0)
