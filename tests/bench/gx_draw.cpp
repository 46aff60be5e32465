// CPU time per frame for drawing 2,000 small meshes from registered display
// lists, the way the engine's meshes are drawn: per mesh the model-view and
// normal matrices, the vertex descriptor and arrays, the colour channel and
// one texture stage, then the list. On the OpenGL renderer (offscreen EGL
// context) and on the recording renderer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"

namespace {

// Times frames that set all state afresh for each mesh, as the engine would. The meshes are built
// once and stay in a function-local static, so the pointers to their arrays and lists hold for
// every run. Run restarts the renderer on the wanted backend, registers the lists, loads the
// light, draws one untimed frame and then times DrawFrame with the copy and the wait for the
// drawing. The lists are unregistered before the renderer is shut down, so the next row can start
// over with the same meshes.
constexpr int kMeshes = 2000;

struct Mesh {
  std::vector<u8> pos, nrm, tex, dl;
  Mtx world;
};

// Appends the high byte first, as GX data is big-endian whatever the host: 768 goes in as 3, 0.
void Be16(std::vector<u8>& v, u16 x) {
  v.push_back(static_cast<u8>(x >> 8));
  v.push_back(static_cast<u8>(x));
}

std::vector<Mesh>& Meshes() {
  static std::vector<Mesh> meshes = [] {
    std::vector<Mesh> ms(kMeshes);
    for (int m = 0; m < kMeshes; ++m) {
      Mesh& me = ms[m];
      // A 4 x 4 grid of s16 positions (8 fraction bits), s8 normals, s16 texture coordinates.
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          // With 8 fraction bits 256 is 1.0, so neighbouring vertices lie 3 units apart: x = 2
          // gives 1536, which is 6.0.
          Be16(me.pos, static_cast<u16>(x * 256 * 3));
          Be16(me.pos, static_cast<u16>(y * 256 * 3));
          Be16(me.pos, 0);
          // The normal format has 6 fraction bits, so 64 is 1.0 and the normal is (0, 0, 1).
          me.nrm.insert(me.nrm.end(), {0, 0, 64});
          Be16(me.tex, static_cast<u16>(x * 256));
          Be16(me.tex, static_cast<u16>(y * 256));
        }
      }
      // Three strips of 8 vertices: 18 triangles.
      for (int row = 0; row < 3; ++row) {
        // The command byte carries the vertex format in its low bits, so it must name the format
        // that DrawFrame sets up.
        me.dl.push_back(GX_TRIANGLESTRIP | static_cast<int>(GX_VTXFMT2));
        // A strip takes 1 + 2 + 8 * 3 = 27 bytes, three take 81, and the zero padding, which GX
        // reads as no-operations, brings the list to 96, since list lengths must be multiples of
        // 32.
        Be16(me.dl, 8);
        for (int x = 0; x < 4; ++x) {
          for (int k = 0; k < 2; ++k) {
            // Each column gives one vertex from this row and one from the next: row 1, x 2 gives
            // indices 6 and 10. The index is written three times, for position, normal and texture
            // coordinate, because DrawFrame describes all three as 8-bit indices.
            u8 i = static_cast<u8>((row + k) * 4 + x);
            me.dl.insert(me.dl.end(), {i, i, i});
          }
        }
      }
      while (me.dl.size() % 32) me.dl.push_back(0);
      // Lays the meshes out 60 to a row: m = 125 is column 5 of row 2, at x -250 and y -194.
      PSMTXTrans(me.world, static_cast<f32>(-300 + (m % 60) * 10), static_cast<f32>(-220 + (m / 60) * 13),
                 -400.0f - static_cast<f32>(m % 7));
    }
    return ms;
  }();
  return meshes;
}

// CMPR takes half a byte per texel, so 32 x 32 needs 512 bytes; GX wants texture data aligned to
// 32 bytes.
alignas(32) u8 gTexture[32 * 32 / 2];

