// CPU time per frame of drawing a scene of 2,000 meshes (1,500 opaque in four
// materials, 500 translucent, each under its own transform) through the
// display, on the OpenGL renderer and on the recording one.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Texture.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tools/model/ModelWriter.h"

namespace {

using namespace mdl;

// Builds a scene of boxes in memory once, then draws it through the display on whichever backend
// the row's argument picks. Build writes and loads a material list and a model, then ties the
// model, a camera and a light to a viewport in slot 0. StartBackend replaces the renderer under
// that same scene, so engine state about the old one must be dropped before drawing. One untimed
// frame follows, then the counters are reset and the timed frames run.
constexpr int kMeshes = 2000;

struct Scene {
  JUX::MATERIALLIST* list = nullptr;
  JUX::NODE* root = nullptr;
  JUX::VIEWPORT* viewport = nullptr;
  // Held by value while the viewport keeps its address, so the scene must stay in place; Build's
  // static sees to that.
  JUX::CAMERA camera;
};

Scene& Build() {
  static Scene s;
  // A loaded root marks the scene as built, so the second row reuses it.
  if (s.root) return s;
  SdkOptions o = SdkGetOptions();
  o.headless = true;
  SdkConfigure(o);
  __main();
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);

  MaterialListDef d;
  d.name = "Bench";
  std::vector<Rgba> px(32 * 32);
  // The casts keep the low byte, so the pattern wraps: i = 300 gives red 44 and green 52.
  for (int i = 0; i < 32 * 32; ++i) px[i] = Rgba{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), 128, 255};
  d.textures.push_back(MakeTexture("a", TEX_RGBA8, px, 32, 32));
  d.textures.push_back(MakeTexture("b", TEX_CMPR, px, 32, 32));
  d.textures.push_back(MakeTexture("c", TEX_CI8, std::vector<Rgba>(32 * 32, {10, 200, 30, 255}), 32, 32));
  // The order of these pushes sets the material numbers the boxes use: 0 to 2 are textured, 3 is
  // Plain and 4 is Glass.
  for (uint16_t t = 0; t < 3; ++t) {
    LayerDef l;
    l.textures = {t};
    d.materials.push_back({"T" + std::to_string(t), {l}});
  }
  LayerDef plain;
  plain.diffuse[1] = 0.5f;
  d.materials.push_back({"Plain", {plain}});
  LayerDef glass;
  glass.diffuse[3] = 0.5f;
  d.materials.push_back({"Glass", {glass}});
  const std::vector<uint8_t> listBytes = WriteMaterialList(d);
  SdkDvdAddMemoryFile("bench.lst", listBytes.data(), static_cast<u32>(listBytes.size()));
  s.list = new JUX::MATERIALLIST(const_cast<char*>("bench.lst"));

  NodeDef root = Group();
  for (int i = 0; i < kMeshes; ++i) {
    NodeDef o = Object("M");
    // Places 50 boxes to a row, 0.4 apart: i = 137 is column 37 of row 2, at x 4.8, y -7.2 and z
    // 0.4.
    o.Translate(static_cast<float>(i % 50) * 0.4f - 10.0f, static_cast<float>(i / 50) * 0.4f - 8.0f,
                static_cast<float>(i % 7) * 0.1f);
    // Cycles through materials 0 to 3, but every second turn of 3 becomes Glass: i = 3 gives 3 and
    // i = 7 gives 4. From i = 1500 on the next line uses Glass throughout.
    const uint16_t mat = i % 4 == 3 && i % 8 == 7 ? 4 : static_cast<uint16_t>(i % 4);
    MeshDef m = Box({0, 0, 0}, {0.15f, 0.15f, 0.15f}, i < 1500 ? mat : 4);
    o.children = {Mesh(m)};
    root.children.push_back(o);
  }
  const std::vector<uint8_t> model = WriteModel("Bench", root);
  SdkDvdAddMemoryFile("bench.mdl", model.data(), static_cast<u32>(model.size()));
  s.root = JUX::LoadModel(const_cast<char*>("bench.mdl"), 0);

  s.viewport = new JUX::VIEWPORT(-320, 320, -240, 240, 1, 200, 1.0f,
                                 JUX::VIEWPORT_CLEARCOLOR | JUX::VIEWPORT_CLEARDEPTH, 1.0f);
  s.camera.Type = JUX::CAMERA_LOOKAT;
  s.camera.Position = JUX::VECTOR3(0, -2, 25);
  s.camera.UpVector = JUX::VECTOR3(0, 1, 0);
  s.viewport->Camera = &s.camera;
  s.viewport->Root = s.root;
  JUX::gLight.AddDirectional(JUX::VECTOR4(0.3f, -0.5f, 0.8f, 0), JUX::VECTOR4(1, 1, 1, 1));
  JUX::gDISPLAY.SetViewport(*s.viewport, 0);
  return s;
}

void StartBackend(GXDebugBackend b) {
  GXDebugShutdown();
  GXDebugSetBackend(b);
  static std::vector<unsigned char> fifo(0x40000);
  GXInit(fifo.data(), static_cast<u32>(fifo.size()));
  // The new renderer has none of the old one's textures or state, so what the engine remembers as
  // already loaded has to go, or it could skip loads that are needed now.
  JUX::ForgetLoadedTextures();
  JUX::ResetZCompareLoc();
}

// The CPU time of every thread of the process (Mesa's too), in milliseconds.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_RenderScene(benchmark::State& state) {
  Scene& s = Build();
  if (!s.root) {
    state.SkipWithError("scene did not load");
    return;
  }
  const GXDebugBackend backend = state.range(0) ? GX_DEBUG_GL : GX_DEBUG_RECORDING;
  StartBackend(backend);
  const char* name = GXDebugRendererName();
  if (backend == GX_DEBUG_GL && (!name || std::string(name) != "gl")) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  state.SetLabel(name ? name : "?");
  JUX::gDISPLAY.RenderViewports();  // the first frame translates the display lists
  GXDrawDone();
  // Reset after the untimed frame, so the draws divided by the iterations count timed frames only.
  GXDebugResetStats();
  // Taken after the first frame too, which keeps the translation work out of the process figure.
  const double cpu0 = ProcessCpuMs();
  for (auto _ : state) {
    JUX::gDISPLAY.RenderViewports();
    GXDrawDone();
  }
  const double cpu = ProcessCpuMs() - cpu0;
  state.counters["meshes"] = kMeshes;
  state.counters["draws/frame"] = static_cast<double>(GXDebugGetStats().draws) / static_cast<double>(state.iterations());
  if (backend == GX_DEBUG_GL) {
    state.counters["host draws/frame"] =
        static_cast<double>(GXDebugGetStats().hostDraws) / static_cast<double>(state.iterations());
    // The main thread's CPU is the benchmark's own column; Mesa's threads
    // (the rasteriser's, and its GL thread) work beside it.
    state.counters["process ms/frame"] = cpu / static_cast<double>(state.iterations());
  }
}
// Argument 0 is the recording renderer and 1 is OpenGL.
BENCHMARK(BM_RenderScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
