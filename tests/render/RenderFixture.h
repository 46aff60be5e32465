// Shared set-up of the renderer tests: a headless platform with a disc of
// memory files, the renderer's start-up state, and archives or plain files
// built with the model and archive writers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/os.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/DrawQueue.h"
#include "Vorl3d/Vorl3d/Light.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/RenderGlobals.h"
#include "Vorl3d/Vorl3d/RenderInit.h"
#include "Vorl3d/Vorl3d/Texture.h"
#include "Vorl3d/Vorl3d/VORLLib.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tools/model/ModelWriter.h"
#include "tools/vrq/VrqWriter.h"

namespace rtest {

constexpr uint8_t kStreamFileType = 11;

inline void StartPlatform() {
  static bool started = [] {
    SdkOptions o = SdkGetOptions();
    o.headless = true;
    SdkConfigure(o);
    // The engine's own start-up: heap, video, graphics, disc, renderer.
    __main();
    JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
    return true;
  }();
  (void)started;
}

// Starts the graphics library on the backend asked for (AUTO: OpenGL when a
// context can be had; the test programs' own start is the recording renderer).
inline void StartGraphics(GXDebugBackend want) {
  if (want == GX_DEBUG_AUTO) want = GX_DEBUG_GL;
  const char* name = GXDebugRendererName();
  const bool recording = name && std::string(name) == "recording";
  if (!name || (want == GX_DEBUG_RECORDING) != recording) {
    GXDebugShutdown();
    GXDebugSetBackend(want);
  }
  static std::vector<unsigned char> fifo(0x40000);
  GXInit(fifo.data(), static_cast<u32>(fifo.size()));
  JUX::ForgetLoadedTextures();
  JUX::ResetZCompareLoc();
  GXDebugResetStats();
  GXDebugClearDraws();
}

inline bool HaveGL() {
  const char* n = GXDebugRendererName();
  return n && std::string(n) == "gl";
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartPlatform();
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gLight.Reset();
  }
  void TearDown() override {
    if (lib_) JUX::AlwaysCloseVORLLib(&lib_);
    JUX::ForgetReadAhead();
    SdkDvdReset();
    JUX::gDISPLAY.RemoveAllViewports();
    JUX::gCurrentRenderingViewport = nullptr;
  }
  void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    SdkDvdAddMemoryFile(path.c_str(), bytes.data(), static_cast<u32>(bytes.size()));
  }
  // An archive of one group of stream members; opens it as lib_.
  bool OpenArchive(const std::vector<std::vector<uint8_t>>& members) {
    vrq::Group g;
    for (const auto& m : members) {
      vrq::Member v;
      v.type = kStreamFileType;
      v.packing = vrq::Packing::Chunked;
      v.data = m;
      g.members.push_back(v);
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!vrq::WriteArchive({g}, vrq::Layout{}, &bytes, &why)) {
      ADD_FAILURE() << why;
      return false;
    }
    const std::string path = "Test" + std::to_string(++archives_) + ".vrq";
    PutFile(path, bytes);
    if (!JUX::OpenVORLLib(&lib_, BCommon_Procs, const_cast<char*>(path.c_str()))) return false;
    return JUX::GetVORLGroup(lib_, 0, 2) == 1;
  }
  JUX::VORLLib* lib_ = nullptr;
  int archives_ = 0;
};

inline std::vector<mdl::Rgba> Solid(int w, int h, mdl::Rgba c) { return std::vector<mdl::Rgba>(w * h, c); }

}  // namespace rtest
