// The board's costs on the recording renderer: one computer path search on
// the busiest deck (the widest, from a start square, with a full roll; it
// runs inside one frame of the game), and one frame of a board game of four
// computer players (the slot walk with the turn machine, then the drawing).
#include <benchmark/benchmark.h>

#include <vector>

#include "BoardLib/BoardManager.h"
#include "tests/bench/BenchGame.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Texture.h"
#include "Vorl3d/Vorl3d/Tunables.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBusiestDeck = 4;

// The board of four computers, built afresh when the last one was taken down.
BOARDMANAGER* Board() {
  static const bool booted = [] {
    benchgame::BootWithComputers();
    return true;
  }();
  (void)booted;
  if (BoardManager) return BoardManager;
  CL_GameInfo->CurrentDeck = kBusiestDeck;
  auto* b = new BOARDMANAGER;
  BoardManager = b;
  b->Load();
  b->Start();
  b->Show(1);
  return b;
}

void BM_PathSearch(benchmark::State& state) {
  BOARDMANAGER* b = Board();
  b->CurDudeNum = 0;
  b->CurCursorCoords = b->CurDudeCoords[0];
  b->NumPreviousCursors = 1;
  b->PrevCursorCoords[0] = b->CurCursorCoords;
  for (auto _ : state) {
    b->GetBoardPlayerAiResult(0, 9);
    benchmark::DoNotOptimize(b->BoardPlayerAiResult.Value);
  }
  state.counters["paths"] = b->intAiResults;
}
BENCHMARK(BM_PathSearch)->Name("board: one computer path search, deck 4, roll 9")->Unit(benchmark::kMicrosecond);

// One frame as the frame loop makes it: the game state, the slot walk, and
// the display's frame (which draws every viewport once). Not inlined, so that
// a profiler can count one frame's instructions (valgrind --tool=callgrind
// --toggle-collect=benchgame::BoardFrame*).
}  // namespace
namespace benchgame {
__attribute__((noinline)) void BoardFrame() {
  CL_GameInfo->Move(kFrame);
  CL_ViewportManager->Move(kFrame * CL_GameInfo->CurAISpeed);
  JUX::gDISPLAY.Render();
}
// The board taken down as the shell takes it down when a game ends.
__attribute__((noinline)) void BoardTeardown() {
  delete BoardManager;
  BoardManager = nullptr;
}
}  // namespace benchgame
namespace {

void BM_BoardFrame(benchmark::State& state) {
  Board();
  const u32 d0 = GXDebugGetStats().draws;
  for (auto _ : state) {
    benchgame::BoardFrame();
  }
  state.counters["draws/frame"] = static_cast<double>(GXDebugGetStats().draws - d0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardFrame)
    ->Name("board: one frame of four computers")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(benchgame::FramesFromEnvironment);

// The board of a game under way (its first two seconds played) taken down,
// as the shell does in the last field of a game: the whole scene, every
// square, tile and patch of ocean, freed at once.
void BM_BoardTeardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Board();
    for (int f = 0; f < 120; ++f) benchgame::BoardFrame();
    state.ResumeTiming();
    benchgame::BoardTeardown();
  }
}
BENCHMARK(BM_BoardTeardown)
    ->Name("board: taken down as a game ends")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(benchgame::FramesFromEnvironment);

}  // namespace