void DrawFrame() {
  Mtx44 proj;
  C_MTXPerspective(proj, 60.0f, 4.0f / 3.0f, 1.0f, 1000.0f);
  GXSetProjection(proj, GX_PERSPECTIVE);
  GXSetViewport(0, 0, 640, 480, 0, 1);
  GXSetScissor(0, 0, 640, 480);
  GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
  GXSetColorUpdate(GX_TRUE);
  GXTexObj tex;
  GXInitTexObj(&tex, gTexture, 32, 32, GX_TF_CMPR, GX_REPEAT, GX_REPEAT, GX_FALSE);
  for (Mesh& me : Meshes()) {
    Mtx nrm;
    PSMTXInvXpose(me.world, nrm);
    GXLoadPosMtxImm(me.world, GX_PNMTX0);
    GXLoadNrmMtxImm(nrm, GX_PNMTX0);
    GXSetCullMode(GX_CULL_BACK);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_POS, GX_POS_XYZ, GX_S16, 8);
    // The strides match the packed data: 6 bytes for three s16, then 3 for three s8 normals and 4
    // for two s16 texture coordinates.
    GXSetArray(GX_VA_POS, me.pos.data(), 6);
    GXSetVtxDesc(GX_VA_NRM, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_NRM, GX_NRM_XYZ, GX_S8, 6);
    GXSetArray(GX_VA_NRM, me.nrm.data(), 3);
    GXSetVtxDesc(GX_VA_TEX0, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT2, GX_VA_TEX0, GX_TEX_ST, GX_S16, 8);
    GXSetArray(GX_VA_TEX0, me.tex.data(), 4);
    GXSetNumChans(1);
    GXSetChanMatColor(GX_COLOR0A0, GXColor{200, 180, 160, 255});
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{60, 60, 60, 255});
    GXSetChanCtrl(GX_COLOR0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0, GX_DF_CLAMP, GX_AF_NONE);
    GXSetChanCtrl(GX_ALPHA0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
    GXLoadTexObj(&tex, GX_TEXMAP0);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTexGens(1);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXCallDisplayList(me.dl.data(), static_cast<u32>(me.dl.size()));
  }
}

void Run(benchmark::State& state, GXDebugBackend backend) {
  GXDebugShutdown();
  GXDebugSetBackend(backend);
  static std::vector<u8> fifo(0x40000);
  GXInit(fifo.data(), static_cast<u32>(fifo.size()));
  const char* name = GXDebugRendererName();
  // A renderer other than the one asked for would give figures under the wrong row, so the row is
  // skipped.
  if (backend == GX_DEBUG_GL && (!name || std::strcmp(name, "gl"))) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  for (Mesh& me : Meshes()) GXRegisterDisplayList(me.dl.data(), static_cast<u32>(me.dl.size()));
  GXLightObj light;
  GXInitLightPos(&light, 0, 0, 1e6f);
  GXInitLightColor(&light, GXColor{255, 255, 255, 255});
  GXLoadLightObjImm(&light, GX_LIGHT0);
  std::vector<u8> xfb(640 * 480 * 2);
  GXSetDispCopySrc(0, 0, 640, 480);
  GXSetDispCopyDst(640, 480);
  DrawFrame();  // translations and programs are made once, before timing
  GXCopyDisp(xfb.data(), GX_TRUE);
  GXDrawDone();
  for (auto _ : state) {
    DrawFrame();
    GXCopyDisp(xfb.data(), GX_TRUE);
    GXDrawDone();
    GXDebugClearDraws();
  }
  state.counters["meshes"] = kMeshes;
  for (Mesh& me : Meshes()) GXUnregisterDisplayList(me.dl.data());
  GXDebugShutdown();
}

void BM_Draw2000Meshes_GL(benchmark::State& state) { Run(state, GX_DEBUG_GL); }
void BM_Draw2000Meshes_Recording(benchmark::State& state) { Run(state, GX_DEBUG_RECORDING); }
// Main-thread CPU time, then the whole process (llvmpipe rasterises on its own threads).
BENCHMARK(BM_Draw2000Meshes_GL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw2000Meshes_GL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Draw2000Meshes_Recording)->Unit(benchmark::kMillisecond);

}  // namespace
