// The game booted headless on the test disc for a benchmark: the engine on
// the recording renderer (the logic and the draw lists, no rasterising), the
// game state with every manager of the staged loading, the fixed seed, and
// four computer players.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Texture.h"
#include "Vorl3d/Vorl3d/Tunables.h"

namespace benchgame {

// ZORVEL_BENCH_FRAMES=N runs a row's frames exactly N times, so that a
// profiler's counts (valgrind --tool=callgrind, whose instruction counts a
// loaded machine does not move) divide by a known number of frames.
inline void FramesFromEnvironment(benchmark::internal::Benchmark* b) {
  const char* v = std::getenv("ZORVEL_BENCH_FRAMES");
  const long n = v ? std::strtol(v, nullptr, 10) : 0;
  if (n > 0) b->Iterations(n);
}

inline void BootWithComputers() {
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

}  // namespace benchgame
