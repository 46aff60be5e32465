// CPU time per frame of the whole headless loop: the engine and the shell
// started once, then frames of the program's own loop (events, frame time, the
// mode machine and the slot walk, render, the copy and flip, the controller
// read and the disc check after it). Also: CPU time per frame of a
// full-screen movie (read, JPEG decode, drawing through the combiner).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CommonLib/CL_GameInfo.h"
#include "Main/ZorvelsMain.h"
#include "Sdk/dvd.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/GCNVorl3D/VORLMem.h"
#include "Vorl3d/GCNVorl3D/VORLVideo.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tools/thp/ThpWriter.h"

namespace {

void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  SdkOptions o;
  o.headless = true;
  SdkConfigure(o);
  __main();
  gMatrixMgr_InitialSets = 63;
  gVector4Mgr_InitialSets = 63;
  VORLMaxStreams = 8;
  gMaxOpaqueMeshes = 4096;
  JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
  CL_GameInfo = new CL_GAMEINFO;
  ZorvelMain = new ZORVELMAIN;
  ZorvelMain->Setup();
}

void BM_HeadlessFrame(benchmark::State& state) {
  StartOnce();
  for (auto _ : state) ZorvelMain->Run(1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrame);

void BM_MovieFrame640x448(benchmark::State& state) {
  StartOnce();
  constexpr int kFrames = 30;
  thptool::Movie m;
  m.width = 640;
  m.height = 448;
  std::vector<std::uint8_t> rgb(640 * 448 * 3);
  for (int f = 0; f < kFrames; ++f) {
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i * 7 + f * 13 + (i / 1920) * 3) & 0xFF);
    m.videoFrames.push_back(thptool::EncodeJpeg420(rgb.data(), 640, 448, 80));
  }
  auto bytes = thptool::WriteThp(m);
  SdkDvdAddMemoryFile("movies/bench.thp", bytes.data(), static_cast<u32>(bytes.size()));
  char name[] = "movies/bench.thp";
  for (auto _ : state) JUX::PlayVideo(name, nullptr);
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MovieFrame640x448)->Unit(benchmark::kMillisecond);

}  // namespace
