// CPU time per frame of each minigame played by four computers in
// minigames-only play, on the recording renderer: the game booted once on the
// test disc with every manager, then frames of the game state, the slot walk
// (the minigame's own Move and the HUD) and the drawing of every viewport. A
// game that ends is started again outside the timing. One row per minigame:
// add its index to kMinigames. The start rows time each minigame's start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_MGBaseClass.h"
#include "CommonLib/CL_ViewportManager.h"
#include "tests/bench/BenchGame.h"
#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Material.h"
#include "Vorl3d/Vorl3d/Mesh.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Texture.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace {

constexpr int kMinigames[] = {MINIGAME00, MINIGAME01, MINIGAME02, MINIGAME03, MINIGAME04, MINIGAME05,
                              MINIGAME06, MINIGAME07, MINIGAME08, MINIGAME09, MINIGAME10, MINIGAME11,
                              MINIGAME12, MINIGAME13, MINIGAME14, MINIGAME15, MINIGAME16, MINIGAME17,
                              MINIGAME18, MINIGAME19, MINIGAME20, MINIGAME21, MINIGAME22, MINIGAME23,
                              MINIGAME24, MINIGAME25, MINIGAME26, MINIGAME27, MINIGAME28, MINIGAME29};
constexpr float kFrame = 1.0f / 60.0f;

void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  benchgame::BootWithComputers();
}

void Play(MINIGAMEINDEX mg) {
  CL_GAMEINFO* gi = CL_GameInfo;
  gi->ShutdownMinigame();
  gi->PlayState = PLAYSTATE_MINIGAMES;
  gi->mgiCurMinigame = mg;
  gi->InitMinigame(mg);
  gi->StartMinigame(mg);
}

}  // namespace
namespace {
// ZORVEL_BENCH_DUMP=1 prints, at a row's 120th frame, the meshes each
// viewport draws counted by material: where a scene's draws go.
void CountMeshes(JUX::NODE* n, std::map<std::string, int>& byMaterial) {
  for (; n; n = n->Sibling()) {
    if (!n->GetRender()) continue;
    if (auto* m = dynamic_cast<JUX::MESH*>(n))
      byMaterial[m->Material && m->Material->Name ? m->Material->Name : "(no material)"]++;
    CountMeshes(n->Child(), byMaterial);
  }
}
void PrintMeshesByMaterial() {
  for (int slot = 0; slot < JUX::kMaxViewports; ++slot) {
    const JUX::VIEWPORT* v = JUX::gDisplay->Viewport[slot];
    if (!v || !(v->Flags & JUX::VIEWPORT_ENABLED) || !v->Root || !v->Root->GetRender()) continue;
    std::map<std::string, int> byMaterial;
    CountMeshes(v->Root->Child(), byMaterial);
    int total = 0;
    for (const auto& [name, n] : byMaterial) total += n;
    std::fprintf(stderr, "viewport %d: %d meshes\n", slot, total);
    for (const auto& [name, n] : byMaterial) std::fprintf(stderr, "  %5d %s\n", n, name.c_str());
  }
}
}  // namespace

namespace benchgame {
// One frame, not inlined so that a profiler can count it (valgrind
// --tool=callgrind --toggle-collect=benchgame::MinigameFrame*).
__attribute__((noinline)) void MinigameFrame() {
  CL_GameInfo->Move(kFrame);
  CL_ViewportManager->Move(kFrame);
  JUX::gDISPLAY.RenderViewports();
  GXDrawDone();
}
}  // namespace benchgame
namespace {

void BM_MinigameFrame(benchmark::State& state) {
  StartOnce();
  const MINIGAMEINDEX mg = static_cast<MINIGAMEINDEX>(state.range(0));
  CL_GAMEINFO* gi = CL_GameInfo;
  Play(mg);
  if (!pMinigame) {
    state.SkipWithError("the minigame did not load");
    return;
  }
  state.SetLabel(Data_GetMinigameDisplayName(mg));
  u32 draws = 0;
  const bool dump = std::getenv("ZORVEL_BENCH_DUMP") != nullptr;
  int frames = 0;
  for (auto _ : state) {
    if (gi->IsMinigameDone()) {
      state.PauseTiming();
      Play(mg);
      state.ResumeTiming();
    }
    if (dump && ++frames == 120) PrintMeshesByMaterial();
    const u32 d0 = GXDebugGetStats().draws;
    benchgame::MinigameFrame();
    draws += GXDebugGetStats().draws - d0;
  }
  state.counters["draws/frame"] = static_cast<double>(draws) / static_cast<double>(state.iterations());
  gi->ShutdownMinigame();
  state.SetItemsProcessed(state.iterations());
}

void EveryMinigame(benchmark::internal::Benchmark* b) {
  for (int mg : kMinigames) b->Arg(mg);
  benchgame::FramesFromEnvironment(b);
}
BENCHMARK(BM_MinigameFrame)->Apply(EveryMinigame)->Unit(benchmark::kMicrosecond);

// A minigame's start, the longest frame of a long run: the one before shut
// down, this one's archive read and its scene built, and its first frame.
void BM_MinigameStart(benchmark::State& state) {
  StartOnce();
  const MINIGAMEINDEX mg = static_cast<MINIGAMEINDEX>(state.range(0));
  state.SetLabel(Data_GetMinigameDisplayName(mg));
  for (auto _ : state) {
    Play(mg);
    benchgame::MinigameFrame();
  }
  CL_GameInfo->ShutdownMinigame();
}
BENCHMARK(BM_MinigameStart)->Apply(EveryMinigame)->Unit(benchmark::kMillisecond);

}  // namespace
