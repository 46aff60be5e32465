// CPU time per frame with 2,000 live particles: one manager with a pool of
// 2,000 full of a fountain kind (drag, gravity, spin, a fading and growing
// sprite, a colour cycle), stepped alone, and stepped and drawn as a frame of
// the game draws it (the viewport slot walk, then the display's drawing of
// the slot on the recording renderer, so that only the CPU's work counts).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_Particles.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Camera.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace {

// Both rows share one world, built at the first call of Start and kept for the process. Start
// brings up the engine, swaps in the recording renderer, makes the game's managers and a viewport
// with its camera, and fills a particle manager from one kind whose sprite was packed and loaded
// in memory. The manager then hangs in the viewport's scene graph, so the frame row reaches it
// through the viewport manager, while the step row calls its Move directly. Particles keep their
// state from one row to the next.
constexpr int kParticles = 2000;
constexpr float kFrame = 1.0f / 60.0f;

struct World {
  CLP_MANAGER* manager = nullptr;
};

// A small textured sprite, as the particle pictures are.
JUX::OBJECT* LoadSprite() {
  using namespace mdl;
  MaterialListDef list;
  list.name = "BenchSpark";
  // The 64 texels fill the 8 x 8 picture exactly.
  list.textures.push_back(MakeTexture("BenchSparkTex", TEX_RGBA8, std::vector<Rgba>(64, Rgba{255, 220, 120, 200}), 8, 8, 0x01));
  LayerDef layer;
  layer.textures = {0};
  list.materials = {{"BenchSpark", {layer}}};
  NodeDef root = Object("Spark");
  root.children = {Mesh(Quad(0, 0, 0, 1.0f, 0))};
  vrq::Group g;
  // The order fixes the member indices used below: the material list is member 0 and the model
  // member 1.
  for (const auto& bytes : {WriteMaterialList(list), WriteModel("BenchSpark", root)}) {
    vrq::Member m;
    m.type = 11;
    m.packing = vrq::Packing::Chunked;
    m.data = bytes;
    g.members.push_back(m);
  }
  // Static, so that the bytes handed over by pointer stay valid after the function returns.
  static std::vector<uint8_t> archive;
  vrq::WriteArchive({g}, vrq::Layout{}, &archive);
  SdkDvdAddMemoryFile("BenchSpark.vrq", archive.data(), static_cast<u32>(archive.size()));
  JUX::VORLLib* lib = nullptr;
  if (!JUX::OpenVORLLib(&lib, BPart_Procs, const_cast<char*>("BenchSpark.vrq"))) return nullptr;
  new JUX::MATERIALLIST(lib, 0);  // kept: the sprite draws with it
  JUX::NODE* model = JUX::LoadObjectFromVorl(lib, 1, 1);
  JUX::CloseVORLLib(&lib);
  auto* sprite = JUX::DynamicCast<JUX::OBJECT>(model);
  // Takes a reference for the caller, since the kind keeps only a pointer to the sprite. A failed
  // load or a model of another type leaves null and takes none.
  if (sprite) sprite->IncRefCount();
  return sprite;
}

