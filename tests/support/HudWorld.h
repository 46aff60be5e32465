// The world the HUD's and the minigame framework's tests run in: the engine on
// the test disc with the managers a HUD stands on, made once per test program,
// and for each test a fresh game state and a fresh HUD.
#pragma once
#include <gtest/gtest.h>

#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_HudManager.h"
#include "tests/support/HudManagers.h"

namespace testsupport {

// A game state with its defaults only and a HUD, both gone again after the
// test with the HUD's slot freed and every sound stopped, so that no test sees
// what an earlier one left.
class HudWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHudManagersOnce();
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

}  // namespace testsupport
