// Shared set-up of the HUD tests: the engine headless over the generated test
// disc with the font, asset, audio and viewport managers, a fresh game state
// and a fresh HUD for each test.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CommonLib/CL_AssetManager.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudCards.h"
#include "CommonLib/CL_HudManager.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/ai.h"
#include "Sdk/vi.h"
#include "Vorl3d/Vorl3d/Font.h"
#include "Vrq/GCN/VrqDescriptors.h"
#include "tests/support/HeadlessEngine.h"

namespace hudtest {

inline void StartEngineOnce() {
  static bool started = [] {
    testsupport::BootEngineOnTestDisc();
    CL_ControllerManager = new CL_CONTROLLERMANAGER;
    CL_ControllerManager->ResetAll();
    CL_FontManager = new CL_FONTMANAGER;
    CL_AssetManager = new CL_ASSETMANAGER;
    CL_AudioManager = new CL_AUDIOMANAGER;
    CL_AudioManager->InitMinimumAssets();
    CL_ViewportManager = new CL_VIEWPORTMANAGER;
    return true;
  }();
  (void)started;
}

inline std::string Text(const JUX::FONTSTRING* s) { return s && s->GetText() ? s->GetText() : ""; }

// Whether the common sound archive is there to be heard.
inline bool AudioAvailable() { return BCommonA_Ptr != nullptr; }

// The loudness of what plays in the tenth of a second after f runs.
template <class F>
double LoudnessAfter(F f) {
  SdkAudioCaptureClear();
  f();
  for (int i = 0; i < 6; ++i) VIWaitForRetrace();
  const u64 n = SdkAudioCaptureFrames();
  const s16* d = SdkAudioCaptureData();
  double sum = 0;
  for (u64 i = 0; i < 2 * n; ++i) sum += double(d[i]) * d[i];
  return n ? std::sqrt(sum / double(2 * n)) : 0.0;
}

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartEngineOnce();
    gi_ = new CL_GAMEINFO(kGameInfoDefaultsOnly);
    CL_GameInfo = gi_;
    hud_ = new CL_HUDMANAGER;
    CL_HudManager = hud_;
  }
  void TearDown() override {
    CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_HUD, hud_);
    hud_->Delete();
    CL_HudManager = nullptr;
    CL_ViewportManager->FreeViewport(VIEWPORTSLOT_HUD);
    CL_AudioManager->StopAllSounds();
    CL_GameInfo = nullptr;
    delete gi_;
  }
  CL_GAMEINFO* gi_ = nullptr;
  CL_HUDMANAGER* hud_ = nullptr;
};

}  // namespace hudtest
