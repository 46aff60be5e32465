// The program's shell booted headless on the test disc, as in the shell tests,
// with helpers that drive the menus through the pad script the way a player's
// pads do, and that find the menus' screens.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "BoardLib/BoardMem.h"
#include "CommonLib/CL_AudioManager.h"
#include "CommonLib/CL_ControllerManager.h"
#include "CommonLib/CL_DataMinigames.h"
#include "CommonLib/CL_GameInfo.h"
#include "Main/ZorvelsMain.h"
#include "MenuLib/MenuMain.h"
#include "MenuLib/MenuSigninName.h"
#include "Sdk/pad.h"
#include "Sdk/platform.h"
#include "Sdk/vi.h"
#include "Vorl3d/GCNVorl3D/VORLPad.h"
#include "tests/support/HeadlessEngine.h"

namespace menutest {

constexpr float kFrame = 1.0f / 60.0f;

class MenuWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::BootEngineOnTestDisc(); }

  void SetUp() override { Fresh(); }

  // A new shell at the title, as after power-on.
  void Fresh() {
    BoardMem.Clear();
    Data_ResetMinigamePrices();
    SdkPadScriptClear();
    for (int p = 0; p < 4; ++p) SdkPadScriptSetPad(0, p, testsupport::PadState(0));
    CL_GameInfo = new CL_GAMEINFO;
    CL_AudioManager = new CL_AUDIOMANAGER;
    CL_AudioManager->InitMinimumAssets();
    CL_AudioManager->InitAssets();
    shell = ZorvelMain = new ZORVELMAIN;
    shell->Setup();
    gi = CL_GameInfo;
    Frame();
  }

  // Back to the title in the same game state, as from the main menu's B (a
  // new game state per case would fill the engine's table of material lists:
  // the tests never free the managers each one makes).
  void Again() {
    BoardMem.Clear();
    Data_ResetMinigamePrices();
    for (int p = 0; p < 4; ++p) CL_ControllerManager->SetIsHuman(p, 0);
    gi->GameState = GAMESTATE_TITLE;
  }

  void Frame(float dt = kFrame) {
    u32 next = SdkPadScriptFrame() + 1;
    while (SdkPadScriptFrame() < next) VIWaitForRetrace();
    JUX::_ReadControllers();
    shell->MoveAll(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  bool RunUntil(const std::function<bool()>& done, int max = 1200) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // A pad presses buttons (or pushes the d-pad) for two fields, then rests.
  void Tap(int pad, u16 buttons) {
    u32 now = SdkPadScriptFrame();
    SdkPadScriptSetPad(now + 1, pad, testsupport::PadState(buttons));
    SdkPadScriptSetPad(now + 3, pad, testsupport::PadState(0));
    Frames(5);
  }
  void TapN(int pad, u16 buttons, int n) {
    for (int i = 0; i < n; ++i) Tap(pad, buttons);
  }

  MENUMAIN* Main() const {
    MENUBASE* base = shell->MenuManager ? shell->MenuManager->MenuBase : nullptr;
    return base ? base->MenuMain : nullptr;
  }
  MENUSIGNINNAME* Signin() const { return Main() ? Main()->MenuSigninName : nullptr; }
  // In the main menu, its entries waiting for input.
  bool AtMainMenu() const {
    MENUMAIN* m = Main();
    return m && m->Mode == MENUMAIN::MAINMODE_MAIN && m->CurCameraTime < -100.0f && !m->MenuSigninName;
  }
  bool InMode(MENUMAIN::MAINMODE mode) const {
    MENUMAIN* m = Main();
    return m && m->Mode == mode && m->CurCameraTime < -100.0f && !m->MenuSigninName;
  }
  bool CardsTakeInput() const {
    MENUSIGNINNAME* s = Signin();
    return s && s->CardSlideMode == MENUSIGNINNAME::CARDSLIDEMODE_NULL && s->StartingTime <= 0.0f;
  }

  // From the title to the main menu's entries: A on the title, A skips the flight.
  void ToMainMenu() {
    ASSERT_TRUE(RunUntil([&] { return shell->MainMode == MAINMODE_TITLE && shell->TitleScreen; }));
    Tap(0, PAD_BUTTON_A);
    ASSERT_TRUE(RunUntil([&] { return Main() != nullptr; }));
    Frames(20);
    Tap(0, PAD_BUTTON_A);
    ASSERT_TRUE(RunUntil([&] { return AtMainMenu(); }));
  }
  // Main-menu entry (0 long game, 1 short games, 2 settings) chosen by pad 0.
  void ChooseEntry(int entry) {
    while (Main()->CurMainSelection > entry) Tap(0, PAD_BUTTON_UP);
    while (Main()->CurMainSelection < entry) Tap(0, PAD_BUTTON_DOWN);
    Tap(0, PAD_BUTTON_A);
  }

  ZORVELMAIN* shell = nullptr;
  CL_GAMEINFO* gi = nullptr;
};

}  // namespace menutest
