// The widgets' tests run in one headless program booted the way main boots:
// the generated test disc, the engine, the game state with its first
// managers (controllers, fonts, viewports, the start-up archive), the asset
// manager with the board models. Made once per program.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/dvd.h"
#include "tests/support/HeadlessEngine.h"

namespace widgettest {

constexpr float kFrame = 1.0f / 60.0f;

struct World {
  std::string startReport;  // what the game state's start-up printed
};

inline World& Boot() {
  static World world = [] {
    World w;
    testsupport::BootEngineOnTestDisc();
    testing::internal::CaptureStderr();
    CL_GameInfo = new CL_GAMEINFO;
    CL_AssetManager = new CL_ASSETMANAGER;
    CL_AssetManager->InitComMipAssets();
    w.startReport = testing::internal::GetCapturedStderr();
    return w;
  }();
  return world;
}

inline std::vector<uint8_t> DiscFile(const char* name) {
  std::vector<uint8_t> bytes;
  const std::string path = std::string(ZORVEL_BINARY_DIR "/disc/") + name;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

// Serves name from memory until Restore puts the disc's own file back.
inline void ServeFromMemory(const char* name, const std::vector<uint8_t>& bytes) {
  static std::vector<std::vector<uint8_t>> kept;  // the reader keeps a pointer to the bytes
  kept.push_back(bytes);
  SdkDvdAddMemoryFile(name, kept.back().data(), static_cast<u32>(kept.back().size()));
}
inline void Restore(const char* name) { ServeFromMemory(name, DiscFile(name)); }

inline void Run(JUX::NODE* n, float seconds, float dt = kFrame) {
  for (float t = 0; t < seconds - 1e-6f; t += dt) n->Move(dt);
}

}  // namespace widgettest
