// The managers a HUD stands on, started once per program on the test disc;
// apart from the HUD's test world so that programs without a test framework
// (the fuzz targets) can stand on them too.
#pragma once
#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_Emitters.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "tests/support/HeadlessEngine.h"

namespace testsupport {

// Controllers, fonts, assets, audio with its resident sounds, and viewports.
inline void StartHudManagersOnce() {
  static bool started = [] {
    BootEngineOnTestDisc();
    CL_ControllerManager = new CL_CONTROLLERMANAGER;
    CL_ControllerManager->ResetAll();
    CL_FontManager = new CL_FONTMANAGER;
    CL_AssetManager = new CL_ASSETMANAGER;
    CL_AudioManager = new CL_AUDIOMANAGER;
    CL_AudioManager->InitMinimumAssets();
    CL_ViewportManager = new CL_VIEWPORTMANAGER;
    // The effect presets, as the staged loading makes them: the board's
    // scenery runs emitters of them.
    LoadEmitters();
    return true;
  }();
  (void)started;
}

}  // namespace testsupport
