// CPU time per frame of each minigame played by four computers in
// minigames-only play, on the recording renderer: the game booted once on the
// test disc with every manager, then frames of the game state, the slot walk
// (the minigame's own Move and the HUD) and the drawing of every viewport. A
// game that ends is started again outside the timing. One row per minigame:
// add its index to kMinigames.
#include <benchmark/benchmark.h>

#include <vector>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_MGBaseClass.h"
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

constexpr int kMinigames[] = {MINIGAME00, MINIGAME01, MINIGAME02, MINIGAME03, MINIGAME04, MINIGAME05, MINIGAME06, MINIGAME07, MINIGAME08, MINIGAME09, MINIGAME10, MINIGAME11};
constexpr float kFrame = 1.0f / 60.0f;

void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  SdkOptions o = SdkGetOptions();
  o.headless = true;
  SdkConfigure(o);
  SdkDvdSetRoot(ZORVEL_BINARY_DIR "/disc");
  __main();
  VORLMaxStreams = 8;
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  GXDebugShutdown();
  GXDebugSetBackend(GX_DEBUG_RECORDING);
  static std::vector<unsigned char> fifo(0x40000);
  GXInit(fifo.data(), static_cast<u32>(fifo.size()));
  JUX::ForgetLoadedTextures();
  JUX::RandomInit(7);
  CL_GameInfo = new CL_GAMEINFO;
  CL_AudioManager = new CL_AUDIOMANAGER;
  CL_AudioManager->InitMinimumAssets();
  CL_AudioManager->InitAssets();
  for (int step = 0; step < 7; ++step) CL_GameInfo->LoadStuff(step);
  for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, 0);
}

void Play(MINIGAMEINDEX mg) {
  CL_GAMEINFO* gi = CL_GameInfo;
  gi->ShutdownMinigame();
  gi->PlayState = PLAYSTATE_MINIGAMES;
  gi->mgiCurMinigame = mg;
  gi->InitMinigame(mg);
  gi->StartMinigame(mg);
}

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
  for (auto _ : state) {
    if (gi->IsMinigameDone()) {
      state.PauseTiming();
      Play(mg);
      state.ResumeTiming();
    }
    gi->Move(kFrame);
    CL_ViewportManager->Move(kFrame);
    JUX::gDISPLAY.RenderViewports();
    GXDrawDone();
    GXDebugClearDraws();
  }
  gi->ShutdownMinigame();
  state.SetItemsProcessed(state.iterations());
}

void EveryMinigame(benchmark::internal::Benchmark* b) {
  for (int mg : kMinigames) b->Arg(mg);
}
BENCHMARK(BM_MinigameFrame)->Apply(EveryMinigame)->Unit(benchmark::kMicrosecond);

}  // namespace