CLP_TYPE Fountain(JUX::OBJECT* sprite) {
  CLP_TYPE t;
  t.pModel = sprite;
  t.fDragMultiplier = 0.99f;
  t.InitPosDistribution = CLP_SPHERE;
  t.fMinPosRandom = 0.0f;
  t.fMaxPosRandom = 20.0f;
  t.vStartBaseVel = JUX::VECTOR3(0, 0, 60);
  t.InitVelDistribution = CLP_BOX;
  t.vInitVelRandomLimit = JUX::VECTOR3(30, 30, 20);
  t.vStartBaseAccel = JUX::VECTOR3(0, 0, -20);
  t.vInitRotRandomLimit = JUX::VECTOR3(0, 3.14159f, 0);
  t.vStartBaseSpin = JUX::VECTOR3(0, 0, 4);
  t.vInitSpinRandomLimit = JUX::VECTOR3(0, 0, 2);
  // Size and alpha swing up and down for ever, so nobody dies of them.
  t.fScaleStart = 0.5f;
  t.fInitScaleRandomLimit = 0.2f;
  t.ScaleBehaviour = CLP_UPDOWN;
  t.fScaleSpeed = 0.4f;
  t.fScaleMin = 0.2f;
  t.fScaleMax = 1.2f;
  // With the kill flags for scale and alpha off, reaching a limit doesn't end a particle, and the
  // number alive can stay the same through a long run.
  t.bKillOnBadScale = 0;
  t.AlphaBehaviour = CLP_UPDOWN;
  t.fAlphaStart = 0.8f;
  t.fAlphaSpeed = 0.5f;
  t.fAlphaMin = 0.2f;
  t.fAlphaMax = 1.0f;
  t.bKillOnBadAlpha = 0;
  const JUX::VECTOR3 colours[] = {{1, 0.3f, 0.2f}, {1, 0.9f, 0.2f}, {0.3f, 1, 0.4f}, {0.3f, 0.5f, 1}};
  for (int i = 0; i < 4; ++i) t.vColors[i] = colours[i];
  t.bColorShift = 1;
  t.bColorCircle = 1;
  t.bStartOnRandomColor = 1;
  t.fTimeBetweenColors = 0.5f;
  return t;
}

World& Start() {
  static World world = [] {
    World w;
    SdkOptions o = SdkGetOptions();
    o.headless = true;
    SdkConfigure(o);
    __main();
    JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
    // Vorl3DInit comes first; the renderer is then shut down, the backend chosen and GX started
    // again, so the drawing goes to the recording renderer. The fifo is static because GX goes on
    // using it after this function.
    GXDebugShutdown();
    GXDebugSetBackend(GX_DEBUG_RECORDING);
    static std::vector<unsigned char> fifo(0x40000);
    GXInit(fifo.data(), static_cast<u32>(fifo.size()));
    // A fixed seed, set before the particles spawn, gives the random positions, speeds and colours
    // the same start in each process.
    JUX::RandomInit(1234);
    CL_GameInfo = new CL_GAMEINFO(kGameInfoDefaultsOnly);
    CL_ControllerManager = new CL_CONTROLLERMANAGER();
    CL_ControllerManager->ResetAll();
    CL_ViewportManager = new CL_VIEWPORTMANAGER();
    CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MINIGAME, 0);
    JUX::CAMERA* cam = CL_ViewportManager->GetViewportCamera(VIEWPORTSLOT_MINIGAME);
    cam->Position = JUX::VECTOR3(0, -300, 120);
    cam->LookVector = JUX::VECTOR3(0, 0, 60);
    cam->UpVector = JUX::VECTOR3(0, 0, 1);
    // The pool is as large as the spawn below, so one call can fill it.
    w.manager = new CLP_MANAGER(kParticles);
    CLP_TYPE kind = Fountain(LoadSprite());
    w.manager->Spawn(kind, JUX::VECTOR3(0, 0, 0), kParticles);
    CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_MINIGAME, w.manager);
    return w;
  }();
  return world;
}

void BM_Particles2000_Step(benchmark::State& state) {
  World& w = Start();
  // The step is a fixed 1/60 s however long the iteration took, so the simulation doesn't depend
  // on the host's speed.
  for (auto _ : state) w.manager->Move(kFrame);
  // Read after the timed loop, so a fall below 2,000 would show that particles died and the timing
  // covers less work.
  state.counters["live"] = w.manager->pMyPool->iNumActive;
}
BENCHMARK(BM_Particles2000_Step)->Unit(benchmark::kMicrosecond);

void BM_Particles2000_Frame(benchmark::State& state) {
  World& w = Start();
  for (auto _ : state) {
    CL_ViewportManager->Move(kFrame);
    JUX::gDISPLAY.RenderViewports();
    GXDebugClearDraws();
  }
  state.counters["live"] = w.manager->pMyPool->iNumActive;
}
BENCHMARK(BM_Particles2000_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
