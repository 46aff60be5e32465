// The game state booted headless from the test disc the way main does it, with
// every manager of the staged loading, built once per test program; and the
// frame the loop runs: the next field, the engine's controller read, then the
// viewport walk (controllers first, then every slot's tree). Pads are driven
// by the headless pad script. Each test starts from the game state's defaults
// with nothing playing, every pad a person's at rest and the fixed seed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_FontManager.h"
#include "CommonLib/CL_GameInfo.h"
#include "CommonLib/CL_ViewportManager.h"
#include "Sdk/pad.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "Vorl3d/Vorl3d/Random.h"
#include "Vorl3d/Vorl3d/Tunables.h"
#include "tests/support/HeadlessEngine.h"

namespace ptest {

constexpr float kFrame = 1.0f / 60.0f;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    BeforeGame();
    gi = CL_GameInfo = GameOnce();
    gi->ShutdownMinigame();
    CL_AudioManager->StopAllSounds();
    FreshGameState(gi);
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(SdkPadScriptFrame(), p, testsupport::PadState(0));
    JUX::RandomInit(7);
    pads = CL_ControllerManager;
    for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, 1);
    Frame();
  }
  // For fixtures that choose the renderer (testsupport::DrawWithGL) before
  // anything of theirs is drawn.
  virtual void BeforeGame() {}

  // The engine, the disc and the game with its managers, made by the first
  // test of the program: a second game state would load the fonts, the
  // shared quads and every manager again, and leave the first one's in the
  // game's heap.
  static CL_GAMEINFO* GameOnce() {
    static CL_GAMEINFO* const game = [] {
      // As main sets it before the engine starts: voices and music are streams.
      VORLMaxStreams = 8;
      testsupport::BootEngineOnTestDisc();
      CL_GAMEINFO* g = CL_GameInfo = new CL_GAMEINFO;
      CL_AudioManager = new CL_AUDIOMANAGER;
      CL_AudioManager->InitMinimumAssets();
      CL_AudioManager->InitAssets();
      for (int step = 0; step < 7; ++step) g->LoadStuff(step);
      // The shell's master fader, over everything.
      CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_MASTERDIMMER, 1);
      return g;
    }();
    return game;
  }
  // The state a new CL_GAMEINFO starts with, keeping what the game loaded
  // into it (the pause menu and the shared quads).
  static void FreshGameState(CL_GAMEINFO* g) {
    JUX::OBJECT* const pause = g->PauseManager;
    JUX::OBJECT* const quad = g->ObjWhiteQuad;
    JUX::OBJECT* const decal = g->ObjWhiteQuadDecal;
    JUX::OBJECT* const backdrop = g->ObjGenericBG;
    g->SetDefaults();
    g->PauseManager = pause;
    g->ObjWhiteQuad = quad;
    g->ObjWhiteQuadDecal = decal;
    g->ObjGenericBG = backdrop;
  }

  void Frame(float dt = kFrame) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    gi->Move(dt);
    CL_ViewportManager->Move(dt);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Frames of dt until the seconds have passed.
  void Run(float seconds, float dt = kFrame) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  // The pad holds the state from the next field on.
  static void Hold(int pad, const PADStatus& s) { SdkPadScriptSetPad(SdkPadScriptFrame() + 1, pad, s); }
  // The pad presses a button for two fields and lets go; four frames in all.
  void Press(int pad, u16 button) {
    u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, pad, testsupport::PadState(button));
    SdkPadScriptSetPad(now + 3, pad, testsupport::PadState(0));
    Frames(4);
  }
  void AllComputers() {
    for (int p = 0; p < 4; ++p) pads->SetIsHuman(p, 0);
  }

  static std::string Text(const JUX::FONTSTRING* s) { return s && s->GetText() ? s->GetText() : "<null>"; }

  CL_GAMEINFO* gi = nullptr;
  CL_CONTROLLERMANAGER* pads = nullptr;
};

}  // namespace ptest
