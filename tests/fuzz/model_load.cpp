// Model files and material-list members from arbitrary bytes: the first byte
// picks which, the rest is the file. Loading must fail or succeed without
// reading or writing out of bounds, and a loaded model must draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Sdk/dvd.h"
#include "Sdk/gx.h"
#include "Sdk/gx_debug.h"
#include "Sdk/platform.h"
#include "Vorl3d/GCNVorl3D/VORLInit.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/MaterialList.h"
#include "Vorl3d/Vorl3d/Model.h"
#include "Vorl3d/Vorl3d/Node.h"
#include "Vorl3d/Vorl3d/Viewport.h"
#include "tools/model/ModelWriter.h"

namespace {

// Starts the engine once and holds the material list, camera and viewport that later inputs reuse
// through the static instance in LLVMFuzzerTestOneInput. The order matters: headless is set before
// the engine starts, and fuzz.lst is added before MATERIALLIST opens it by name.
struct Setup {
  JUX::MATERIALLIST* list = nullptr;
  JUX::VIEWPORT* viewport = nullptr;
  JUX::CAMERA camera;
  Setup() {
    SdkOptions o = SdkGetOptions();
    o.headless = true;
    SdkConfigure(o);
    __main();
    GXDebugSetBackend(GX_DEBUG_RECORDING);
    JUX::Vorl3DInit(640, 480, 24, 640, 480, 0, 0);
    mdl::MaterialListDef d;
    d.name = "Fuzz";
    // The pixel vector must match the size given after it: 64 entries for 8 x 8.
    d.textures.push_back(mdl::MakeTexture("t", mdl::TEX_CI4, std::vector<mdl::Rgba>(64, {1, 2, 3, 255}), 8, 8));
    mdl::LayerDef l;
    l.textures = {0};
    d.materials = {{"A", {l}}, {"B$Shader(Additive)", {mdl::LayerDef{}}}};
    const std::vector<uint8_t> bytes = mdl::WriteMaterialList(d);
    SdkDvdAddMemoryFile("fuzz.lst", bytes.data(), static_cast<u32>(bytes.size()));
    list = new JUX::MATERIALLIST(const_cast<char*>("fuzz.lst"));
    viewport = new JUX::VIEWPORT(-320, 320, -240, 240, 1, 100, 1, JUX::VIEWPORT_CLEARDEPTH, 1);
    camera.Type = JUX::CAMERA_LOOKAT;
    camera.Position = JUX::VECTOR3(0, 0, 10);
    camera.UpVector = JUX::VECTOR3(0, 1, 0);
    viewport->Camera = &camera;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  if (size < 1) return 0;
  SdkDvdAddMemoryFile("fuzz.bin", data + 1, static_cast<u32>(size - 1));
  if (data[0] & 1) {
    // The list lives on the stack, so its destructor also runs on whatever a malformed member left
    // behind.
    JUX::MATERIALLIST list(const_cast<char*>("fuzz.bin"));
    return 0;
  }
  JUX::NODE* root = JUX::LoadModel(const_cast<char*>("fuzz.bin"), 0);
  if (!root) return 0;
  setup.viewport->Root = root;
  setup.viewport->Render();
  // The same tree is drawn a second time under the other projection. The flag is cleared
  // afterwards because the viewport is shared with the next input.
  setup.viewport->Flags |= JUX::VIEWPORT_ORTHO;
  setup.viewport->Render();
  setup.viewport->Flags &= ~JUX::VIEWPORT_ORTHO;
  // The viewport outlives the model, so Root is let go before Delete; otherwise it would dangle.
  setup.viewport->Root = nullptr;
  root->Delete();
  return 0;
}
